// The dialog wrappers, shown for real: each runs on a worker thread (as it
// would on a tool's one thread) while the test drives it through the e2e driver.
#include "common/dialogs.h"

#include <windows.h>

#include <commdlg.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "tests/e2e/driver.h"

namespace {

constexpr int kFileTypeBoxId = 1136;  // the open/save dialog's filter combo box

// The test's own process id, passed to every e2e window search.
const DWORD kSelf = GetCurrentProcessId();

// Runs `dialog` on a worker thread and `drive` here. Should the driving fail
// half-way, every dialog left open is cancelled so that the worker returns.
std::string WithDialog(const std::function<std::string()>& dialog,
                       const std::function<void()>& drive) {
    std::string result;
    std::atomic<bool> done{false};
    // The worker sets up COM for its own thread around the dialog; result is read only after join,
    // which follows done.
    std::thread worker([&] {
        CoInitialize(nullptr);
        result = dialog();
        CoUninitialize();
        done = true;
    });
    // drive runs on this thread while the dialog is open; an ASSERT inside it only returns from
    // the lambda.
    drive();
    // Each 2000 ms round without done cancels this process's standard dialog windows, class
    // #32770, so a dialog the drive left open cannot keep the worker, and join, waiting forever.
    while (!e2e::WaitUntil([&] { return done.load(); }, 2000)) {
        for (HWND window : e2e::TopWindows(kSelf))
            if (e2e::ClassOf(window) == "#32770") e2e::PressCancel(window);
    }
    worker.join();
    return result;
}

// The file name box may be a combo with an Edit inside; text goes to that Edit when present, else
// to the box itself.
HWND NameEdit(HWND dialog) {
    HWND box = e2e::FindChild(dialog, e2e::kFileNameBoxId);
    HWND edit = e2e::FindChildByClass(box, "Edit");
    return edit ? edit : box;
}

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        char longTemp[MAX_PATH] = {};
        // The long form of the temp path, so paths built from folder_ can be compared with what
        // the dialogs return.
        GetLongPathNameA(temp, longTemp, MAX_PATH);
        // The tick count makes the name new on each run; CreateDirectoryA fails on an existing
        // folder, which stops the test.
        folder_ = std::string(longTemp) + "vexo-dialogs-" + std::to_string(GetTickCount());
        ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
        // An empty car.obj gives OFN_FILEMUSTEXIST a real file to accept and the overwrite prompt
        // a file to ask about.
        model_ = folder_ + "\\car.obj";
        HANDLE file = CreateFileA(model_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }
    void TearDown() override {
        DeleteFileA(model_.c_str());
        DeleteFileA((folder_ + "\\export.zxcfg").c_str());
        RemoveDirectoryA(folder_.c_str());
    }

    std::string folder_;
    std::string model_;
};

// Description and pattern alternate, so four strings make two filter entries.
const std::string kModelFilter[] = {"ZModeler v1.x (z3d)", "*.z3d", "Wavefront OBJ (obj)", "*.obj"};
const std::string kConfigFilter[] = {"Car configuration (zxcfg)", "*.zxcfg"};

TEST_F(Dialogs, OpenFileDialogReturnsTheChosenPath) {
    int filters = 0, selected = -1;
    const std::string chosen = WithDialog(
        [&] {
            return OpenFileDialog(nullptr, kModelFilter, 4, "", OFN_EXPLORER | OFN_FILEMUSTEXIST,
                                  folder_);
        },
        [&] {
            HWND dialog = e2e::WaitForFileDialog(kSelf);
            ASSERT_NE(dialog, nullptr);
            HWND types = e2e::FindChild(dialog, kFileTypeBoxId);
            // Read while the dialog is open: two entries from the four strings, with the first
            // selected.
            filters = static_cast<int>(SendMessageA(types, CB_GETCOUNT, 0, 0));
            selected = static_cast<int>(SendMessageA(types, CB_GETCURSEL, 0, 0));
            EXPECT_TRUE(e2e::ChooseFile(dialog, model_));
        });
    EXPECT_EQ(filters, 2);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(chosen, model_);
}

TEST_F(Dialogs, CancelGivesTheEmptyText) {
    const auto cancel = [] {
        HWND dialog = e2e::WaitForFileDialog(kSelf);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(e2e::CancelDialog(dialog));
    };
    // No filters and a count of 0 still give a working dialog; cancelling any of the three dialogs
    // returns the empty string.
    EXPECT_EQ(WithDialog([&] { return OpenFileDialog(nullptr, nullptr, 0, "", OFN_EXPLORER, ""); },
                         cancel),
              "");
    EXPECT_EQ(WithDialog([&] { return SaveFileDialog(nullptr, kConfigFilter, "zxcfg", OFN_EXPLORER, true); },
                         cancel),
              "");
    EXPECT_EQ(WithDialog(
                  [&] { return BrowseForFolder(nullptr, "Choose the folder", 0); },
                  [] {
                      HWND dialog = e2e::WaitForFolderDialog(kSelf);
                      ASSERT_NE(dialog, nullptr);
                      EXPECT_TRUE(e2e::CancelDialog(dialog));
                  }),
              "");
}

