#include "jdlz/jdlz_compress.h"

#include <cstring>

#include "jdlz/jdlz_memory.h"

namespace {

constexpr uint32_t kWindowSize = 2064;       // farthest distance a far match reaches
constexpr uint32_t kMaxNearLength = 4098;    // 12 length bits + 3
constexpr uint32_t kMaxFarLength = 34;       // 5 length bits + 3
constexpr uint32_t kMaxNearDistance = 16;    // 4 distance bits + 1
constexpr uint32_t kMinMatch = 3;
constexpr uint32_t kRingSize = 4096;         // power of two above the window
constexpr uint32_t kRingMask = kRingSize - 1;
constexpr uint32_t kHashBits = 14;          // few chains shared by unlike prefixes
constexpr uint32_t kChainHeads = 1u << kHashBits;  // chain heads of each chain level

// The match finder walks hash chains newest first, as the format's selection
// rule wants. Besides the chain over three bytes it keeps chains over longer
// prefixes: once the best match so far has b bytes, only candidates sharing
// b + 1 bytes can replace it, so the walk moves on to the longest chain whose
// prefix is at most b + 1 bytes, at the same point of recency. Every chain
// holds every position of the window that can still be chosen, so the walk
// sees every candidate that could win, and the choice is that of the plain
// single-chain walk.
constexpr uint32_t kLevelPrefix[] = {3, 5};
constexpr int kLevels = sizeof kLevelPrefix / sizeof kLevelPrefix[0];
static_assert(kLevelPrefix[kLevels - 1] <= 8, "longer prefixes need a wider hash");

uint64_t Load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The bytes from p on as a little-endian word; those at or past the end (left
// bytes on) count as 0.
uint64_t Prefix(const uint8_t* p, uint32_t left) {
    if (left >= 8) return Load64(p);
    uint64_t v = 0;
    for (uint32_t k = 0; k < left; ++k) v |= uint64_t{p[k]} << (8 * k);
    return v;
}

// Chain of the first kLevelPrefix[level] bytes of a prefix word. Any hash
// gives the same choice (candidates are compared byte by byte); this one
// spreads the bytes over all chain heads.
uint32_t LevelHash(int level, uint64_t prefix) {
    const uint64_t key = prefix << (64 - 8 * kLevelPrefix[level]);
    return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kHashBits));
}

// Number of equal leading bytes of a and b, at most limit.
uint32_t MatchLength(const uint8_t* a, const uint8_t* b, uint32_t limit) {
    uint32_t n = 0;
    while (n + 8 <= limit) {
        const uint64_t diff = Load64(a + n) ^ Load64(b + n);
        if (diff) return n + static_cast<uint32_t>(__builtin_ctzll(diff) >> 3);
        n += 8;
    }
    while (n < limit && a[n] == b[n]) ++n;
    return n;
}

// Chains are singly linked through rings indexed by position; entries store
// position + 1, so that 0 (zero-filled memory) means none. A link is only
// followed from a position inside the window, whose ring slot no newer
// position can have taken yet.
struct JdlzWindow {
    uint32_t* heads;  // kLevels * kChainHeads
    uint32_t* older;  // kLevels * kRingSize

    void Link(int level, uint64_t prefix, uint32_t position) {
        uint32_t& head = heads[level * kChainHeads + LevelHash(level, prefix)];
        older[level * kRingSize + (position & kRingMask)] = head;
        head = position + 1;
    }

    void Insert(const uint8_t* source, uint32_t length, uint32_t position) {
        const uint32_t left = length - position;
        const uint64_t prefix = Prefix(source + position, left);
        for (int level = 0; level < kLevels && kLevelPrefix[level] <= left; ++level)
            Link(level, prefix, position);
    }

    // Inserts the positions from first up to end, in order.
    void Insert(const uint8_t* source, uint32_t length, uint32_t first, uint32_t end) {
        uint32_t position = first;
        const uint32_t wide = length >= 8 ? length - 7 : 0;
        for (const uint32_t stop = end < wide ? end : wide; position < stop; ++position) {
            const uint64_t prefix = Load64(source + position);
            for (int level = 0; level < kLevels; ++level) Link(level, prefix, position);
        }
        for (; position < end; ++position) Insert(source, length, position);
    }

    struct Match {
        uint32_t length;
        uint32_t distance;
    };

