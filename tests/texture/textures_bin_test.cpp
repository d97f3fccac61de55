/*
 * Tests TextureCompiler::SaveTexturesBin by filling the compiler with records, either built
 * directly by Add or loaded from generated DDS files, and saving textures.bin beside the module.
 * Each save is read back with ReadTexturePack, which must return empty text, and then chunk
 * values, padding, blob start, hash order, chained data offsets, blob contents and the log text
 * are checked. The fixture clears g_log.Text and deletes the output before and after every test,
 * so each log comparison and each file read sees only that test's save. The failure tests check
 * that an empty or failed save leaves the earlier file's bytes as they were.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#if defined(_WIN32)
#include <windows.h>
#endif

#include "common/log_window.h"
#include "common/text.h"
#include "tests/texture/dds_writer.h"
#include "tests/texture/temp_folder.h"
#include "tests/texture/textures_bin_reader.h"
#include "texture/texture_compiler.h"

namespace {

class TexturesBinTest : public ::testing::Test {
protected:
    // Without clearing, the log would still hold an earlier test's lines and the whole-text
    // comparisons would fail.
    void SetUp() override {
        g_log.Text.clear();
        Remove();
    }
    void TearDown() override { Remove(); }
    void Remove() {
        // The read-only flag is cleared first because UnwritableOutputIsReportedAndKept leaves the
        // file read-only when it ends, and TearDown must still delete it.
        SetReadOnly(output, false);
        std::error_code ignored;
        // The error_code overload keeps a missing file from throwing, since most tests start with
        // no output at all.
        std::filesystem::remove(NativePath(output), ignored);
    }

    // A record as the loader leaves it, with a chosen hash.
    TextureRecord* Add(uint32_t nameHash, uint32_t levelSize, uint32_t pixelBytes, uint8_t fill) {
        auto* r = new TextureRecord;
        r->pixels.assign(pixelBytes, fill);
        // Every seventh byte is set to the low byte of its index (0, 7, 14, …), so the pixels are
        // not all one fill value.
        for (uint32_t i = 0; i < pixelBytes; i += 7) r->pixels[i] = uint8_t(i);
        r->pixelLength = pixelBytes;
        r->info.nameHash = nameHash;
        // All three sizes start as levelSize, as if dataOffset were 0;
        // SortsByUnsignedHashAndChainsDataOffsets shows the save setting dataOffset and dataEnd
        // from the running offset.
        r->info.dataEnd = r->info.levelSize = r->info.levelSizeAgain = levelSize;
        compiler.textures.push_back(r);
        return r;
    }

    std::string WriteFailedLog() const {
        return "Saving: " + output + "\r\nERROR: Can not write file: " + output + "\r\n";
    }

    // SaveTexturesBin writes to this path beside the module, so every test reads it from here.
    const std::string output = GetModuleDirectory() + "textures.bin";
    TextureCompiler compiler;
};

TEST_F(TexturesBinTest, OneTextureLayout) {
    TextureRecord* r = Add(0x1234, 32, 200, 0xAB);
    ASSERT_TRUE(compiler.SaveTexturesBin());
    EXPECT_EQ(g_log.Text, "Saving: " + output + "\r\nDone.\r\n");

    const std::vector<uint8_t> bytes = ReadBytes(output);
    TexturePack pack;
    ASSERT_EQ(ReadTexturePack(bytes, pack), "");
    // The word at offset 4 counts every byte after the first eight.
    EXPECT_EQ(GetU32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(GetU32(bytes, 68), 180u);
    EXPECT_EQ(GetU32(bytes, 204), 0x33310002u);
    EXPECT_EQ(GetU32(bytes, 212), 0x1234u);
    EXPECT_EQ(GetU32(bytes, 220), 0x33310003u);
    EXPECT_EQ(GetU32(bytes, 228), 0x1234u);
    EXPECT_EQ(GetU32(bytes, 232), 384u);
    EXPECT_EQ(GetU32(bytes, 252), 0u);
    EXPECT_EQ(GetU32(bytes, 256), 124u);
    EXPECT_EQ(pack.blobsAt, 384u);
    ASSERT_EQ(pack.rows.size(), 1u);
    // The unpacked size is the 200 pixel bytes plus the 156-byte info block, giving 356.
    EXPECT_EQ(pack.rows[0].unpackedSize, 200u + 156u);
    // With a single texture, its packed blob runs exactly to the end of the file.
    EXPECT_EQ(pack.rows[0].offset + pack.rows[0].packedSize, bytes.size());

    EXPECT_EQ(pack.unpacked[0], ExpectedBlob(*r));
}

// Padding drops by 32 for each texture and wraps every four, while the blob start grows by 128
// with each group of four. For n=1..4 the padding is 124, 92, 60, 28 and blobs start at 384; n=5
// gives 124 at 512; n=9 gives 124 at 640.
TEST_F(TexturesBinTest, PaddingAndBlobStartFollowTheCount) {
    const struct {
        uint32_t n, padding, blobsAt;
    } kCases[] = {{1, 124, 384}, {2, 92, 384}, {3, 60, 384}, {4, 28, 384}, {5, 124, 512},
                  {8, 28, 512},  {9, 124, 640}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.n);
        // Reset between cases makes each save hold only that case's n records.
        compiler.Reset();
        // The hashes i*977 are distinct and ascending, and the pixel counts 8+i keep each blob a
        // different size.
        for (uint32_t i = 0; i < c.n; ++i) Add(i * 977, 8, 8 + i, uint8_t(i));
        ASSERT_TRUE(compiler.SaveTexturesBin());
        TexturePack pack;
        ASSERT_EQ(ReadTexturePack(ReadBytes(output), pack), "");
        EXPECT_EQ(pack.padding, c.padding);
        EXPECT_EQ(pack.blobsAt, c.blobsAt);
        EXPECT_EQ(pack.rows.size(), c.n);
    }
}

TEST_F(TexturesBinTest, SortsByUnsignedHashAndChainsDataOffsets) {
    // The records are added in falling hash order, and two of the hashes have the top bit set. A
    // signed sort would put them first, so only an unsigned ascending sort gives 5, 0x80000000,
    // 0xFFFFFFF0.
    Add(0xFFFFFFF0u, 512, 300, 1);
    Add(0x80000000u, 2048, 100, 2);
    Add(0x00000005u, 128, 50, 3);
    ASSERT_TRUE(compiler.SaveTexturesBin());

    TexturePack pack;
    ASSERT_EQ(ReadTexturePack(ReadBytes(output), pack), "");
    const uint32_t hashes[] = {0x00000005u, 0x80000000u, 0xFFFFFFF0u};
    // Data offsets chain the level sizes in sorted order: 0, 128, and 128+2048=2176; dataEnd is
    // the offset plus that record's level size.
    const uint32_t offsets[] = {0, 128, 128 + 2048};
    const uint32_t sizes[] = {128, 2048, 512};
    const uint32_t pixels[] = {50, 100, 300};
    ASSERT_EQ(pack.rows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pack.hashes[i], hashes[i]);
        EXPECT_EQ(pack.rows[i].unpackedSize, pixels[i] + 156);
        const TextureInfo info = InfoOf(pack.unpacked[i]);
        EXPECT_EQ(info.nameHash, hashes[i]);
        EXPECT_EQ(info.dataOffset, offsets[i]);
        EXPECT_EQ(info.dataEnd, offsets[i] + sizes[i]);
        EXPECT_EQ(info.levelSize, sizes[i]);
        // Indexing compiler.textures by the sorted position expects the save to have reordered the
        // compiler's own list, since the 50-byte record was added last.
        EXPECT_EQ(std::memcmp(pack.unpacked[i].data(), compiler.textures[i]->pixels.data(),
                              pixels[i]),
                  0);
    }
    // The running offset ends at the sum of all level sizes, 128+2048+512=2688.
    EXPECT_EQ(compiler.runningOffset, 128u + 2048u + 512u);
}

TEST_F(TexturesBinTest, RealTexturesRoundTrip) {
    TempFolder folder("pack");
    const DdsShape shapes[] = {{64, 64, kDxt1, 7, 1}, {128, 32, kDxt3, 1, 2}, {1, 1, kDxt1, 1, 3},
                             {256, 256, kDxt3, 9, 4}};
    int index = 0;
    for (const DdsShape& shape : shapes) {
        const std::string path = folder / ("tex" + std::to_string(index++) + ".dds");
        ASSERT_TRUE(WriteBytes(path, MakeDds(shape)));
        ASSERT_TRUE(compiler.CheckTexture(path));
        ASSERT_TRUE(compiler.LoadTexture(path));
    }
    ASSERT_TRUE(compiler.SaveTexturesBin());
    TexturePack pack;
    ASSERT_EQ(ReadTexturePack(ReadBytes(output), pack), "");
    ASSERT_EQ(pack.unpacked.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // As above, compiler.textures[i] is expected to be in the same hash order as the blobs in
        // the pack.
        EXPECT_EQ(pack.unpacked[i], ExpectedBlob(*compiler.textures[i])) << i;
    }
}

TEST_F(TexturesBinTest, SecondSaveAfterResetHoldsOnlyItsOwnTextures) {
    Add(10, 64, 64, 1);
    Add(20, 64, 64, 2);
    ASSERT_TRUE(compiler.SaveTexturesBin());
    // The second save must start from zero. Only hash 30 is written, its blob starts at 384 as in
    // the one-texture layout, and its dataOffset is 0 again.
    compiler.Reset();
    Add(30, 16, 40, 3);
    ASSERT_TRUE(compiler.SaveTexturesBin());
    TexturePack pack;
    ASSERT_EQ(ReadTexturePack(ReadBytes(output), pack), "");
    ASSERT_EQ(pack.rows.size(), 1u);
    EXPECT_EQ(compiler.rows.size(), 1u);
    EXPECT_EQ(pack.rows[0].nameHash, 30u);
    EXPECT_EQ(pack.rows[0].offset, 384u);
    EXPECT_EQ(InfoOf(pack.unpacked[0]).dataOffset, 0u);
}

TEST_F(TexturesBinTest, NothingToSaveLeavesTheOldFile) {
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    ASSERT_TRUE(WriteBytes(output, old));
    // With no records, the save fails after the Saving line and does not touch the existing file.
    EXPECT_FALSE(compiler.SaveTexturesBin());
    EXPECT_EQ(g_log.Text, "Saving: " + output + "\r\nERROR: 0 textures to save.\r\n");
    EXPECT_EQ(ReadBytes(output), old);
}

TEST_F(TexturesBinTest, UnwritableOutputIsReportedAndKept) {
    // A folder in the way cannot be opened as a file, whoever runs the test.
    std::filesystem::create_directory(NativePath(output));
    Add(1, 8, 8, 0);
    EXPECT_FALSE(compiler.SaveTexturesBin());
    EXPECT_EQ(g_log.Text, WriteFailedLog());
    EXPECT_TRUE(std::filesystem::is_directory(NativePath(output)));
    // The folder is removed so that WriteBytes can create the plain file used by the next two
    // cases.
    std::filesystem::remove(NativePath(output));

    const std::vector<uint8_t> old = {'k', 'e', 'e', 'p'};
    ASSERT_TRUE(WriteBytes(output, old));
#if defined(_WIN32)
    // A share mode of 0 makes any other open of the file fail while this handle is held.
    HANDLE lock = CreateFileA(output.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    g_log.Text.clear();
    EXPECT_FALSE(compiler.SaveTexturesBin());
    // The handle is closed before reading, because the lock also blocks the test's own read.
    CloseHandle(lock);
    EXPECT_EQ(g_log.Text, WriteFailedLog());
    EXPECT_EQ(ReadBytes(output), old);
#endif

    SetReadOnly(output, true);
    // Some users can still write to a read-only file, so this case is only meaningful when a
    // write-open really fails.
    if (!WriteOpenFails(output)) GTEST_SKIP() << "read-only files stay writable for this user";
    g_log.Text.clear();
    EXPECT_FALSE(compiler.SaveTexturesBin());
    EXPECT_EQ(g_log.Text, WriteFailedLog());
    EXPECT_EQ(ReadBytes(output), old);
}

}  // namespace
