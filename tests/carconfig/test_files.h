// Files for the car tools' tests, in a folder beside the test program.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/text.h"

// A fresh folder named `name` beside the test program; its Windows-shaped path
// ends with "\".
inline std::string MakeTestFolder(const std::string& name) {
    const std::string folder = GetModuleDirectory() + name + "\\";
    std::filesystem::remove_all(NativePath(folder));
    std::filesystem::create_directories(NativePath(folder));
    return folder;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(NativePath(path), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A file of the source tree, Windows-shaped (drive Z: under Wine).
inline std::string SourcePath(const std::string& relative) {
    std::string path = std::string(VEXO_SOURCE_DIR) + "/" + relative;
    for (char& c : path)
        if (c == '/') c = '\\';
#ifdef _WIN32
    path = "Z:" + path;
#endif
    return path;
}
