// make-carbench-samples plain|packed|zxcfg PATH: writes a sample GlobalB.lzc
// (plain or JDLZ-packed) or the sample car configuration file.
#include <cstdio>
#include <cstring>

#include "samples/carbench/sample_globalb.h"

// Exits with 2 on a wrong argument count or an unknown kind, with 1 when the bytes could not be
// made or written, and with 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-carbench-samples plain|packed|zxcfg PATH\n");
        return 2;
    }
    const std::string kind = argv[1];
    const std::string path = argv[2];
    bool ok = false;
    // The zxcfg kind writes one fixed-size car configuration; plain and packed share one generated
    // image, and packed runs it through the JDLZ compressor first.
    if (kind == "zxcfg") {
        const CarConfigBytes bytes = MakeSampleCarConfig();
        ok = WriteSampleFile(path, bytes.data(), bytes.size());
    } else if (kind == "plain" || kind == "packed") {
        std::vector<uint8_t> bytes = MakeSampleGlobalB();
        if (kind == "packed") bytes = PackJdlz(bytes);
        // An empty packed result counts as a failure, so no empty file is written for it.
        ok = !bytes.empty() && WriteSampleFile(path, bytes.data(), bytes.size());
    } else {
        std::fprintf(stderr, "unknown sample: %s\n", argv[1]);
        return 2;
    }
    if (!ok) std::fprintf(stderr, "can't write %s\n", path.c_str());
    return ok ? 0 : 1;
}
