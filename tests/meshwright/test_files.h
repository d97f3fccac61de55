// Files and folders for the meshwright tests. Paths are in the program's own
// form ("\" separators, folders ending in "\"); NativePath opens them.
#pragma once
#include <string>
#include <vector>

namespace testfiles {

// A Linux path ("/work/x") in the program's form ("\work\x"; under Wine
// "Z:\work\x"); a path in that form already stays as it is.
std::string ToProgramPath(std::string path);

// A new empty folder under the system's temporary folder.
std::string NewFolder(const std::string& tag);
void RemoveFolder(const std::string& folder);

void Write(const std::string& path, const std::string& bytes);
std::string Read(const std::string& path);  // "" when it does not open
bool Exists(const std::string& path);
void Remove(const std::string& path);        // file or folder, if present

// A file of the project's samples/meshwright folder.
std::string SamplePath(const std::string& name);
void CopySamples(const std::string& folder, const std::vector<std::string>& names);

// The text split at "\r\n"; the empty piece after a final "\r\n" is dropped.
std::vector<std::string> Lines(const std::string& text);

}  // namespace testfiles
