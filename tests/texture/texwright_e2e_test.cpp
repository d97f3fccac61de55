// The real texwright.exe, copied into a fresh program folder per test and
// driven through its window under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "tests/e2e/driver.h"
#include "tests/texture/dds_writer.h"
#include "tests/texture/temp_folder.h"
#include "tests/texture/textures_bin_reader.h"

namespace {

// WaitForWindow finds the tool's main window by this class and title within the launched process.
constexpr char kClass[] = "TexComp";
constexpr char kTitle[] = "Vexo:Zx/Qh Texture Compiler 0.4.0 by Brenmoor";
// The banner ends in four CRLFs, so Lines sees it as the first four log lines; the dialog test
// skips those four.
constexpr char kBanner[] =
    "Vexo:Zx/Qh Texture Compiler by Brenmoor ready.\r\n"
    "Supported games: Vexo: Duskway 2, Vexo: Highcaller.\r\n"
    "Homepage: " TEXWRIGHT_HOMEPAGE "\r\n"
    "\r\n";

// Only lines ending in CRLF are kept, and any text after the last CRLF is dropped. For example,
// "a\r\n\r\nb" gives {"a", ""}.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

class TexwrightTest : public ::testing::Test {
protected:
    // The built executable is copied into each test's fresh program folder, where the tests put
    // the textures folder and tc.cmd and look for textures.bin.
    void SetUp() override {
        ASSERT_TRUE(CopyFileA(e2e::ToWinePath(TEXWRIGHT_EXE).c_str(),
                              (program / "texwright.exe").c_str(), FALSE));
    }

    // The steps run in this order: launch, find the main window, find the log edit control, wait
    // for the banner, then find the Compile button and check its control id.
    void Start() {
        ASSERT_TRUE(tool.Launch(program / "texwright.exe"));
        window = e2e::WaitForWindow(kClass, kTitle, tool.Id());
        ASSERT_NE(window, nullptr);
        log = e2e::FindChildByClass(window, "Edit");
        ASSERT_NE(log, nullptr);
        ASSERT_TRUE(e2e::WaitForText(log, kBanner));
        button = e2e::FindButton(window, "Compile");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(GetDlgCtrlID(button), 40009);
    }

    // Presses Compile and waits for the log to grow by a line ending in `last`.
    std::string CompileUntil(const std::string& last) {
        const std::string before = e2e::GetText(log);
        EXPECT_TRUE(e2e::Click(button));
        std::string text;
        // The wait only ends when the log still starts with the earlier text and has grown to end
        // with `last` plus CRLF. A matching line already present in `before` therefore never
        // satisfies it.
        const bool done = e2e::WaitUntil([&] {
            text = e2e::GetText(log);
            const std::string tail = last + "\r\n";
            return text.size() >= before.size() + tail.size() &&
                   text.compare(0, before.size(), before) == 0 &&
                   text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
        });
        EXPECT_TRUE(done) << "log so far:\n" << text;
        // Only the appended text is returned. The min keeps substr from throwing if the log came
        // back shorter than before.
        return text.substr(std::min(before.size(), text.size()));
    }

    std::string WriteTexture(const std::string& folder, const std::string& name,
                             const DdsShape& shape) {
        const std::string path = folder + name;
        EXPECT_TRUE(WriteBytes(path, MakeDds(shape)));
        return path;
    }

