// The common open, save and folder dialogs and three small window helpers.
// Each dialog returns the chosen path, or the empty text when cancelled.
#pragma once
#include <cstdint>
#include <string>

#include "common/log_window.h"  // WindowHandle

// `texts` holds description and pattern in turn; `count` texts are joined.
std::string OpenFileDialog(WindowHandle owner, const std::string* texts, uint32_t count,
                           std::string defaultExtension, uint32_t flags,
                           std::string initialFolder);
// `filter` points to a description and a pattern.
std::string SaveFileDialog(WindowHandle owner, const std::string* filter,
                           std::string defaultExtension, uint32_t flags, bool overwritePrompt);
// As SaveFileDialog, with `initialName` (shorter than 260 characters) in the name box.
std::string SaveFileDialogWithName(WindowHandle owner, std::string initialName,
                                   const std::string* filter, std::string defaultExtension,
                                   uint32_t flags, bool overwritePrompt);
// The chosen folder with one trailing "\"; empty when cancelled or when the
// item has no file-system path.
std::string BrowseForFolder(WindowHandle owner, std::string title, uint32_t flags);

// Message box with the information icon and an OK button, no owner.
void ShowInfoBox(std::string message, std::string caption);
// Handles the messages already queued for this thread, then returns.
void PumpMessages();
// Dispatches the thread's messages until the quit message (or a failing
// GetMessageA) and returns the quit message's exit code.
int RunMessageLoop();
// GetClientRect into g_clientRect; returns the call's BOOL.
int QueryClientRect(WindowHandle window);
extern struct tagRECT g_clientRect;
