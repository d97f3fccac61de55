// The Compile command's Win32 services: the open-file dialog, the wait and the
// gc.cmd launch.
#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>

#include "common/dialogs.h"
#include "geometry/compile_platform.h"

// Ties the number that compile.cpp passes as dialog flags to the Win32 names, so a header with
// other values fails the build.
static_assert((OFN_EXPLORER | OFN_FILEMUSTEXIST) == 0x00081000);

std::string AskForModelFile(WindowHandle owner, const std::vector<std::string>& filters,
                            const std::string& defaultExtension, uint32_t flags,
                            const std::string& initialFolder) {
    // The filter texts go through as description and pattern pairs, with their count narrowed to
    // 32 bits.
    return OpenFileDialog(owner, filters.data(), static_cast<uint32_t>(filters.size()),
                          defaultExtension, flags, initialFolder);
}

void WaitMilliseconds(uint32_t milliseconds) { Sleep(milliseconds); }

void LaunchScript(WindowHandle owner, const std::string& file, const std::string& folder) {
    // The result of ShellExecuteA is ignored, so a failed launch is not reported.
    ShellExecuteA(owner, "open", file.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
}
