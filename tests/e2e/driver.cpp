/*
 * Drives another program's windows from outside for end-to-end tests under Wine. It launches and
 * ends the process, polls for its top-level windows and dialogs, reads and sets control text
 * through messages with a time limit, and clicks buttons. It also picks files and folders in the
 * common dialogs. Every wait goes through WaitUntil, which checks a condition every kPollMs. The
 * folder dialog's tree is read through a RemoteBuffer inside the other process, and the walk
 * expands one item at a time from the root.
 */
#include "tests/e2e/driver.h"

#include <commctrl.h>
#include <shlobj.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace e2e {
namespace {

// The pause in milliseconds between two checks of a WaitUntil condition.
constexpr int kPollMs = 20;
// A message to a window of another process waits at most this long, so that a
// hung program fails the test instead of hanging it.
constexpr UINT kSendTimeoutMs = 5000;

// Returns false when the target is hung or does not answer in time; *result is written only when
// the message was answered.
bool Send(HWND window, UINT message, WPARAM w, LPARAM l, LRESULT* result = nullptr) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(window, message, w, l, SMTO_ABORTIFHUNG, kSendTimeoutMs, &answer))
        return false;
    if (result) *result = static_cast<LRESULT>(answer);
    return true;
}

// A block of memory inside another process, for the messages whose pointer
// arguments Windows does not carry across processes (tree view items, the
// folder dialog's path).
class RemoteBuffer {
public:
    // Opens the window's process with memory rights and commits size bytes in it; if either step
    // fails, ok() is false, and the destructor releases only what was obtained.
    RemoteBuffer(HWND window, size_t size) : size_(size) {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                               processId);
        if (process_)
            address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE,
                                      PAGE_READWRITE);
    }
    ~RemoteBuffer() {
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    bool ok() const { return address_ != nullptr; }
    // The returned address is valid only inside the other process: it goes into message arguments
    // and is never dereferenced here.
    char* at(size_t offset) const { return static_cast<char*>(address_) + offset; }
    // Refuses any range past size_, and succeeds only when every byte was copied.
    bool Write(size_t offset, const void* data, size_t count) {
        SIZE_T done = 0;
        return offset + count <= size_ &&
               WriteProcessMemory(process_, at(offset), data, count, &done) && done == count;
    }
    bool Read(size_t offset, void* data, size_t count) const {
        SIZE_T done = 0;
        return offset + count <= size_ &&
               ReadProcessMemory(process_, at(offset), data, count, &done) && done == count;
    }

private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
    size_t size_;
};

// "#32770" is the window class of standard dialog boxes.
bool IsDialog(HWND window) { return ClassOf(window) == "#32770"; }

// With className null the search matches the control id; otherwise it matches the class, and the
// exact text too unless text is empty.
struct ChildSearch {
    int id;
    const std::string* className;
    const std::string* text;
    HWND found;
};

// Returning FALSE stops the enumeration at the first match; EnumChildWindows also reaches
// grandchildren, not only direct children.
BOOL CALLBACK MatchChild(HWND child, LPARAM param) {
    auto* search = reinterpret_cast<ChildSearch*>(param);
    if (search->className) {
        if (ClassOf(child) != *search->className) return TRUE;
        if (!search->text->empty() && GetText(child) != *search->text) return TRUE;
    } else if (GetDlgCtrlID(child) != search->id) {
        return TRUE;
    }
    search->found = child;
    return FALSE;
}

struct WindowList {
    DWORD processId;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
    auto* list = reinterpret_cast<WindowList*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // A processId of 0 collects the top-level windows of every process.
    if (list->processId == 0 || owner == list->processId) list->windows.push_back(window);
    return TRUE;
}

}  // namespace

// Maps an absolute Unix path onto Wine's Z: drive, for example "/tmp/a.txt" to "Z:\\tmp\\a.txt";
// any other path is returned unchanged.
std::string ToWinePath(const std::string& path) {
    if (path.empty() || path[0] != '/') return path;
    std::string wine = "Z:" + path;
    for (char& c : wine)
        if (c == '/') c = '\\';
    return wine;
}

// Checks the condition at least once, even with a timeout of 0, and once more after the deadline
// has passed before giving up.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

// A process still running when the object goes away is killed, so a failed test leaves nothing
// behind.
Process::~Process() {
    if (Running()) Terminate();
    Detach();
}

