// Linux twin: the program folder of the running executable, written with "\"
// separators so that the portable code sees the same shape of path as on Windows.
#include <unistd.h>

#include <climits>

#include "common/text.h"

std::string GetModuleDirectory() {
    char buffer[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string path = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    for (char& c : path)
        if (c == '/') c = '\\';
    return GetDirectory(path);
}

std::string NativePath(const std::string& path) {
    std::string native = path;
    for (char& c : native)
        if (c == '\\') c = '/';
    return native;
}