TEST_F(Dialogs, SaveFileDialogAddsTheDefaultExtension) {
    const std::string chosen = WithDialog(
        [&] { return SaveFileDialog(nullptr, kConfigFilter, "zxcfg", OFN_EXPLORER, false); },
        [&] {
            HWND dialog = e2e::WaitForFileDialog(kSelf);
            ASSERT_NE(dialog, nullptr);
            // The name has no extension; the dialog adds .zxcfg from the default extension
            // argument.
            EXPECT_TRUE(e2e::ChooseFile(dialog, folder_ + "\\export"));
        });
    EXPECT_EQ(chosen, folder_ + "\\export.zxcfg");
}

TEST_F(Dialogs, OverwritePromptAsksBeforeReplacingAFile) {
    std::string question;
    const std::string chosen = WithDialog(
        [&] { return SaveFileDialog(nullptr, kModelFilter + 2, "obj", OFN_EXPLORER, true); },
        [&] {
            HWND dialog = e2e::WaitForFileDialog(kSelf);
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(e2e::SetText(NameEdit(dialog), model_));
            ASSERT_TRUE(e2e::PressOk(dialog));
            HWND box = e2e::WaitForMessageBox(kSelf);
            ASSERT_NE(box, nullptr);
            question = e2e::MessageBoxText(box);
            // Answering Yes closes the dialog with the chosen name.
            EXPECT_TRUE(e2e::Command(box, IDYES));
            EXPECT_TRUE(e2e::WaitForWindowGone(dialog));
        });
    EXPECT_NE(question, "");
    EXPECT_EQ(chosen, model_);
}

TEST_F(Dialogs, SaveFileDialogWithNameShowsTheInitialName) {
    std::string shown;
    const std::string chosen = WithDialog(
        [&] {
            return SaveFileDialogWithName(nullptr, "export.zxcfg", kConfigFilter, "zxcfg",
                                          OFN_EXPLORER, false);
        },
        [&] {
            HWND dialog = e2e::WaitForFileDialog(kSelf);
            ASSERT_NE(dialog, nullptr);
            // The initial name appears in the name field before anything is typed; cancelling
            // still returns the empty string.
            shown = e2e::GetText(NameEdit(dialog));
            EXPECT_TRUE(e2e::CancelDialog(dialog));
        });
    EXPECT_EQ(shown, "export.zxcfg");
    EXPECT_EQ(chosen, "");
}

TEST_F(Dialogs, BrowseForFolderEndsWithOneBackslash) {
    const std::string chosen = WithDialog(
        [&] { return BrowseForFolder(nullptr, "Choose the textures folder", 0); },
        [&] {
            HWND dialog = e2e::WaitForFolderDialog(kSelf);
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(e2e::ChooseFolder(dialog, folder_));
        });
    // folder_ has no trailing separator, so the result gains exactly one.
    EXPECT_EQ(chosen, folder_ + "\\");
}

TEST(InfoBox, ShowsTextAndCaptionWithAnOkButton) {
    std::string caption, text;
    WithDialog(
        [] {
            // Text comes first, caption second.
            ShowInfoBox("Car configuration installed.", "Vexo-Carfitter");
            return std::string();
        },
        [&] {
            HWND box = e2e::WaitForMessageBox(kSelf);
            ASSERT_NE(box, nullptr);
            caption = e2e::GetText(box);
            text = e2e::MessageBoxText(box);
            EXPECT_NE(e2e::FindButton(box, "OK"), nullptr);
            EXPECT_TRUE(e2e::PressOk(box));
        });
    EXPECT_EQ(caption, "Vexo-Carfitter");
    EXPECT_EQ(text, "Car configuration installed.");
}

// Counts the WM_APP messages that reach CountingProc; every message also goes on to
// DefWindowProcA.
int g_delivered = 0;
LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_APP) ++g_delivered;
    return DefWindowProcA(window, message, w, l);
}

TEST(WindowHelpers, PumpMessagesDispatchesWhatIsQueuedAndReturns) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = CountingProc;
    windowClass.lpszClassName = "VexoPumpTest";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "VexoPumpTest", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // Drains what creating the window queued, so the count starts from 0.
    PumpMessages();
    g_delivered = 0;
    PostMessageA(window, WM_APP, 0, 0);
    PostMessageA(window, WM_APP, 0, 0);
    // Both posted messages are dispatched, and PumpMessages returns once the queue is empty.
    PumpMessages();
    EXPECT_EQ(g_delivered, 2);

    PostQuitMessage(3);
    // WM_QUIT is still in the queue after PumpMessages, with exit code 3.
    PumpMessages();
    MSG quit = {};
    ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 3u);

    // QueryClientRect stores the window's client rectangle in g_clientRect and returns nonzero; a
    // null window gives 0.
    EXPECT_NE(QueryClientRect(window), 0);
    RECT client = {};
    GetClientRect(window, &client);
    EXPECT_TRUE(EqualRect(&client, &g_clientRect));
    EXPECT_EQ(QueryClientRect(nullptr), 0);
    DestroyWindow(window);
}

}  // namespace
