// The driver on a real program: the log demo, started as its own process.
#include "tests/e2e/driver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Forward slashes become backslashes under drive Z:, "/" alone becomes "Z:\", and Windows paths
// and the empty string pass through unchanged.
TEST(ToWinePath, MapsLinuxPathsToDriveZ) {
    EXPECT_EQ(e2e::ToWinePath("/work/main/a.exe"), "Z:\\work\\main\\a.exe");
    EXPECT_EQ(e2e::ToWinePath("/"), "Z:\\");
    EXPECT_EQ(e2e::ToWinePath("C:\\game\\x.lzc"), "C:\\game\\x.lzc");
    EXPECT_EQ(e2e::ToWinePath(""), "");
}

// Each test starts its own demo; if a test stops early, the Process destructor ends the program so
// the next test starts clean.
class LogDemo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(demo.Launch(LOG_DEMO_EXE));
        // Passing demo.Id() keeps tests that CTest runs side by side from finding each other's
        // demo window.
        window = e2e::WaitForWindow("VexoLogDemo", "Log demo", demo.Id());
        ASSERT_NE(window, nullptr);
        pane = e2e::FindChildByClass(window, "Edit");
        ASSERT_NE(pane, nullptr);
    }

    e2e::Process demo;
    HWND window = nullptr;
    HWND pane = nullptr;
};

TEST_F(LogDemo, ReadsTheLogPaneWithTheProgramFolder) {
    const std::string exe = e2e::ToWinePath(LOG_DEMO_EXE);
    // The +1 keeps the trailing backslash: "Z:\a\log_demo.exe" gives "Z:\a\", which is the form
    // the demo prints for its folder.
    const std::string folder = exe.substr(0, exe.rfind('\\') + 1);
    ASSERT_TRUE(e2e::WaitForText(pane, "Program folder: "));
    EXPECT_EQ(e2e::GetText(pane),
              "Log demo\r\nThe log pane shows every line printed into it.\r\n"
              "Program folder: " + folder + "\r\n");
}

TEST_F(LogDemo, ClicksButtonsAndTicksTheCheckBox) {
    ASSERT_TRUE(e2e::Click(e2e::FindButton(window, "Hello")));
    EXPECT_TRUE(e2e::WaitForText(pane, "Hello pressed"));

    HWND echo = e2e::FindButton(window, "Echo");
    // SetCheck already waits for the new state, so IsChecked right after reads it without polling.
    ASSERT_TRUE(e2e::SetCheck(echo, true));
    EXPECT_TRUE(e2e::IsChecked(echo));
    EXPECT_TRUE(e2e::WaitForText(pane, "Echo: on"));
    ASSERT_TRUE(e2e::SetCheck(echo, false));
    EXPECT_TRUE(e2e::WaitForText(pane, "Echo: off"));
}

// The dialogs belong to another process here: the folder path travels through
// memory allocated in it.
TEST_F(LogDemo, DrivesTheFileAndFolderDialogsOfAnotherProcess) {
    const std::string exe = e2e::ToWinePath(LOG_DEMO_EXE);
    ASSERT_TRUE(e2e::Click(e2e::FindButton(window, "Open file")));
    HWND open = e2e::WaitForFileDialog(demo.Id());
    ASSERT_NE(open, nullptr);
    // ChooseFile gets the Linux path, while the pane shows the Windows form that ToWinePath
    // produces.
    ASSERT_TRUE(e2e::ChooseFile(open, LOG_DEMO_EXE));
    EXPECT_TRUE(e2e::WaitForText(pane, "Open: " + exe + "\r\n"));

    // The program's folder, and folders made just now under /tmp and under
    // Wine's temporary folder (on C:), which the dialog knows only from disk.
    char temp[MAX_PATH] = {};
    ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
    // The test's own process id keeps parallel runs from creating the same folder.
    const std::string fresh = "e2e-driver-" + std::to_string(GetCurrentProcessId());
    // The first entry drops the backslash (no +1), and GetTempPathA ends in one, so no entry ends
    // in a backslash; the demo's line adds it, hence the "\\" in the expected text.
    const std::string folders[] = {exe.substr(0, exe.rfind('\\')), "Z:\\tmp\\" + fresh,
                                   std::string(temp) + fresh};
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        // Only folders this test creates are made and removed; the program's folder already
        // exists.
        const bool made = folder != folders[0];
        if (made) {
            ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
        }
        ASSERT_TRUE(e2e::Click(e2e::FindButton(window, "Folder")));
        HWND browse = e2e::WaitForFolderDialog(demo.Id());
        ASSERT_NE(browse, nullptr);
        EXPECT_TRUE(e2e::ChooseFolder(browse, folder));
        EXPECT_TRUE(e2e::WaitForText(pane, "Folder: " + folder + "\\\r\n")) << e2e::GetText(pane);
        if (made) RemoveDirectoryA(folder.c_str());
    }

    ASSERT_TRUE(e2e::Click(e2e::FindButton(window, "Folder")));
    HWND browse = e2e::WaitForFolderDialog(demo.Id());
    ASSERT_NE(browse, nullptr);
    ASSERT_TRUE(e2e::CancelDialog(browse));
    // After Cancel the demo prints an empty folder.
    EXPECT_TRUE(e2e::WaitForText(pane, "Folder: \r\n"));
}

TEST_F(LogDemo, ClosesAndReportsTheExitCode) {
    ASSERT_TRUE(e2e::Close(window));
    EXPECT_TRUE(e2e::WaitForWindowGone(window));
    // 99 is preset so that a WaitExit that leaves the code untouched cannot pass as 0.
    DWORD code = 99;
    ASSERT_TRUE(demo.WaitExit(e2e::kDefaultTimeoutMs, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(demo.Running());
}

TEST(Process, ReportsAProgramThatDoesNotStart) {
    e2e::Process missing;
    EXPECT_FALSE(missing.Launch("/nonexistent/program.exe"));
    // A 100 ms timeout keeps the null-on-timeout check quick.
    EXPECT_EQ(e2e::WaitForWindow("NoSuchClass", "", 0, 100), nullptr);
}

}  // namespace
