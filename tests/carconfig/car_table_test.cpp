/*
 * Checks the GlobalB.lzc car table code: the chunk size rule, loading the sample records, refusing
 * broken chunks, saving only the record bytes through a temporary file, refusing a save without
 * touching the file, writing more records than the file's chunk counts, and the status messages.
 * The fixture writes a fresh plain sample file for each test and keeps its bytes to compare
 * against.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "carconfig/car_table.h"
#include "samples/carbench/sample_globalb.h"
#include "test_files.h"

namespace {

// Writes the value in host byte order, as the sample generator does.
void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    std::memcpy(bytes.data() + offset, &value, 4);
}

class CarTableTest : public testing::Test {
protected:
    // Each test starts from its own folder and a freshly written plain sample.
    void SetUp() override {
        folder = MakeTestFolder("car_table_test");
        path = folder + "GlobalB.lzc";
        original = MakeSampleGlobalB();
        WriteBytes(path, original);
    }

    std::string folder;
    std::string path;
    std::vector<uint8_t> original;
};

}  // namespace

TEST(CarChunkSize, FollowsTheSizeRule) {
    struct Case {
        uint32_t size;
        bool valid;
        uint32_t count;
    };
    // A size is valid only when it is 8 plus a whole number of 2192-byte records: 8 is an empty
    // table, while 9 and 8 + 2191 leave part of a record and 0 and 7 are shorter than the id and
    // size.
    const Case cases[] = {
        {8, true, 0}, {8 + 2192, true, 1}, {8 + 2192 * 3, true, 3}, {8 + 2192 * 1000, true, 1000},
        {7, false, 0}, {9, false, 0}, {0, false, 0}, {8 + 2191, false, 0},
    };
    for (const Case& c : cases) {
        // count starts at 12345 so that a valid case proves it was really set; for invalid sizes
        // its value is not checked.
        uint32_t count = 12345;
        EXPECT_EQ(CarCountFromChunkSize(c.size, count), c.valid) << c.size;
        if (c.valid) {
            EXPECT_EQ(count, c.count) << c.size;
        }
    }
}

TEST_F(CarTableTest, LoadsTheSampleRecordsInFileOrder) {
    CarTable table;
    ASSERT_EQ(LoadCarTable(path, table), CarTableStatus::Ok);
    ASSERT_EQ(table.size(), SampleCarCount);
    for (uint32_t i = 0; i < SampleCarCount; ++i)
        EXPECT_EQ(std::memcmp(table[i].get(), original.data() + CarRecordOffset(i), CarRecordSize), 0) << i;
    EXPECT_EQ(FieldText(table[1]->name), "Marlin S 2.0");
    EXPECT_EQ(FieldText(table[1]->manufacturer), "MARLIN");
    EXPECT_FLOAT_EQ(table[0]->frontLeft.x, 0.35f);
}

TEST_F(CarTableTest, RefusesBrokenChunks) {
    struct Case {
        const char* what;
        size_t offset;  // where the u32 goes, or the length to cut the file to
        uint32_t value;
        bool cut;
        CarTableStatus status;
    };
    // In a cut case the file is cut to `offset` bytes; otherwise `value` is written there. A
    // well-formed size that promises more records than the file holds gives InvalidFile, not
    // BadSize.
    const Case cases[] = {
        {"empty table", CarChunkOffset + 4, 8, false, CarTableStatus::Ok},
        {"size 7", CarChunkOffset + 4, 7, false, CarTableStatus::BadSize},
        {"size 9", CarChunkOffset + 4, 9, false, CarTableStatus::BadSize},
        {"other chunk id", CarChunkOffset, 0x00034601, false, CarTableStatus::InvalidFile},
        {"file ends inside the id", CarChunkOffset + 3, 0, true, CarTableStatus::InvalidFile},
        {"file ends before the size", CarChunkOffset + 4, 0, true, CarTableStatus::InvalidFile},
        {"last record cut short", size_t(CarRecordOffset(SampleCarCount)) - 1, 0, true,
         CarTableStatus::InvalidFile},
        {"size promises more records than the file holds", CarChunkOffset + 4, 8 + 2192 * 100000, false,
         CarTableStatus::InvalidFile},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = original;
        if (c.cut)
            bytes.resize(c.offset);
        else
            PutU32(bytes, c.offset, c.value);
        WriteBytes(path, bytes);
        CarTable table;
        // The table starts with one stale record, so each case also proves that LoadCarTable
        // clears it, even when it succeeds with an empty table.
        table.push_back(std::make_unique<CarRecord>());
        EXPECT_EQ(LoadCarTable(path, table), c.status) << c.what;
        EXPECT_TRUE(table.empty()) << c.what;
    }
    CarTable table;
    EXPECT_EQ(LoadCarTable(folder + "missing.lzc", table), CarTableStatus::CantOpen);
}

// Only record 2 differs from the original, and no .tmp file is left behind.
TEST_F(CarTableTest, SaveChangesOnlyTheRecordBytes) {
    CarTable table;
    ASSERT_EQ(LoadCarTable(path, table), CarTableStatus::Ok);
    table[2]->rearLeft.width = 0.5f;
    std::memset(table[2]->manufacturer, 0, 16);
    std::memcpy(table[2]->manufacturer, "NEWMAKER", 8);
    ASSERT_EQ(SaveCarTable(path, table), CarTableStatus::Ok);

    std::vector<uint8_t> expected = original;
    std::memcpy(expected.data() + CarRecordOffset(2), table[2].get(), CarRecordSize);
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_FALSE(std::filesystem::exists(NativePath(path + ".tmp")));

    // Saving again gives the same bytes, and reloading gives the changed record back.
    ASSERT_EQ(SaveCarTable(path, table), CarTableStatus::Ok);
    EXPECT_EQ(ReadBytes(path), expected);
    CarTable reloaded;
    ASSERT_EQ(LoadCarTable(path, reloaded), CarTableStatus::Ok);
    EXPECT_EQ(std::memcmp(reloaded[2].get(), table[2].get(), CarRecordSize), 0);
}

TEST_F(CarTableTest, SaveRefusesWithoutTouchingTheFile) {
    CarTable table;
    ASSERT_EQ(LoadCarTable(path, table), CarTableStatus::Ok);
    table[0]->frontLeft.x = 9.0f;

    // An empty table and a missing file are both refused with their own status.
    EXPECT_EQ(SaveCarTable(path, CarTable()), CarTableStatus::EmptyTable);
    EXPECT_EQ(SaveCarTable(folder + "missing.lzc", table), CarTableStatus::CantOpen);

    std::vector<uint8_t> badSize = original;
    PutU32(badSize, CarChunkOffset + 4, 9);
    WriteBytes(path, badSize);
    // A size that breaks the size rule is refused before anything is written, so the file keeps
    // its bytes.
    EXPECT_EQ(SaveCarTable(path, table), CarTableStatus::BadSize);
    EXPECT_EQ(ReadBytes(path), badSize);

    std::vector<uint8_t> badId = original;
    PutU32(badId, CarChunkOffset, 0);
    WriteBytes(path, badId);
    EXPECT_EQ(SaveCarTable(path, table), CarTableStatus::InvalidFile);
    EXPECT_EQ(ReadBytes(path), badId);

    // The new content cannot be written beside the file.
    WriteBytes(path, original);
    // A directory at the .tmp name stops the temporary file from being made.
    std::filesystem::create_directory(NativePath(path + ".tmp"));
    EXPECT_EQ(SaveCarTable(path, table), CarTableStatus::CantWrite);
    EXPECT_EQ(ReadBytes(path), original);
    // The message names the path after a fixed prefix.
    EXPECT_EQ(CarTableMessage(CarTableStatus::CantWrite, path), "Can't write: " + path);
}

TEST_F(CarTableTest, SaveWritesRecordsPastTheFilesCount) {
    CarTable table;
    ASSERT_EQ(LoadCarTable(path, table), CarTableStatus::Ok);
    std::vector<uint8_t> shorter = original;
    // The chunk now counts one record, and the file ends right after record 0.
    PutU32(shorter, CarChunkOffset + 4, 8 + 2192);
    shorter.resize(size_t(CarRecordOffset(1)));
    WriteBytes(path, shorter);

    ASSERT_EQ(SaveCarTable(path, table), CarTableStatus::Ok);
    std::vector<uint8_t> expected = shorter;
    // The save extends the file to hold all four records, while the chunk size field keeps its
    // one-record value.
    expected.resize(size_t(CarRecordOffset(SampleCarCount)));
    for (uint32_t i = 0; i < SampleCarCount; ++i)
        std::memcpy(expected.data() + CarRecordOffset(i), table[i].get(), CarRecordSize);
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST(CarTableMessages, NameThePath) {
    const std::string path = "C:\\Game\\GLOBAL\\GlobalB.lzc";
    EXPECT_EQ(CarTableMessage(CarTableStatus::CantOpen, path), "Can't open: " + path);
    EXPECT_EQ(CarTableMessage(CarTableStatus::InvalidFile, path), "Invalid file: " + path);
    // BadSize and EmptyTable have no message text.
    EXPECT_EQ(CarTableMessage(CarTableStatus::BadSize, path), "");
    EXPECT_EQ(CarTableMessage(CarTableStatus::EmptyTable, path), "");
}
