/*
 * Fuzzes the OBJ reader; whatever it accepts runs through the remaining compile steps.
 */
#include <cstddef>
#include <cstdint>

#include "compile_steps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GeometryCompiler compiler;
    g_log.Clear();
    if (compiler.ReadObjBytes(reinterpret_cast<const char*>(data), size)) RunCompileSteps(compiler);
    return 0;
}
