/*
 * Test doubles for the Compile command's platform calls. Each call is appended to its fake::
 * vector with its arguments, and waits and launches also record g_log.Text at that moment.
 * AskForModelFile returns g_dialogAnswer.
 */
#include "tests/meshwright/fake_platform.h"

namespace fake {

std::string g_dialogAnswer;
std::vector<DialogCall> g_dialogs;
std::vector<WaitCall> g_waits;
std::vector<LaunchCall> g_launches;

// Empties the dialog answer and all three call records, so calls from one test do not carry over
// into the next.
void Clear() {
    g_dialogAnswer.clear();
    g_dialogs.clear();
    g_waits.clear();
    g_launches.clear();
}

}  // namespace fake

std::string AskForModelFile(WindowHandle owner, const std::vector<std::string>& filters,
                            const std::string& defaultExtension, uint32_t flags,
                            const std::string& initialFolder) {
    fake::g_dialogs.push_back({owner, filters, defaultExtension, flags, initialFolder});
    return fake::g_dialogAnswer;
}

void WaitMilliseconds(uint32_t milliseconds) {
    fake::g_waits.push_back({milliseconds, g_log.Text});
}

void LaunchScript(WindowHandle owner, const std::string& file, const std::string& folder) {
    fake::g_launches.push_back({owner, file, folder, g_log.Text});
}
