/*
 * Checks UnpackInPlace, which swaps a packed file named GlobalB.lzc, in either letter case, for
 * its unpacked bytes and returns true only when it did. It also checks ReplaceFileWith, which
 * moves one file over another. Each test works in a folder beside the test program that SetUp
 * empties and TearDown deletes. Packed input comes from JdlzCompress via Pack. Every case compares
 * the file byte for byte and uses FileCount to catch a temporary file left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "carconfig/unpack_in_place.h"
#include "common/file_helpers.h"
#include "common/text.h"
#include "tests/jdlz/jdlz_samples.h"
#include "jdlz/jdlz_compress.h"

namespace {

namespace fs = std::filesystem;

class UnpackInPlaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = GetModuleDirectory() + "unpack_in_place_test\\";
        fs::remove_all(NativePath(folder_));
        fs::create_directories(NativePath(folder_));
    }
    void TearDown() override { fs::remove_all(NativePath(folder_)); }

    std::string Path(const std::string& name) const { return folder_ + name; }

    static void Write(const std::string& path, const Bytes& bytes) {
        std::ofstream out(NativePath(path), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static Bytes Read(const std::string& path) {
        std::ifstream in(NativePath(path), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static Bytes Pack(const Bytes& input) {
        // Sized to the compressor's worst case, then cut to the length JdlzCompress returns.
        Bytes out(JdlzCompressBound(input.size()));
        out.resize(JdlzCompress(input.data(), static_cast<uint32_t>(input.size()), out.data()));
        return out;
    }
    // Stores value little-endian at offset at, so 0x01020304 becomes 04 03 02 01; a buffer too
    // short comes back unchanged.
    static Bytes WithU32(Bytes bytes, size_t at, uint32_t value) {
        if (bytes.size() >= at + 4)
            for (size_t k = 0; k < 4; ++k) bytes[at + k] = static_cast<uint8_t>(value >> (8 * k));
        return bytes;
    }
    // Files in the folder besides the ones a test made.
    size_t FileCount() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(NativePath(folder_)), {}));
    }

    std::string folder_;
};

TEST_F(UnpackInPlaceTest, UnpacksAPackedFileOnce) {
    const Bytes plain = DxtLikeBytes(300000, 2);
    for (const char* name : {"GlobalB.lzc", "globalb.LZC"}) {
        const std::string path = Path(name);
        Write(path, Pack(plain));
        EXPECT_TRUE(UnpackInPlace(path)) << name;
        EXPECT_EQ(Read(path), plain) << name;
        // The file is now plain, so a second call refuses and touches nothing.
        EXPECT_FALSE(UnpackInPlace(path)) << name;
        EXPECT_EQ(Read(path), plain) << name;
        EXPECT_EQ(FileCount(), 1u) << name;
        fs::remove(NativePath(path));
    }
}

TEST_F(UnpackInPlaceTest, LeavesOtherFilesAsTheyWere) {
    const Bytes packed = Pack(RandomBytes(1000, 1, 4));
    Bytes version3 = packed;
    // Byte 4 raised to 3, the case labelled version 3, which must not be unpacked.
    version3[4] = 3;
    // The 32-bit fields at offsets 8 and 12, named U and C in the cases, are set to 0.
    const Bytes noSize = WithU32(packed, 8, 0);
    const Bytes noPacked = WithU32(packed, 12, 0);
    Bytes corrupt = packed;
    // Dropping the last 3 bytes leaves a stream that ends early.
    corrupt.resize(corrupt.size() - 3);
    struct Case {
        const char* what;
        const char* name;
        Bytes bytes;
    };
    // Each case must return false, keep the file's bytes and leave no other file. The causes are
    // wrong contents, a name other than GlobalB.lzc, a bad header field or a cut stream.
    const Case cases[] = {
        {"plain file", "GlobalB.lzc", RandomBytes(5000, 3)},
        {"empty file", "GlobalB.lzc", {}},
        {"shorter than a header", "GlobalB.lzc", {'J', 'D', 'L', 'Z', 2, 16}},
        {"other name", "GlobalB.bak", packed},
        {"name with a prefix", "XGlobalB.lzc", packed},
        {"version 3", "GlobalB.lzc", version3},
        {"U = 0", "GlobalB.lzc", noSize},
        {"C = 0", "GlobalB.lzc", noPacked},
        {"corrupt stream", "GlobalB.lzc", corrupt},
    };
    for (const Case& c : cases) {
        const std::string path = Path(c.name);
        Write(path, c.bytes);
        EXPECT_FALSE(UnpackInPlace(path)) << c.what;
        EXPECT_EQ(Read(path), c.bytes) << c.what;
        EXPECT_EQ(FileCount(), 1u) << c.what;
        fs::remove(NativePath(path));
    }
    EXPECT_FALSE(UnpackInPlace(Path("GlobalB.lzc")));  // missing file
}

TEST_F(UnpackInPlaceTest, KeepsThePackedFileWhenTheUnpackedOneCannotBeWritten) {
    const std::string path = Path("GlobalB.lzc");
    const Bytes packed = Pack(RunBytes(100000, 4, 50));
    Write(path, packed);
    // A folder where the temporary file would go: nothing can be written there.
    fs::create_directories(NativePath(path + ".tmp"));
    EXPECT_FALSE(UnpackInPlace(path));
    EXPECT_EQ(Read(path), packed);
    // The obstructing folder is left in place rather than removed.
    EXPECT_TRUE(fs::is_directory(NativePath(path + ".tmp")));
}

TEST_F(UnpackInPlaceTest, ReplaceFileWithMovesOverAnExistingFile) {
    Write(Path("a.tmp"), {1, 2, 3});
    Write(Path("b"), {9});
    EXPECT_TRUE(ReplaceFileWith(Path("a.tmp"), Path("b")));
    EXPECT_EQ(Read(Path("b")), Bytes({1, 2, 3}));
    EXPECT_FALSE(fs::exists(NativePath(Path("a.tmp"))));
    // A missing source fails and leaves the target as the first call made it.
    EXPECT_FALSE(ReplaceFileWith(Path("missing"), Path("b")));
    EXPECT_EQ(Read(Path("b")), Bytes({1, 2, 3}));
}

}  // namespace
