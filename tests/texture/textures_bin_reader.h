// Reads a textures.bin back for the tests: checks every chunk of the layout
// and unpacks every blob with the project's JDLZ decoder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "texture/texture_compiler.h"

struct TexturePack {
    std::vector<uint32_t> hashes;        // the hash chunk's rows
    std::vector<TextureOffset> rows;     // the offset chunk's rows
    std::vector<std::vector<uint8_t>> unpacked;  // each blob decoded, U bytes
    uint32_t padding = 0;                // the second padding chunk's size
    uint32_t blobsAt = 0;
};

// Empty text when the bytes hold a well-formed textures.bin, else what is wrong.
std::string ReadTexturePack(const std::vector<uint8_t>& bytes, TexturePack& pack);

uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t offset);
// What a record's blob must unpack to: its pixels, then its info block.
std::vector<uint8_t> ExpectedBlob(const TextureRecord& record);
// The 156-byte TextureInfo at the end of an unpacked blob.
TextureInfo InfoOf(const std::vector<uint8_t>& unpacked);
