// meshwright's entry function and main window: the log pane over a strip with
// the "Vertical flip mapping" check box and the "Compile" button.
#include <windows.h>

#include "common/dialogs.h"
#include "common/log_window.h"
#include "common/main_window.h"
#include "geometry/geometry_compiler.h"

#ifndef MESHWRIGHT_HOMEPAGE
// Printed in the log at startup when the build defines no homepage of its own.
#define MESHWRIGHT_HOMEPAGE "https://homepage.invalid/"
#endif

namespace {

// Control ids that WM_COMMAND delivers in LOWORD(wParam).
constexpr int CompileButtonId = 100;
constexpr int FlipVCheckBoxId = 101;

const char* const kClassName = "VexoGeometryCompiler";
const char* const kTitle = "Vexo:Zx Geometry Compiler 0.5.5 by Brenmoor";
constexpr int kWindowWidth = 700;
constexpr int kWindowHeight = 500;
constexpr int kIconResource = 1;
// Both controls sit in the strip under the log pane, this far above the bottom.
constexpr int kControlRise = 35;
constexpr int kControlWidth = 200;
constexpr int kControlHeight = 25;

void CreateControls(HWND window) {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
    CreateWindowExA(0, "BUTTON", "Compile", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 210, 90, 25,
                    window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(CompileButtonId)),
                    instance, nullptr);
    // An auto check box, so Windows toggles it on a click before WM_COMMAND reads its state.
    CreateWindowExA(WS_EX_DLGMODALFRAME, "BUTTON", "Vertical flip mapping",
                    WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 10, 15, 90, 25, window,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(FlipVCheckBoxId)), instance,
                    nullptr);
}

// Places the check box at the left and the button at the right, both kControlRise above the
// bottom. A client width of 684 puts the button at 474, so that it ends 10 pixels inside the right
// edge.
void LayOut(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    MoveWindow(GetDlgItem(window, FlipVCheckBoxId), 15, client.bottom - kControlRise,
               kControlWidth, kControlHeight, TRUE);
    MoveWindow(GetDlgItem(window, CompileButtonId), client.right - 210,
               client.bottom - kControlRise, kControlWidth, kControlHeight, TRUE);
    // The log pane takes the rest of the client area after the controls have moved.
    g_log.Resize();
}

}  // namespace

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        CreateControls(window);
        return 0;
    case WM_SIZE:
        LayOut(window);
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case CompileButtonId:
            g_compiler.OnCompileCommand();
            break;
        case FlipVCheckBoxId:
            // FlipV is 1 when the box is checked and 0 otherwise, read after Windows has toggled
            // the box.
            g_compiler.SetFlipV(IsDlgButtonChecked(window, FlipVCheckBoxId) == BST_CHECKED ? 1 : 0);
            break;
        }
        return 0;
    }
    // Every message not handled above goes to the shared default handler.
    return DefMainWindowProc(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    const MainWindowClass mainWindow = {kClassName,    kTitle,       kWindowWidth, kWindowHeight,
                                        kIconResource, DKGRAY_BRUSH, MainWindowProc};
    HWND window = CreateMainWindow(instance, mainWindow);
    // Without a window no quit message would ever end the loop.
    if (!window) return 0;

    // The log must exist before anything below prints to it.
    g_log.Create(window);
    // Also clears FlipV, which matches the check box starting unchecked.
    g_compiler.SetOwnerWindow(window);
    g_log.Print("Vexo:Zx Geometry Compiler by Brenmoor ready.");
    g_log.Print("Supported game: Vexo: Duskway 2.");
    g_log.Print(std::string("Homepage: ") + MESHWRIGHT_HOMEPAGE);
    g_log.Print("");
    ShowWindow(window, showCommand);

    // Loaded once, after the window is visible, so its log lines show in the pane. Reset keeps
    // MountPointIds, so each compile reuses them.
    g_compiler.LoadMountPointIds();
    // Runs until the window's quit message ends the loop.
    return RunMessageLoop();
}
