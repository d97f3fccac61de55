// One temporary file per fuzz process, reused by every input: the readers
// under test take paths, and a fresh file per input would cost more than the
// reading itself.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// A fresh name for this process under a memory-backed folder where there is
// one: on ext4, a file cut to nothing and written again is flushed to the
// disk on close, which would cost each input a disk write.
inline std::filesystem::path FuzzTempPath(const std::string& name) {
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path folder =
        std::filesystem::is_directory(memory, error) ? memory : std::filesystem::temp_directory_path();
    return folder / ("vexo-fuzz-" + std::to_string(std::random_device{}()) + "-" + name);
}

struct FuzzFile {
    explicit FuzzFile(const std::string& name) {
        native = FuzzTempPath(name).string();
        path = native;
        for (char& c : path)
            if (c == '/') c = '\\';
    }
    ~FuzzFile() {
        std::error_code ignored;
        std::filesystem::remove(native, ignored);
    }
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;

    // The file's whole content becomes the bytes.
    void Write(const uint8_t* data, size_t size) const {
        std::ofstream out(native, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }

    std::string native;  // as this platform opens it
    std::string path;    // Windows-shaped, as the tools are given it
};
