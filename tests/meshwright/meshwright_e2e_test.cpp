// The real meshwright.exe under Wine: started from a program folder of its own,
// driven through its window and dialogs, its log pane read and its
// geometry.bin parsed.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/meshwright/geometry_bin_view.h"
#include "tests/meshwright/sample_car.h"
#include "tests/meshwright/test_files.h"

namespace {

using testfiles::Lines;

constexpr int kCompileButtonId = 100;
constexpr int kFlipVCheckBoxId = 101;
constexpr int kFileTypeBoxId = 1136;  // the open dialog's "Files of type" combo box
// Must equal the main window's title exactly, because Start finds the window by its class and this
// title.
const char* const kTitle = "Vexo:Zx Geometry Compiler 0.5.5 by Brenmoor";
// The pane's opening text: every line ends in CRLF, and an empty line closes the banner.
const std::string kBanner =
    "Vexo:Zx Geometry Compiler by Brenmoor ready.\r\n"
    "Supported game: Vexo: Duskway 2.\r\n"
    "Homepage: " MESHWRIGHT_HOMEPAGE "\r\n"
    "\r\n";
// A failed compile ends its log with this line followed by the model path.
const std::string kClosing = "ERROR: Failed to compile geometry.bin from a file: ";

// The defaults start the program with mp.txt and no gc.cmd.
struct ProgramSetup {
    bool mpTxt = true;
    std::string gcCmd;  // written as gc.cmd when not empty
};

class Meshwright : public ::testing::Test {
protected:
    // The window is closed first and given five seconds to exit. Terminate then ends the process
    // if it is still running, and only after that are both folders removed.
    void TearDown() override {
        if (window) e2e::Close(window);
        program.WaitExit(5000);
        program.Terminate();
        if (!programFolder.empty()) testfiles::RemoveFolder(programFolder);
        if (!modelFolder.empty()) testfiles::RemoveFolder(modelFolder);
    }

    // Each test gets fresh program and model folders. The executable is copied into the program
    // folder so that mp.txt, gc.cmd and geometry.bin are found and written beside it.
    void Start(const ProgramSetup& setup = {}) {
        programFolder = testfiles::NewFolder("program");
        modelFolder = testfiles::NewFolder("model");
        testfiles::CopySamples(modelFolder, samplecar::kModelFiles);
        testfiles::Write(programFolder + "meshwright.exe",
                         testfiles::Read(testfiles::ToProgramPath(MESHWRIGHT_EXE)));
        if (setup.mpTxt) testfiles::CopySamples(programFolder, {"mp.txt"});
        if (!setup.gcCmd.empty()) testfiles::Write(programFolder + "gc.cmd", setup.gcCmd);
        binPath = programFolder + "geometry.bin";

        ASSERT_TRUE(program.Launch(programFolder + "meshwright.exe"));
        window = e2e::WaitForWindow("VexoGeometryCompiler", kTitle, program.Id());
        ASSERT_NE(window, nullptr);
        pane = e2e::FindChildByClass(window, "Edit");
        ASSERT_NE(pane, nullptr);
        // The loaded line and the missing-file line both contain mp.txt, so this waits until
        // startup logging has finished either way.
        ASSERT_TRUE(e2e::WaitForText(pane, "mp.txt"));
    }

    // Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
    // returning void; callers check the returned handle.
    HWND OpenDialog() {
        EXPECT_TRUE(e2e::Click(e2e::FindChild(window, kCompileButtonId)));
        HWND dialog = e2e::WaitForFileDialog(program.Id());
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    // Compile through the dialog; the log once it ends with `lastLine`.
    std::vector<std::string> Compile(const std::string& model, const std::string& lastLine) {
        HWND dialog = OpenDialog();
        if (!dialog) return {};
        EXPECT_TRUE(e2e::ChooseFile(dialog, model));
        // Putting CRLF on both sides of lastLine makes it match only as a whole final line, not as
        // the tail of a longer line.
        const std::string ending = "\r\n" + lastLine + "\r\n";
        const bool ended = e2e::WaitUntil([&] {
            const std::string text = e2e::GetText(pane);
            return text.size() >= ending.size() &&
                   text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
        });
        EXPECT_TRUE(ended) << "log:\n" << e2e::GetText(pane);
        return Lines(e2e::GetText(pane));
    }

    std::vector<std::string> CompileSample() {
        return Compile(modelFolder + "sample.obj", "Done.");
    }

    // Parses the geometry.bin in the program folder and reports any format error as a test
    // failure; the File is returned either way.
    bin::File Saved() {
        const bin::File file = bin::Parse(bin::ReadFile(binPath));
        EXPECT_EQ(file.error, "");
        return file;
    }

    e2e::Process program;
    HWND window = nullptr;
    HWND pane = nullptr;
    std::string programFolder, modelFolder, binPath;
};

// The whole window in screen coordinates, or zeros when the call fails.
RECT WindowRect(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

// The control's rectangle in its parent's client coordinates.
RECT PlaceOf(HWND control) {
    RECT rect = WindowRect(control);
    // Two POINTs span the RECT, so both corners are mapped from screen coordinates to the parent's
    // client coordinates.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The layout must hold at any client size. The check box sits 15 pixels from the left and the
// button 10 pixels from the right (client.right - 210 plus its width of 200), both 35 pixels above
// the bottom. The pane fills the width down to 45 pixels above the bottom. With a client 884 wide,
// the button spans 674 to 874.
void ExpectLayout(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    const RECT box = PlaceOf(e2e::FindChild(window, kFlipVCheckBoxId));
    const RECT button = PlaceOf(e2e::FindChild(window, kCompileButtonId));
    const RECT pane = PlaceOf(e2e::FindChildByClass(window, "Edit"));
    EXPECT_EQ(box.left, 15);
    EXPECT_EQ(box.top, client.bottom - 35);
    EXPECT_EQ(box.right - box.left, 200);
    EXPECT_EQ(box.bottom - box.top, 25);
    EXPECT_EQ(button.left, client.right - 210);
    EXPECT_EQ(button.top, client.bottom - 35);
    EXPECT_EQ(button.right - button.left, 200);
    EXPECT_EQ(pane.left, 0);
    EXPECT_EQ(pane.top, 0);
    EXPECT_EQ(pane.right, client.right);
    EXPECT_EQ(pane.bottom, client.bottom - 45);
}

TEST_F(Meshwright, StartsCentredWithTheBannerAndTheMpTxtLine) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(e2e::GetText(pane), kBanner + "Mount points are loaded from a file: mp.txt\r\n");

    const RECT desktop = WindowRect(GetDesktopWindow());
    const RECT rect = WindowRect(window);
    EXPECT_EQ(rect.right - rect.left, 700);
    EXPECT_EQ(rect.bottom - rect.top, 500);
    // Centred: on a desktop 1280 wide, the window's left edge is at (1280 - 700) / 2 = 290.
    EXPECT_EQ(rect.left, (desktop.right - 700) / 2);
    EXPECT_EQ(rect.top, (desktop.bottom - 500) / 2);
    EXPECT_EQ(e2e::GetText(e2e::FindChild(window, kCompileButtonId)), "Compile");
    HWND box = e2e::FindChild(window, kFlipVCheckBoxId);
    EXPECT_EQ(e2e::GetText(box), "Vertical flip mapping");
    EXPECT_FALSE(e2e::IsChecked(box));
    ExpectLayout(window);

    // Resizing to 900 by 640 must move the controls; the wait lets the program handle the size
    // change before the layout is checked again.
    ASSERT_TRUE(SetWindowPos(window, nullptr, 0, 0, 900, 640, SWP_NOMOVE | SWP_NOZORDER));
    EXPECT_TRUE(e2e::WaitUntil([&] {
        RECT client = {};
        GetClientRect(window, &client);
        return PlaceOf(e2e::FindChild(window, kCompileButtonId)).left == client.right - 210;
    }));
    ExpectLayout(window);
}

TEST_F(Meshwright, WarnsOnceWithoutMpTxt) {
    // Without mp.txt, the only line after the banner is the warning.
    ASSERT_NO_FATAL_FAILURE(Start({false, ""}));
    EXPECT_EQ(e2e::GetText(pane), kBanner + "WARNING: File not found: mp.txt\r\n");
}

TEST_F(Meshwright, CompilesTheSampleIntoTheProgramFolder) {
    ASSERT_NO_FATAL_FAILURE(Start());
    HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    HWND types = e2e::FindChild(dialog, kFileTypeBoxId);
    ASSERT_NE(types, nullptr);
    // The z3d filter is shown first, and the box holds exactly two filters.
    EXPECT_EQ(e2e::GetText(types), "ZModeler v1.x (z3d)");
    EXPECT_EQ(SendMessageA(types, CB_GETCOUNT, 0, 0), 2);
    ASSERT_TRUE(e2e::ChooseFile(dialog, modelFolder + "sample.obj"));
    ASSERT_TRUE(e2e::WaitForText(pane, "Saving: "));
    // Waits for the final line rather than only for Saving, so the log is complete before it is
    // compared.
    ASSERT_TRUE(e2e::WaitUntil([&] { return Lines(e2e::GetText(pane)).back() == "Done."; }));

    EXPECT_EQ(Lines(e2e::GetText(pane)), samplecar::CompileLog(modelFolder, binPath));

    const bin::File file = Saved();
    ASSERT_EQ(file.partCount, 6u);
    EXPECT_EQ(file.hashTable, samplecar::PartHashes());
    // 208 + 32n bytes of head, padded to 128: the first part starts at 512.
    ASSERT_EQ(file.parts.size(), 6u);
    EXPECT_EQ(file.parts[0].offset, 512u);
    // Every part starts on a 128-byte boundary. Only BODY and BODY_DAMAGED carry a mount point,
    // and parts whose names start with BODY have 24 vertices while the rest have 36.
    for (const bin::Part& part : file.parts) {
        EXPECT_EQ(part.offset % 128, 0u) << part.name;
        EXPECT_EQ(part.mountPoints.size(), part.name == "BODY" || part.name == "BODY_DAMAGED" ? 1u : 0u)
            << part.name;
        EXPECT_EQ(part.vertexCount, part.name.rfind("BODY", 0) == 0 ? 24u : 36u) << part.name;
    }

    // The z3d twin of the sample, the dialog's first filter, gives the same parts.
    const std::vector<std::string> z3dLog = Compile(modelFolder + "sample.z3d", "Done.");
    // The log line at index 8 reports the objects found in the z3d file, so at least nine lines
    // are needed.
    ASSERT_GT(z3dLog.size(), 8u);
    EXPECT_EQ(z3dLog[8], "(Z3D) Objects found: 3");
    const bin::File z3d = Saved();
    ASSERT_EQ(z3d.parts.size(), file.parts.size());
    for (size_t p = 0; p < file.parts.size(); ++p) {
        const bin::Part& a = file.parts[p];
        const bin::Part& b = z3d.parts[p];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.indices, b.indices) << a.name;
        ASSERT_EQ(a.vertices.size(), b.vertices.size()) << a.name;
        // Vertex holds only 4-byte fields, so memcmp compares every float bit for bit.
        EXPECT_EQ(std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(bin::Vertex)), 0)
            << a.name;
    }
}

TEST_F(Meshwright, CancelLeavesThePaneAsItWas) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::string before = e2e::GetText(pane);
    HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // Cancelling must neither add to the log nor write geometry.bin.
    ASSERT_TRUE(e2e::CancelDialog(dialog));
    // The window answers again once the command has returned.
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &answer));
    EXPECT_EQ(e2e::GetText(pane), before);
    EXPECT_FALSE(testfiles::Exists(binPath));
}

