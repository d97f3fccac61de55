/*
 * Tests the DDS reading in TextureCompiler: CheckTexture's refusals and their order, LoadTexture's
 * failures, the info block it fills, name handling, Reset, and the CeilLog2 and PowerOfTwoGap
 * helpers. Each test gets a new fixture, so a fresh temporary folder and compiler, and SetUp
 * empties the global g_log text the tests compare. Input files come from MakeDds, with header
 * words patched by PutU32 for the bad cases.
 */
#include <gtest/gtest.h>

#include <cstring>
#if defined(_WIN32)
#include <windows.h>
#endif

#include "common/hash.h"
#include "common/log_window.h"
#include "tests/texture/dds_writer.h"
#include "tests/texture/temp_folder.h"
#include "texture/texture_compiler.h"

namespace {

class DdsReaderTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.Text.clear(); }

    // Returns the new file's backslash path; a failed write is recorded but the test goes on.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = folder / name;
        EXPECT_TRUE(WriteBytes(path, bytes));
        return path;
    }

    TempFolder folder{"dds"};
    TextureCompiler compiler;
};

// One CheckTexture input: header sides and format, an optional length to cut or zero-pad the file
// to, and the word put at offset 0.
struct CheckCase {
    const char* what;
    uint32_t width, height, fourCC;
    size_t size;  // file length; 0 keeps the writer's
    uint32_t magic;
    const char* line;  // expected log line before the file name; null: accepted
};

// The cases fix the order of the checks: format before the sides, power of two before the 2048
// limit, with 0 not a power of two; 129 bytes already passes the size test.
const CheckCase kCheckCases[] = {
    {"header only, 128 bytes", 4, 4, kDxt1, 128, 0x20534444, "ERROR: Invalid size: "},
    {"short file", 4, 4, kDxt1, 20, 0x20534444, "ERROR: Invalid size: "},
    {"one pixel byte, 129 bytes", 4, 4, kDxt1, 129, 0x20534444, nullptr},
    {"wrong magic", 4, 4, kDxt1, 0, 0x20534445, "ERROR: File is not Direct Draw Surface: "},
    {"DXT5", 4, 4, kDxt5, 0, 0x20534444, "ERROR: Supported compression is DXT1 and DXT3: "},
    {"DXT5 before bad sides", 6, 10, kDxt5, 0, 0x20534444,
     "ERROR: Supported compression is DXT1 and DXT3: "},
    {"6 x 10", 6, 10, kDxt1, 0, 0x20534444, "ERROR: Height and width must be power of 2: "},
    {"2048 x 1000", 2048, 1000, kDxt3, 200, 0x20534444,
     "ERROR: Height and width must be power of 2: "},
    {"0 x 4", 0, 4, kDxt1, 200, 0x20534444, "ERROR: Height and width must be power of 2: "},
    {"4 x 0", 4, 0, kDxt1, 200, 0x20534444, "ERROR: Height and width must be power of 2: "},
    {"4096 x 6 fails the power test first", 4096, 6, kDxt1, 200, 0x20534444,
     "ERROR: Height and width must be power of 2: "},
    {"4096 x 4096", 4096, 4096, kDxt1, 200, 0x20534444,
     "ERROR: Height and width can't be over 2048 pixels: "},
    {"2048 x 4096", 2048, 4096, kDxt3, 200, 0x20534444,
     "ERROR: Height and width can't be over 2048 pixels: "},
    {"2048 x 2048", 2048, 2048, kDxt3, 200, 0x20534444, nullptr},
    {"1 x 1", 1, 1, kDxt1, 0, 0x20534444, nullptr},
    {"256 x 128 DXT3", 256, 128, kDxt3, 0, 0x20534444, nullptr},
};

TEST_F(DdsReaderTest, CheckRefusesInOrderAndNamesTheFileByName) {
    for (const CheckCase& c : kCheckCases) {
        SCOPED_TRACE(c.what);
        g_log.Text.clear();
        // Sizes above 2048 are never backed by pixel data: the check reads the header only.
        DdsShape shape;
        // Sides over 64 generate only a 4 x 4 image to keep the file small; the real sides are
        // then written into the header at offsets 12 and 16.
        shape.width = c.width > 64 ? 4 : c.width;
        shape.height = c.height > 64 ? 4 : c.height;
        shape.fourCC = c.fourCC;
        std::vector<uint8_t> bytes = MakeDds(shape);
        PutU32(bytes, 0, c.magic);
        PutU32(bytes, 12, c.height);
        PutU32(bytes, 16, c.width);
        // For example a 4 x 4 DXT1 file of 128 + 8 = 136 bytes is padded with zeros to 200.
        if (c.size) bytes.resize(c.size);
        const std::string path = Write("case.dds", bytes);
        EXPECT_EQ(compiler.CheckTexture(path), c.line == nullptr);
        // CheckTexture names the file without its folder, here "case.dds", and logs nothing when
        // it accepts.
        EXPECT_EQ(g_log.Text, c.line ? std::string(c.line) + "case.dds\r\n" : std::string());
    }
}

