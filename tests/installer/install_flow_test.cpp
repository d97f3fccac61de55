// The install flow with scripted dialogs, on generated game folders.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "carconfig/car_config_file.h"
#include "carconfig/car_table.h"
#include "common/text.h"
#include "installer/install_flow.h"
#include "tests/installer/game_folder.h"
#include "tests/installer/game_folder_test.h"

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// Each message and summary in the order the flow showed them, plus how often the file dialog was
// asked for.
struct Outcome {
    std::vector<std::string> messages;
    std::vector<std::string> summaries;
    int fileDialogs = 0;
};

// Runs the flow; `zxcfg` empty cancels the file dialog, `folder` empty the folder dialog.
Outcome Install(const std::string& folder, const std::string& zxcfg) {
    // The lambdas capture by reference; InstallCarConfig finishes before Install returns, so those
    // references stay valid.
    Outcome outcome;
    InstallDialogs dialogs;
    dialogs.browseForGameFolder = [&] { return folder; };
    dialogs.openCarConfig = [&] {
        // Counting calls tells whether the flow reached the file dialog at all.
        ++outcome.fileDialogs;
        return zxcfg;
    };
    dialogs.showMessage = [&](const std::string& text) { outcome.messages.push_back(text); };
    dialogs.showSummary = [&](const std::string& text) { outcome.summaries.push_back(text); };
    InstallCarConfig(dialogs);
    return outcome;
}

// Wheel value, a reserved byte and manufacturer (8 letters, 8 zeros) change, while the identity
// fields stay record 5's, so the flow accepts the record.
CarRecord ModifiedCar5() {
    CarRecord record = MakeCarRecord(5);
    record.frontLeft.x = 12.5f;
    record.reserved480[100] = 0x01;
    std::memcpy(record.manufacturer, "NEWMAKER\0\0\0\0\0\0\0", 16);
    return record;
}

Bytes Car5Config(const CarRecord& record = ModifiedCar5()) {
    const CarConfigBytes bytes = BuildCarConfig(record, 5, "Wider stance, lower rear");
    return Bytes(bytes.begin(), bytes.end());
}

const char* const Car5Summary =
    "Car configuration created using: Vexo-Carbench by Brenmoor\r\n"
    "Car: NEWMAKER (Duskline 5)\r\n"
    "Description: Wider stance, lower rear\r\n"
    "\r\nConfiguration installed.\r\n";

class InstallFlowTest : public GameFolderTest {};

TEST_F(InstallFlowTest, InstallsAnExportedCarOverItsRecordInPlainAndPackedFiles) {
    for (bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "packed" : "plain");
        NewFolder();
        WriteGameFolder(folder_, FolderOptions(true, packed));
        const Outcome outcome = Install(folder_, Zxcfg(Car5Config()));
        // gtest builds the streamed text only on failure, when messages holds at least one entry.
        EXPECT_TRUE(outcome.messages.empty()) << outcome.messages[0];
        EXPECT_EQ(outcome.summaries, std::vector<std::string>{Car5Summary});
        EXPECT_TRUE(ReadBytes(GlobalBPath(folder_)) == WithRecordAt(PlainGlobalB(), Car5Offset, ModifiedCar5()));
        ExpectCaches([](int) { return ResetBlock; });
    }
}

