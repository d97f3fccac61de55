// Vexo-Carbench.exe driven under Wine as a person would use it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "carconfig/car_config_file.h"
#include "carconfig/car_form.h"
#include "carconfig/carbench_ids.h"
#include "carconfig/number_text.h"
#include "samples/carbench/sample_globalb.h"
#include "test_files.h"
#include "tests/e2e/driver.h"

namespace {

// The main dialog is found by this exact title.
constexpr const char* MainTitle = "Vexo-Carbench v0.2.0 for Vexo: Zx by Brenmoor";

// These controls are enabled once a table is loaded; FormGroup's controls are enabled while a car
// is shown, and IDC_LOAD_GLOBALB is always enabled.
const int TopGroup[] = {IDC_CAR_LIST, IDC_LOAD_CAR_DATA, IDC_SAVE_GLOBALB, IDC_IMPORT};

std::vector<int> FormGroup() {
    std::vector<int> ids;
    for (const WheelEdit& edit : WheelEdits) ids.push_back(edit.id);
    ids.insert(ids.end(), {IDC_UPDATE, IDC_EXPORT, IDC_MANUFACTURER});
    return ids;
}

class CarbenchTest : public testing::Test {
protected:
    void SetUp() override {
        // Each test gets a folder named after itself, a fresh copy of the tool, and its main
        // dialog of the standard dialog class.
        folder = MakeTestFolder(std::string("carbench_e2e_") +
                                testing::UnitTest::GetInstance()->current_test_info()->name());
        globalB = folder + "GlobalB.lzc";
        plain = MakeSampleGlobalB();
        ASSERT_TRUE(tool.Launch(CARBENCH_EXE));
        main = e2e::WaitForWindow("#32770", MainTitle, tool.Id());
        ASSERT_NE(main, nullptr);
    }

    void TearDown() override {
        // Cancels the main dialog only when the tool still runs, since a test may close it itself.
        if (tool.Running()) {
            e2e::Command(main, IDCANCEL);
            EXPECT_TRUE(tool.WaitExit());
        }
    }

    HWND Control(int id) { return e2e::FindChild(main, id); }
    bool Enabled(int id) { return IsWindowEnabled(Control(id)) != FALSE; }

    void ExpectEnabled(bool top, bool form) {
        EXPECT_TRUE(Enabled(IDC_LOAD_GLOBALB));
        for (int id : TopGroup) EXPECT_EQ(Enabled(id), top) << id;
        for (int id : FormGroup()) EXPECT_EQ(Enabled(id), form) << id;
    }

    // Presses a button of the main dialog and answers the file dialog it opens.
    void ChooseThrough(int button, const std::string& path) {
        ASSERT_TRUE(e2e::Command(main, button));
        HWND dialog = e2e::WaitForFileDialog(tool.Id());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(e2e::ChooseFile(dialog, path));
    }

    // Waits for the next message box, closes it and gives caption + "|" + text.
    std::string TakeMessage() {
        HWND box = e2e::WaitForMessageBox(tool.Id());
        // Returns a marker rather than failing, so the equality check that follows shows what was
        // missing.
        if (!box) return "(no message box)";
        const std::string seen = e2e::GetText(box) + "|" + e2e::MessageBoxText(box);
        e2e::PressOk(box);
        // Waits until the box is gone, so the next call cannot take the same box again.
        e2e::WaitForWindowGone(box);
        return seen;
    }

    void Load(const std::string& path) { ChooseThrough(IDC_LOAD_GLOBALB, path); }

