// make_sample_z3d SAMPLE.OBJ SAMPLE.Z3D: writes the sample car's z3d twin.
// Paths in the program's form ("\" separators).
#include <cstdio>
#include <fstream>

#include "common/text.h"
#include "tests/meshwright/sample_z3d.h"

// Exits with 2 for wrong usage, 1 when the conversion or the write fails, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: make_sample_z3d SAMPLE.OBJ SAMPLE.Z3D\n", stderr);
        return 2;
    }
    std::string error;
    const std::vector<uint8_t> bytes = SampleZ3dFromObj(argv[1], error);
    // An empty result means the conversion failed, and error holds the reason.
    if (bytes.empty()) {
        std::fprintf(stderr, "make_sample_z3d: %s\n", error.c_str());
        return 1;
    }
    std::ofstream out(NativePath(argv[2]), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream first, so a failed write shows up in the stream state checked
    // next.
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_sample_z3d: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
