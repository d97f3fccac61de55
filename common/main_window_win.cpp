/*
 * Shared Win32 main-window start-up: CreateMainWindow registers each program's class with its own
 * window procedure and opens the window centred, and DefMainWindowProc finishes those procedures
 * by destroying the window on close and quitting on destroy.
 */
#include "common/main_window.h"

#include <commctrl.h>

LRESULT CALLBACK DefMainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateMainWindow(HINSTANCE instance, const MainWindowClass& window) {
    InitCommonControls();

    RECT desktop = {};
    GetWindowRect(GetDesktopWindow(), &desktop);

    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = window.windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(window.iconResource));
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(window.backgroundBrush));
    windowClass.lpszClassName = window.className;
    // Registration fails for a class name that is already registered, and the function then
    // returns null without creating a window.
    if (!RegisterClassExA(&windowClass)) return nullptr;

    // Signed: a desktop smaller than the window puts its corner off screen.
    const int x = (static_cast<int>(desktop.right) - window.width) / 2;
    // Example: a 1920x1080 desktop and an 800x600 window give x = 560 and y = 240.
    const int y = (static_cast<int>(desktop.bottom) - window.height) / 2;
    return CreateWindowExA(0, window.className, window.title, WS_OVERLAPPEDWINDOW, x, y,
                           window.width, window.height, nullptr, nullptr, instance, nullptr);
}
