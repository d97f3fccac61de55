/*
 * Gives the meshwright tests temporary folders, whole-file reads and writes, sample copies and
 * line splitting, all with paths in the program's backslash form opened through NativePath.
 * NewFolder makes names unique by a clock stamp plus a process-wide counter. RemoveFolder and
 * Remove first grant owner permissions, so entries a test left read-only still get deleted, and
 * they ignore errors.
 */
#include "tests/meshwright/test_files.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/text.h"

namespace fs = std::filesystem;

namespace testfiles {

std::string ToProgramPath(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
#ifdef _WIN32
    // A leading separator marks a Linux root path, which gets a drive letter for Windows builds;
    // "Z:\x" starts with no separator, so a second call leaves it unchanged.
    if (!path.empty() && path[0] == '\\') path = "Z:" + path;  // Wine's drive for "/"
#endif
    return path;
}

std::string NewFolder(const std::string& tag) {
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path folder = fs::temp_directory_path() /
                            ("meshwright-" + tag + "-" + std::to_string(stamp) + "-" +
                             std::to_string(counter++));
    fs::create_directories(folder);
    // The trailing separator lets callers append a file name directly, as in folder + name.
    return ToProgramPath(folder.string()) + "\\";
}

void RemoveFolder(const std::string& folder) {
    std::error_code ignored;
    fs::permissions(NativePath(folder), fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const auto& entry : fs::recursive_directory_iterator(NativePath(folder), ignored))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(NativePath(folder), ignored);
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string Read(const std::string& path) {
    std::ifstream in(NativePath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(NativePath(path), ignored);
}

void Remove(const std::string& path) {
    std::error_code ignored;
    fs::permissions(NativePath(path), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(NativePath(path), ignored);
}

std::string SamplePath(const std::string& name) {
    return ToProgramPath(MESHWRIGHT_SAMPLES) + "\\" + name;
}

void CopySamples(const std::string& folder, const std::vector<std::string>& names) {
    // A missing sample reads as "", so it is copied as an empty file rather than failing.
    for (const std::string& name : names) Write(folder + name, Read(SamplePath(name)));
}

// Example: "a\r\n\r\nb\r\n" gives {"a", "", "b"}, "" gives no lines, and a bare "\n" is not a
// break.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace testfiles
