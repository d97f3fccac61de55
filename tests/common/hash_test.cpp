/*
 * Pins the string hashes and the CRC-32 of memory blocks and files to fixed expected values, so
 * any change to their arithmetic fails here.
 */
#include "common/hash.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// One input text paired with the value StringHash must return for it.
struct HashCase {
    const char* text;
    uint32_t hash;
};

TEST(StringHash, WorkedValues) {
    const HashCase cases[] = {
        {"", 0xFFFFFFFFu},      {"A", 0x00000020u},        {"ABC", 0x000090E5u},
        {"abc", 0x00011D45u},   {"\xC9", 0xFFFFFFA8u},     {"A\xC9", 0x000003E9u},
    };
    // The text goes into the failure message so a failing row names itself.
    for (const HashCase& c : cases) EXPECT_EQ(StringHash(c.text), c.hash) << c.text;
}

TEST(RsHash, WorkedValues) {
    EXPECT_EQ(RsHash(""), 0u);
    EXPECT_EQ(RsHash("A"), 0x00000041u);
    EXPECT_EQ(RsHash("abc"), 0xB1012AACu);
}

TEST(Crc32, BlocksAndEmptyLengths) {
    EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);  // the CRC-32 check value
    // A null block with a length of zero, or below zero, is hashed as no bytes at all and gives 0.
    EXPECT_EQ(Crc32(nullptr, 0), 0u);
    EXPECT_EQ(Crc32(nullptr, -1), 0u);
}

std::string TempPath(const char* name) {
    return std::string(::testing::TempDir()) + name;
}

TEST(FileCrc32, AgreesWithBlockCrcAndHandlesMissingAndEmptyFiles) {
    // A file that cannot be opened gives 0xFFFFFFFF, unlike an empty file's 0, so the two cases
    // can be told apart.
    EXPECT_EQ(FileCrc32(TempPath("no-such-file.bin").c_str()), 0xFFFFFFFFu);

    const std::string empty = TempPath("crc-empty.bin");
    std::FILE* f = std::fopen(empty.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(FileCrc32(empty.c_str()), 0u);

    unsigned char bytes[256];
    // Every byte value appears once, from 255 down to 0.
    for (int i = 0; i < 256; ++i) bytes[i] = static_cast<unsigned char>(255 - i);
    const std::string full = TempPath("crc-bytes.bin");
    f = std::fopen(full.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    // Reading from disk must give the same CRC as hashing the same bytes in memory.
    EXPECT_EQ(FileCrc32(full.c_str()), Crc32(bytes, sizeof bytes));
    std::remove(empty.c_str());
    std::remove(full.c_str());
}

}  // namespace
