/*
 * Fuzzes the Z3D reader; any model it accepts continues through the compile steps.
 */
#include <cstddef>
#include <cstdint>

#include "compile_steps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GeometryCompiler compiler;
    g_log.Clear();
    if (compiler.ReadZ3dBytes(data, size, "fuzz.z3d")) RunCompileSteps(compiler);
    return 0;
}
