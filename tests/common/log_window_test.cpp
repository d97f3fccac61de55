// The log pane on a real window.
#include "common/log_window.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a hidden STATIC parent window and creates the log pane on it before each test.
class LogPane : public ::testing::Test {
protected:
    void SetUp() override {
        // Hidden: without a window manager Wine takes seconds to map and unmap a
        // visible window, and the edit control holds and lays out its text alike.
        parent_ = CreateWindowExA(0, "STATIC", "log test", WS_OVERLAPPEDWINDOW, 0, 0,
                                  700, 500, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        // Create needs the parent to exist already; it fills in Edit, which every test below uses.
        log_.Create(parent_);
        ASSERT_NE(log_.Edit, nullptr);
    }
    // Destroying the parent also destroys the edit control inside it.
    void TearDown() override { DestroyWindow(parent_); }

    // Reads what the edit control actually shows, which can differ from Text, up to 4095
    // characters.
    std::string Shown() const {
        char text[4096] = {};
        GetWindowTextA(log_.Edit, text, sizeof text);
        return text;
    }
    // The pane must start at the client corner and fill the width, leaving kButtonStrip pixels
    // free at the bottom.
    void ExpectPaneFillsAllButTheStrip() const {
        RECT client = {}, pane = {};
        GetClientRect(parent_, &client);
        GetWindowRect(log_.Edit, &pane);
        // The two corners of the RECT are mapped from screen to parent-client coordinates
        // together.
        MapWindowPoints(nullptr, parent_, reinterpret_cast<POINT*>(&pane), 2);
        EXPECT_EQ(pane.left, 0);
        EXPECT_EQ(pane.top, 0);
        EXPECT_EQ(pane.right, client.right);
        EXPECT_EQ(pane.bottom, client.bottom - LogWindow::kButtonStrip);
    }

    HWND parent_ = nullptr;
    LogWindow log_;
};

TEST_F(LogPane, IsAReadOnlyMultiLineEditWithArial) {
    EXPECT_EQ(log_.Parent, parent_);
    EXPECT_EQ(GetParent(log_.Edit), parent_);
    const LONG style = GetWindowLongA(log_.Edit, GWL_STYLE);
    // Every bit of the expected style mask must be set; other style bits are not checked.
    EXPECT_EQ(style & 0x50200844, 0x50200844);
    EXPECT_TRUE(GetWindowLongA(log_.Edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(log_.Edit, WM_GETFONT, 0, 0));
    LOGFONTA info = {};
    ASSERT_TRUE(GetObjectA(font, sizeof info, &info));
    EXPECT_STREQ(info.lfFaceName, "Arial");
    EXPECT_EQ(info.lfHeight, 16);
    ExpectPaneFillsAllButTheStrip();
}

TEST_F(LogPane, PrintAppendsAndShowsTheWholeText) {
    log_.Print("first");
    log_.Print("");
    log_.Print("two\r\nrows");
    // Each Print adds "\r\n" after its text, even an empty one, and line breaks inside the text
    // are kept as given.
    EXPECT_EQ(log_.Text, "first\r\n\r\ntwo\r\nrows\r\n");
    EXPECT_EQ(Shown(), log_.Text);
}

TEST_F(LogPane, PrintScrollsToTheLastLine) {
    for (int i = 0; i < 60; ++i) log_.Print("line " + std::to_string(i));
    // Sixty lines overflow the pane, so a first visible line past 20 shows that Print scrolled
    // down.
    EXPECT_GT(SendMessageA(log_.Edit, EM_GETFIRSTVISIBLELINE, 0, 0), 20);
}

// Clear empties Text only; the pane keeps the old lines until the next Print replaces them with
// the whole new Text.
TEST_F(LogPane, ClearLeavesThePaneUntilTheNextPrint) {
    log_.Print("old one");
    log_.Print("old two");
    log_.Clear();
    EXPECT_EQ(log_.Text, "");
    EXPECT_EQ(Shown(), "old one\r\nold two\r\n");
    log_.Print("new");
    EXPECT_EQ(Shown(), "new\r\n");
}

TEST_F(LogPane, ResizeKeepsTheButtonStripFree) {
    // Resize is called after each move of the parent and must fit the pane to the parent's new
    // client area every time.
    for (const SIZE size : {SIZE{900, 700}, SIZE{300, 200}, SIZE{640, 480}}) {
        SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
        MoveWindow(parent_, 0, 0, size.cx, size.cy, TRUE);
        log_.Resize();
        ExpectPaneFillsAllButTheStrip();
    }
}

}  // namespace
