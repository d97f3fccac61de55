// A fresh folder under the system's temporary folder, removed again by the
// destructor. Path() is in the tree's backslash form and ends with "\".
#pragma once
#include <filesystem>
#include <string>

class TempFolder {
public:
    explicit TempFolder(const std::string& tag);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::filesystem::path native_;
    std::string path_;
};

// "/a/b" -> "\a\b"; Windows paths only lose forward slashes.
std::string BackslashPath(const std::filesystem::path& path);

// Clears or sets the write permission; on Windows the read-only attribute.
void SetReadOnly(const std::string& path, bool readOnly);
// True when a write open of the file fails (false for root on Linux, which
// writes read-only files anyway).
bool WriteOpenFails(const std::string& path);
