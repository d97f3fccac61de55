// The real Vexo-Carfitter.exe under Wine, driven through its folder dialog,
// file dialog and message boxes; the game files are compared afterwards.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>

#include "carconfig/car_config_file.h"
#include "carconfig/car_table.h"
#include "tests/e2e/driver.h"
#include "tests/installer/game_folder.h"
#include "tests/installer/game_folder_test.h"

namespace {

// Only the success summary carries this caption; failure boxes made by Message have an empty
// caption.
const char* const SummaryCaption = "Vexo:Zx CarConfig Installer v1.6 by Brenmoor";

struct Box {
    std::string caption;
    std::string text;
    // Both caption and text must match, so comparing vectors of Box checks every box shown, their
    // count and their order.
    bool operator==(const Box& other) const { return caption == other.caption && text == other.text; }
};

// Lets gtest print a Box as "[caption] text" when an expectation fails.
std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "[" << box.caption << "] " << box.text;
}

// A failure box: ShowMessage gives no caption.
Box Message(const std::string& text) { return {"", text}; }

struct Script {
    std::string folder;  // empty: cancel the folder dialog
    std::string zxcfg;   // empty: cancel the file dialog
    // Runs while the file dialog is open (the flow has the game file open by then).
    std::function<void()> atFileDialog;
};

struct Seen {
    bool hiddenOwner = false;
    int fileDialogs = 0;
    std::vector<Box> boxes;
};

