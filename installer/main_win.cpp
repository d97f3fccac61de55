// Vexo-Carfitter's start: a hidden 1x1 window, the install flow once through
// ownerless common dialogs and boxes, then the quit message.
#include <windows.h>
#include <commdlg.h>

#include <clocale>

#include "carconfig/dialog_helpers.h"
#include "common/dialogs.h"
#include "installer/carfitter_ids.h"
#include "installer/install_flow.h"

namespace {

constexpr const char* ClassName = "Vexo-Carfitter";
constexpr const char* WindowTitle = "Vexo-Carfitter by Brenmoor";
constexpr const char* FolderTitle = "Select Vexo:Duskway 2 main directory.";
constexpr const char* SummaryCaption = "Vexo:Zx CarConfig Installer v1.6 by Brenmoor";
// Explorer-style dialog that accepts only an existing file.
constexpr DWORD OpenFlags = OFN_EXPLORER | OFN_FILEMUSTEXIST;  // 0x81000

InstallDialogs WindowsDialogs() {
    InstallDialogs dialogs;
    // The owner is null, so the hidden window owns no dialog.
    dialogs.browseForGameFolder = [] { return BrowseForFolder(nullptr, FolderTitle, 0); };
    dialogs.openCarConfig = [] {
        const std::string filters[] = {"Vexo:Zx CarConfig (*.zxcfg)", "*.zxcfg"};
        // Filters go as description then pattern, two strings in all, with "zxcfg" as the default
        // extension.
        return OpenFileDialog(nullptr, filters, 2, "zxcfg", OpenFlags, "");
    };
    dialogs.showMessage = [](const std::string& text) { ShowMessage(text); };
    dialogs.showSummary = [](const std::string& text) {
        MessageBoxA(nullptr, text.c_str(), SummaryCaption, MB_OK);
    };
    return dialogs;
}

}  // namespace

int WINAPI WinMain(HINSTANCE module, HINSTANCE, LPSTR, int) {
    // Takes the user's default locale for the C library's locale-dependent functions.
    setlocale(LC_ALL, "");
    RegisterMainClass(module, ClassName, IDI_CARFITTER);
    HWND window = CreateWindowExA(0, ClassName, WindowTitle, WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, module,
                                  nullptr);
    // Without a window the program returns 0 and never runs the flow.
    if (!window) return 0;

    InstallCarConfig(WindowsDialogs());

    // Queues WM_QUIT with code 0 before the loop starts, so the program ends once the single flow
    // is over.
    PostQuitMessage(0);
    return RunMessageLoop();
}