    // Every blob of textures.bin decodes to the pixels of one of `files`
    // followed by its info block, in ascending hash order.
    void ExpectPackHolds(const std::vector<std::string>& files) {
        TexturePack pack;
        ASSERT_EQ(ReadTexturePack(ReadBytes(program / "textures.bin"), pack), "");
        ASSERT_EQ(pack.rows.size(), files.size());
        std::vector<std::string> names;
        for (size_t i = 0; i < pack.rows.size(); ++i) {
            if (i > 0) {
                // A strict less-than also fails on two rows with the same hash.
                EXPECT_LT(pack.rows[i - 1].nameHash, pack.rows[i].nameHash);
            }
            const TextureInfo info = InfoOf(pack.unpacked[i]);
            names.push_back(info.name);
            EXPECT_EQ(info.nameHash, pack.rows[i].nameHash);
            // A file matches when its stem, meaning the text after the last backslash and before
            // the last dot, upper-cased and cut to 23 characters, equals info.name. For example,
            // road_surface_asphalt_wet_night.dds matches "ROAD_SURFACE_ASPHALT_WE".
            const auto file = std::find_if(files.begin(), files.end(), [&](const std::string& f) {
                std::string stem = f.substr(f.rfind('\\') + 1);
                stem = stem.substr(0, stem.rfind('.'));
                std::transform(stem.begin(), stem.end(), stem.begin(), ::toupper);
                return stem.substr(0, 23) == info.name;
            });
            ASSERT_NE(file, files.end()) << info.name;
            const std::vector<uint8_t> dds = ReadBytes(*file);
            // The blob must be the DDS file minus its 128-byte header, plus one TextureInfo. The
            // next line checks that the pixel bytes open the blob.
            ASSERT_EQ(pack.unpacked[i].size(), dds.size() - 128 + sizeof(TextureInfo));
            EXPECT_TRUE(std::equal(dds.begin() + 128, dds.end(), pack.unpacked[i].begin()));
        }
        EXPECT_EQ(names.size(), files.size());
    }

