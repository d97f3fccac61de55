// The compressor against the plain one on DXT1 textures of real pictures, the
// input texwright packs; made with ImageMagick where it is installed.
#include <gtest/gtest.h>

#include "tests/jdlz/picture_textures.h"
#include "jdlz/jdlz_compress.h"
#include "jdlz/jdlz_decompress.h"
#include "tests/jdlz/jdlz_reference.h"

namespace {

TEST(JdlzCompress, MatchesPlainCompressorOnPictureTextures) {
    const std::vector<PictureTexture> textures = MakePictureTextures({64, 256, 512});
    if (textures.empty()) GTEST_SKIP() << "ImageMagick's convert made no textures";
    for (const PictureTexture& texture : textures) {
        const std::vector<uint8_t>& input = texture.data;
        const uint32_t n = static_cast<uint32_t>(input.size());
        std::vector<uint8_t> packed(JdlzCompressBound(n));
        packed.resize(JdlzCompress(input.data(), n, packed.data()));
        ASSERT_EQ(packed, ReferenceJdlzCompress(input.data(), n)) << texture.name;
        std::vector<uint8_t> back(n);
        ASSERT_EQ(JdlzDecompress(packed.data(), packed.size(), back.data()), static_cast<int32_t>(n)) << texture.name;
        ASSERT_EQ(back, input) << texture.name;
    }
}

}  // namespace
