// A bare window with the log pane: prints a few lines and the program folder.
// The buttons in the strip below the pane give the end-to-end tests something
// to press; each reports what happened as a log line.
#include <windows.h>

#include <commdlg.h>

#include <string>

#include "common/dialogs.h"
#include "common/log_window.h"
#include "common/text.h"

namespace {

// The end-to-end tests find the demo by this class and title.
constexpr char kClassName[] = "VexoLogDemo";
constexpr char kTitle[] = "Log demo";
// Command ids that OnCommand switches on; each arrives as the low word of WM_COMMAND's wParam.
enum : int { kHelloButton = 101, kEchoCheck = 102, kOpenButton = 103, kFolderButton = 104 };

// The x and the zero y given here are only starting places; PlaceButtons moves every button into
// the strip.
HWND AddButton(HWND parent, const char* text, int id, int x, DWORD style) {
    return CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | style, x, 0, 110, 24,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                           nullptr);
}

// Buttons sit in the 45-pixel strip under the pane.
void PlaceButtons(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    // Example: a client area 460 pixels high and a 45-pixel strip put the buttons at y 425, 10
    // pixels into the strip.
    const int top = client.bottom - LogWindow::kButtonStrip + 10;
    int x = 10;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // The pane is a child of the same window, so it is skipped here and only the buttons are
        // laid out, 120 pixels apart.
        if (child == g_log.Edit) continue;
        MoveWindow(child, x, top, 110, 24, TRUE);
        x += 120;
    }
}

void OnCommand(HWND window, int id) {
    switch (id) {
    case kHelloButton:
        g_log.Print("Hello pressed");
        break;
    case kOpenButton: {
        // A name and pattern pair, hence the count 2 passed next; the dialog starts in the program
        // folder.
        const std::string filter[] = {"Programs (exe)", "*.exe"};
        g_log.Print("Open: " + OpenFileDialog(window, filter, 2, "exe",
                                              OFN_EXPLORER | OFN_FILEMUSTEXIST,
                                              GetModuleDirectory()));
        break;
    }
    case kFolderButton:
        // The demo prints whatever text comes back; the tests expect an empty folder after Cancel.
        g_log.Print("Folder: " + BrowseForFolder(window, "Choose a folder", 0));
        break;
    case kEchoCheck: {
        // A BS_AUTOCHECKBOX changes its own state before it notifies the parent, so this reads the
        // state after the click.
        const bool on = IsDlgButtonChecked(window, kEchoCheck) == BST_CHECKED;
        g_log.Print(std::string("Echo: ") + (on ? "on" : "off"));
        break;
    }
    }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_SIZE:
        // Layout waits until g_log.Create has made the pane; before that, Edit is null.
        if (g_log.Edit) {
            g_log.Resize();
            PlaceButtons(window);
        }
        return 0;
    case WM_COMMAND:
        OnCommand(window, LOWORD(w));
        return 0;
    case WM_DESTROY:
        // Exit code 0 ends the loop in WinMain and becomes the program's exit code, which the
        // close test expects.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, w, l);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);

    const int width = 700, height = 500;
    HWND window = CreateWindowExA(0, kClassName, kTitle, WS_OVERLAPPEDWINDOW,
                                  (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                                  (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height,
                                  nullptr, nullptr, instance, nullptr);
    // The pane must exist before the first Print and before PlaceButtons, which skips it by
    // handle.
    g_log.Create(window);
    AddButton(window, "Hello", kHelloButton, 10, BS_PUSHBUTTON);
    AddButton(window, "Open file", kOpenButton, 130, BS_PUSHBUTTON);
    AddButton(window, "Folder", kFolderButton, 250, BS_PUSHBUTTON);
    AddButton(window, "Echo", kEchoCheck, 370, BS_AUTOCHECKBOX);
    PlaceButtons(window);

    // These three lines are the exact pane text that ReadsTheLogPaneWithTheProgramFolder compares.
    g_log.Print("Log demo");
    g_log.Print("The log pane shows every line printed into it.");
    g_log.Print("Program folder: " + GetModuleDirectory());
    ShowWindow(window, show);
    UpdateWindow(window);

    MSG message;
    // GetMessageA returns 0 on WM_QUIT and -1 on error; both end the loop.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
