// The "Compile" command: find the DDS files, check and load each, save
// textures.bin, then start the user's tc.cmd.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "common/dialogs.h"
#include "common/file_helpers.h"
#include "common/log_window.h"
#include "common/text.h"
#include "texture/texture_compiler.h"

namespace {

constexpr DWORD kScriptDelayMs = 500;

// Folder + name of every match of folder + "*.dds" in the file system's order;
// folders and hidden files are left out.
std::vector<std::string> FindDdsFiles(const std::string& folder) {
    std::vector<std::string> files;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*.dds").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return files;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) continue;
        files.push_back(folder + found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return files;
}

}  // namespace

bool TextureCompiler::Compile() {
    Reset();
    std::string folder = GetModuleDirectory() + "textures";
    if (PathExists(folder))
        folder += "\\";
    else
        folder = BrowseForFolder(nullptr, "Select folder with textures to compile.", 0);
    if (folder.empty()) return false;

    const std::vector<std::string> files = FindDdsFiles(folder);
    if (files.empty()) {
        g_log.Print("WARNING: No files found.");
        return false;
    }
    for (const std::string& path : files)
        if (CheckTexture(path)) LoadTexture(path);

    if (SaveTexturesBin()) {
        const std::string programFolder = GetModuleDirectory();
        const std::string script = programFolder + "tc.cmd";
        if (FileExists(script)) {
            Sleep(kScriptDelayMs);
            g_log.Print("Executed tc.cmd");
            ShellExecuteA(nullptr, "open", script.c_str(), nullptr, programFolder.c_str(),
                          SW_SHOWNORMAL);
        }
    }
    return true;
}
