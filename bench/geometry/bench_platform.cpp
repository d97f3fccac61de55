// The Compile command's platform services for the benchmarks: no dialog, no
// pause, no script.
#include "geometry/compile_platform.h"

std::string AskForModelFile(WindowHandle, const std::vector<std::string>&, const std::string&,
                            uint32_t, const std::string&) {
    return std::string();
}

void WaitMilliseconds(uint32_t) {}

void LaunchScript(WindowHandle, const std::string&, const std::string&) {}
