/*
 * Wraps the Win32 common file dialogs, the folder browser, a message box and the message loops.
 * The open and save dialogs share FilterText, which joins description and pattern texts into one
 * NUL-separated list. They also share FileDialogFields, which fills an OPENFILENAMEA pointing at
 * the caller's filter text, path buffer and extension, so those strings must stay alive until the
 * dialog call returns. PumpMessages drains the queue without blocking, while RunMessageLoop blocks
 * until quit; a quit message met by PumpMessages is posted again so the blocking loop still ends.
 */
#include <windows.h>

#include <commdlg.h>
#include <shlobj.h>

#include "common/dialogs.h"

// Filled by QueryClientRect and shared by all its callers, so each call overwrites the previous
// rectangle.
RECT g_clientRect;

namespace {

std::string FilterText(const std::string* texts, uint32_t count) {
    std::string filter;
    // Each text is followed by a NUL: {"Text", "*.txt"} gives "Text\0*.txt\0", and the string's
    // own terminator adds the second NUL the list needs.
    for (uint32_t i = 0; i < count; ++i) {
        filter += texts[i];
        filter += '\0';
    }
    return filter;  // its own terminating NUL ends the list
}

// What the open and save dialogs share; `path` holds MAX_PATH characters.
OPENFILENAMEA FileDialogFields(WindowHandle owner, const std::string& filterText, char* path,
                               uint32_t flags, const std::string& defaultExtension) {
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filterText.c_str();
    dialog.lpstrFile = path;
    // Tells the dialog the buffer size, so the chosen path, NUL included, fits the MAX_PATH
    // buffer.
    dialog.nMaxFile = MAX_PATH;
    dialog.Flags = flags;
    dialog.lpstrDefExt = defaultExtension.c_str();
    return dialog;
}

std::string RunSaveDialog(WindowHandle owner, const char* initialName, const std::string* filter,
                          const std::string& defaultExtension, uint32_t flags,
                          bool overwritePrompt) {
    // A save filter is always one description followed by one pattern.
    const std::string filterText = FilterText(filter, 2);
    char path[MAX_PATH] = {};
    // lstrcpynA cuts a longer name short and always ends it with a NUL inside the buffer.
    if (initialName) lstrcpynA(path, initialName, MAX_PATH);
    if (overwritePrompt) flags |= OFN_OVERWRITEPROMPT;
    OPENFILENAMEA dialog = FileDialogFields(owner, filterText, path, flags, defaultExtension);
    return GetSaveFileNameA(&dialog) ? std::string(path) : std::string();
}

}  // namespace

std::string OpenFileDialog(WindowHandle owner, const std::string* texts, uint32_t count,
                           std::string defaultExtension, uint32_t flags,
                           std::string initialFolder) {
    const std::string filterText = FilterText(texts, count);
    char path[MAX_PATH] = {};
    OPENFILENAMEA dialog = FileDialogFields(owner, filterText, path, flags, defaultExtension);
    dialog.lpstrInitialDir = initialFolder.c_str();
    // The buffer holds the choice only when the dialog returns nonzero; a cancel gives the empty
    // text.
    return GetOpenFileNameA(&dialog) ? std::string(path) : std::string();
}

std::string SaveFileDialog(WindowHandle owner, const std::string* filter,
                           std::string defaultExtension, uint32_t flags, bool overwritePrompt) {
    return RunSaveDialog(owner, nullptr, filter, defaultExtension, flags, overwritePrompt);
}

std::string SaveFileDialogWithName(WindowHandle owner, std::string initialName,
                                   const std::string* filter, std::string defaultExtension,
                                   uint32_t flags, bool overwritePrompt) {
    return RunSaveDialog(owner, initialName.c_str(), filter, defaultExtension, flags,
                         overwritePrompt);
}

std::string BrowseForFolder(WindowHandle owner, std::string title, uint32_t flags) {
    char name[MAX_PATH] = {};
    BROWSEINFOA browse = {};
    browse.hwndOwner = owner;
    browse.pszDisplayName = name;
    browse.lpszTitle = title.c_str();
    browse.ulFlags = flags;
    LPITEMIDLIST item = SHBrowseForFolderA(&browse);
    if (!item) return std::string();
    // The same buffer first received the display name and is overwritten here with the file-system
    // path.
    const bool isFolder = SHGetPathFromIDListA(item, name) != FALSE;
    // The item list is the caller's to free, and it is freed whether or not a path was found.
    CoTaskMemFree(item);
    if (!isFolder) return std::string();
    std::string folder = name;
    // A drive root comes back as "C:\" already; one backslash is enough.
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}

void ShowInfoBox(std::string message, std::string caption) {
    MessageBoxA(nullptr, message.c_str(), caption.c_str(), MB_ICONINFORMATION);
}

void PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // A quit message is handed on to the thread's own loop.
        if (message.message == WM_QUIT) {
            // PeekMessageA removed the quit message from the queue, so it is posted again for
            // RunMessageLoop to end on.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (!IsDialogMessageA(GetParent(message.hwnd), &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

int RunMessageLoop() {
    MSG message = {};
    // GetMessageA gives 0 for the quit message and -1 on failure; either one ends the loop.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // After a quit message, wParam holds the code that was passed to PostQuitMessage.
    return static_cast<int>(message.wParam);
}

int QueryClientRect(WindowHandle window) { return GetClientRect(window, &g_clientRect); }
