/*
 * Builds DXT1 test textures by running ImageMagick's `convert` on each built-in picture at each
 * requested side, reading back the .dds file and keeping only the block data after its 128-byte
 * header. Each file is removed right after it is read, and the temporary folder is removed at the
 * end. After the first failed command or unexpected size, no further commands run, and the whole
 * result is returned empty.
 */
#include "tests/jdlz/picture_textures.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

constexpr size_t kDdsHeaderSize = 128;
const char* const kPictures[] = {"wizard", "rose", "logo", "granite", "netscape"};

}  // namespace

std::vector<PictureTexture> MakePictureTextures(const std::vector<int>& sides) {
    char folder[] = "/tmp/jdlz_bench_XXXXXX";
    if (!mkdtemp(folder)) return {};
    std::vector<PictureTexture> textures;
    bool ok = true;
    for (int side : sides) {
        for (const char* picture : kPictures) {
            const std::string name = std::string(picture) + "_" + std::to_string(side);
            const std::string path = std::string(folder) + "/" + name + ".dds";
            const std::string size = std::to_string(side) + "x" + std::to_string(side) + "!";
            const std::string command = "convert " + std::string(picture) + ": -resize " + size +
                                        " -define dds:compression=dxt1 -define dds:mipmaps=0 " + path;
            if (ok && std::system(command.c_str()) == 0) {
                std::ifstream file(path, std::ios::binary);
                std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
                // DXT1 holds 8 bytes per 4x4 block.
                const size_t expected = static_cast<size_t>(side) * static_cast<size_t>(side) / 2;
                // A side of 64 gives 16x16 blocks of 8 bytes, 2048 bytes after the header; any
                // other file size counts as a failure.
                if (bytes.size() == kDdsHeaderSize + expected)
                    textures.push_back({name, std::vector<uint8_t>(bytes.begin() + kDdsHeaderSize, bytes.end())});
                else
                    ok = false;
            } else {
                ok = false;
            }
            std::remove(path.c_str());
        }
    }
    rmdir(folder);
    if (!ok) return {};
    return textures;
}