bool Process::Launch(const std::string& program, const std::string& arguments,
                     const std::string& workingFolder) {
    // Only the handle of an earlier launch is dropped; that process keeps running.
    Detach();
    const std::string path = ToWinePath(program);
    std::string folder = ToWinePath(workingFolder);
    // The default working folder is the program's folder, including the last backslash. With no
    // backslash, rfind gives npos, npos + 1 wraps to 0, the folder is empty, and the child
    // inherits the current folder.
    if (folder.empty()) folder = path.substr(0, path.rfind('\\') + 1);
    std::string commandLine = "\"" + path + "\"";
    if (!arguments.empty()) commandLine += " " + arguments;

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    // CreateProcessA may write into the command line, so it gets the string's writable buffer.
    if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &info))
        return false;
    // Only the process handle is kept; the thread handle is not needed.
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    id_ = info.dwProcessId;
    return true;
}

bool Process::Running() const {
    // A zero wait that times out means the process has not exited yet.
    return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

// Fails when there is no process or it has not exited in time; the exit code is filled in only
// after the process has exited.
bool Process::WaitExit(int timeoutMs, DWORD* exitCode) {
    if (!process_ || WaitForSingleObject(process_, static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0)
        return false;
    if (exitCode) GetExitCodeProcess(process_, exitCode);
    return true;
}

void Process::Terminate() {
    if (!process_) return;
    TerminateProcess(process_, 1);
    // Waits up to 5 seconds so that Running and WaitExit see the process as gone.
    WaitForSingleObject(process_, 5000);
}

void Process::Detach() {
    if (process_) CloseHandle(process_);
    process_ = nullptr;
    id_ = 0;
}

std::vector<HWND> TopWindows(DWORD processId) {
    WindowList list{processId, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&list));
    return list.windows;
}

// An empty class or title matches any window; the first match in enumeration order wins.
HWND FindTopWindow(const std::string& className, const std::string& title, DWORD processId) {
    for (HWND window : TopWindows(processId)) {
        if (!className.empty() && ClassOf(window) != className) continue;
        if (!title.empty() && GetText(window) != title) continue;
        return window;
    }
    return nullptr;
}

HWND WaitForWindow(const std::string& className, const std::string& title, DWORD processId,
                   int timeoutMs) {
    HWND found = nullptr;
    // The lambda stores each result in found, so after a timeout found is null.
    WaitUntil([&] { return (found = FindTopWindow(className, title, processId)) != nullptr; },
              timeoutMs);
    return found;
}

// Polls for a visible dialog that holds the control id, which tells a file dialog, a folder dialog
// and a message box apart.
HWND WaitForDialogWith(int controlId, DWORD processId, int timeoutMs) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : TopWindows(processId))
                if (IsDialog(window) && IsWindowVisible(window) && FindChild(window, controlId))
                    return (found = window) != nullptr;
            return false;
        },
        timeoutMs);
    return found;
}

HWND WaitForFileDialog(DWORD processId, int timeoutMs) {
    return WaitForDialogWith(kFileNameBoxId, processId, timeoutMs);
}

HWND WaitForFolderDialog(DWORD processId, int timeoutMs) {
    return WaitForDialogWith(kFolderTreeId, processId, timeoutMs);
}

HWND WaitForMessageBox(DWORD processId, int timeoutMs) {
    return WaitForDialogWith(kMessageTextId, processId, timeoutMs);
}

bool WaitForWindowGone(HWND window, int timeoutMs) {
    return WaitUntil([&] { return !IsWindow(window); }, timeoutMs);
}

HWND FindChild(HWND parent, int controlId) {
    ChildSearch search{controlId, nullptr, nullptr, nullptr};
    if (parent) EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindChildByClass(HWND parent, const std::string& className, const std::string& text) {
    ChildSearch search{0, &className, &text, nullptr};
    if (parent) EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindButton(HWND parent, const std::string& text) {
    return FindChildByClass(parent, "Button", text);
}

std::string ClassOf(HWND window) {
    char name[256] = {};
    // A null window or a failed call gives an empty name.
    const int n = window ? GetClassNameA(window, name, sizeof name) : 0;
    return std::string(name, n > 0 ? static_cast<size_t>(n) : 0);
}

std::string Describe(HWND window) {
    if (!window) return "(no window)";
    return ClassOf(window) + " '" + GetText(window) + "'";
}

// Asks for the length first and then for length + 1 characters to make room for the terminator,
// keeping only as many as were copied; any failed or timed-out message gives an empty string.
std::string GetText(HWND window) {
    LRESULT length = 0;
    if (!window || !Send(window, WM_GETTEXTLENGTH, 0, 0, &length) || length <= 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    LRESULT copied = 0;
    if (!Send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), &copied))
        return {};
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

bool SetText(HWND window, const std::string& text) {
    LRESULT result = 0;
    // True only when the window answered and reported that it took the text.
    return window && Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), &result) &&
           result;
}

