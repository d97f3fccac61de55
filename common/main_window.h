// The compilers' main window start-up (Win32 only): each program names what
// differs and keeps its own controls and commands in its window procedure.
#pragma once
#include <windows.h>

struct MainWindowClass {
    const char* className;
    const char* title;
    int width;
    int height;
    int iconResource;     // large and small icon
    int backgroundBrush;  // a stock object
    WNDPROC windowProc;
};

// The end of every main window, for its procedure's messages it does not
// handle itself: closing destroys the window, its destruction posts the quit
// message (exit code 0), and the rest goes to DefWindowProcA. 0 for the two.
LRESULT CALLBACK DefMainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Initialises the common controls, registers the class (CS_DBLCLKS, arrow
// cursor) and creates the overlapped window centred on the desktop, hidden.
// Null when the class cannot be registered or the window not created.
HWND CreateMainWindow(HINSTANCE instance, const MainWindowClass& window);