TEST_F(DdsReaderTest, CheckAndLoadRefuseMissingAndReadOnlyFiles) {
    const std::string missing = folder / "missing.dds";
    EXPECT_FALSE(compiler.CheckTexture(missing));
    EXPECT_FALSE(compiler.LoadTexture(missing));
    // CheckTexture logs the bare file name, but LoadTexture logs the full path.
    EXPECT_EQ(g_log.Text, "ERROR: Failed to open file: missing.dds\r\n"
                          "ERROR: Failed to open file: " + missing + "\r\n");

#if defined(_WIN32)
    // Another program holding the file without sharing it.
    const std::string busy = Write("busy.dds", MakeDds({}));
    // Share mode 0 opens the file exclusively, so the compiler's own open fails while this handle
    // is held.
    HANDLE lock = CreateFileA(busy.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    g_log.Text.clear();
    EXPECT_FALSE(compiler.CheckTexture(busy));
    CloseHandle(lock);
    EXPECT_EQ(g_log.Text, "ERROR: Failed to open file: busy.dds\r\n");
#endif

    // Opened for writing too, so a read-only file is refused.
    const std::string locked = Write("locked.dds", MakeDds({}));
    SetReadOnly(locked, true);
    // As root on Linux the file stays writable, and the refusal cannot be shown.
    if (!WriteOpenFails(locked)) GTEST_SKIP() << "read-only files stay writable for this user";
    g_log.Text.clear();
    EXPECT_FALSE(compiler.CheckTexture(locked));
    EXPECT_EQ(g_log.Text, "ERROR: Failed to open file: locked.dds\r\n");
    EXPECT_TRUE(compiler.textures.empty());
}

TEST_F(DdsReaderTest, LoadFailuresNameTheFullPathAndAddNothing) {
    const std::string empty = Write("empty.dds", {});
    std::vector<uint8_t> notDds = MakeDds({});
    PutU32(notDds, 0, 0x12345678);
    const std::string other = Write("other.dds", notDds);
    EXPECT_FALSE(compiler.LoadTexture(empty));
    EXPECT_FALSE(compiler.LoadTexture(other));
    // The empty file fails on size before any magic test; Load's magic message ends in "file:",
    // unlike Check's.
    EXPECT_EQ(g_log.Text, "ERROR: Invalid size: " + empty + "\r\n" +
                              "ERROR: File is not Direct Draw Surface file: " + other + "\r\n");
    EXPECT_TRUE(compiler.textures.empty());
}

TEST_F(DdsReaderTest, LoadFillsEveryFieldOfTheInfoBlock) {
    // levelSize is the top level only: 256 x 128 is 64 x 32 = 2048 blocks, times 8 bytes for DXT1
    // gives 16384, times 16 for DXT3 gives 32768.
    struct Expected {
        uint32_t fourCC, levelSize, tag, flags80, flags84, dxt3Flag;
        uint16_t code;
    };
    const Expected kFormats[] = {
        {kDxt1, 16384, 0x1B81E7B0, 0, 0x01000000, 0, 34},
        {kDxt3, 32768, 0x001A93CF, 0x500, 0x00010201, 1, 36},
    };
    for (const Expected& e : kFormats) {
        SCOPED_TRACE(e.fourCC);
        compiler.Reset();
        // Nine mip levels with seed 7; pixelLength below covers every byte after the 128-byte
        // header, all levels included.
        const std::vector<uint8_t> bytes = MakeDds({256, 128, e.fourCC, 9, 7});
        const std::string path = Write("Wall_01.dds", bytes);
        ASSERT_TRUE(compiler.CheckTexture(path));
        ASSERT_TRUE(compiler.LoadTexture(path));
        ASSERT_EQ(compiler.textures.size(), 1u);
        const TextureRecord& r = *compiler.textures[0];
        EXPECT_EQ(r.pixelLength, bytes.size() - 128);
        EXPECT_TRUE(std::equal(r.pixels.begin(), r.pixels.end(), bytes.begin() + 128));

        TextureInfo want;
        // With the whole struct zeroed first, the memcmp compares every byte of the compiler's
        // block, padding included.
        std::memset(&want, 0, sizeof want);
        std::memcpy(want.name, "WALL_01", 7);
        want.nameHash = StringHash("WALL_01");
        want.formatTag = e.tag;
        want.dataOffset = 0;
        want.dataEnd = want.levelSize = want.levelSizeAgain = e.levelSize;
        want.width = 256;
        want.height = 128;
        want.widthLog2 = 8;
        want.heightLog2 = 7;
        want.formatCode = e.code;
        want.constant76 = 0x00010000;
        want.formatFlags80 = e.flags80;
        want.formatFlags84 = e.flags84;
        want.constant88 = 0x100;
        want.constant96 = 0x01000000;
        want.constant100 = 0x100;
        want.dxt3Flag = e.dxt3Flag;
        want.constant136 = 5;
        want.constant140 = 6;
        want.fourCC = e.fourCC;
        EXPECT_EQ(std::memcmp(&r.info, &want, sizeof want), 0);
    }
    EXPECT_EQ(g_log.Text, "Compiled texture: WALL_01\r\nCompiled texture: WALL_01\r\n");
}

TEST_F(DdsReaderTest, OneByOneAndOnePixelByte) {
    // A 1 x 1 DXT1 file, then a 4 x 4 DXT3 file cut to 129 bytes, leaving one pixel byte after the
    // header.
    ASSERT_TRUE(compiler.LoadTexture(Write("dot.dds", MakeDds({1, 1, kDxt1, 1, 3}))));
    std::vector<uint8_t> tiny = MakeDds({4, 4, kDxt3, 1, 3});
    tiny.resize(129);
    ASSERT_TRUE(compiler.LoadTexture(Write("tiny.dds", tiny)));
    const TextureInfo& dot = compiler.textures[0]->info;
    // A one-pixel side still reports log2 1, and levelSize is 0 although the file holds an 8-byte
    // block.
    EXPECT_EQ(dot.widthLog2, 1);
    EXPECT_EQ(dot.heightLog2, 1);
    EXPECT_EQ(dot.levelSize, 0u);
    EXPECT_EQ(compiler.textures[1]->pixelLength, 1u);
    EXPECT_EQ(compiler.textures[1]->pixels[0], tiny[128]);
}

TEST_F(DdsReaderTest, NamesAreUpperCaseStemsCutAt23AndHashedWhole) {
    const std::string stemA = "road_surface_asphalt_wet_a";  // 26 characters
    const std::string stemB = "road_surface_asphalt_wet_b";
    for (const std::string& name : {stemA + ".dds", stemB + ".DDS", std::string("brick.final.dds"),
                                    std::string("a-b c~9.dds")})
        ASSERT_TRUE(compiler.LoadTexture(Write(name, MakeDds({}))));

    const TextureInfo& a = compiler.textures[0]->info;
    const TextureInfo& b = compiler.textures[1]->info;
    // The 24-byte name field keeps 23 characters of the 26-character stem plus a terminating zero,
    // so both stems store the same name.
    EXPECT_EQ(std::string(a.name, 24), std::string("ROAD_SURFACE_ASPHALT_WE") + '\0');
    EXPECT_EQ(std::memcmp(a.name, b.name, 24), 0);
    // The hash covers the whole upper-case stem, so it still tells the two files apart.
    EXPECT_EQ(a.nameHash, StringHash("ROAD_SURFACE_ASPHALT_WET_A"));
    EXPECT_EQ(b.nameHash, StringHash("ROAD_SURFACE_ASPHALT_WET_B"));
    EXPECT_NE(a.nameHash, b.nameHash);
    // Only the last extension is dropped, in either letter case; other characters stay as they
    // are.
    EXPECT_STREQ(compiler.textures[2]->info.name, "BRICK.FINAL");
    EXPECT_STREQ(compiler.textures[3]->info.name, "A-B C~9");
    EXPECT_EQ(g_log.Text,
              "Compiled texture: ROAD_SURFACE_ASPHALT_WET_A\r\n"
              "Compiled texture: ROAD_SURFACE_ASPHALT_WET_B\r\n"
              "Compiled texture: BRICK.FINAL\r\n"
              "Compiled texture: A-B C~9\r\n");
}

TEST_F(DdsReaderTest, ResetFreesRecordsAndRows) {
    for (const char* name : {"a.dds", "b.dds", "c.dds"})
        ASSERT_TRUE(compiler.LoadTexture(Write(name, MakeDds({}))));
    // rows and runningOffset are set directly so that Reset is seen to clear them too.
    compiler.rows.push_back({});
    compiler.runningOffset = 99;
    compiler.Reset();
    EXPECT_TRUE(compiler.textures.empty());
    EXPECT_TRUE(compiler.rows.empty());
    EXPECT_EQ(compiler.runningOffset, 0u);
}

TEST(PowerOfTwo, CeilLog2AndGap) {
    const struct {
        // gap is 2^log2 - a: 5 gives 8 - 5 = 3, 1025 gives 2048 - 1025 = 1023, and 0 counts as
        // log2 1 with gap 2.
        uint32_t a, log2, gap;
    } kCases[] = {{0, 1, 2},  {1, 1, 1},   {2, 1, 0},    {3, 2, 1},      {4, 2, 0},
                  {5, 3, 3},  {128, 7, 0}, {256, 8, 0},  {1025, 11, 1023}, {2048, 11, 0},
                  {0x80000000u, 31, 0}};
    for (const auto& c : kCases) {
        EXPECT_EQ(CeilLog2(c.a), c.log2) << c.a;
        EXPECT_EQ(PowerOfTwoGap(c.a), c.gap) << c.a;
    }
}

}  // namespace
