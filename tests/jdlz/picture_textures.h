// DXT1 textures made from ImageMagick's built-in pictures, the kind of input
// texwright packs: compressed picture blocks rather than generated patterns.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PictureTexture {
    std::string name;           // picture and side, e.g. "granite_1024"
    std::vector<uint8_t> data;  // DXT1 blocks: the DDS file after its 128-byte header
};

// Each built-in picture (wizard, rose, logo, granite, netscape) at each side,
// resized to a square and written by `convert` as DXT1 without mipmaps into a
// temporary folder, which is removed again. Empty when `convert` fails.
std::vector<PictureTexture> MakePictureTextures(const std::vector<int>& sides);
