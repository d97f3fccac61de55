// The bytes go to a file, since the checker and the loader read files, then
// through the two steps the Compile command runs on every texture it finds.
#include <cstddef>
#include <cstdint>

#include "common/log_window.h"
#include "fuzz/fuzz_file.h"
#include "texture/texture_compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzFile file("texture.dds");
    static TextureCompiler compiler;
    file.Write(data, size);
    g_log.Clear();
    if (compiler.CheckTexture(file.path)) compiler.LoadTexture(file.path);
    compiler.Reset();
    return 0;
}
