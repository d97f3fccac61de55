#include <windows.h>

#include "common/file_helpers.h"

void MakeFileWritable(const std::string& path) {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

bool CopyFileTo(std::string source, std::string destination, bool overwrite) {
    return CopyFileA(source.c_str(), destination.c_str(), overwrite ? FALSE : TRUE) == TRUE;
}

bool BackupFile(std::string path) {
    return MoveFileExA(path.c_str(), (path + ".bak").c_str(), MOVEFILE_REPLACE_EXISTING) == TRUE;
}

bool ReplaceFileWith(const std::string& tempPath, const std::string& targetPath) {
    return MoveFileExA(tempPath.c_str(), targetPath.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool DeleteFileIfExists(std::string path) {
    if (!FileExists(path)) return false;
    return DeleteFileA(path.c_str()) == TRUE;
}

bool PathExists(std::string path) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
}

LocalTime CurrentLocalTime() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}
