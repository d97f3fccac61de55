// Linux twin for the portable code's tests: the log keeps its text, no window.
#include "common/log_window.h"

void LogWindow::Create(WindowHandle parent) { Parent = parent; }
void LogWindow::Resize() {}
void LogWindow::Show() {}
