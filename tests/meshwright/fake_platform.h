// The Compile command's platform services as the pipeline tests see them: the
// dialog answers what the test says, and every call is recorded with the log
// text at that moment.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/compile_platform.h"

namespace fake {

struct DialogCall {
    WindowHandle owner;
    std::vector<std::string> filters;
    std::string defaultExtension;
    uint32_t flags;
    std::string initialFolder;
};

struct WaitCall {
    uint32_t milliseconds;
    std::string log;
};

struct LaunchCall {
    WindowHandle owner;
    std::string file;
    std::string folder;
    std::string log;
};

extern std::string g_dialogAnswer;
extern std::vector<DialogCall> g_dialogs;
extern std::vector<WaitCall> g_waits;
extern std::vector<LaunchCall> g_launches;

void Clear();

}  // namespace fake