// Launches the tool, answers the folder dialog, then handles one dialog per round until the
// process exits or no dialog settles. A file dialog runs the callback and then picks or cancels
// the file. A message box has its caption and text recorded and is closed with OK. Ends by
// expecting exit code 0.
Seen RunCarfitter(const Script& script) {
    Seen seen;
    e2e::Process tool;
    EXPECT_TRUE(tool.Launch(VEXO_CARFITTER_EXE));
    HWND folderDialog = e2e::WaitForFolderDialog(tool.Id());
    EXPECT_NE(folderDialog, nullptr);
    // Without the folder dialog nothing more can be driven; the default Seen makes the test's own
    // expectations fail.
    if (!folderDialog) return seen;
    HWND owner = e2e::FindTopWindow("Vexo-Carfitter", "Vexo-Carfitter by Brenmoor", tool.Id());
    // A missing owner window counts as not hidden.
    seen.hiddenOwner = owner && !IsWindowVisible(owner);
    if (script.folder.empty())
        EXPECT_TRUE(e2e::CancelDialog(folderDialog));
    else
        EXPECT_TRUE(e2e::ChooseFolder(folderDialog, script.folder))
            << script.folder << " selected: [" << e2e::SelectedFolderItem(folderDialog) << "]";

    // Eight rounds bound the loop, so a tool that keeps showing dialogs cannot hang the test.
    for (int step = 0; step < 8; ++step) {
        HWND fileDialog = nullptr;
        HWND box = nullptr;
        // Settles when the process has exited or a visible dialog-class window appears; a window
        // with the file-name control counts as the file dialog before any check for message text.
        const bool settled = e2e::WaitUntil([&] {
            if (!tool.Running()) return true;
            for (HWND w : e2e::TopWindows(tool.Id())) {
                if (e2e::ClassOf(w) != "#32770" || !IsWindowVisible(w)) continue;
                if (e2e::FindChild(w, e2e::kFileNameBoxId)) fileDialog = w;
                else if (e2e::FindChild(w, e2e::kMessageTextId)) box = w;
                if (fileDialog || box) return true;
            }
            return false;
        });
        EXPECT_TRUE(settled) << "no dialog and the program still runs";
        // Settled with neither window found means the process exited, so no rounds are left to
        // play.
        if (!settled || (!fileDialog && !box)) break;
        if (fileDialog) {
            ++seen.fileDialogs;
            // Runs before the dialog is answered, so it sees the game folder as the flow left it
            // up to that point.
            if (script.atFileDialog) script.atFileDialog();
            if (script.zxcfg.empty())
                EXPECT_TRUE(e2e::CancelDialog(fileDialog));
            else
                EXPECT_TRUE(e2e::ChooseFile(fileDialog, script.zxcfg));
        } else {
            seen.boxes.push_back({e2e::GetText(box), e2e::MessageBoxText(box)});
            EXPECT_TRUE(e2e::PressOk(box));
            // Waiting until the box is gone keeps the next round from finding and recording the
            // same box twice.
            EXPECT_TRUE(e2e::WaitForWindowGone(box));
        }
    }
    // Starts non-zero so a WaitExit that fails cannot pass the exit-code check.
    DWORD exitCode = 1;
    EXPECT_TRUE(tool.WaitExit(e2e::kDefaultTimeoutMs, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    return seen;
}

// Record 5 with one wheel width changed and manufacturer "REWORKS" (7 letters plus terminator, 8
// bytes); the summary later shows this manufacturer.
Bytes Car5Config(int32_t index = 5) {
    CarRecord record = MakeCarRecord(5);
    record.frontRight.width = 0.3125f;
    std::memcpy(record.manufacturer, "REWORKS", 8);
    const CarConfigBytes bytes = BuildCarConfig(record, index, "Track setup");
    return Bytes(bytes.begin(), bytes.end());
}

CarRecord RecordOf(const Bytes& zxcfg) {
    CarRecord record;
    // Copies the record that follows the header; zxcfg must hold at least CarConfigHeaderSize +
    // CarRecordSize bytes.
    std::memcpy(&record, zxcfg.data() + CarConfigHeaderSize, CarRecordSize);
    return record;
}

class CarfitterTest : public GameFolderTest {};

TEST_F(CarfitterTest, InstallsCar5FromAnExportOverRecord5) {
    // Both rounds expect the plain file with record 5 replaced, so a packed game file ends up
    // unpacked.
    for (bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "packed GlobalB.lzc" : "plain GlobalB.lzc");
        NewFolder(packed ? "-packed" : "-plain");
        // Gate file present and caches read-only: the caches must still end as ResetBlock.
        WriteGameFolder(folder_, FolderOptions(true, packed, true, true));
        const Bytes zxcfg = Car5Config();
        const Seen seen = RunCarfitter({folder_, Zxcfg(zxcfg), {}});
        EXPECT_TRUE(seen.hiddenOwner);
        EXPECT_EQ(seen.fileDialogs, 1);
        const Box summary{SummaryCaption,
                          "Car configuration created using: Vexo-Carbench by Brenmoor\r\n"
                          "Car: REWORKS (Duskline 5)\r\n"
                          "Description: Track setup\r\n"
                          "\r\nConfiguration installed.\r\n"};
        EXPECT_EQ(seen.boxes, std::vector<Box>{summary});
        EXPECT_TRUE(ReadBytes(GlobalBPath(folder_)) == WithRecordAt(PlainGlobalB(), Car5Offset, RecordOf(zxcfg)));
        ExpectCaches([](int) { return ResetBlock; });
    }
}

TEST_F(CarfitterTest, CancelledFolderDialogEndsWithNothingTouched) {
    WriteGameFolder(folder_, FolderOptions(true, true));
    // With the folder dialog cancelled, the packed file and the old caches must stay as written.
    const Seen seen = RunCarfitter({"", Zxcfg(Car5Config()), {}});
    EXPECT_TRUE(seen.hiddenOwner);
    EXPECT_EQ(seen.fileDialogs, 0);
    EXPECT_TRUE(seen.boxes.empty());
    EXPECT_TRUE(ReadBytes(GlobalBPath(folder_)) == PackedGlobalB());
    ExpectCaches(OldCacheBytes);
}

TEST_F(CarfitterTest, WithoutTheGateFileTheCachesStayAndAPackedFileIsUnpackedBeforeTheFileDialog) {
    WriteGameFolder(folder_, FolderOptions(false, true));
    // The callback checks that GlobalB.lzc is already unpacked while the file dialog is open;
    // cancelling it then keeps that state.
    const Seen seen = RunCarfitter({folder_, "", [&] {
                                        EXPECT_TRUE(ReadBytes(GlobalBPath(folder_)) == PlainGlobalB());
                                    }});
    EXPECT_EQ(seen.fileDialogs, 1);
    EXPECT_TRUE(seen.boxes.empty());
    EXPECT_TRUE(ReadBytes(GlobalBPath(folder_)) == PlainGlobalB());
    ExpectCaches(OldCacheBytes);
}

TEST_F(CarfitterTest, EveryFailureShowsItsMessageAndWritesNoRecord) {
    struct Case {
        const char* name;
        std::function<void(Bytes& game, Bytes& zxcfg)> change;
        std::function<std::string(const std::string& game, const std::string& zxcfg)> message;
    };
    // Writes in host byte order, as the tool reads these fields.
    auto setU32 = [](Bytes& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
    const Case cases[] = {
        {"no GlobalB.lzc", [](Bytes& game, Bytes&) { game.clear(); },
         [](const std::string& game, const std::string&) { return "Failed to open file: " + game; }},
        {"2403 bytes", [](Bytes&, Bytes& z) { z.resize(2403); },
         [](const std::string&, const std::string& z) { return "Unsupported file: " + z; }},
        {"wrong magic", [](Bytes&, Bytes& z) { z[0] = 0x45; },
         [](const std::string&, const std::string& z) { return "Unsupported file: " + z; }},
        {"negative car index", [&](Bytes&, Bytes& z) { setU32(z, 12, 0xFFFFFFFE); },
         [](const std::string&, const std::string& z) { return "Invalid car index: " + z; }},
        {"other identity", [](Bytes&, Bytes& z) { z[212 + 96] = 'X'; },
         [](const std::string&, const std::string&) { return std::string("Unknown Vexo: Duskway 2 version."); }},
        {"offset outside the car table, identity bytes matching there",
         [&](Bytes& game, Bytes& z) {
             // Record 5's bytes copied to 0x2000 match there, yet the offset lies outside the car
             // table, so the config is still refused.
             std::memcpy(game.data() + 0x2000, game.data() + Car5Offset, CarRecordSize);
             setU32(z, 4, 0x2000);
         },
         [](const std::string&, const std::string&) { return std::string("Unknown Vexo: Duskway 2 version."); }},
        {"offset beyond the end of the file", [&](Bytes&, Bytes& z) { setU32(z, 4, 0x7000000); },
         [](const std::string&, const std::string&) { return std::string("Unknown Vexo: Duskway 2 version."); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer difference is the case's position, giving each case its own folder suffix:
        // "-0", "-1" and so on.
        NewFolder("-" + std::to_string(&c - cases));
        GameFolderOptions options = FolderOptions(true, false);
        // No game file from the folder writer; the loop writes the changed one, or none when a
        // case cleared it.
        options.globalB = false;
        WriteGameFolder(folder_, options);
        Bytes game = PlainGlobalB();
        Bytes zxcfg = Car5Config();
        c.change(game, zxcfg);
        if (!game.empty()) WriteBytes(GlobalBPath(folder_), game);
        const std::string path = Zxcfg(zxcfg);

        const Seen seen = RunCarfitter({folder_, path, {}});
        EXPECT_EQ(seen.boxes, std::vector<Box>{Message(c.message(GlobalBPath(folder_), path))});
        if (!game.empty()) {
            EXPECT_TRUE(ReadBytes(GlobalBPath(folder_)) == game);
        }
        // The caches are reset in every case, since the gate file exists and the reset comes
        // before these checks fail.
        ExpectCaches([](int) { return ResetBlock; });
    }
}

TEST_F(CarfitterTest, CarConfigFileThatDoesNotOpen) {
    WriteGameFolder(folder_, FolderOptions(true, false));
    const std::string path = Zxcfg(Car5Config());
    // Share mode 0 keeps the tool from opening the file while this handle stays open.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const Seen seen = RunCarfitter({folder_, path, {}});
    CloseHandle(held);
    EXPECT_EQ(seen.boxes, std::vector<Box>{Message("Failed to open file: " + path)});
    EXPECT_TRUE(ReadBytes(GlobalBPath(folder_)) == PlainGlobalB());
}

TEST_F(CarfitterTest, CacheFileThatCannotBeRewrittenStopsTheInstall) {
    WriteGameFolder(folder_, FolderOptions(true, true));
    // Replacing cache 2 with a directory makes its rewrite fail after caches 0 and 1 are already
    // reset.
    const std::string blocked = CachePath(folder_, 2);
    ASSERT_TRUE(DeleteFileA(blocked.c_str()));
    ASSERT_TRUE(CreateDirectoryA(blocked.c_str(), nullptr));
    const Seen seen = RunCarfitter({folder_, Zxcfg(Car5Config()), {}});
    EXPECT_EQ(seen.fileDialogs, 0);
    EXPECT_EQ(seen.boxes, std::vector<Box>{Message("Failed to write file: " + blocked)});
    EXPECT_EQ(ReadBytes(CachePath(folder_, 0)), ResetBlock);
    EXPECT_EQ(ReadBytes(CachePath(folder_, 1)), ResetBlock);
    // Still packed: the install stops before GlobalB.lzc is unpacked, and no file dialog shows.
    EXPECT_TRUE(ReadBytes(GlobalBPath(folder_)) == PackedGlobalB());
}

// The record write fails when another program holds a shared lock on the
// record: the summary must not claim success.
TEST_F(CarfitterTest, FailedRecordWriteShowsNoSummary) {
    // ntdll exports wine_get_version only under Wine.
    if (GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version"))
        GTEST_SKIP() << "Wine lets another process write over a locked byte range";
    WriteGameFolder(folder_, FolderOptions(true, false));
    // Read and write sharing let the tool open the file; only the locked range refuses its writes.
    HANDLE held = CreateFileA(GlobalBPath(folder_).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    OVERLAPPED at{};
    at.Offset = Car5Offset;
    // Flags 0 request a shared lock, covering exactly record 5's CarRecordSize bytes from
    // Car5Offset.
    ASSERT_TRUE(LockFileEx(held, 0, 0, CarRecordSize, 0, &at));
    const Seen seen = RunCarfitter({folder_, Zxcfg(Car5Config()), {}});
    // Released only after the tool has exited.
    UnlockFileEx(held, 0, CarRecordSize, 0, &at);
    CloseHandle(held);
    EXPECT_EQ(seen.boxes, std::vector<Box>{Message("Failed to write file: " + GlobalBPath(folder_))});
    EXPECT_TRUE(ReadBytes(GlobalBPath(folder_)) == PlainGlobalB());
}

}  // namespace
