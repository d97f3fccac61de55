// The Compile command's Win32 services: the open-file dialog, the wait and the
// gc.cmd launch.
#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>

#include "geometry/compile_platform.h"

static_assert((OFN_EXPLORER | OFN_FILEMUSTEXIST) == 0x00081000);

std::string AskForModelFile(WindowHandle owner, const std::vector<std::string>& filters,
                            const std::string& defaultExtension, uint32_t flags,
                            const std::string& initialFolder) {
    std::string filter;
    for (const std::string& text : filters) {
        filter += text;
        filter += '\0';
    }
    char path[MAX_PATH] = {};
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrInitialDir = initialFolder.c_str();
    dialog.Flags = flags;
    dialog.lpstrDefExt = defaultExtension.c_str();
    return GetOpenFileNameA(&dialog) ? std::string(path) : std::string();
}

void WaitMilliseconds(uint32_t milliseconds) { Sleep(milliseconds); }

void LaunchScript(WindowHandle owner, const std::string& file, const std::string& folder) {
    ShellExecuteA(owner, "open", file.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
}
