// Generated inputs for the codec tests: deterministic on every platform.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline Bytes RandomBytes(size_t n, uint32_t seed, uint32_t alphabet = 256) {
    std::mt19937 rng(seed);
    Bytes out(n);
    for (uint8_t& b : out) b = static_cast<uint8_t>(rng() % alphabet);
    return out;
}

// Runs of one byte, of random lengths up to maxRun.
inline Bytes RunBytes(size_t n, uint32_t seed, uint32_t maxRun) {
    std::mt19937 rng(seed);
    Bytes out;
    while (out.size() < n) {
        const uint8_t b = static_cast<uint8_t>(rng() % 4);
        size_t run = 1 + rng() % maxRun;
        while (run-- && out.size() < n) out.push_back(b);
    }
    return out;
}

// A random block of `period` bytes repeated up to n bytes.
inline Bytes PeriodicBytes(size_t period, size_t n, uint32_t seed) {
    const Bytes block = RandomBytes(period, seed);
    Bytes out(n);
    for (size_t k = 0; k < n; ++k) out[k] = block[k % period];
    return out;
}

// DXT1-like blocks: two 565 colours from a small palette and 2-bit indices
// that are often flat or repeat a few patterns, as in real texture data.
inline Bytes DxtLikeBytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    uint16_t palette[24];
    for (uint16_t& c : palette) c = static_cast<uint16_t>(rng());
    const uint32_t patterns[] = {0x00000000u, 0x55555555u, 0xAAAAAAAAu, 0xFFFFFFFFu, 0x050505AFu,
                                 0xFA505050u};
    Bytes out;
    out.reserve(n + 8);
    while (out.size() < n) {
        const uint16_t c0 = palette[rng() % 24];
        const uint16_t c1 = palette[rng() % 24];
        const uint32_t idx = rng() % 3 == 0 ? static_cast<uint32_t>(rng()) : patterns[rng() % 6];
        const uint8_t block[8] = {static_cast<uint8_t>(c0), static_cast<uint8_t>(c0 >> 8),
                                  static_cast<uint8_t>(c1), static_cast<uint8_t>(c1 >> 8),
                                  static_cast<uint8_t>(idx), static_cast<uint8_t>(idx >> 8),
                                  static_cast<uint8_t>(idx >> 16), static_cast<uint8_t>(idx >> 24)};
        out.insert(out.end(), block, block + 8);
    }
    out.resize(n);
    return out;
}
