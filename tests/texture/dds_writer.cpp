/*
 * Builds DDS test files in memory and reads or writes whole files. MakeDds writes the 128-byte
 * header with PutU32 at fixed offsets, then appends each mip level's blocks, sized by
 * DdsLevelBytes, halving each side down to 1 per level. A small xorshift generator seeded from
 * shape.seed makes the block bytes, so equal shapes give equal files.
 */
#include "tests/texture/dds_writer.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "common/text.h"

namespace {

constexpr uint32_t kDdsdCaps = 0x1, kDdsdHeight = 0x2, kDdsdWidth = 0x4;
constexpr uint32_t kDdsdPixelFormat = 0x1000, kDdsdMipMapCount = 0x20000;
constexpr uint32_t kDdsdLinearSize = 0x80000;
constexpr uint32_t kDdpfFourCc = 0x4;
constexpr uint32_t kCapsTexture = 0x1000, kCapsComplex = 0x8, kCapsMipMap = 0x400000;

}  // namespace

void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    // Grows the vector with zeros when needed, so a word can be put past the end; bytes go low
    // first, 0x01020304 becoming 04 03 02 01.
    if (bytes.size() < offset + 4) bytes.resize(offset + 4);
    for (int i = 0; i < 4; ++i) bytes[offset + i] = uint8_t(value >> (8 * i));
}

uint32_t DdsLevelBytes(uint32_t width, uint32_t height, uint32_t fourCC) {
    // Sides round up to whole 4 x 4 blocks, at least one each way: 6 x 10 is 2 x 3 blocks, 48
    // bytes in DXT1. Any format other than kDxt1 takes 16 bytes a block.
    const uint32_t blocks = std::max(1u, (width + 3) / 4) * std::max(1u, (height + 3) / 4);
    return blocks * (fourCC == kDxt1 ? 8 : 16);
}

std::vector<uint8_t> MakeDds(const DdsShape& shape) {
    std::vector<uint8_t> bytes(128, 0);
    PutU32(bytes, 0, 0x20534444);
    PutU32(bytes, 4, 124);
    uint32_t flags = kDdsdCaps | kDdsdHeight | kDdsdWidth | kDdsdPixelFormat | kDdsdLinearSize;
    uint32_t caps = kCapsTexture;
    // The mip-count flag and extra caps are set only for more than one level; mipLevels 0 writes
    // the header alone.
    if (shape.mipLevels > 1) {
        flags |= kDdsdMipMapCount;
        caps |= kCapsComplex | kCapsMipMap;
    }
    PutU32(bytes, 8, flags);
    PutU32(bytes, 12, shape.height);
    PutU32(bytes, 16, shape.width);
    PutU32(bytes, 20, DdsLevelBytes(shape.width, shape.height, shape.fourCC));
    PutU32(bytes, 28, shape.mipLevels);
    PutU32(bytes, 76, 32);
    PutU32(bytes, 80, kDdpfFourCc);
    PutU32(bytes, 84, shape.fourCC);
    PutU32(bytes, 108, caps);

    // Adding 12345 keeps the state nonzero for seed 0, a value xorshift never leaves.
    uint32_t state = shape.seed * 2654435761u + 12345;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    std::vector<uint8_t> block(shape.fourCC == kDxt1 ? 8 : 16);
    uint32_t w = shape.width, h = shape.height;
    for (uint32_t level = 0; level < shape.mipLevels; ++level) {
        const uint32_t size = DdsLevelBytes(w, h, shape.fourCC);
        for (uint32_t at = 0; at < size; at += uint32_t(block.size())) {
            // About one block in four gets fresh bytes; the others repeat the previous block,
            // which starts as zeros.
            if (next() % 4 == 0)
                for (uint8_t& b : block) b = uint8_t(next());
            bytes.insert(bytes.end(), block.begin(), block.end());
        }
        w = std::max(1u, w / 2);
        h = std::max(1u, h / 2);
    }
    return bytes;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    return bool(out);
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(NativePath(path), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
