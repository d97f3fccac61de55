// The compilers' log pane: a read-only multi-line edit control above a 45-pixel
// strip for the buttons, and the text it shows. Byte work reports through
// `g_log.Print`; only the Win32 build has a window behind it.
#pragma once
#include <string>

struct HWND__;
using WindowHandle = HWND__*;  // the platform's HWND

class LogWindow {
public:
    static constexpr int kButtonStrip = 45;

    void Create(WindowHandle parent);
    void Resize();
    void Clear();
    void Print(std::string line);

    WindowHandle Parent = nullptr;
    WindowHandle Edit = nullptr;
    std::string Text;

private:
    void Show();  // hands Text to the edit control and scrolls to its end
};

// The one log of a compiler program.
extern LogWindow g_log;
