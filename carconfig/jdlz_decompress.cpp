#include "carconfig/jdlz_decompress.h"

#include <climits>
#include <cstring>

namespace {

// One pass over the C stream bytes at `source`; false on any corrupt token.
bool DecodeStream(const uint8_t* source, uint32_t packedSize, uint8_t* destination,
                  uint32_t unpackedSize) {
    // Each flag register holds its byte below a sentinel bit at 0x100: it is
    // used up when it has been shifted down to exactly 1.
    uint32_t matchFlags = source[16] | 0x100u;
    uint32_t nearFlags = source[17] | 0x100u;
    uint32_t in = kJdlzStreamStart;
    uint32_t out = 0;
    while (in < packedSize) {
        if (matchFlags & 1) {
            if (packedSize - in < 2) return false;
            const uint32_t b0 = source[in];
            const uint32_t b1 = source[in + 1];
            in += 2;
            uint32_t length;
            uint32_t distance;
            if (nearFlags & 1) {
                length = ((b0 >> 4) << 8 | b1) + 3;
                distance = (b0 & 0x0F) + 1;
            } else {
                length = (b0 & 0x1F) + 3;
                distance = ((b0 >> 5) << 8 | b1) + 17;
            }
            nearFlags >>= 1;
            if (distance > out || length > unpackedSize - out) return false;
            uint8_t* to = destination + out;
            const uint8_t* from = to - distance;
            if (distance >= length) {
                std::memcpy(to, from, length);
            } else if (distance == 1) {
                std::memset(to, *from, length);
            } else {
                // Overlapping: each byte may be one this match has just written.
                for (uint32_t k = 0; k < length; ++k) to[k] = from[k];
            }
            out += length;
        } else {
            if (out < unpackedSize) destination[out++] = source[in];
            ++in;
        }
        matchFlags >>= 1;
        if (matchFlags == 1) {
            if (in >= packedSize) return false;
            matchFlags = source[in++] | 0x100u;
        }
        if (nearFlags == 1) {
            if (in >= packedSize) return false;
            nearFlags = source[in++] | 0x100u;
        }
    }
    return out == unpackedSize;
}

}  // namespace

int32_t JdlzDecompress(const uint8_t* source, size_t sourceLength, uint8_t* destination) {
    if (!source || sourceLength < sizeof(JdlzHeader)) return 0;
    JdlzHeader header;
    std::memcpy(&header, source, sizeof header);
    uint32_t magic;
    std::memcpy(&magic, header.magic, sizeof magic);
    if (magic != kJdlzMagic || header.version != kJdlzVersion) return 0;
    const uint32_t unpackedSize = header.unpackedSize;
    const uint32_t packedSize = header.packedSize;
    if (unpackedSize > static_cast<uint32_t>(INT32_MAX)) return 0;
    // The stream ends at C; a source holding less than C bytes cannot complete it.
    const bool ok = packedSize >= kJdlzStreamStart && packedSize <= sourceLength &&
                    DecodeStream(source, packedSize, destination, unpackedSize);
    if (!ok) {
        if (unpackedSize > 0) std::memset(destination, 0, unpackedSize);
        return 0;
    }
    return static_cast<int32_t>(unpackedSize);
}