// Compiles twice, first without and then with the flip box checked; each v must become exactly 1 -
// v while u stays the same.
TEST_F(Meshwright, FlipOptionMirrorsV) {
    ASSERT_NO_FATAL_FAILURE(Start());
    CompileSample();
    const bin::File plain = Saved();
    ASSERT_TRUE(e2e::SetCheck(e2e::FindChild(window, kFlipVCheckBoxId), true));
    CompileSample();
    const bin::File flipped = Saved();
    ASSERT_EQ(plain.parts.size(), 6u);
    ASSERT_EQ(flipped.parts.size(), 6u);
    for (size_t p = 0; p < plain.parts.size(); ++p) {
        ASSERT_EQ(plain.parts[p].vertices.size(), flipped.parts[p].vertices.size());
        for (size_t i = 0; i < plain.parts[p].vertices.size(); ++i) {
            EXPECT_EQ(flipped.parts[p].vertices[i].v, 1.0f - plain.parts[p].vertices[i].v);
            EXPECT_EQ(flipped.parts[p].vertices[i].u, plain.parts[p].vertices[i].u);
        }
    }
}

TEST_F(Meshwright, GcCmdRunsAfterTheSave) {
    // This gc.cmd copies geometry.bin to after.bin, so the log ends with Executed gc.cmd and has
    // Done. just before it.
    ASSERT_NO_FATAL_FAILURE(Start({true, "@echo off\r\ncopy /y geometry.bin after.bin > nul\r\n"}));
    const std::vector<std::string> lines = Compile(modelFolder + "sample.obj", "Executed gc.cmd");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Done.");
    const std::string after = programFolder + "after.bin";
    // The copy may still be under way when the log line appears, so the test waits for the file to
    // exist and then for its contents to match.
    ASSERT_TRUE(e2e::WaitUntil([&] { return testfiles::Exists(after); }));
    EXPECT_TRUE(e2e::WaitUntil([&] { return testfiles::Read(after) == testfiles::Read(binPath); }));
}

