// DDS check and load: DXT1 and DXT3 files with power-of-two sides up to 2048.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <stdexcept>

#include "common/hash.h"
#include "common/log_window.h"
#include "common/text.h"
#include "texture/texture_compiler.h"

namespace {

// Byte offsets into the 128-byte block as read from the file, magic included: height at 12, width
// at 16 and the FourCC at 84.
constexpr size_t kHeightAt = 12;
constexpr size_t kWidthAt = 16;
constexpr size_t kFourCcAt = 84;
// One byte of the name field is held back, so a copied stem of up to 23 characters always ends in
// a NUL left by the constructor's zeroing.
constexpr size_t kNameCapacity = sizeof(TextureInfo::name) - 1;

// Little-endian whatever the host order: bytes 01 02 00 00 give 0x201.
uint32_t ReadU32(const uint8_t* bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// Zero is refused explicitly; 8 & 7 is 0 so 8 passes, while 12 & 11 is 8 so 12 fails.
bool IsPowerOfTwo(uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

// Opens for reading and writing, so a read-only or locked file is refused
// before anything else is done with it.
bool OpenDds(std::fstream& file, const std::string& path) {
    file.open(NativePath(path), std::ios::in | std::ios::out | std::ios::binary);
    return file.is_open();
}

// Leaves the read position back at the start; a failed tellg (-1) becomes size 0, which both
// callers refuse.
uint64_t StreamSize(std::fstream& file) {
    file.seekg(0, std::ios::end);
    const std::streamoff end = file.tellg();
    file.seekg(0, std::ios::beg);
    return end < 0 ? 0 : uint64_t(end);
}

// Reads the first 128 bytes; a shorter file leaves the rest zero.
void ReadHeader(std::fstream& file, uint8_t (&header)[kDdsHeaderSize]) {
    std::memset(header, 0, sizeof header);
    file.read(reinterpret_cast<char*>(header), sizeof header);
    // Clearing the eof and fail bits a short read sets lets the later seekg and read in
    // LoadTexture still work.
    file.clear();
}

}  // namespace

// Zeroes the name and every reserved byte, so an unset field is written as 0, then sets the values
// both formats share; LoadTexture fills in the rest.
TextureRecord::TextureRecord() {
    std::memset(&info, 0, sizeof info);
    info.constant88 = 0x100;
    info.constant96 = 0x01000000;
    info.constant100 = 0x100;
    info.constant136 = 5;
    info.constant140 = 6;
}

// The loop runs at least once, so a = 0 or 1 gives 1; a = 256 takes 8 doublings and a = 300 takes
// 9; the 64-bit counter cannot wrap for a above 2^31.
uint32_t CeilLog2(uint32_t a) {
    uint64_t c = 1;
    uint32_t k = 0;
    do {
        c *= 2;
        ++k;
    } while (c < a);
    return k;
}

// Starts at 2, so a = 1 gives 1; a = 5 climbs 2, 4, 8 and gives 3; a = 8 gives 0.
uint32_t PowerOfTwoGap(uint32_t a) {
    uint64_t v = 2;
    while (v < a) v *= 2;
    return uint32_t(v - a);
}

bool TextureCompiler::CheckTexture(std::string path) {
    const std::string name = GetFileName(path);
    std::fstream file;
    if (!OpenDds(file, path)) {
        g_log.Print("ERROR: Failed to open file: " + name);
        return false;
    }
    // A file of exactly 128 bytes holds no pixel data and is refused here, though LoadTexture's
    // own size test would let it through.
    if (StreamSize(file) <= kDdsHeaderSize) {
        g_log.Print("ERROR: Invalid size: " + name);
        return false;
    }
    uint8_t header[kDdsHeaderSize];
    ReadHeader(file, header);
    if (ReadU32(header, 0) != kDdsMagic) {
        g_log.Print("ERROR: File is not Direct Draw Surface: " + name);
        return false;
    }
    const uint32_t fourCC = ReadU32(header, kFourCcAt);
    if (fourCC != kFourCcDxt1 && fourCC != kFourCcDxt3) {
        g_log.Print("ERROR: Supported compression is DXT1 and DXT3: " + name);
        return false;
    }
    const uint32_t height = ReadU32(header, kHeightAt);
    const uint32_t width = ReadU32(header, kWidthAt);
    // Exact powers of two also make CeilLog2 give the true logarithm for widthLog2 and heightLog2.
    if (!IsPowerOfTwo(height) || !IsPowerOfTwo(width)) {
        g_log.Print("ERROR: Height and width must be power of 2: " + name);
        return false;
    }
    // With both sides at most 2048, a DXT3 level is at most 4194304 bytes, and both sides fit the
    // 16-bit width and height fields.
    if (height > kMaxTextureSide || width > kMaxTextureSide) {
        g_log.Print("ERROR: Height and width can't be over 2048 pixels: " + name);
        return false;
    }
    return true;
}

bool TextureCompiler::LoadTexture(std::string path) {
    std::fstream file;
    if (!OpenDds(file, path)) {
        g_log.Print("ERROR: Failed to open file: " + path);
        return false;
    }
    // Shorter than its header the pixel length would wrap; such a file can only
    // come here when it changed since its check.
    const uint64_t size = StreamSize(file);
    // The upper bound keeps the pixel bytes plus the 156-byte info block within uint32_t, the
    // unpacked size the writer stores.
    if (size < kDdsHeaderSize || size > UINT32_MAX - sizeof(TextureInfo)) {
        g_log.Print("ERROR: Invalid size: " + path);
        return false;
    }
    uint8_t header[kDdsHeaderSize];
    ReadHeader(file, header);
    if (ReadU32(header, 0) != kDdsMagic) {
        g_log.Print("ERROR: File is not Direct Draw Surface file: " + path);
        return false;
    }

    // A file too large for the memory left is refused like one of a wrong size,
    // and the textures already loaded stay.
    std::unique_ptr<TextureRecord> record;
    try {
        record = std::make_unique<TextureRecord>();
        record->pixelLength = uint32_t(size - kDdsHeaderSize);
        record->pixels.resize(record->pixelLength);
        // Reserving now means the push_back at the end cannot throw, so the record is never lost
        // between release() and the list.
        textures.reserve(textures.size() + 1);
    } catch (const std::bad_alloc&) {
        g_log.Print("ERROR: Invalid size: " + path);
        return false;
    } catch (const std::length_error&) {  // past a 32-bit vector's largest size
        g_log.Print("ERROR: Invalid size: " + path);
        return false;
    }
    // Seeks to byte 128 explicitly, since ReadHeader does not leave the position anywhere this
    // method relies on.
    file.seekg(kDdsHeaderSize, std::ios::beg);
    file.read(reinterpret_cast<char*>(record->pixels.data()), record->pixelLength);
    // A file shortened since its size was taken yields fewer bytes and is refused.
    if (uint64_t(file.gcount()) != record->pixelLength) {
        g_log.Print("ERROR: Invalid size: " + path);
        return false;
    }

    TextureInfo& info = record->info;
    const std::string upperName = ToUpper(GetFileStem(path));
    // A stem longer than 23 characters is cut in the name field, but the hash is taken over the
    // whole stem.
    std::memcpy(info.name, upperName.data(), std::min(upperName.size(), kNameCapacity));
    info.nameHash = StringHash(upperName.c_str());

    const uint32_t height = ReadU32(header, kHeightAt);
    const uint32_t width = ReadU32(header, kWidthAt);
    const uint32_t fourCC = ReadU32(header, kFourCcAt);
    uint32_t levelSize = 0;
    // DXT1 stores 8 bytes per 4x4 block, half a byte per pixel, so 256x256 gives 32768; DXT3
    // stores 16 bytes per block, one per pixel, giving 65536.
    if (fourCC == kFourCcDxt1) {
        info.formatTag = 0x1B81E7B0;
        info.formatCode = 34;
        info.formatFlags84 = 0x01000000;
        levelSize = (height * width) >> 1;
    } else if (fourCC == kFourCcDxt3) {
        info.formatTag = 0x001A93CF;
        info.formatCode = 36;
        info.formatFlags80 = 0x500;
        info.formatFlags84 = 0x00010201;
        info.dxt3Flag = 1;
        levelSize = height * width;
    }
    info.constant76 = 0x00010000;
    info.fourCC = fourCC;
    // Provisional values: SaveTexturesBin rewrites dataOffset and dataEnd after sorting.
    info.dataOffset = 0;
    info.dataEnd = levelSize;
    info.levelSize = levelSize;
    info.levelSizeAgain = levelSize;
    // When reached through Compile, CheckTexture has held both sides to 2048, so these narrowings
    // keep their values.
    info.width = uint16_t(width);
    info.height = uint16_t(height);
    info.widthLog2 = uint8_t(CeilLog2(width));
    info.heightLog2 = uint8_t(CeilLog2(height));

    // From here the list owns the record, and Reset deletes it.
    textures.push_back(record.release());
    g_log.Print("Compiled texture: " + upperName);
    return true;
}
