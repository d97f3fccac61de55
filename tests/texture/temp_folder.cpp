/*
 * Manages a temporary folder for the texture tests: the constructor creates a uniquely named
 * folder and keeps its native path for filesystem calls plus the backslash form the tree uses, and
 * the destructor deletes it. SetReadOnly and WriteOpenFails let a test make a file read-only and
 * confirm that it is.
 */
#include "tests/texture/temp_folder.h"

#include <atomic>
#include <chrono>
#include <fstream>

#include "common/text.h"

namespace fs = std::filesystem;

std::string BackslashPath(const fs::path& path) {
    std::string text = path.string();
    for (char& c : text)
        if (c == '/') c = '\\';
    return text;
}

TempFolder::TempFolder(const std::string& tag) {
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    native_ = fs::temp_directory_path() /
              ("texwright-" + tag + "-" + std::to_string(stamp) + "-" + std::to_string(++counter));
    fs::create_directories(native_);
    path_ = BackslashPath(native_);
    if (path_.empty() || path_.back() != '\\') path_ += '\\';
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Write permission goes back on every entry first so files a test made read-only can be
    // removed; errors are ignored.
    for (const auto& entry : fs::recursive_directory_iterator(native_, ignored))
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    fs::remove_all(native_, ignored);
}

void SetReadOnly(const std::string& path, bool readOnly) {
    std::error_code ignored;
    const auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(NativePath(path), write,
                    readOnly ? fs::perm_options::remove : fs::perm_options::add, ignored);
}

bool WriteOpenFails(const std::string& path) {
    // Append mode opens for writing without truncating, so the probe leaves the file's content as
    // it was.
    std::ofstream probe(NativePath(path), std::ios::binary | std::ios::app);
    return !probe.is_open();
}