bool WaitForText(HWND window, const std::string& part, int timeoutMs) {
    return WaitUntil([&] { return GetText(window).find(part) != std::string::npos; }, timeoutMs);
}

std::string MessageBoxText(HWND box) { return GetText(FindChild(box, kMessageTextId)); }

// Posts the click without waiting for it, so callers poll for its effect, as SetCheck does.
bool Click(HWND button) { return button && PostMessageA(button, BM_CLICK, 0, 0); }

// Sends BN_CLICKED as if it came from the child with that id; lParam is null when no such child
// exists.
bool Command(HWND window, int id) {
    return window && PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                  reinterpret_cast<LPARAM>(FindChild(window, id)));
}

bool PressOk(HWND dialog) { return Command(dialog, IDOK); }
bool PressCancel(HWND dialog) { return Command(dialog, IDCANCEL); }
bool Close(HWND window) { return window && PostMessageA(window, WM_CLOSE, 0, 0); }

bool IsChecked(HWND checkBox) {
    LRESULT state = 0;
    return checkBox && Send(checkBox, BM_GETCHECK, 0, 0, &state) && state == BST_CHECKED;
}

// Clicks only when the state differs, then polls until the box shows the wanted state.
bool SetCheck(HWND checkBox, bool checked, int timeoutMs) {
    if (!checkBox) return false;
    if (IsChecked(checkBox) == checked) return true;
    return Click(checkBox) &&
           WaitUntil([&] { return IsChecked(checkBox) == checked; }, timeoutMs);
}

bool ChooseFile(HWND dialog, const std::string& path, int timeoutMs) {
    HWND box = FindChild(dialog, kFileNameBoxId);
    if (!box) return false;
    // Wine's name box is a combo box around an edit control: the edit holds the text.
    HWND edit = FindChildByClass(box, "Edit");
    if (!SetText(edit ? edit : box, ToWinePath(path))) return false;
    // Succeeds only once the dialog has closed after OK.
    return PressOk(dialog) && WaitForWindowGone(dialog, timeoutMs);
}

