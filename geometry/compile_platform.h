// The platform services of the Compile command, kept out of the portable
// pipeline: compile_win.cpp gives the program's, test programs bring their own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/log_window.h"

// The open-file dialog, owned by `owner`: `filters` holds description and
// pattern texts in turn. Returns the chosen path, or "" when cancelled.
std::string AskForModelFile(WindowHandle owner, const std::vector<std::string>& filters,
                            const std::string& defaultExtension, uint32_t flags,
                            const std::string& initialFolder);

void WaitMilliseconds(uint32_t milliseconds);

// Opens `file` with the shell's "open" verb in `folder`, without waiting for it.
void LaunchScript(WindowHandle owner, const std::string& file, const std::string& folder);