// Caches are reset exactly when the gate file exists, even if they were missing or read-only; the
// file dialog is cancelled in every case.
TEST_F(InstallFlowTest, CacheResetFollowsTheGateFile) {
    struct Case {
        const char* name;
        GameFolderOptions options;
        bool reset;
    };
    const Case cases[] = {
        {"no gate file", FolderOptions(false), false},
        {"no gate file, no caches", FolderOptions(false, false, false), false},
        {"gate file", FolderOptions(true), true},
        {"gate file, caches missing", FolderOptions(true, false, false), true},
        {"gate file, read-only caches", FolderOptions(true, false, true, true), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewFolder();
        WriteGameFolder(folder_, c.options);
        const Outcome outcome = Install(folder_, "");
        EXPECT_TRUE(outcome.messages.empty());
        EXPECT_EQ(outcome.fileDialogs, 1);
        for (int i = 0; i < 3; ++i) {
            const std::string path = CachePath(folder_, i);
            // Without the gate file, old caches keep their text and missing ones stay missing.
            if (c.reset)
                EXPECT_EQ(ReadBytes(path), ResetBlock) << i;
            else if (c.options.cachesExist)
                EXPECT_EQ(ReadBytes(path), OldCacheBytes(i)) << i;
            else
                EXPECT_FALSE(Exists(path)) << i;
        }
    }
}

TEST_F(InstallFlowTest, CancelledFolderDialogTouchesNothing) {
    WriteGameFolder(folder_, FolderOptions(true, true));
    const Outcome outcome = Install("", Zxcfg(Car5Config()));
    EXPECT_TRUE(outcome.messages.empty());
    EXPECT_TRUE(outcome.summaries.empty());
    EXPECT_EQ(outcome.fileDialogs, 0);
    EXPECT_TRUE(ReadBytes(GlobalBPath(folder_)) == PackedGlobalB());
    ExpectCaches(OldCacheBytes);
}

TEST_F(InstallFlowTest, CancelledFileDialogKeepsTheResetAndTheUnpack) {
    WriteGameFolder(folder_, FolderOptions(true, true));
    const Outcome outcome = Install(folder_, "");
    EXPECT_TRUE(outcome.messages.empty());
    EXPECT_TRUE(outcome.summaries.empty());
    EXPECT_TRUE(ReadBytes(GlobalBPath(folder_)) == PlainGlobalB());
    ExpectCaches([](int) { return ResetBlock; });
}

TEST_F(InstallFlowTest, CacheFileThatCannotBeRewrittenStopsBeforeGlobalB) {
    WriteGameFolder(folder_, FolderOptions(true, true));
    const std::string blocked = CachePath(folder_, 1);
    // A directory at cache 1's path makes its rewrite fail.
    std::filesystem::remove(NativePath(blocked));
    std::filesystem::create_directory(NativePath(blocked));
    const Outcome outcome = Install(folder_, Zxcfg(Car5Config()));
    EXPECT_EQ(outcome.messages, std::vector<std::string>{"Failed to write file: " + blocked});
    EXPECT_TRUE(outcome.summaries.empty());
    EXPECT_EQ(outcome.fileDialogs, 0);
    // Cache 0 is reset and cache 2 untouched, so caches are rewritten in order and the flow stops
    // at the first failure.
    EXPECT_EQ(ReadBytes(CachePath(folder_, 0)), ResetBlock);
    EXPECT_EQ(ReadBytes(CachePath(folder_, 2)), OldCacheBytes(2));
    EXPECT_TRUE(ReadBytes(GlobalBPath(folder_)) == PackedGlobalB());
}

// Each case changes the game file or the car configuration file; none may
// write the record.
TEST_F(InstallFlowTest, RefusedFilesLeaveGlobalBAsItWas) {
    enum Expect { OpenFailed, Unsupported, InvalidIndex, UnknownVersion, GameOpenFailed };
    struct Case {
        const char* name;
        std::function<void(Bytes& game, Bytes& zxcfg)> change;
        Expect expect;
        // false leaves no config file on disk, so opening it fails.
        bool writeZxcfg = true;
    };
    auto setU32 = [](Bytes& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
    // A 300-byte file with a negative index reports the index, while 211 bytes reports an
    // unsupported file. Bytes 212 + 64 and 212 + 96 are where these cases place the first and
    // second identity.
    const Case cases[] = {
        {"no GlobalB.lzc", [](Bytes& game, Bytes&) { game.clear(); }, GameOpenFailed},
        {"no car configuration file", [](Bytes&, Bytes& z) { z.clear(); }, OpenFailed, false},
        {"empty file", [](Bytes&, Bytes& z) { z.clear(); }, Unsupported, true},
        {"211 bytes", [](Bytes&, Bytes& z) { z.resize(211); }, Unsupported},
        {"2403 bytes", [](Bytes&, Bytes& z) { z.resize(2403); }, Unsupported},
        {"wrong magic", [](Bytes&, Bytes& z) { z[3] = 0x12; }, Unsupported},
        {"negative index", [&](Bytes&, Bytes& z) { setU32(z, 12, 0xFFFFFFFF); }, InvalidIndex},
        {"negative index, short file", [&](Bytes&, Bytes& z) { setU32(z, 12, 0x80000000); z.resize(300); },
         InvalidIndex},
        {"first identity differs", [](Bytes&, Bytes& z) { z[212 + 64] = 'C'; }, UnknownVersion},
        {"second identity differs", [](Bytes&, Bytes& z) { z[212 + 96 + 31] ^= 1; }, UnknownVersion},
        {"identity differs after its terminator", [](Bytes&, Bytes& z) { z[212 + 64 + 20] = 0; },
         UnknownVersion},
        {"offset inside a record", [&](Bytes&, Bytes& z) { setU32(z, 4, Car5Offset + 4); }, UnknownVersion},
        {"offset of a slot past the table",
         [&](Bytes&, Bytes& z) { setU32(z, 4, FirstCarRecordOffset + TestCarCount * CarRecordSize); },
         UnknownVersion},
        {"offset beyond the file", [&](Bytes&, Bytes& z) { setU32(z, 4, 0x7FFFFFF0); }, UnknownVersion},
        {"matching bytes outside the table",
         [&](Bytes& game, Bytes& z) {
             // Record 5's bytes copied to 0x1000 match there, yet the flow refuses an offset
             // outside the car table.
             std::memcpy(game.data() + 0x1000, game.data() + Car5Offset, CarRecordSize);
             setU32(z, 4, 0x1000);
         },
         UnknownVersion},
        {"no car table chunk id", [](Bytes& game, Bytes&) { game[CarChunkOffset + 2] = 0x04; }, UnknownVersion},
        {"size rule broken", [&](Bytes& game, Bytes&) { setU32(game, CarChunkOffset + 4, 9); }, UnknownVersion},
        {"table cut short",
         [](Bytes& game, Bytes&) { game.resize(FirstCarRecordOffset + 5 * CarRecordSize + 100); },
         UnknownVersion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewFolder();
        // No game file from the folder writer; the loop writes the changed one, or none when
        // cleared.
        WriteGameFolder(folder_, FolderOptions(true, false, true, false, false));
        Bytes game = PlainGlobalB();
        Bytes zxcfg = Car5Config();
        c.change(game, zxcfg);
        if (!game.empty()) WriteBytes(GlobalBPath(folder_), game);
        const std::string path = folder_ + "car5.zxcfg";
        if (c.writeZxcfg) WriteBytes(path, zxcfg);

        const Outcome outcome = Install(folder_, path);
        std::string expected;
        switch (c.expect) {
            case OpenFailed: expected = "Failed to open file: " + path; break;
            case Unsupported: expected = "Unsupported file: " + path; break;
            case InvalidIndex: expected = "Invalid car index: " + path; break;
            case UnknownVersion: expected = "Unknown Vexo: Duskway 2 version."; break;
            case GameOpenFailed: expected = "Failed to open file: " + GlobalBPath(folder_); break;
        }
        EXPECT_EQ(outcome.messages, std::vector<std::string>{expected});
        EXPECT_TRUE(outcome.summaries.empty());
        // A game file that cannot be opened stops the flow before the file dialog.
        EXPECT_EQ(outcome.fileDialogs, c.expect == GameOpenFailed ? 0 : 1);
        if (!game.empty()) {
            EXPECT_TRUE(ReadBytes(GlobalBPath(folder_)) == game);
        }
        // The gate file exists in every case, so the caches are reset before any refusal.
        ExpectCaches([](int) { return ResetBlock; });
    }
}

TEST_F(InstallFlowTest, IdentityIsComparedAsRawBytes) {
    CarRecord a = MakeCarRecord(2);
    CarRecord b = a;
    // Flipping one bit of identity2 breaks the match, while changes to name and reserved128 leave
    // it.
    EXPECT_TRUE(SameCarIdentity(a, b));
    b.identity2[31] ^= 0x10;
    EXPECT_FALSE(SameCarIdentity(a, b));
    b = a;
    b.name[0] ^= 1;
    b.reserved128[0] ^= 1;
    EXPECT_TRUE(SameCarIdentity(a, b));
}

#ifndef _WIN32
// A write that does not reach the disk (here: past the file size limit) must
// not end in the summary.
TEST_F(InstallFlowTest, FailedRecordWriteIsReported) {
    WriteGameFolder(folder_, FolderOptions());
    const std::string zxcfg = Zxcfg(Car5Config());
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    // The file-size limit sits at record 5's offset, so the record write goes past it.
    limited.rlim_cur = Car5Offset;
    // With SIGXFSZ ignored, the write fails with an error instead of ending the test process.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const Outcome outcome = Install(folder_, zxcfg);
    // Limit and signal handler are restored before any expectation runs.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(outcome.messages, std::vector<std::string>{"Failed to write file: " + GlobalBPath(folder_)});
    EXPECT_TRUE(outcome.summaries.empty());
    // The plain file stays as written: no byte of the record reached it.
    EXPECT_TRUE(ReadBytes(GlobalBPath(folder_)) == PlainGlobalB());
}
#endif

}  // namespace