    // The candidate the selection rule picks at `position`, `cap` being the
    // longest length allowed there; length 2 when none.
    Match Find(const uint8_t* source, uint32_t length, uint32_t position, uint32_t cap) const {
        Match best{kMinMatch - 1, 0};
        if (cap < kMinMatch) return best;
        const uint8_t* here = source + position;
        const uint64_t prefix = Prefix(here, length - position);
        int level = 0;
        uint32_t entry = heads[LevelHash(0, prefix)];
        while (entry != 0) {
            const uint32_t candidate = entry - 1;
            const uint32_t distance = position - candidate;
            if (distance > kWindowSize) break;
            // Past 16 back only matches of at most 34 bytes may replace the best,
            // and a far match carries no more than 34 bytes: 35 tells them apart.
            if (distance >= kMaxNearDistance && best.length > kMaxFarLength) break;
            const uint32_t limit = distance > kMaxNearDistance ? (cap < kMaxFarLength + 1 ? cap : kMaxFarLength + 1) : cap;
            const uint8_t* there = source + candidate;
            if (best.length < limit && there[best.length] == here[best.length]) {
                const uint32_t n = MatchLength(there, here, limit);
                if (n > best.length) {
                    best = {n, distance};
                    if (n >= cap) break;
                    int next = level;
                    while (next + 1 < kLevels && kLevelPrefix[next + 1] <= n + 1 &&
                           length - position >= kLevelPrefix[next + 1])
                        ++next;
                    if (next != level) {
                        level = next;
                        entry = heads[level * kChainHeads + LevelHash(level, prefix)];
                        while (entry != 0 && entry - 1 >= candidate)
                            entry = older[level * kRingSize + ((entry - 1) & kRingMask)];
                        continue;
                    }
                }
            }
            entry = older[level * kRingSize + (candidate & kRingMask)];
        }
        return best;
    }
};

// Leading positions of a match of n bytes at distance d that need not go into
// the window. Inside the match a position q agrees with q + d for the
// i + n - q - d bytes up to the match's end. Where that reach is 35 or more,
// q + d matches every later position exactly as far as q does, or at least
// 35 bytes, all that a candidate 35 or more positions back counts for; being
// nearer, q + d then always wins over q, so q can never be chosen.
uint32_t SkippedInsertions(uint32_t n, uint32_t d) {
    const uint32_t reach = kMaxFarLength + 1;
    return n >= d + reach ? n - d - reach + 1 : 0;
}

// Flag byte under construction: a 16-bit accumulator starting at 0xFF00,
// shifted right per bit; it is complete once it drops below 0x100.
struct FlagByte {
    uint32_t slot;
    uint32_t bits = 0xFF00;

    void Add(bool bit) {
        bits >>= 1;
        if (!bit) bits &= ~0x80u;
    }
    // Once full, the byte goes to its slot and the next output byte becomes
    // the new slot. Without a branch, so the slot also takes each partial
    // byte, which its final value overwrites.
    void Advance(uint8_t* destination, uint32_t& out) {
        const bool full = bits < 0x100;
        destination[slot] = static_cast<uint8_t>(bits);
        slot = full ? out : slot;
        bits = full ? 0xFF00u : bits;
        out += full;
    }
    // The high bits that received no flag come out as 1.
    void Close(uint8_t* out) {
        while (bits >= 0x100) bits >>= 1;
        out[slot] = static_cast<uint8_t>(bits);
    }
};

}  // namespace

uint32_t JdlzCompress(const uint8_t* source, uint32_t length, uint8_t* destination) {
    JdlzWindow window;
    window.heads = static_cast<uint32_t*>(AllocZeroed(sizeof(uint32_t) * kLevels * kChainHeads));
    window.older = static_cast<uint32_t*>(AllocZeroed(sizeof(uint32_t) * kLevels * kRingSize));
    if (!window.heads || !window.older) {
        FreeBlock(window.heads);
        FreeBlock(window.older);
        return 0;
    }

    JdlzHeader header{{'J', 'D', 'L', 'Z'}, kJdlzVersion, kJdlzConstant, 0, length, 0};
    FlagByte matchFlags{16};
    FlagByte nearFlags{17};
    uint32_t out = kJdlzStreamStart;

    uint32_t i = 0;
    while (i < length) {
        const uint32_t left = length - i;
        const uint32_t cap = left < kMaxNearLength ? left : kMaxNearLength;
        const JdlzWindow::Match match = window.Find(source, length, i, cap);
        if (match.distance == 0) {
            window.Insert(source, length, i);
            destination[out++] = source[i];
            matchFlags.Add(false);
            i += 1;
        } else {
            uint32_t n = match.length;
            matchFlags.Add(true);
            const uint32_t d = match.distance;
            if (d <= kMaxNearDistance) {
                destination[out++] = static_cast<uint8_t>((((n - 3) >> 8) << 4) | (d - 1));
                destination[out++] = static_cast<uint8_t>((n - 3) & 0xFF);
                nearFlags.Add(true);
            } else {
                if (n > kMaxFarLength) n = kMaxFarLength;
                destination[out++] = static_cast<uint8_t>((((d - 17) >> 8) << 5) | (n - 3));
                destination[out++] = static_cast<uint8_t>((d - 17) & 0xFF);
                nearFlags.Add(false);
            }
            window.Insert(source, length, i + SkippedInsertions(n, d), i + n);
            i += n;
        }
        matchFlags.Advance(destination, out);
        nearFlags.Advance(destination, out);
    }
    matchFlags.Close(destination);
    nearFlags.Close(destination);

    header.packedSize = out;
    std::memcpy(destination, &header, sizeof header);
    FreeBlock(window.heads);
    FreeBlock(window.older);
    return out;
}
