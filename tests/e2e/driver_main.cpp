// e2e-driver: the driver library as a console program, one step per call, for
// shell scripts. Run without arguments for the list of commands.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "tests/e2e/driver.h"

namespace {

// Printed to stderr with exit status 2, both when no command is given and when the command is
// unknown, so a usage error stays apart from a failed step (status 1).
constexpr char kUsage[] =
    "usage: e2e-driver COMMAND [options]\n"
    "  launch PROGRAM [--cwd DIR] [--args TEXT]   start it, print its process id\n"
    "  windows [--pid N]                          list top-level windows\n"
    "  wait-window WINDOW                         print the window's handle\n"
    "  text WINDOW [CONTROL]                      print the text\n"
    "  wait-text WINDOW [CONTROL] --contains TEXT\n"
    "  click WINDOW (--id N | --button TEXT)\n"
    "  check WINDOW --id N [--off]\n"
    "  file-dialog [--pid N] (--path PATH | --cancel)\n"
    "  folder-dialog [--pid N] (--path PATH | --cancel)\n"
    "  message-box [--pid N] [--ok]               print caption and text\n"
    "  close WINDOW\n"
    "  wait-exit --pid N                          exit with the program's exit code\n"
    "WINDOW:  --class NAME [--title TEXT] [--pid N]  or  --hwnd 0xHANDLE\n"
    "CONTROL: --id N  or  --child-class NAME\n"
    "--timeout MS bounds every wait (default 20000).\n";

using Options = std::map<std::string, std::string>;

// Every failing step prints one line on stderr and returns status 1, so a script can test the
// status and still see why the step failed.
int Fail(const std::string& what) {
    std::fprintf(stderr, "e2e-driver: %s\n", what.c_str());
    return 1;
}

bool Has(const Options& o, const char* key) { return o.count(key) != 0; }
std::string Get(const Options& o, const char* key) {
    auto it = o.find(key);
    return it == o.end() ? std::string() : it->second;
}
// strtol with base 0 reads "0x1A" as hex, "010" as octal and "10" as decimal; a value that is not
// a number gives 0, and only a missing key gives the fallback.
long Number(const Options& o, const char* key, long fallback = 0) {
    return Has(o, key) ? std::strtol(Get(o, key).c_str(), nullptr, 0) : fallback;
}
// A missing --pid gives 0, which the driver takes as any process.
DWORD Pid(const Options& o) { return static_cast<DWORD>(Number(o, "pid")); }
int Timeout(const Options& o) { return static_cast<int>(Number(o, "timeout", e2e::kDefaultTimeoutMs)); }

// --hwnd wins over --class and --title and is read with base 0, so the "0x..." text that
// PrintHandle writes can be passed straight back in. With none of the three the result is null;
// otherwise it waits up to --timeout.
HWND Window(const Options& o) {
    if (Has(o, "hwnd"))
        return reinterpret_cast<HWND>(static_cast<INT_PTR>(std::strtoll(Get(o, "hwnd").c_str(), nullptr, 0)));
    if (!Has(o, "class") && !Has(o, "title")) return nullptr;
    return e2e::WaitForWindow(Get(o, "class"), Get(o, "title"), Pid(o), Timeout(o));
}

// --id is tried before --child-class; with neither, the window itself is the control, so "text
// --class X" reads the window's own title.
HWND Control(HWND window, const Options& o) {
    if (Has(o, "id")) return e2e::FindChild(window, static_cast<int>(Number(o, "id")));
    if (Has(o, "child-class")) return e2e::FindChildByClass(window, Get(o, "child-class"));
    return window;
}

void PrintHandle(HWND window) {
    std::printf("0x%llx\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
}

// Commands that name no window (launch, windows, wait-exit, the dialogs, message-box) are handled
// first. The rest resolve WINDOW, and text and wait-text then resolve CONTROL; each lookup that
// gives null ends the step with status 1.
int Run(const std::string& command, const std::string& argument, const Options& o) {
    if (command == "launch") {
        e2e::Process process;
        if (!process.Launch(argument, Get(o, "args"), Get(o, "cwd")))
            return Fail("cannot start " + argument);
        std::printf("%lu\n", static_cast<unsigned long>(process.Id()));
        // Without Detach, the Process destructor would end the program when this block closes;
        // detached, it keeps running after the driver exits.
        process.Detach();
        return 0;
    }
    if (command == "windows") {
        for (HWND window : e2e::TopWindows(Pid(o))) {
            DWORD pid = 0;
            GetWindowThreadProcessId(window, &pid);
            std::printf("0x%llx pid %lu %s%s\n",
                        static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)),
                        static_cast<unsigned long>(pid), e2e::Describe(window).c_str(),
                        IsWindowVisible(window) ? "" : " (hidden)");
        }
        return 0;
    }
    if (command == "wait-exit") {
        // The driver did not start this program, so it opens a handle by id; code stays 1 unless
        // the wait ends with the process signalled.
        HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, Pid(o));
        if (!process) return Fail("no such process");
        DWORD code = 1;
        const bool ended = WaitForSingleObject(process, static_cast<DWORD>(Timeout(o))) == WAIT_OBJECT_0;
        if (ended) GetExitCodeProcess(process, &code);
        CloseHandle(process);
        if (!ended) return Fail("the program still runs");
        std::printf("%lu\n", static_cast<unsigned long>(code));
        // The program's exit code becomes the driver's own exit status, so a script can check it
        // directly.
        return static_cast<int>(code);
    }
    if (command == "file-dialog" || command == "folder-dialog") {
        const bool file = command == "file-dialog";
        HWND dialog = file ? e2e::WaitForFileDialog(Pid(o), Timeout(o))
                           : e2e::WaitForFolderDialog(Pid(o), Timeout(o));
        if (!dialog) return Fail("no " + command + " appeared");
        // --cancel is checked before --path; with neither, path is empty and that empty text goes
        // to ChooseFile or ChooseFolder.
        if (Has(o, "cancel")) return e2e::CancelDialog(dialog, Timeout(o)) ? 0 : Fail("cancel failed");
        const std::string path = Get(o, "path");
        const bool done = file ? e2e::ChooseFile(dialog, path, Timeout(o))
                               : e2e::ChooseFolder(dialog, path, Timeout(o));
        return done ? 0 : Fail("could not choose " + path);
    }
    if (command == "message-box") {
        HWND box = e2e::WaitForMessageBox(Pid(o), Timeout(o));
        if (!box) return Fail("no message box appeared");
        std::printf("%s\n%s\n", e2e::GetText(box).c_str(), e2e::MessageBoxText(box).c_str());
        // With --ok the step succeeds only when the box has also closed within the timeout.
        if (Has(o, "ok") && !(e2e::PressOk(box) && e2e::WaitForWindowGone(box, Timeout(o))))
            return Fail("the message box stays");
        return 0;
    }

    HWND window = Window(o);
    if (!window) return Fail("no such window");
    if (command == "wait-window") {
        PrintHandle(window);
        return 0;
    }
    if (command == "close") return e2e::Close(window) ? 0 : Fail("close failed");
    if (command == "click") {
        if (Has(o, "button")) return e2e::Click(e2e::FindButton(window, Get(o, "button"))) ? 0 : Fail("no such button");
        return e2e::Command(window, static_cast<int>(Number(o, "id"))) ? 0 : Fail("click failed");
    }
    if (command == "check")
        return e2e::SetCheck(Control(window, o), !Has(o, "off"), Timeout(o)) ? 0 : Fail("check failed");

    HWND control = Control(window, o);
    if (!control) return Fail("no such control");
    if (command == "text") {
        const std::string text = e2e::GetText(control);
        std::fputs(text.c_str(), stdout);
        // A newline is added only when the text does not already end in one, so the output always
        // ends in a line break without doubling the text's own.
        if (text.empty() || text.back() != '\n') std::fputs("\n", stdout);
        return 0;
    }
    if (command == "wait-text") {
        if (e2e::WaitForText(control, Get(o, "contains"), Timeout(o))) return 0;
        // On timeout the message carries the control's current text, which shows what it held
        // instead.
        return Fail("text never held '" + Get(o, "contains") + "':\n" + e2e::GetText(control));
    }
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string command = argv[1];
    std::string argument;
    Options options;
    // Any word without the "--" prefix is the positional argument; if several appear, the last one
    // wins.
    for (int i = 2; i < argc; ++i) {
        std::string word = argv[i];
        if (word.rfind("--", 0) != 0) {
            argument = word;
            continue;
        }
        word = word.substr(2);
        // cancel, ok and off take no value; every other option takes the next word
        // unconditionally, even one starting with "--". Example: "launch a.exe --args --x --cwd
        // /t" sets args to "--x" and cwd to "/t", and an option that ends the line gets an empty
        // value.
        const bool flag = word == "cancel" || word == "ok" || word == "off";
        options[word] = flag || i + 1 >= argc ? std::string() : argv[++i];
    }
    return Run(command, argument, options);
}