    // "Export car config" of the car shown to `path`, answering yes to the
    // overwrite prompt and cancelling the description box.
    void ExportWithoutDescription(const std::string& path) {
        // The file name is typed straight into the save dialog. The loop answers yes to any
        // message box, such as the overwrite prompt, until the description box opens; cancelling
        // that box still goes on to write the file, which the failing-write tests below depend on.
        e2e::Command(main, IDC_EXPORT);
        HWND save = e2e::WaitForFileDialog(tool.Id());
        ASSERT_NE(save, nullptr);
        ASSERT_TRUE(e2e::SetText(e2e::FindChild(save, e2e::kFileNameBoxId), path));
        e2e::PressOk(save);
        HWND ask = nullptr;
        ASSERT_TRUE(e2e::WaitUntil([&] {
            // A zero timeout makes this a single look rather than a wait.
            if (HWND replace = e2e::WaitForMessageBox(tool.Id(), 0)) e2e::Command(replace, IDYES);
            ask = e2e::FindTopWindow("#32770", "Enter mod description", tool.Id());
            return ask != nullptr;
        })) << (IsWindow(save) ? e2e::Describe(save) : "");
        e2e::PressCancel(ask);
    }

    std::vector<std::string> CarList() {
        HWND list = Control(IDC_CAR_LIST);
        std::vector<std::string> entries;
        const LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // The wide form comes back whole across processes.
            wchar_t wide[256] = {};
            SendMessageW(list, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(wide));
            char text[512] = {};
            // Entries are turned into the ANSI code page for comparison, which assumes each one
            // fits the 256-character buffer.
            WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
            entries.push_back(text);
        }
        return entries;
    }

    void ShowCar(int index) {
        // Selects the car, presses Load car data, and waits for Update to be enabled as the sign
        // that the form is filled.
        SendMessageA(Control(IDC_CAR_LIST), CB_SETCURSEL, WPARAM(index), 0);
        e2e::Command(main, IDC_LOAD_CAR_DATA);
        ASSERT_TRUE(e2e::WaitUntil([&] { return Enabled(IDC_UPDATE); }));
    }

    CarRecord RecordInFile(const std::vector<uint8_t>& bytes, uint32_t index) {
        CarRecord car;
        // Reads a record straight from the file image at its fixed offset.
        std::memcpy(&car, bytes.data() + CarRecordOffset(index), CarRecordSize);
        return car;
    }

    e2e::Process tool;
    HWND main = nullptr;
    std::string folder;
    std::string globalB;
    std::vector<uint8_t> plain;
};

TEST_F(CarbenchTest, StartsWithOnlyTheLoadButtonEnabled) {
    ExpectEnabled(false, false);
    EXPECT_EQ(e2e::GetText(Control(IDC_CAR_DATA_FRAME)), "Car data");
    e2e::Command(main, IDCANCEL);
    // exitCode starts at 1, so a value that is never set cannot pass as 0.
    DWORD exitCode = 1;
    EXPECT_TRUE(tool.WaitExit(e2e::kDefaultTimeoutMs, &exitCode));
    EXPECT_EQ(exitCode, 0u);
}

TEST_F(CarbenchTest, LoadsAPackedFileAfterUnpackingItInPlace) {
    WriteBytes(globalB, PackJdlz(plain));
    Load(globalB);
    ASSERT_TRUE(e2e::WaitUntil([&] { return Enabled(IDC_CAR_LIST); }));
    // The packed file is unpacked in place: after loading, the file on disk equals the plain
    // image.
    EXPECT_EQ(ReadBytes(globalB), plain);
    // Entries read "n - MANUFACTURER (name)" with n counted from 1, and the first entry is
    // selected.
    const std::vector<std::string> expected = {"1 - KESTREL (Kestrel GT)", "2 - MARLIN (Marlin S 2.0)",
                                               "3 - VANTOR (Vantor RS)", "4 - OSTRA (Ostra Nine)"};
    EXPECT_EQ(CarList(), expected);
    EXPECT_EQ(SendMessageA(Control(IDC_CAR_LIST), CB_GETCURSEL, 0, 0), 0);
    ExpectEnabled(true, false);
}

