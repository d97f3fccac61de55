// End-to-end driver: starts a real Win32 program (under Wine here) and works
// its windows the way a person would, through window messages only. Without a
// window manager nothing holds the keyboard focus, so every step is a message
// to a control: BM_CLICK, WM_COMMAND, WM_SETTEXT, WM_GETTEXT, tree view and
// folder dialog messages.
//
// Every wait polls until its condition holds or the timeout runs out, and
// returns null / false on timeout. Process id 0 means "any process"; CTest runs
// GUI tests side by side on one display, so pass the program's id.
//
//   e2e::Process tool;
//   ASSERT_TRUE(tool.Launch("/work/main/build/win64/meshwright.exe"));
//   HWND main = e2e::WaitForWindow("VexoGeometryCompiler", "", tool.Id());
//   e2e::Click(e2e::FindButton(main, "Compile"));
//   HWND open = e2e::WaitForFileDialog(tool.Id());
//   ASSERT_TRUE(e2e::ChooseFile(open, "/tmp/case/model.obj"));
//   EXPECT_TRUE(e2e::WaitForText(e2e::FindChildByClass(main, "Edit"), "Done."));
//
// The program under test reaches the test as a path, in CMake:
//   target_compile_definitions(t PRIVATE TOOL_EXE="$<TARGET_FILE:meshwright>")
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

constexpr int kDefaultTimeoutMs = 20000;

// Control ids of the common dialogs as Wine builds them.
constexpr int kFileNameBoxId = 1148;     // open/save dialog: the file name combo box
constexpr int kFolderTreeId = 14145;     // folder dialog: the SysTreeView32
constexpr int kMessageTextId = 0xFFFF;   // message box: the static holding the text

// "/work/x/a.exe" -> "Z:\work\x\a.exe" (Wine maps Z: to /). Anything that does
// not start with "/" is taken as a Windows path already and returned unchanged.
std::string ToWinePath(const std::string& path);

// Polls `condition` every few milliseconds until it holds (true) or the
// timeout runs out (false).
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = kDefaultTimeoutMs);

// A started program. The destructor ends a program that still runs (a test
// that fails half-way leaves nothing behind), unless Detach() was called.
class Process {
public:
    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    // Starts `program` (Linux or Windows path) with the command-line text
    // `arguments`, in `workingFolder` (default: the program's own folder).
    bool Launch(const std::string& program, const std::string& arguments = "",
                const std::string& workingFolder = "");
    DWORD Id() const { return id_; }
    HANDLE Handle() const { return process_; }
    bool Running() const;
    // True when the program ended within the timeout; its exit code goes to
    // *exitCode when given.
    bool WaitExit(int timeoutMs = kDefaultTimeoutMs, DWORD* exitCode = nullptr);
    void Terminate();
    void Detach();

private:
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};

// Top-level windows (visible or not) of one process, or of all with id 0.
std::vector<HWND> TopWindows(DWORD processId = 0);
// The first top-level window whose class and title match; an empty class or
// title matches any.
HWND FindTopWindow(const std::string& className, const std::string& title = "",
                   DWORD processId = 0);
HWND WaitForWindow(const std::string& className, const std::string& title = "",
                   DWORD processId = 0, int timeoutMs = kDefaultTimeoutMs);
// A top-level dialog (#32770) holding a control with this id somewhere inside.
HWND WaitForDialogWith(int controlId, DWORD processId = 0, int timeoutMs = kDefaultTimeoutMs);
HWND WaitForFileDialog(DWORD processId = 0, int timeoutMs = kDefaultTimeoutMs);
HWND WaitForFolderDialog(DWORD processId = 0, int timeoutMs = kDefaultTimeoutMs);
HWND WaitForMessageBox(DWORD processId = 0, int timeoutMs = kDefaultTimeoutMs);
// True when the window is destroyed within the timeout.
bool WaitForWindowGone(HWND window, int timeoutMs = kDefaultTimeoutMs);

// Descendants (children, their children, ...) of `parent`.
HWND FindChild(HWND parent, int controlId);
HWND FindChildByClass(HWND parent, const std::string& className, const std::string& text = "");
HWND FindButton(HWND parent, const std::string& text);

std::string ClassOf(HWND window);
// "Class 'title'" for failure messages.
std::string Describe(HWND window);

// WM_GETTEXT / WM_SETTEXT, also across processes.
std::string GetText(HWND window);
bool SetText(HWND window, const std::string& text);
bool WaitForText(HWND window, const std::string& part, int timeoutMs = kDefaultTimeoutMs);
// Text of a message box: its static 0xFFFF; its caption is GetText(box).
std::string MessageBoxText(HWND box);

// Presses a button: posted, so that a modal dialog it opens does not block us.
bool Click(HWND button);
// The WM_COMMAND a click of control `id` sends to `window` (posted).
bool Command(HWND window, int id);
bool PressOk(HWND dialog);      // Command(dialog, IDOK)
bool PressCancel(HWND dialog);  // Command(dialog, IDCANCEL)
// Posts WM_CLOSE.
bool Close(HWND window);

bool IsChecked(HWND checkBox);
// Clicks the check box when its state differs and waits for the new state.
bool SetCheck(HWND checkBox, bool checked, int timeoutMs = kDefaultTimeoutMs);

// Open/save dialog: puts `path` (Linux or Windows) into the file name box,
// presses OK and waits until the dialog has closed.
bool ChooseFile(HWND dialog, const std::string& path, int timeoutMs = kDefaultTimeoutMs);
// Folder dialog: selects `folder` (Linux or Windows) by walking the tree from
// Desktop (Z: through "/", other drives through My Computer), checks the
// selection, presses OK and waits until closed.
bool ChooseFolder(HWND dialog, const std::string& folder, int timeoutMs = kDefaultTimeoutMs);
// Text of the folder dialog's selected tree item ("" when none).
std::string SelectedFolderItem(HWND dialog);
// Presses Cancel and waits until the dialog has closed.
bool CancelDialog(HWND dialog, int timeoutMs = kDefaultTimeoutMs);

}  // namespace e2e