namespace {

// Gives 0 both when no such item exists and when the message fails.
LRESULT TreeItem(HWND tree, WPARAM relation, LRESULT item) {
    LRESULT next = 0;
    return Send(tree, TVM_GETNEXTITEM, relation, item, &next) ? next : 0;
}

// Layout of the remote buffer: the TVITEMA at offset 0, followed by MAX_PATH bytes for its text.
constexpr size_t kItemTextOffset = sizeof(TVITEMA);
constexpr size_t kItemTextSize = MAX_PATH;

// `remote`: kItemTextOffset + kItemTextSize bytes in the tree's process.
std::string TreeItemText(HWND tree, LRESULT item, RemoteBuffer& remote) {
    if (!tree || !item || !remote.ok()) return {};
    TVITEMA query = {};
    query.mask = TVIF_TEXT | TVIF_HANDLE;
    query.hItem = reinterpret_cast<HTREEITEM>(item);
    query.pszText = remote.at(kItemTextOffset);
    query.cchTextMax = kItemTextSize;
    // The first text byte is zeroed before the query so that an item that returns no text reads as
    // empty; after reading, the last byte is forced to NUL.
    const char zero[1] = {};
    LRESULT ok = 0;
    if (!remote.Write(0, &query, sizeof query) || !remote.Write(kItemTextOffset, zero, 1) ||
        !Send(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(remote.at(0)), &ok) || !ok)
        return {};
    char text[kItemTextSize] = {};
    if (!remote.Read(kItemTextOffset, text, kItemTextSize)) return {};
    text[kItemTextSize - 1] = '\0';
    return text;
}

// The child of `parent` whose text is `name`: exactly, else ignoring case (the
// tree shows Windows folders as the shell names them), else, when
// `containing`, any text holding it (drives read "Local Disk (C:)").
LRESULT FindTreeChild(HWND tree, LRESULT parent, const std::string& name, bool containing,
                      RemoteBuffer& remote) {
    // An exact match anywhere in the list wins; otherwise the first match that ignores case or
    // contains the name is returned, or 0 if none.
    LRESULT folded = 0;
    for (LRESULT item = TreeItem(tree, TVGN_CHILD, parent); item; item = TreeItem(tree, TVGN_NEXT, item)) {
        const std::string text = TreeItemText(tree, item, remote);
        if (text == name) return item;
        if (!folded && (lstrcmpiA(text.c_str(), name.c_str()) == 0 ||
                        (containing && text.find(name) != std::string::npos)))
            folded = item;
    }
    return folded;
}

// Empty parts from doubled or trailing backslashes are dropped, for example "Z:\\tmp\\\\out\\"
// gives "Z:", "tmp" and "out".
std::vector<std::string> SplitFolders(const std::string& path) {
    std::vector<std::string> names;
    size_t begin = 0;
    while (begin <= path.size()) {
        size_t end = path.find('\\', begin);
        if (end == std::string::npos) end = path.size();
        if (end > begin) names.push_back(path.substr(begin, end - begin));
        begin = end + 1;
    }
    return names;
}

// Walks the tree from Desktop to `path` as a person would: expand an item (the
// dialog lists a folder's children only then, fresh from the disk) and pick
// the next name. Wine's BFFM_SETSELECTIONA leaves nothing selected for many
// folders (new ones, those under /tmp), so the walk is the reliable way.
LRESULT WalkTreeTo(HWND tree, const std::string& path) {
    std::vector<std::string> names = SplitFolders(path);
    if (names.empty()) return 0;
    LRESULT item = TreeItem(tree, TVGN_ROOT, 0);
    RemoteBuffer remote(tree, kItemTextOffset + kItemTextSize);
    if (!item || !remote.ok()) return 0;
    // The first part is the drive. Z: is reached through the "/" item, and other drives through
    // "My Computer" and then the item containing "(C:)". For example, "C:\\mods" takes the steps
    // "My Computer", "(C:)" and "mods".
    const std::string drive = names.front();
    names.erase(names.begin());
    const bool unix = lstrcmpiA(drive.c_str(), "Z:") == 0;
    std::vector<std::pair<std::string, bool>> steps;
    if (unix) {
        steps.push_back({"/", false});
    } else {
        steps.push_back({"My Computer", false});
        steps.push_back({"(" + drive + ")", true});
    }
    for (const std::string& name : names) steps.push_back({name, false});
    for (const auto& [name, containing] : steps) {
        LRESULT child = 0;
        // The first expansion fills the children; the dialog may still be busy
        // filling the tree when the walk starts, so look again a few times.
        WaitUntil(
            [&] {
                Send(tree, TVM_EXPAND, TVE_EXPAND, item);
                return (child = FindTreeChild(tree, item, name, containing, remote)) != 0;
            },
            1000);
        // If any step is not found within one second, the whole walk gives 0.
        if (!child) return 0;
        item = child;
    }
    return item;
}

}  // namespace

std::string SelectedFolderItem(HWND dialog) {
    HWND tree = FindChild(dialog, kFolderTreeId);
    if (!tree) return {};
    RemoteBuffer remote(tree, kItemTextOffset + kItemTextSize);
    // The text of the item holding the caret, or empty if nothing is selected.
    return TreeItemText(tree, TreeItem(tree, TVGN_CARET, 0), remote);
}

bool ChooseFolder(HWND dialog, const std::string& folder, int timeoutMs) {
    HWND tree = FindChild(dialog, kFolderTreeId);
    if (!tree) return false;
    // The dialog has finished setting up once its tree shows Desktop.
    if (!WaitUntil([&] { return IsWindowVisible(tree) && TreeItem(tree, TVGN_ROOT, 0) != 0; },
                   timeoutMs))
        return false;
    const std::string path = ToWinePath(folder);
    // The walk and the selection are retried together until the caret really rests on the item the
    // walk found.
    const bool selected = WaitUntil(
        [&] {
            const LRESULT item = WalkTreeTo(tree, path);
            LRESULT done = 0;
            return item && Send(tree, TVM_SELECTITEM, TVGN_CARET, item, &done) && done &&
                   TreeItem(tree, TVGN_CARET, 0) == item;
        },
        timeoutMs);
    return selected && PressOk(dialog) && WaitForWindowGone(dialog, timeoutMs);
}

bool CancelDialog(HWND dialog, int timeoutMs) {
    // Succeeds only once the dialog has closed after Cancel.
    return PressCancel(dialog) && WaitForWindowGone(dialog, timeoutMs);
}

}  // namespace e2e
