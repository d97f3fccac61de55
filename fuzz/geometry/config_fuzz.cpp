// All four configuration grammars over the same bytes, then the rows at work
// on a small part: material lookups, mount points and links.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "compile_steps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GeometryCompiler compiler;
    g_log.Clear();
    const char* text = reinterpret_cast<const char*>(data);
    compiler.ParseMaterialList(text, size);
    compiler.ParseMountPointIds(text, size);
    compiler.ParseMountPointPlacements(text, size);
    compiler.ParseLinks(text, size);

    const char* model =
        "v 0 0 0\nv 1 2 3\nv -1 4 2\nvt 0 0\nvn 0 0 1\n"
        "g BODY\nusemtl METAL\nf 1/1/1 2/1/1 3/1/1\nusemtl GLASS\nf 3/1/1 2/1/1 1/1/1\n"
        "g _LAMP01\nf 1/1/1 2/1/1 3/1/1\n";
    if (compiler.ReadObjBytes(model, std::strlen(model))) RunCompileSteps(compiler);
    return 0;
}