    // Each test gets a new temporary program folder, so textures.bin and marker.txt from one test
    // never reach another.
    TempFolder program{"program"};
    e2e::Process tool;
    HWND window = nullptr;
    HWND log = nullptr;
    HWND button = nullptr;
};

TEST_F(TexwrightTest, CompilesTheTexturesFolderBesideTheProgramTwiceInOneRun) {
    // The folder holds three DXT1/DXT3 files, one DXT5 file that is rejected, a directory named
    // folder.dds and a hidden .dds file. Neither of the last two shows up in the log or the pack.
    const std::string textures = program / "textures\\";
    ASSERT_TRUE(CreateDirectoryA(textures.c_str(), nullptr));
    const std::string a = WriteTexture(textures, "asphalt.dds", {64, 64, kDxt1, 7, 1});
    const std::string b = WriteTexture(textures, "Sign_Blue.dds", {32, 128, kDxt3, 1, 2});
    WriteTexture(textures, "glow.dds", {16, 16, kDxt5, 1, 3});
    const std::string c = WriteTexture(textures, "brick.final.dds", {256, 256, kDxt1, 9, 4});
    ASSERT_TRUE(CreateDirectoryA((textures + "folder.dds").c_str(), nullptr));
    const std::string hidden = WriteTexture(textures, "hidden.dds", {8, 8, kDxt1, 1, 5});
    ASSERT_TRUE(SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_NO_FATAL_FAILURE(Start());

    std::vector<std::string> lines = Lines(CompileUntil("Done."));
    // The six lines are four scan lines, then Saving, then Done. The scan lines are sorted because
    // their order is not checked.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4], "Saving: " + program.Path() + "textures.bin");
    std::vector<std::string> scan(lines.begin(), lines.begin() + 4);
    std::sort(scan.begin(), scan.end());
    EXPECT_EQ(scan, (std::vector<std::string>{
                        "Compiled texture: ASPHALT", "Compiled texture: BRICK.FINAL",
                        "Compiled texture: SIGN_BLUE",
                        "ERROR: Supported compression is DXT1 and DXT3: glow.dds"}));
    ExpectPackHolds({a, b, c});

    // The second compile forgets the first one's textures.
    for (const std::string& path : {a, b, c, textures + "glow.dds"}) DeleteFileA(path.c_str());
    const std::string d = WriteTexture(textures, "tiny.dds", {4, 4, kDxt3, 1, 6});
    lines = Lines(CompileUntil("Done."));
    EXPECT_EQ(lines, (std::vector<std::string>{"Compiled texture: TINY",
                                               "Saving: " + program.Path() + "textures.bin",
                                               "Done."}));
    ExpectPackHolds({d});

    // Only a folder and a hidden file match: nothing to do, the file stays.
    DeleteFileA(d.c_str());
    const std::vector<uint8_t> kept = ReadBytes(program / "textures.bin");
    // Only the folder and the hidden file are left, so the press logs just the warning and leaves
    // the earlier textures.bin byte for byte.
    lines = Lines(CompileUntil("WARNING: No files found."));
    EXPECT_EQ(lines, std::vector<std::string>{"WARNING: No files found."});
    EXPECT_EQ(ReadBytes(program / "textures.bin"), kept);
    EXPECT_TRUE(e2e::Close(window));
    // Closing the window must end the process, not just hide it.
    EXPECT_TRUE(tool.WaitExit());
}

TEST_F(TexwrightTest, WithoutTexturesFolderTheFolderDialogChoosesAndCancelSaysNothing) {
    // The project's sample textures, picked in the folder dialog by walking its
    // tree as a person would (a folder made just now is reached the same way).
    const std::string samples = e2e::ToWinePath(TEXWRIGHT_SAMPLES);
    const std::vector<std::string> names = {"asphalt", "brick.final", "headlight_glass",
                                            "road_surface_asphalt_wet_night", "sign_blue"};
    std::vector<std::string> files;
    for (const std::string& name : names) files.push_back(samples + "\\" + name + ".dds");
    ASSERT_NO_FATAL_FAILURE(Start());

    ASSERT_TRUE(e2e::Click(button));
    HWND dialog = e2e::WaitForFolderDialog(tool.Id());
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(e2e::FindChildByClass(dialog, "Static", "Select folder with textures to compile."),
              nullptr);
    ASSERT_TRUE(e2e::ChooseFolder(dialog, samples))
        << samples << " selected: " << e2e::SelectedFolderItem(dialog);
    ASSERT_TRUE(e2e::WaitForText(log, "Done.\r\n"));
    std::vector<std::string> lines = Lines(e2e::GetText(log));
    // The expected count is the four banner lines, one line per sample, then Saving and Done. The
    // slice below drops the banner and the last two.
    ASSERT_EQ(lines.size(), 4u + names.size() + 2u);
    std::vector<std::string> scan(lines.begin() + 4, lines.end() - 2);
    std::sort(scan.begin(), scan.end());
    for (size_t i = 0; i < names.size(); ++i) {
        std::string upper = names[i];
        std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
        // The log shows the whole upper-cased stem, while the info block holds at most 23
        // characters of it.
        EXPECT_EQ(scan[i], "Compiled texture: " + upper);
    }
    EXPECT_EQ(lines[lines.size() - 2], "Saving: " + program.Path() + "textures.bin");
    EXPECT_EQ(lines.back(), "Done.");
    ExpectPackHolds(files);

    ASSERT_TRUE(e2e::Click(button));
    dialog = e2e::WaitForFolderDialog(tool.Id());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(e2e::CancelDialog(dialog));
    // A textures folder made now is used by the next press; nothing stands between.
    const std::string before = e2e::GetText(log);
    const std::string textures = program / "textures\\";
    ASSERT_TRUE(CreateDirectoryA(textures.c_str(), nullptr));
    WriteTexture(textures, "cone.dds", {8, 8, kDxt3, 1, 8});
    // Because the textures folder now exists, the press compiles it directly and opens no dialog.
    EXPECT_EQ(CompileUntil("Done."), "Compiled texture: CONE\r\nSaving: " + program.Path() +
                                         "textures.bin\r\nDone.\r\n");
    EXPECT_EQ(e2e::GetText(log).compare(0, before.size(), before), 0);
}

TEST_F(TexwrightTest, TcCmdRunsInTheProgramFolderAfterASuccessfulSave) {
    const std::string textures = program / "textures\\";
    ASSERT_TRUE(CreateDirectoryA(textures.c_str(), nullptr));
    WriteTexture(textures, "lamp.dds", {16, 16, kDxt1, 1, 9});
    std::ostringstream script;
    // The script writes marker.txt by a relative name, so the file appears in the program folder
    // only if tc.cmd runs with that folder as its working folder.
    script << "@echo off\r\necho ran> marker.txt\r\n";
    const std::string text = script.str();
    ASSERT_TRUE(WriteBytes(program / "tc.cmd", std::vector<uint8_t>(text.begin(), text.end())));
    ASSERT_NO_FATAL_FAILURE(Start());

    // "Executed tc.cmd" comes after Done, so a successful save is followed by the script.
    EXPECT_EQ(CompileUntil("Executed tc.cmd"),
              "Compiled texture: LAMP\r\nSaving: " + program.Path() +
                  "textures.bin\r\nDone.\r\nExecuted tc.cmd\r\n");
    // The script runs on its own, so the test polls for the marker instead of expecting it right
    // away.
    EXPECT_TRUE(e2e::WaitUntil([&] {
        return GetFileAttributesA((program / "marker.txt").c_str()) != INVALID_FILE_ATTRIBUTES;
    }));
}

// Held open without sharing, as a running game or another tool would: the
// write fails for every user (a read-only attribute does not stop root).
TEST_F(TexwrightTest, LockedTexturesBinFailsTheSaveAndSkipsTcCmd) {
    const std::string textures = program / "textures\\";
    ASSERT_TRUE(CreateDirectoryA(textures.c_str(), nullptr));
    WriteTexture(textures, "lamp.dds", {16, 16, kDxt1, 1, 9});
    const std::string text = "@echo off\r\necho ran> marker.txt\r\n";
    ASSERT_TRUE(WriteBytes(program / "tc.cmd", std::vector<uint8_t>(text.begin(), text.end())));
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    const std::string output = program / "textures.bin";
    ASSERT_TRUE(WriteBytes(output, old));
    // With no sharing allowed, the tool cannot open textures.bin for writing.
    HANDLE lock = CreateFileA(output.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    ASSERT_NO_FATAL_FAILURE(Start());

    EXPECT_EQ(CompileUntil("ERROR: Can not write file: " + output),
              "Compiled texture: LAMP\r\nSaving: " + output + "\r\nERROR: Can not write file: " +
                  output + "\r\n");
    // The one-second wait gives a wrongly started tc.cmd time to write its marker before its
    // absence is checked.
    Sleep(1000);
    EXPECT_EQ(GetFileAttributesA((program / "marker.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(e2e::GetText(log).find("Executed tc.cmd"), std::string::npos);
    CloseHandle(lock);
    // The lock is released first so the file can be read. Its bytes must still be the old three.
    EXPECT_EQ(ReadBytes(output), old);
}

TEST_F(TexwrightTest, ResizingKeepsTheButtonInTheBottomRightCorner) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Both a larger and a smaller size are tried, so the layout must follow the client area in
    // both directions.
    for (const SIZE size : {SIZE{900, 640}, SIZE{420, 300}}) {
        SCOPED_TRACE(size.cx);
        ASSERT_TRUE(SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy,
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
        RECT client = {};
        RECT place = {};
        // The test polls until the tool has moved its controls after the size change.
        const bool placed = e2e::WaitUntil([&] {
            GetClientRect(window, &client);
            GetWindowRect(button, &place);
            // MapWindowPoints turns the button's screen rectangle, its two corners, into client
            // coordinates of the main window.
            MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
            // The button's left edge sits 210 pixels from the client's right edge and its top 35
            // pixels from the bottom. With its 200×25 size, that leaves a 10-pixel margin on both
            // sides.
            return place.left == client.right - 210 && place.top == client.bottom - 35;
        });
        EXPECT_TRUE(placed) << place.left << "," << place.top << " in " << client.right << "x"
                            << client.bottom;
        EXPECT_EQ(place.right - place.left, 200);
        EXPECT_EQ(place.bottom - place.top, 25);
        RECT pane = {};
        GetWindowRect(log, &pane);
        // The log pane fills the client height except for the bottom 45 pixels, which hold the
        // button row.
        EXPECT_EQ(pane.bottom - pane.top, client.bottom - 45);
    }
}

}  // namespace
