/*
 * Defines the one log; each Print appends a CRLF-ended line and redisplays everything.
 */
#include "common/log_window.h"

LogWindow g_log;

void LogWindow::Clear() { Text.clear(); }

void LogWindow::Print(std::string line) {
    Text += line;
    Text += "\r\n";
    Show();
}
