// texwright's compiler object: the textures of one compile, their info blocks,
// and the offset rows of the textures.bin being written.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#pragma pack(push, 1)

// The 156-byte info block that follows each texture's pixels inside its JDLZ
// blob. Written byte for byte; every value below is the game's own.
struct TextureInfo {
    uint8_t reserved0[12];
    char name[24];  // upper-case file stem, at most 23 characters, NUL-filled
    uint32_t nameHash;  // StringHash of the whole upper-case stem
    uint32_t formatTag;
    uint32_t reserved1;
    uint32_t dataOffset;
    uint32_t dataEnd;
    uint32_t levelSize;
    uint32_t reserved2;
    uint32_t levelSizeAgain;
    uint16_t width;
    uint16_t height;
    uint8_t widthLog2;
    uint8_t heightLog2;
    uint16_t formatCode;
    uint32_t constant76;
    uint32_t formatFlags80;
    uint32_t formatFlags84;
    uint32_t constant88;
    uint32_t reserved3;
    uint32_t constant96;
    uint32_t constant100;
    uint8_t reserved4[28];
    uint32_t dxt3Flag;
    uint32_t constant136;
    uint32_t constant140;
    uint32_t fourCC;
    uint8_t reserved5[8];
};

// One row of the offset chunk of textures.bin.
struct TextureOffset {
    uint32_t nameHash;
    uint32_t offset;  // file offset of the texture's JDLZ blob
    uint32_t packedSize;  // C, the blob's 16-byte header included
    uint32_t unpackedSize;  // U = pixel bytes + 156
    uint32_t constant16;  // 0x100
    uint32_t reserved;
};

#pragma pack(pop)

static_assert(sizeof(TextureInfo) == 156, "TextureInfo is 156 bytes");
static_assert(offsetof(TextureInfo, reserved0) == 0);
static_assert(offsetof(TextureInfo, name) == 12);
static_assert(offsetof(TextureInfo, nameHash) == 36);
static_assert(offsetof(TextureInfo, formatTag) == 40);
static_assert(offsetof(TextureInfo, reserved1) == 44);
static_assert(offsetof(TextureInfo, dataOffset) == 48);
static_assert(offsetof(TextureInfo, dataEnd) == 52);
static_assert(offsetof(TextureInfo, levelSize) == 56);
static_assert(offsetof(TextureInfo, reserved2) == 60);
static_assert(offsetof(TextureInfo, levelSizeAgain) == 64);
static_assert(offsetof(TextureInfo, width) == 68);
static_assert(offsetof(TextureInfo, height) == 70);
static_assert(offsetof(TextureInfo, widthLog2) == 72);
static_assert(offsetof(TextureInfo, heightLog2) == 73);
static_assert(offsetof(TextureInfo, formatCode) == 74);
static_assert(offsetof(TextureInfo, constant76) == 76);
static_assert(offsetof(TextureInfo, formatFlags80) == 80);
static_assert(offsetof(TextureInfo, formatFlags84) == 84);
static_assert(offsetof(TextureInfo, constant88) == 88);
static_assert(offsetof(TextureInfo, reserved3) == 92);
static_assert(offsetof(TextureInfo, constant96) == 96);
static_assert(offsetof(TextureInfo, constant100) == 100);
static_assert(offsetof(TextureInfo, reserved4) == 104);
static_assert(offsetof(TextureInfo, dxt3Flag) == 132);
static_assert(offsetof(TextureInfo, constant136) == 136);
static_assert(offsetof(TextureInfo, constant140) == 140);
static_assert(offsetof(TextureInfo, fourCC) == 144);
static_assert(offsetof(TextureInfo, reserved5) == 148);

static_assert(sizeof(TextureOffset) == 24, "TextureOffset is 24 bytes");
static_assert(offsetof(TextureOffset, nameHash) == 0);
static_assert(offsetof(TextureOffset, offset) == 4);
static_assert(offsetof(TextureOffset, packedSize) == 8);
static_assert(offsetof(TextureOffset, unpackedSize) == 12);
static_assert(offsetof(TextureOffset, constant16) == 16);
static_assert(offsetof(TextureOffset, reserved) == 20);

constexpr uint32_t kDdsMagic = 0x20534444;  // "DDS "
constexpr uint32_t kDdsHeaderSize = 128;  // magic + 124-byte header
constexpr uint32_t kFourCcDxt1 = 0x31545844;  // "DXT1"
constexpr uint32_t kFourCcDxt3 = 0x33545844;  // "DXT3"
constexpr uint32_t kMaxTextureSide = 2048;

// One loaded texture: the DDS bytes after the header, taken as stored, and its
// info block.
struct TextureRecord {
    TextureRecord();

    std::vector<uint8_t> pixels;
    uint32_t pixelLength = 0;
    TextureInfo info;
};

// Doublings of 1 needed to reach at least a; never less than 1.
uint32_t CeilLog2(uint32_t a);
// Distance from a up to the next power of two (at least 2) that is >= a.
uint32_t PowerOfTwoGap(uint32_t a);

// Ascending unsigned name hash: the order of the textures in textures.bin.
bool CompareTextureHash(const TextureRecord* a, const TextureRecord* b);

class TextureCompiler {
public:
    TextureCompiler() = default;
    ~TextureCompiler();
    TextureCompiler(const TextureCompiler&) = delete;
    TextureCompiler& operator=(const TextureCompiler&) = delete;

    void Reset();

    // Validates a DDS file; a refusal writes one "ERROR: " line naming the file.
    bool CheckTexture(std::string path);
    // Reads an accepted file into a new record at the end of the texture list.
    bool LoadTexture(std::string path);
    // Sorts, packs and writes textures.bin into the program folder.
    bool SaveTexturesBin();
    // The "Compile" button: source folder, scan, check and load, save, tc.cmd.
    // Win32 only.
    bool Compile();

    // The textures.bin bytes of the loaded textures, in their current order;
    // refills the row list. Empty when the packer finds no work memory.
    std::vector<uint8_t> BuildTexturesBin();

    uint32_t runningOffset = 0;
    std::vector<TextureRecord*> textures;
    std::vector<TextureOffset> rows;
};

extern TextureCompiler g_textureCompiler;