TEST_F(CarbenchTest, ShowsUpdatesAndSavesOneCar) {
    WriteBytes(globalB, plain);
    Load(globalB);
    ASSERT_TRUE(e2e::WaitUntil([&] { return Enabled(IDC_CAR_LIST); }));
    ShowCar(0);
    // Car 0's special front-left x is shown with four decimals.
    EXPECT_EQ(e2e::GetText(Control(IDC_FL_X)), "0.3500");
    ShowCar(1);
    ExpectEnabled(true, true);
    EXPECT_EQ(e2e::GetText(Control(IDC_CAR_DATA_FRAME)), "Car MARLIN (Marlin S 2.0) data");
    EXPECT_EQ(e2e::GetText(Control(IDC_MANUFACTURER)), "MARLIN");
    const CarRecord before = RecordInFile(plain, 1);
    for (const WheelEdit& edit : WheelEdits)
        EXPECT_EQ(e2e::GetText(Control(edit.id)), ToString(GetRecordFloat(before, edit.recordOffset))) << edit.id;

    // An empty edit stores 0, "abc" gives a conversion message and stores 0, "1,5" gives a message
    // and stores 1, and the 20-character manufacturer is kept as its first 14 characters.
    e2e::SetText(Control(IDC_FL_X), "1.25");
    e2e::SetText(Control(IDC_FL_DIAMETER), "");
    e2e::SetText(Control(IDC_FL_WIDTH), "abc");
    e2e::SetText(Control(IDC_FR_WIDTH), "1,5");
    e2e::SetText(Control(IDC_MANUFACTURER), "ABCDEFGHIJKLMNOPQRST");
    // Another car selected in the list: "Update" still changes the car shown.
    SendMessageA(Control(IDC_CAR_LIST), CB_SETCURSEL, 3, 0);
    e2e::Command(main, IDC_UPDATE);

    HWND box = e2e::WaitForMessageBox(tool.Id());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(e2e::MessageBoxText(box), "Can't convert: abc");
    // While the box is open, other commands are dropped.
    e2e::Command(main, IDC_LOAD_GLOBALB);
    // No file dialog may open within 1.5 seconds while the message box is up.
    EXPECT_EQ(e2e::WaitForFileDialog(tool.Id(), 1500), nullptr);
    e2e::PressOk(box);
    e2e::WaitForWindowGone(box);
    // The second conversion message follows once the first box is closed; both have empty
    // captions.
    EXPECT_EQ(TakeMessage(), "|Can't convert: 1,5");

    e2e::Command(main, IDC_SAVE_GLOBALB);
    EXPECT_EQ(TakeMessage(), "|Data saved to file: " + e2e::ToWinePath(NativePath(globalB)));

    CarRecord after = before;
    // Update stores what every edit shows, so each unchanged value goes through its display text
    // and back before the changed fields are set.
    for (const WheelEdit& edit : WheelEdits) {
        float value = 0;
        ParseFloatText(ToString(GetRecordFloat(before, edit.recordOffset)), value);
        SetRecordFloat(after, edit.recordOffset, value);
    }
    after.frontLeft.x = 1.25f;
    after.frontLeft.diameter = 0.0f;
    after.frontLeft.width = 0.0f;
    after.frontRight.width = 1.0f;
    std::memset(after.manufacturer, 0, 16);
    std::memcpy(after.manufacturer, "ABCDEFGHIJKLMN", 14);
    // Only record 1 may differ from the plain file after the save.
    std::vector<uint8_t> expected = plain;
    std::memcpy(expected.data() + CarRecordOffset(1), &after, CarRecordSize);
    EXPECT_EQ(ReadBytes(globalB), expected);
}

