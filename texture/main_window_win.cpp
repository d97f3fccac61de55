// texwright's main window and entry function.
#include <windows.h>

#include <string>

#include "common/dialogs.h"
#include "common/log_window.h"
#include "common/main_window.h"
#include "texture/texture_compiler.h"

// Single compiler driven by the window procedure; its destructor frees any textures still loaded
// when the program ends.
TextureCompiler g_textureCompiler;

namespace {

constexpr char kClassName[] = "TexComp";
constexpr char kTitle[] = "Vexo:Zx/Qh Texture Compiler 0.4.0 by Brenmoor";
constexpr int kWindowWidth = 700;
constexpr int kWindowHeight = 500;
// Child-window identifier of the Compile button, matched in WM_COMMAND and looked up with
// GetDlgItem in WM_SIZE.
constexpr int kCompileButton = 40009;
constexpr int kIconResource = 1;

}  // namespace

LRESULT CALLBACK TextureCompilerWindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            // The starting position is replaced on each WM_SIZE, which pins the 200x25 button 10
            // pixels in from the client area's bottom-right corner.
            CreateWindowExA(0, "BUTTON", "Compile", WS_CHILD | WS_VISIBLE, 10, 210, 90, 25, window,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCompileButton)),
                            nullptr, nullptr);
            return 0;
        case WM_SIZE: {
            RECT client = {};
            GetClientRect(window, &client);
            g_log.Resize();
            MoveWindow(GetDlgItem(window, kCompileButton), client.right - 210, client.bottom - 35,
                       200, 25, TRUE);
            return 0;
        }
        case WM_COMMAND:
            // Compile runs inside the window procedure, so no other message of this window is
            // handled until it returns.
            if (LOWORD(wParam) == kCompileButton) g_textureCompiler.Compile();
            return 0;
        default:
            // All other messages go to the shared main-window handler.
            return DefMainWindowProc(window, message, wParam, lParam);
    }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    const MainWindowClass mainWindow = {kClassName,    kTitle,       kWindowWidth,
                                        kWindowHeight, kIconResource, DKGRAY_BRUSH,
                                        TextureCompilerWindowProc};
    HWND window = CreateMainWindow(instance, mainWindow);
    // Without a window no quit message would ever end the loop.
    if (!window) return 0;

    // The log is created only once the window handle exists.
    g_log.Create(window);
    g_log.Print("Vexo:Zx/Qh Texture Compiler by Brenmoor ready.");
    g_log.Print("Supported games: Vexo: Duskway 2, Vexo: Highcaller.");
    g_log.Print(std::string("Homepage: ") + TEXWRIGHT_HOMEPAGE);
    g_log.Print("");
    ShowWindow(window, showCommand);
    return RunMessageLoop();
}
