// The main window start-up shared by the compilers, and the message loop.
#include "common/main_window.h"

#include <gtest/gtest.h>

#include <string>

#include "common/dialogs.h"

namespace {

// Quits with code 7 when the window is destroyed, so RunMessageLoop returning 7 proves the loop
// ended through this window.
LRESULT CALLBACK QuitOnDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(7);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

MainWindowClass TestClass(const char* className, int width, int height) {
    // A test class with the given name and size, a dark grey background and QuitOnDestroy as its
    // window procedure.
    return {className, "Main window test", width, height, 1, DKGRAY_BRUSH, QuitOnDestroy};
}

TEST(MainWindow, IsCentredOnTheDesktopWithTheClassItNames) {
    RECT desktop = {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    struct Case {
        const char* className;
        int width, height;
    };
    // The second is larger than any desktop here: its corner lies off screen.
    for (const Case& c : {Case{"MainWindowTestSmall", 700, 500},
                          Case{"MainWindowTestHuge", 40001, 30001}}) {
        SCOPED_TRACE(c.className);
        HWND window = CreateMainWindow(GetModuleHandleA(nullptr),
                                       TestClass(c.className, c.width, c.height));
        ASSERT_NE(window, nullptr);
        RECT rect = {};
        GetWindowRect(window, &rect);
        // The left edge is (desktop width - window width) / 2; on a 1024-wide desktop, 700 gives
        // 162, and 40001 gives -38977 / 2 = -19488.
        EXPECT_EQ(rect.left, (static_cast<int>(desktop.right) - c.width) / 2);
        EXPECT_EQ(rect.top, (static_cast<int>(desktop.bottom) - c.height) / 2);
        // CreateMainWindow leaves the window hidden.
        EXPECT_FALSE(IsWindowVisible(window));
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)) & WS_OVERLAPPEDWINDOW,
                  static_cast<DWORD>(WS_OVERLAPPEDWINDOW));
        char text[64] = {};
        GetWindowTextA(window, text, sizeof text);
        EXPECT_STREQ(text, "Main window test");
        // The class style must be CS_DBLCLKS and nothing else.
        EXPECT_EQ(GetClassLongPtrA(window, GCL_STYLE), static_cast<ULONG_PTR>(CS_DBLCLKS));
        EXPECT_EQ(reinterpret_cast<HBRUSH>(GetClassLongPtrA(window, GCLP_HBRBACKGROUND)),
                  static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
        DestroyWindow(window);
        // DestroyWindow posts the quit message with 7, which ends the loop.
        EXPECT_EQ(RunMessageLoop(), 7);
    }
}

// Registering the same class name again gives no window; the first window is still destroyed so
// its quit message drains before the next test.
TEST(MainWindow, AClassAlreadyRegisteredGivesNoWindow) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HWND first = CreateMainWindow(instance, TestClass("MainWindowTestTwice", 300, 200));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CreateMainWindow(instance, TestClass("MainWindowTestTwice", 300, 200)), nullptr);
    DestroyWindow(first);
    EXPECT_EQ(RunMessageLoop(), 7);
}

TEST(MainWindow, ClosingDestroysTheWindowAndEndsTheLoopWithZero) {
    MainWindowClass closing = TestClass("MainWindowTestClosing", 300, 200);
    // With DefMainWindowProc in place, WM_CLOSE destroys the window and the loop ends with 0
    // rather than 7.
    closing.windowProc = DefMainWindowProc;
    HWND window = CreateMainWindow(GetModuleHandleA(nullptr), closing);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(SendMessageA(window, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(RunMessageLoop(), 0);
}

}  // namespace