TEST_F(CarbenchTest, ExportsWithADescriptionAndImportsItBack) {
    WriteBytes(globalB, plain);
    Load(globalB);
    ASSERT_TRUE(e2e::WaitUntil([&] { return Enabled(IDC_CAR_LIST); }));
    ShowCar(2);
    const std::string zxcfg = folder + "vantor.zxcfg";
    ChooseThrough(IDC_EXPORT, zxcfg);
    HWND ask = e2e::WaitForWindow("#32770", "Enter mod description", tool.Id());
    ASSERT_NE(ask, nullptr);
    // The prompt states the 127-character limit, and the cancel button carries its own caption.
    EXPECT_EQ(e2e::GetText(e2e::FindChild(ask, IDC_ASK_PROMPT)), "Description (max 127 chars)");
    EXPECT_EQ(e2e::GetText(e2e::FindChild(ask, IDCANCEL)), "Anuluj");
    e2e::SetText(e2e::FindChild(ask, IDC_ASK_EDIT), "Lowered Vantor");
    e2e::PressOk(ask);
    // This message names the file in its Wine path form.
    EXPECT_EQ(TakeMessage(), "|File " + e2e::ToWinePath(NativePath(zxcfg)) + " saved.");
    const CarConfigBytes exported = BuildCarConfig(RecordInFile(plain, 2), 2, "Lowered Vantor");
    EXPECT_EQ(ReadBytes(zxcfg), std::vector<uint8_t>(exported.begin(), exported.end()));

    // OK on an empty description box accepts nothing: the field stays empty.
    const std::string plainCopy = folder + "vantor-plain.zxcfg";
    ChooseThrough(IDC_EXPORT, plainCopy);
    ask = e2e::WaitForWindow("#32770", "Enter mod description", tool.Id());
    ASSERT_NE(ask, nullptr);
    e2e::PressOk(ask);
    EXPECT_EQ(TakeMessage(), "|File " + plainCopy + " saved.");
    const CarConfigBytes undescribed = BuildCarConfig(RecordInFile(plain, 2), 2, "");
    EXPECT_EQ(ReadBytes(plainCopy), std::vector<uint8_t>(undescribed.begin(), undescribed.end()));

    // A changed copy of the file comes back into the table and reaches GlobalB.lzc on save.
    std::vector<uint8_t> changed(exported.begin(), exported.end());
    const float lowered = 1.0f;
    // A float inside the record part is set to 1.0; the import must bring it into the table, and
    // the save must then write it to GlobalB.lzc.
    std::memcpy(changed.data() + 212 + 288 + 28, &lowered, 4);
    WriteBytes(zxcfg, changed);
    ChooseThrough(IDC_IMPORT, zxcfg);
    // The import shows the file's summary in a box captioned "Mod information", and afterwards no
    // car form is enabled.
    EXPECT_EQ(TakeMessage(),
              "Mod information|Car configuration created using: Vexo-Carbench by Brenmoor\r\n"
              "Car: VANTOR (Vantor RS)\r\nDescription: Lowered Vantor\r\n");
    ExpectEnabled(true, false);
    e2e::Command(main, IDC_SAVE_GLOBALB);
    TakeMessage();
    std::vector<uint8_t> expected = plain;
    // The expected record is exactly the record part of the changed file.
    std::memcpy(expected.data() + CarRecordOffset(2), changed.data() + 212, CarRecordSize);
    EXPECT_EQ(ReadBytes(globalB), expected);

    // A file for a car the table does not have, and a cancelled dialog.
    const CarConfigBytes foreign = BuildCarConfig(SampleCar(7), 7, "");
    WriteBytes(zxcfg, std::vector<uint8_t>(foreign.begin(), foreign.end()));
    ChooseThrough(IDC_IMPORT, zxcfg);
    EXPECT_EQ(TakeMessage(), "|Invalid car config file !");
    e2e::Command(main, IDC_IMPORT);
    HWND open = e2e::WaitForFileDialog(tool.Id());
    ASSERT_TRUE(e2e::CancelDialog(open));
    EXPECT_EQ(TakeMessage(), "|Invalid car config file !");
}

