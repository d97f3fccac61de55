// Path and text helpers. Folder separator is "\"; every folder text that these
// functions return ends with "\".
#pragma once
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <string>
#include <type_traits>

// Copy in which every byte goes through the C runtime's toupper (as a signed char).
std::string ToUpper(std::string text);

// The path up to its last "\" followed by "\"; a path without "\" gets "\" appended.
std::string GetDirectory(std::string path);
// Text after the last "\" (the whole path when it holds none).
std::string GetFileName(std::string path);
// File name without its last extension.
std::string GetFileStem(std::string path);
// Text after the last "." of the whole path, folders included.
std::string GetExtension(std::string path);

// Program folder with a trailing "\".
std::string GetModuleDirectory();
// Program folder followed by "data\", taken once at the first call.
std::string GetDataDirectory();

// The path as the platform's file functions take it. Windows: unchanged. The
// Linux build of the portable code (tests, fuzzing, benchmarks) writes its paths
// with "\" like everything else and turns them into "/" here, at the file open.
std::string NativePath(const std::string& path);

// Byte count as text: "1.500 KB", "2.000 GB", "-2048.000 B".
std::string FormatSize(int32_t bytes);

// printf into a 50-character buffer; longer results are cut to 49 characters.
constexpr size_t kFormatTextCapacity = 50;
void FormatText(char* buffer, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// Value as text through a string stream in fixed notation with `precision`
// decimals. Character arrays and C strings are written up to their first NUL
// (an array never past its end).
template <typename T>
std::string ToString(const T& value, int precision) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(precision);
    if constexpr (std::is_array_v<T>) {
        const size_t n = sizeof(T);
        const char* chars = reinterpret_cast<const char*>(&value[0]);
        out << std::string(chars, strnlen(chars, n));
    } else {
        out << value;
    }
    return out.str();
}
