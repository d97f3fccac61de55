// The bytes go to a file, since the checker and the loader read files, then
// through the two steps the Compile command runs on every texture it finds.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "common/log_window.h"
#include "texture/texture_compiler.h"

namespace {

struct FuzzFile {
    FuzzFile() {
        native = (std::filesystem::temp_directory_path() /
                  ("vexo-dds-fuzz-" + std::to_string(std::random_device{}()) + ".dds"))
                     .string();
        path = native;
        for (char& c : path)
            if (c == '/') c = '\\';
    }
    ~FuzzFile() {
        std::error_code ignored;
        std::filesystem::remove(native, ignored);
    }
    std::string native;  // as this platform opens it
    std::string path;    // Windows-shaped, as the compiler is given it
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzFile file;
    static TextureCompiler compiler;
    {
        std::ofstream out(file.native, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    g_log.Clear();
    if (compiler.CheckTexture(file.path)) compiler.LoadTexture(file.path);
    compiler.Reset();
    return 0;
}
