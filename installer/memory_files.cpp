/*
 * Overwrites each cache file in list order with the reset block when the gate file exists,
 * stopping at the first path that fails.
 */
#include "installer/memory_files.h"

#include "common/file_helpers.h"

std::string ResetGameMemoryFiles(const std::string& folder) {
    if (folder.empty() || !FileExists(folder + GameGateFile)) return {};
    for (const char* name : GameMemoryFiles) {
        const std::string path = folder + name;
        if (!WriteBinaryFile(path, MemoryFileResetBlock, sizeof MemoryFileResetBlock)) return path;
    }
    return {};
}
