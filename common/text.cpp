/*
 * Path splitting on the last backslash or dot, the cached data folder, and bounded printf
 * formatting that FormatSize builds its unit texts on.
 */
#include "common/text.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>

std::string ToUpper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<signed char>(c)));
    return text;
}

std::string GetDirectory(std::string path) {
    const size_t slash = path.rfind('\\');
    if (slash == std::string::npos) return path + "\\";
    return path.substr(0, slash) + "\\";
}

std::string GetFileName(std::string path) {
    const size_t slash = path.rfind('\\');
    if (slash == std::string::npos) return path;
    return path.substr(slash + 1);
}

std::string GetFileStem(std::string path) {
    const std::string name = GetFileName(std::move(path));
    // The dot is searched only within the file name, so "a.b\c" gives "c".
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return name;
    return name.substr(0, dot);
}

std::string GetExtension(std::string path) {
    // The search covers folders too: "a.b\c" yields "b\c".
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) return std::string();
    return path.substr(dot + 1);
}

std::string GetDataDirectory() {
    static std::string dataDirectory;
    // The appended "data\" leaves the cache non-empty after the first call, so later calls skip
    // the lookup.
    if (dataDirectory.empty()) dataDirectory = GetModuleDirectory() + "data\\";
    return dataDirectory;
}

void FormatText(char* buffer, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, kFormatTextCapacity, format, args);
    va_end(args);
    // A cut result still returns its full length, so only an encoding error empties the buffer;
    // the next store ends the text either way.
    if (written < 0) buffer[0] = '\0';
    buffer[kFormatTextCapacity - 1] = '\0';
}

std::string FormatSize(int32_t bytes) {
    char buffer[kFormatTextCapacity] = "-1";
    // Thresholds are powers of 1024: 1536 bytes gives "1.500 KB", and negative counts fall to the
    // bytes branch.
    if (bytes >= 1073741824)
        FormatText(buffer, "%.3f GB", bytes * (1.0 / 1073741824.0));
    else if (bytes >= 1048576)
        FormatText(buffer, "%.3f MB", bytes * (1.0 / 1048576.0));
    else if (bytes >= 1024)
        FormatText(buffer, "%.3f KB", bytes * (1.0 / 1024.0));
    else
        FormatText(buffer, "%.3f B", static_cast<double>(bytes));
    return buffer;
}
