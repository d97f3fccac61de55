// Any bytes through the compressor: the blob matches the plain compressor's
// byte for byte, stays within the bound and decodes back to the input.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "jdlz/jdlz_decompress.h"
#include "tests/jdlz/jdlz_reference.h"
#include "jdlz/jdlz_compress.h"

// Bytes of an input compressed. The compressor's choices reach no further back
// than its 2064-byte window nor longer than a 4098-byte match, so inputs past
// one longest match and a little more add time, not logic.
constexpr size_t kMaxInput = 4352;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) size = kMaxInput;
    const uint32_t n = static_cast<uint32_t>(size);
    std::vector<uint8_t> packed(JdlzCompressBound(size));
    const uint32_t c = JdlzCompress(data, n, packed.data());
    if (c == 0 || c > JdlzCompressBound(size)) std::abort();
    packed.resize(c);
    if (packed != ReferenceJdlzCompress(data, n)) std::abort();
    std::vector<uint8_t> back(size);
    if (JdlzDecompress(packed.data(), packed.size(), back.data()) != static_cast<int32_t>(n)) std::abort();
    if (size > 0 && !std::equal(back.begin(), back.end(), data)) std::abort();
    return 0;
}
