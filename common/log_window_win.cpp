/*
 * Win32 side of the log pane: Create builds the edit control under the parent, Resize keeps it at
 * the parent's client size less the button strip, and Show copies the whole text into it.
 */
#include <windows.h>

#include "common/log_window.h"

void LogWindow::Create(WindowHandle parent) {
    Parent = parent;
    RECT client = {};
    GetClientRect(Parent, &client);
    Edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", nullptr,
                           WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_READONLY | ES_AUTOVSCROLL |
                               ES_MULTILINE,
                           0, 0, client.right - client.left,
                           client.bottom - client.top - kButtonStrip, Parent, nullptr, nullptr,
                           nullptr);
    // The font lives until the program ends, like the pane.
    HFONT font = CreateFontA(16, 0, 0, 0, 0, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, "Arial");
    SendMessageA(Edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
}

void LogWindow::Resize() {
    RECT client = {};
    GetClientRect(Parent, &client);
    MoveWindow(Edit, 0, 0, client.right - client.left,
               client.bottom - client.top - kButtonStrip, TRUE);
}

void LogWindow::Show() {
    SetWindowTextA(Edit, Text.c_str());
    // Scrolling to the bottom keeps the newest line in view after the text is replaced.
    SendMessageA(Edit, WM_VSCROLL, SB_BOTTOM, 0);
}
