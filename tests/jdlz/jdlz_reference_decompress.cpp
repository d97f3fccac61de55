#include "tests/jdlz/jdlz_reference_decompress.h"

#include <climits>
#include <cstring>

#include "jdlz/jdlz_format.h"

namespace {

void Copy8(uint8_t* to, const uint8_t* from) {
    uint64_t v;
    std::memcpy(&v, from, 8);
    std::memcpy(to, &v, 8);
}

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
            if (distance >= 8 && unpackedSize - out >= length + 8) {
                // Eight bytes at a time, each block read from bytes already final;
                // the bytes written past the match belong to tokens still to come.
                for (uint32_t k = 0; k < length; k += 8) Copy8(to + k, from + k);
            } else if (distance > 1 && unpackedSize - out >= length + 8) {
                // A short period: once one run of whole periods of at least 8
                // bytes is written byte by byte, that run repeats in blocks.
                const uint32_t period = distance * ((8 + distance - 1) / distance);
                uint32_t k = 0;
                for (; k < period && k < length; ++k) to[k] = from[k];
                for (; k < length; k += 8) Copy8(to + k, to + k - period);
            } else if (distance >= length) {
                std::memcpy(to, from, length);
            } else if (distance == 1) {
                std::memset(to, *from, length);
            } else {
                // Overlapping: each byte may be one this match has just written.
                for (uint32_t k = 0; k < length; ++k) to[k] = from[k];
            }
            out += length;
        } else {
            // The literals up to the next match or the end of the flag byte at
            // once (the sentinel bit ends the count); past U they are dropped.
            uint32_t run = static_cast<uint32_t>(__builtin_ctz(matchFlags));
            if (run > packedSize - in) run = packedSize - in;
            if (packedSize - in >= 8 && unpackedSize - out >= 8) {
                Copy8(destination + out, source + in);
                out += run;
            } else if (run <= unpackedSize - out) {
                for (uint32_t k = 0; k < run; ++k) destination[out + k] = source[in + k];
                out += run;
            } else {
                for (uint32_t k = 0; out < unpackedSize; ++k) destination[out++] = source[in + k];
            }
            in += run;
            matchFlags >>= run - 1;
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

int32_t ReferenceJdlzDecompress(const uint8_t* source, size_t sourceLength, uint8_t* destination) {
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
