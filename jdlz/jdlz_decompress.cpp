#include "jdlz/jdlz_decompress.h"

#include <climits>
#include <cstring>

namespace {

// The fast loop runs while this many stream bytes remain: one turn reads at
// most 11, a block of 8 bytes that holds its literals and maybe a match token,
// then the rest of that token and two flag bytes.
constexpr uint32_t kFastStreamBytes = 12;
// ...and while this much room remains, for its block of 8 literals.
constexpr uint32_t kFastRoom = 8;
// Room beyond a match that its wide copy may write into. Those bytes belong to
// tokens still to come, which write them again; on a corrupt stream all U
// bytes are zeroed anyway.
constexpr uint32_t kMatchSlack = 32;

void Copy8(uint8_t* to, const uint8_t* from) {
    uint64_t v;
    std::memcpy(&v, from, 8);
    std::memcpy(to, &v, 8);
}

void Copy16(uint8_t* to, const uint8_t* from) {
    uint8_t v[16];
    std::memcpy(v, from, 16);
    std::memcpy(to, v, 16);
}

struct Match {
    uint32_t length;
    uint32_t distance;
};

Match DecodeMatch(uint32_t b0, uint32_t b1, bool near) {
    const uint32_t nearLength = ((b0 >> 4) << 8 | b1) + 3;
    const uint32_t nearDistance = (b0 & 0x0F) + 1;
    const uint32_t farLength = (b0 & 0x1F) + 3;
    const uint32_t farDistance = ((b0 >> 5) << 8 | b1) + 17;
    return {near ? nearLength : farLength, near ? nearDistance : farDistance};
}

// Fills `length` bytes (rounded up to 16) with a pattern of period 1, 2, 4, 8
// or 16 taken from `from`, by stores alone.
inline __attribute__((always_inline)) void StorePattern(uint8_t* to, const uint8_t* from, uint32_t distance,
                                                        uint32_t length) {
    uint8_t pattern[16];
    if (distance == 16) {
        std::memcpy(pattern, from, 16);
    } else {
        uint64_t word;
        if (distance == 8) {
            std::memcpy(&word, from, 8);
        } else if (distance == 4) {
            uint32_t v;
            std::memcpy(&v, from, 4);
            word = v * 0x0000000100000001ull;
        } else if (distance == 2) {
            uint16_t v;
            std::memcpy(&v, from, 2);
            word = v * 0x0001000100010001ull;
        } else {
            word = *from * 0x0101010101010101ull;
        }
        std::memcpy(pattern, &word, 8);
        std::memcpy(pattern + 8, &word, 8);
    }
    for (uint32_t k = 0; k < length; k += 16) std::memcpy(to + k, pattern, 16);
}

// A match with at least length + kMatchSlack bytes of room from `to` to the
// end of the destination: in blocks, each either read from bytes already final
// or stored from a pattern held in registers, and none wider than the match
// needs (a wide read over bytes stored just before waits for them). False,
// with nothing written, for the rare periods of 3, 5, 6 and 7 bytes.
inline __attribute__((always_inline)) bool CopyWideMatch(uint8_t* to, uint32_t distance, uint32_t length) {
    const uint8_t* from = to - distance;
    if (distance >= length || (distance >= 16 && length <= 16) || distance > 32) {
        if (length <= 8) {
            Copy8(to, from);
        } else if (distance >= 16) {
            // L <= 34 here: a far match, or a near one of at most 16 bytes.
            Copy16(to, from);
            if (length > 16) Copy16(to + 16, from + 16);
            if (length > 32) Copy16(to + 32, from + 32);
        } else {
            for (uint32_t k = 0; k < length; k += 8) Copy8(to + k, from + k);
        }
    } else if (distance > 16) {
        // A far match over its own bytes (17 <= D <= 32, D < L <= 34): its
        // first 32 bytes, of which the first D are final, then the same two
        // blocks again at D, where the period starts over.
        uint8_t head[16];
        uint8_t tail[16];
        std::memcpy(head, from, 16);
        std::memcpy(tail, from + 16, 16);
        std::memcpy(to, head, 16);
        std::memcpy(to + 16, tail, 16);
        std::memcpy(to + distance, head, 16);
        std::memcpy(to + distance + 16, tail, 16);
    } else if ((distance & (distance - 1)) == 0) {
        StorePattern(to, from, distance, length);
    } else if (distance > 8) {
        for (uint32_t k = 0; k < length; k += 8) Copy8(to + k, from + k);
    } else {
        return false;
    }
    return true;
}

// Any match, given `room` >= length bytes from `to` to the end of the
// destination and `distance` bytes before `to`.
void CopyMatch(uint8_t* to, uint32_t distance, uint32_t length, uint32_t room) {
    if (room - length >= kMatchSlack && CopyWideMatch(to, distance, length)) return;
    const uint8_t* from = to - distance;
    if (distance >= 8 && room - length >= 8) {
        for (uint32_t k = 0; k < length; k += 8) Copy8(to + k, from + k);
    } else if (distance > 1 && room - length >= 8) {
        // A short period: once one run of whole periods of at least 8 bytes is
        // written byte by byte, that run repeats in blocks.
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

    // Far from both ends: the literals up to the next match are stored as one
    // block of 8 bytes, however many there are (none, too), so that no branch
    // has to tell a literal from a match, and only a match checks its bounds.
    if (packedSize >= kJdlzStreamStart + kFastStreamBytes && unpackedSize >= kFastRoom) {
        const uint8_t* ip = source + in;
        const uint8_t* const ipLast = source + packedSize - kFastStreamBytes;
        uint8_t* op = destination;
        uint8_t* const opEnd = destination + unpackedSize;
        uint8_t* const opLast = opEnd - kFastRoom;
        while (ip <= ipLast && op <= opLast) {
            const uint32_t run = static_cast<uint32_t>(__builtin_ctz(matchFlags));
            Copy8(op, ip);
            op += run;
            ip += run;
            matchFlags >>= run;
            if (matchFlags == 1) {
                matchFlags = *ip++ | 0x100u;
                continue;
            }
            const Match m = DecodeMatch(ip[0], ip[1], nearFlags & 1);
            ip += 2;
            nearFlags >>= 1;
            const uint32_t done = static_cast<uint32_t>(op - destination);
            const uint32_t room = static_cast<uint32_t>(opEnd - op);
            if (m.distance <= done && m.length + kMatchSlack <= room) {
                if (!CopyWideMatch(op, m.distance, m.length)) CopyMatch(op, m.distance, m.length, room);
            } else {
                if (m.distance > done || m.length > room) return false;
                CopyMatch(op, m.distance, m.length, room);
            }
            op += m.length;
            matchFlags >>= 1;
            if (matchFlags == 1) matchFlags = *ip++ | 0x100u;
            if (nearFlags == 1) nearFlags = *ip++ | 0x100u;
        }
        in = static_cast<uint32_t>(ip - source);
        out = static_cast<uint32_t>(op - destination);
    }

    // Near an end, every token checks its own bytes.
    while (in < packedSize) {
        if (matchFlags & 1) {
            if (packedSize - in < 2) return false;
            const Match m = DecodeMatch(source[in], source[in + 1], nearFlags & 1);
            in += 2;
            nearFlags >>= 1;
            if (m.distance > out || m.length > unpackedSize - out) return false;
            CopyMatch(destination + out, m.distance, m.length, unpackedSize - out);
            out += m.length;
        } else {
            // The literals up to the next match or the end of the flag byte at
            // once (the sentinel bit ends the count); past U they are dropped.
            uint32_t run = static_cast<uint32_t>(__builtin_ctz(matchFlags));
            if (run > packedSize - in) run = packedSize - in;
            const uint32_t stored = run <= unpackedSize - out ? run : unpackedSize - out;
            if (stored > 0) std::memcpy(destination + out, source + in, stored);
            out += stored;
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
