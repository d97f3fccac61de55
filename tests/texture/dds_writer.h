// DDS files for the tests, the samples and the benchmark: a valid 128-byte
// header and block-compressed pixel data of the right size for every level.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kDxt1 = 0x31545844;
constexpr uint32_t kDxt3 = 0x33545844;
constexpr uint32_t kDxt5 = 0x35545844;

struct DdsShape {
    uint32_t width = 4;
    uint32_t height = 4;
    uint32_t fourCC = kDxt1;
    uint32_t mipLevels = 1;  // levels written after the header, top level first
    uint32_t seed = 1;       // varies the pixel bytes
};

// Bytes of one level of `width` x `height`: 8 (DXT1) or 16 bytes per 4x4 block.
uint32_t DdsLevelBytes(uint32_t width, uint32_t height, uint32_t fourCC);

// The whole file. Block contents repeat in small runs, like real art, so the
// packer finds matches without the data being trivial.
std::vector<uint8_t> MakeDds(const DdsShape& shape);

// The u32 at `offset` replaced: for headers with odd sizes, magics or formats.
void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);

// Whole-file helpers for paths in the tree's backslash form.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const std::string& path);
