// texwright's main window and entry function.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "common/log_window.h"
#include "texture/texture_compiler.h"

TextureCompiler g_textureCompiler;

namespace {

constexpr char kClassName[] = "TexComp";
constexpr char kTitle[] = "Vexo:Zx/Qh Texture Compiler 0.4.0 by Brenmoor";
constexpr int kWindowWidth = 700;
constexpr int kWindowHeight = 500;
constexpr int kCompileButton = 40009;
constexpr int kIconResource = 1;

}  // namespace

LRESULT CALLBACK TextureCompilerWindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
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
            if (LOWORD(wParam) == kCompileButton) g_textureCompiler.Compile();
            return 0;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    InitCommonControls();
    RECT desktop = {};
    GetWindowRect(GetDesktopWindow(), &desktop);

    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = TextureCompilerWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kIconResource));
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassExA(&windowClass)) return 0;

    const int left = (static_cast<int>(desktop.right) - kWindowWidth) / 2;
    const int top = (static_cast<int>(desktop.bottom) - kWindowHeight) / 2;
    HWND window = CreateWindowExA(0, kClassName, kTitle, WS_OVERLAPPEDWINDOW, left, top,
                                  kWindowWidth, kWindowHeight, nullptr, nullptr, instance, nullptr);
    g_log.Create(window);
    g_log.Print("Vexo:Zx/Qh Texture Compiler by Brenmoor ready.");
    g_log.Print("Supported games: Vexo: Duskway 2, Vexo: Highcaller.");
    g_log.Print(std::string("Homepage: ") + TEXWRIGHT_HOMEPAGE);
    g_log.Print("");
    ShowWindow(window, showCommand);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
