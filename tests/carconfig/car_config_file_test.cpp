/*
 * Checks the car configuration (.zxcfg) file code. Export tests check the exact byte layout: the
 * header fields, the creator text, the zero padding, the description cut to 127 characters, and
 * the record copied at byte 212. A further export test checks that writing through a temporary
 * file never damages or leaves behind a file. Import tests read files of many broken shapes and
 * check which ones CanImportCarConfig accepts against the sample table, what a short file still
 * yields, and the summary text. A final test keeps the committed sample file equal to what its
 * generator produces.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "carconfig/car_config_file.h"
#include "samples/carbench/sample_globalb.h"
#include "test_files.h"

namespace {

// Owns one heap copy of each sample car, in table order, as LoadCarTable would give them.
CarTable SampleTable() {
    CarTable table;
    for (uint32_t i = 0; i < SampleCarCount; ++i) table.push_back(std::make_unique<CarRecord>(SampleCar(i)));
    return table;
}

std::vector<uint8_t> ToVector(const CarConfigBytes& bytes) { return std::vector<uint8_t>(bytes.begin(), bytes.end()); }

}  // namespace

TEST(CarConfigExport, StartsWithTheHeaderDefaults) {
    const CarRecord car = SampleCar(0);
    const CarConfigBytes bytes = BuildCarConfig(car, 0, "");
    // Read as little-endian u32s: the magic 0x11223344 at 0, car 0's record offset 0x6C5D10 at 4,
    // the record size 0x890 = 2192 at 8, car index 0 at 12, and then zero bytes.
    const uint8_t start[] = {0x44, 0x33, 0x22, 0x11, 0x10, 0x5D, 0x6C, 0x00, 0x90, 0x08,
                             0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(bytes.data(), start, sizeof start), 0);
    const char creator[] = "Vexo-Carbench by Brenmoor";
    EXPECT_EQ(std::memcmp(bytes.data() + 20, creator, sizeof creator), 0);
    // With an empty description, every byte from the creator's NUL up to the 212-byte header end
    // is zero.
    for (size_t i = 20 + sizeof creator; i < 212; ++i) EXPECT_EQ(bytes[i], 0) << i;
    // The record follows the header unchanged, byte for byte.
    EXPECT_EQ(std::memcmp(bytes.data() + 212, &car, CarRecordSize), 0);
}

TEST(CarConfigExport, StoresOffsetIndexAndACutDescription) {
    const CarRecord car = SampleCar(3);
    const std::string description(200, 'd');
    const CarConfigBytes bytes = BuildCarConfig(car, 3, description);
    CarConfigHeader header;
    std::memcpy(static_cast<void*>(&header), bytes.data(), sizeof header);
    // The offset grows by one record per index: 0x6C5D10 + 3 * 2192 = 0x6C76C0.
    EXPECT_EQ(header.recordOffset, 0x6C5D10u + 3 * 2192);
    EXPECT_EQ(header.carIndex, 3);
    EXPECT_EQ(header.recordSize, 2192u);
    // A 200-character description keeps its first 127 characters, and byte 211, the last of the
    // field, holds the NUL.
    EXPECT_EQ(FieldText(header.description), std::string(127, 'd'));
    EXPECT_EQ(bytes[211], 0);

    const CarConfigBytes shortText = BuildCarConfig(car, 3, "Wide");
    // The description field starts at byte 84, and a short text is zero-padded up to the end of
    // the header.
    EXPECT_EQ(std::memcmp(shortText.data() + 84, "Wide", 5), 0);
    for (size_t i = 89; i < 212; ++i) EXPECT_EQ(shortText[i], 0) << i;
}

// The export goes through a temporary file: whatever fails, the file that was
// there keeps its bytes, and no partial or temporary file stays behind.
TEST(CarConfigExport, NeverDestroysTheFileItReplaces) {
    // Each case is checked for the target file's content and for any .tmp name left behind.
    const std::string folder = MakeTestFolder("car_config_export_test");
    const CarConfigBytes bytes = BuildCarConfig(SampleCar(2), 2, "new");
    const std::vector<uint8_t> older = ToVector(BuildCarConfig(SampleCar(2), 2, "older"));
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        bool existing;
        const char* tempLink;  // what path + ".tmp" links to, or nullptr
        bool written;
    };
    // The existing case writes over an older export, the new case writes where no file was, and
    // the /dev/full cases make the temporary file swallow no byte.
    std::vector<Case> cases = {
        {"over.zxcfg", true, nullptr, true},
        {"new.zxcfg", false, nullptr, true},
    };
#ifndef _WIN32
    // The full device takes no byte, as a full disk.
    if (fs::exists("/dev/full")) {
        cases.push_back({"full-over.zxcfg", true, "/dev/full", false});
        cases.push_back({"full-new.zxcfg", false, "/dev/full", false});
    }
#endif
    for (const Case& c : cases) {
        const std::string path = folder + c.name;
        if (c.existing) WriteBytes(path, older);
        // The link is made at path + ".tmp", the name the export writes through, so the write
        // fails while the target itself stays as it was.
        if (c.tempLink) fs::create_symlink(c.tempLink, NativePath(path + ".tmp"));
        bool created = false;
        // OpenExportTarget reports in `created` whether it made the file; when the write then
        // fails, a file it created must be gone again.
        ASSERT_TRUE(OpenExportTarget(path, created)) << c.name;
        EXPECT_EQ(created, !c.existing) << c.name;
        EXPECT_EQ(WriteCarConfigFile(path, bytes, created), c.written) << c.name;
        if (c.written)
            EXPECT_EQ(ReadBytes(path), ToVector(bytes)) << c.name;
        else if (c.existing)
            EXPECT_EQ(ReadBytes(path), older) << c.name;
        else
            EXPECT_FALSE(fs::exists(NativePath(path))) << c.name;
        // symlink_status is used so that a dangling link left at the .tmp name still counts as
        // left behind.
        EXPECT_FALSE(fs::exists(fs::symlink_status(NativePath(path + ".tmp")))) << c.name;
    }

    bool created = false;
    fs::create_directory(NativePath(folder + "folder.zxcfg"));
    // A folder with the target's name and a path inside a missing folder are both refused before
    // any write.
    EXPECT_FALSE(OpenExportTarget(folder + "folder.zxcfg", created));
    EXPECT_FALSE(OpenExportTarget(folder + "no-such-folder\\car.zxcfg", created));
}

TEST(CarConfigImport, ChecksTheFileAgainstTheTable) {
    const std::string folder = MakeTestFolder("car_config_file_test");
    const std::string path = folder + "car.zxcfg";
    const CarTable table = SampleTable();
    // Car 2's export is the base that each broken case changes.
    const std::vector<uint8_t> good = ToVector(BuildCarConfig(*table[2], 2, "x"));

    auto withRecordText = [&](size_t offset, const char* text) {
        std::vector<uint8_t> bytes = good;
        // The record part starts at byte 212 of the file, so this offset is relative to the
        // record.
        std::memcpy(bytes.data() + 212 + offset, text, std::strlen(text) + 1);
        return bytes;
    };
    auto withIndex = [&](int32_t index) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(bytes.data() + 12, &index, 4);
        return bytes;
    };
    std::vector<uint8_t> badMagic = good;
    badMagic[0] = 0x45;
    std::vector<uint8_t> sameTextsOtherTail = good;
    // Byte 95 is the last byte of the 32-byte first identity field, well past the NUL of
    // "CAR_VANTOR_RS"; the import compares the texts only up to their NULs, so this file is still
    // accepted.
    sameTextsOtherTail[212 + 64 + 31] ^= 0x5A;  // after the identity text's NUL
    std::vector<uint8_t> longer = good;
    // Bytes after the record are padded with 0xEE and do not stop the import.
    longer.resize(3000, 0xEE);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool accepted;
    };
    // The index must name a car of the table whose identity texts equal the file's, so the count,
    // -1 and another car's index are all refused. A file must hold the whole header and record.
    const Case cases[] = {
        {"exported from the same table", good, true},
        {"other bytes after the identity texts", sameTextsOtherTail, true},
        {"bytes after the record", longer, true},
        {"index equal to the count", withIndex(int32_t(SampleCarCount)), false},
        {"index -1", withIndex(-1), false},
        {"index of another car", withIndex(1), false},
        {"other first identity text", withRecordText(64, "CAR_OTHER"), false},
        {"other second identity text", withRecordText(96, "other_body"), false},
        {"wrong magic", badMagic, false},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 212), false},
        {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1), false},
        {"empty file", {}, false},
    };
    for (const Case& c : cases) {
        WriteBytes(path, c.bytes);
        CarConfigFile file;
        // Reading succeeds even for an empty or cut file; refusing such files is left to
        // CanImportCarConfig.
        ASSERT_TRUE(ReadCarConfigFile(path, file)) << c.what;
        EXPECT_EQ(CanImportCarConfig(file, table), c.accepted) << c.what;
    }
    CarConfigFile file;
    // Only a file that cannot be opened makes reading fail.
    EXPECT_FALSE(ReadCarConfigFile(folder + "missing.zxcfg", file));
}

TEST(CarConfigImport, ReadsWhatTheInstallerNeedsFromShortFiles) {
    const std::string path = MakeTestFolder("car_config_short_test") + "car.zxcfg";
    const CarConfigBytes whole = BuildCarConfig(SampleCar(1), 1, "Test");
    // The 300 bytes hold the 212-byte header and only the start of the record.
    WriteBytes(path, std::vector<uint8_t>(whole.begin(), whole.begin() + 300));
    CarConfigFile file;
    ASSERT_TRUE(ReadCarConfigFile(path, file));
    // bytesRead records how much arrived, and HasHeader and HasRecord answer from it.
    EXPECT_EQ(file.bytesRead, 300u);
    EXPECT_TRUE(file.HasHeader());
    EXPECT_FALSE(file.HasRecord());
    EXPECT_EQ(file.header.carIndex, 1);
    EXPECT_EQ(FieldText(file.header.description), "Test");
}

TEST(CarConfigImport, SummaryNamesCreatorCarAndDescription) {
    CarConfigFile file;
    const CarConfigBytes bytes = BuildCarConfig(SampleCar(1), 1, "Wider wheels");
    // The header and record are set by hand, with bytesRead as for a complete file, so the summary
    // is built without a file.
    std::memcpy(static_cast<void*>(&file.header), bytes.data(), CarConfigHeaderSize);
    file.record = SampleCar(1);
    file.bytesRead = CarConfigFileSize;
    // Lines end with CRLF; the car line is the manufacturer and then the name in brackets.
    EXPECT_EQ(CarConfigSummary(file),
              "Car configuration created using: Vexo-Carbench by Brenmoor\r\n"
              "Car: MARLIN (Marlin S 2.0)\r\n"
              "Description: Wider wheels\r\n");
}

TEST(CarConfigSample, CommittedFileMatchesItsGenerator) {
    const CarConfigBytes generated = MakeSampleCarConfig();
    // The committed sample must be regenerated whenever BuildCarConfig or the sample cars change,
    // and it must stay importable into the sample table.
    EXPECT_EQ(ReadBytes(SourcePath("samples/carbench/sample.zxcfg")), ToVector(generated));
    CarConfigFile file;
    ASSERT_TRUE(ReadCarConfigFile(SourcePath("samples/carbench/sample.zxcfg"), file));
    EXPECT_TRUE(CanImportCarConfig(file, SampleTable()));
}
