/*
 * Checks ChunkWriter, which appends little-endian chunk headers and payloads to a byte buffer,
 * lets earlier bytes be patched once sizes are known, and hands the bytes over with Take.
 */
#include "common/chunk_writer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ChunkWriter, WritesLittleEndianHeadersAndPatchesLater) {
    ChunkWriter out;
    out.Header(0x80134000, 0);
    out.PutBytes("ab", 2);
    out.Fill(0x11, 3);
    // Offset is 8 + 2 + 3 = 13, so the size field at offset 4 gets the payload size 5.
    out.Patch32(4, out.Offset() - 8);
    out.Patch(8, "Z", 1);
    EXPECT_EQ(out.Take(), (std::vector<uint8_t>{0x00, 0x40, 0x13, 0x80, 5, 0, 0, 0, 'Z', 'b', 0x11,
                                                0x11, 0x11}));
}

TEST(ChunkWriter, PaddingChunkEndsOnTheNextBoundary) {
    struct Case {
        uint32_t before;     // bytes already written
        uint32_t alignment;
        uint32_t fill;       // the padding chunk's payload size
    };
    // The padding chunk's 8-byte header counts toward the boundary: 57 bytes plus 8 is 65, and 63
    // zero bytes bring it to 128.
    const Case cases[] = {
        {0, 64, 56},   {56, 64, 0},  {57, 64, 63}, {120, 128, 0},
        {121, 128, 127}, {200, 128, 48}, {3, 16, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " bytes, alignment " << c.alignment);
        ChunkWriter out;
        out.Fill(0xAA, c.before);
        out.PaddingChunk(c.alignment);
        const std::vector<uint8_t> bytes = out.Take();
        ASSERT_EQ(bytes.size(), c.before + 8 + c.fill);
        EXPECT_EQ(bytes.size() % c.alignment, 0u);
        const std::vector<uint8_t> header(bytes.begin() + c.before, bytes.begin() + c.before + 8);
        EXPECT_EQ(header, (std::vector<uint8_t>{0, 0, 0, 0, uint8_t(c.fill), 0, 0, 0}));
        for (size_t i = c.before + 8; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << i;
    }
}

}  // namespace
