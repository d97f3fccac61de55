/*
 * Windows paths: the executable's folder, and paths handed to file functions unchanged.
 */
#include <windows.h>

#include "common/text.h"

std::string GetModuleDirectory() {
    char buffer[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    return GetDirectory(buffer);
}

std::string NativePath(const std::string& path) { return path; }