TEST_F(Meshwright, ErrorModelsEndWithTheClosingLine) {
    ASSERT_NO_FATAL_FAILURE(Start());
    struct Case {
        const char* file;
        const char* content;
        std::string error;
    };
    // Three models that fail at different stages; the z3d message ends in a space because the
    // model path follows it.
    const std::vector<Case> cases = {
        {"novt.obj", "v 0 0 0\nvn 0 0 1\ng a\nf 1/1/1 1/1/1 1/1/1\n",
         "(OBJ) ERROR: Not found the texture coordinates."},
        {"fake.z3d", "Z3DX", "(Z3D) ERROR: File is not ZModeler .z3d file: "},
        {"notes.txt", "g a\n", "ERROR: No valid geometry parts found."},
    };
    for (const Case& c : cases) {
        const std::string model = modelFolder + c.file;
        testfiles::Write(model, c.content);
        std::string error = c.error;
        // Appends the model path to messages that end in a space.
        if (error.back() == ' ') error += model;
        const std::vector<std::string> lines = Compile(model, kClosing + model);
        ASSERT_GE(lines.size(), 2u) << c.file;
        EXPECT_EQ(lines[lines.size() - 2], error);
        // The first log line always names matlist.txt in the model's folder, even for models that
        // fail.
        EXPECT_EQ(lines[0], "Loading materials and textures configuration file: " + modelFolder +
                                "matlist.txt");
    }
    // None of the failed compiles may create geometry.bin.
    EXPECT_FALSE(testfiles::Exists(binPath));
}

TEST_F(Meshwright, UnwritableGeometryBinStaysAndStopsTheCompile) {
    ASSERT_NO_FATAL_FAILURE(Start({true, "@echo off\r\necho ran> ran.txt\r\n"}));
    // An existing geometry.bin that must survive the failed save unchanged.
    testfiles::Write(binPath, "the modder's earlier geometry.bin");
    ASSERT_TRUE(SetFileAttributesA(binPath.c_str(), FILE_ATTRIBUTE_READONLY));
    // Wine run by root writes over a read-only file; a handle that shares no
    // writing keeps it closed to writers there as well.
    HANDLE held = CreateFileA(binPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::string model = modelFolder + "sample.obj";
    const std::vector<std::string> lines = Compile(model, kClosing + model);
    // Released only after the compile has failed, so the file stays closed to writers the whole
    // time.
    CloseHandle(held);
    ASSERT_GE(lines.size(), 3u);
    // The log shows the save attempt and then the write error, and ends with the closing line.
    EXPECT_EQ(lines[lines.size() - 3], "Saving: " + binPath);
    EXPECT_EQ(lines[lines.size() - 2], "ERROR: Can not write file: " + binPath);
    EXPECT_EQ(testfiles::Read(binPath), "the modder's earlier geometry.bin");
    Sleep(1000);  // longer than the pause before gc.cmd would have started
    // gc.cmd would have created ran.txt, so its absence shows that the failed save stopped the
    // compile before the script ran.
    EXPECT_FALSE(testfiles::Exists(programFolder + "ran.txt"));
}

}  // namespace
