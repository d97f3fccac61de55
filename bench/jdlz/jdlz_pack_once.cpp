// Packs one file once with the JDLZ compressor, for profilers and instruction
// counters (valgrind --tool=cachegrind, perf record) that want a single call
// rather than a timed loop: jdlz_pack_once FILE [SKIP], SKIP leading bytes
// left out (128 for the header of a DDS file).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "jdlz/jdlz_compress.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: jdlz_pack_once FILE [SKIP]\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary | std::ios::ate);
    if (!file) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    // One read, so that the counts of a whole run are nearly all the compressor's.
    std::vector<uint8_t> input(static_cast<size_t>(file.tellg()));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(input.data()), static_cast<std::streamsize>(input.size()));
    const size_t skip = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 0;
    input.erase(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(skip < input.size() ? skip : input.size()));
    std::vector<uint8_t> packed(JdlzCompressBound(input.size()));
    const uint32_t size = JdlzCompress(input.data(), static_cast<uint32_t>(input.size()), packed.data());
    std::printf("%zu bytes packed to %u\n", input.size(), size);
    return size == 0;
}
