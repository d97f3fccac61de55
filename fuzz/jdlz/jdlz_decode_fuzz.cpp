// Any bytes through the decoder: no crash, no access outside the buffers, and
// a failed decode leaves no byte of the destination behind.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "jdlz/jdlz_decompress.h"

// Largest U tried. The decoder treats U only as the bound of what it writes, so
// a larger one adds no logic, only bytes to fill and scan on every input; this
// one still holds four matches of the longest length and several windows.
constexpr uint32_t kMaxUnpacked = 1u << 14;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint32_t unpacked = 0;
    if (size >= 12) std::memcpy(&unpacked, data + 8, 4);
    if (unpacked > kMaxUnpacked) return 0;
    // Exactly U bytes, so that the sanitizer sees any write past them.
    std::vector<uint8_t> source(data, data + size);
    std::vector<uint8_t> out(unpacked, 0xCD);
    const int32_t result = JdlzDecompress(source.data(), source.size(), out.data());
    if (result != 0 && result != static_cast<int32_t>(unpacked)) std::abort();
    const bool usableHeader = size >= 16 && std::memcmp(data, "JDLZ", 4) == 0 && data[4] == 2;
    if (result == 0 && usableHeader)
        for (uint8_t b : out)
            if (b != 0) std::abort();
    return 0;
}