TEST_F(CarbenchTest, ReportsBrokenFilesAndFailedWrites) {
    WriteBytes(globalB, plain);
    Load(globalB);
    ASSERT_TRUE(e2e::WaitUntil([&] { return Enabled(IDC_CAR_LIST); }));
    const std::string winPath = e2e::ToWinePath(NativePath(globalB));

    // A directory at the .tmp name makes the save fail with the path in Wine form, and the file
    // keeps its bytes; the directory is removed for the later steps.
    std::filesystem::create_directory(NativePath(globalB + ".tmp"));
    e2e::Command(main, IDC_SAVE_GLOBALB);
    EXPECT_EQ(TakeMessage(), "|Can't write: " + winPath);
    EXPECT_EQ(ReadBytes(globalB), plain);
    std::filesystem::remove(NativePath(globalB + ".tmp"));

    // An export whose bytes do not reach the disk: the build made this file a
    // link to the full device.
    const std::string full = GetModuleDirectory() + "full-device.zxcfg";
    ShowCar(0);
    ExportWithoutDescription(full);
    EXPECT_EQ(TakeMessage(), "|Can't write: " + full);
    EXPECT_FALSE(std::filesystem::exists(NativePath(full + ".tmp")));

    // An export over a file that another program holds open: the file that was
    // there stays as it was.
    const std::string held = folder + "held.zxcfg";
    const CarConfigBytes older = BuildCarConfig(RecordInFile(plain, 1), 1, "older");
    WriteBytes(held, std::vector<uint8_t>(older.begin(), older.end()));
    // The handle shares read and write but not delete, so other programs can use the file but
    // cannot delete or replace it.
    HANDLE holder = CreateFileA(NativePath(held).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    ExportWithoutDescription(held);
    EXPECT_EQ(TakeMessage(), "|Can't write: " + held);
    CloseHandle(holder);
    EXPECT_EQ(ReadBytes(held), std::vector<uint8_t>(older.begin(), older.end()));
    EXPECT_FALSE(std::filesystem::exists(NativePath(held + ".tmp")));

    std::vector<uint8_t> otherId = plain;
    // A changed chunk id makes the save refuse with Invalid file, leaving the file as it was.
    otherId[CarChunkOffset] = 0x01;
    WriteBytes(globalB, otherId);
    e2e::Command(main, IDC_SAVE_GLOBALB);
    EXPECT_EQ(TakeMessage(), "|Invalid file: " + winPath);
    EXPECT_EQ(ReadBytes(globalB), otherId);

    // Loading the same file reports Invalid file and disables everything but Load, while the old
    // list entries remain.
    Load(globalB);
    EXPECT_EQ(TakeMessage(), "|Invalid file: " + winPath);
    ExpectEnabled(false, false);
    EXPECT_EQ(CarList().size(), SampleCarCount);  // the old entries stay, disabled

    std::vector<uint8_t> cut = plain;
    // A file that ends inside record 2 is also refused as invalid.
    cut.resize(size_t(CarRecordOffset(2)) + 100);
    WriteBytes(globalB, cut);
    Load(globalB);
    EXPECT_EQ(TakeMessage(), "|Invalid file: " + winPath);
    ExpectEnabled(false, false);
}

TEST_F(CarbenchTest, LoadsAnEmptyTable) {
    std::vector<uint8_t> empty = plain;
    // A chunk size of 8 means a table of no cars.
    const uint32_t size = 8;
    std::memcpy(empty.data() + CarChunkOffset + 4, &size, 4);
    WriteBytes(globalB, empty);
    Load(globalB);
    // No message box appears within 1.5 seconds, the list is empty, and only Load stays enabled.
    EXPECT_EQ(e2e::WaitForMessageBox(tool.Id(), 1500), nullptr);
    EXPECT_TRUE(CarList().empty());
    ExpectEnabled(false, false);
    e2e::Command(main, IDC_SAVE_GLOBALB);
    // Saving then shows no message, and the file keeps its bytes.
    EXPECT_EQ(e2e::WaitForMessageBox(tool.Id(), 1500), nullptr);
    EXPECT_EQ(ReadBytes(globalB), empty);
}

}  // namespace
