/*
 * Implements the platform parts of the file helpers with the ANSI kernel32 calls, passing the
 * Windows-shaped paths unchanged.
 */
#include <windows.h>

#include "common/file_helpers.h"

void MakeFileWritable(const std::string& path) {
    // FILE_ATTRIBUTE_NORMAL clears every other attribute as well, such as hidden or system, not
    // only read-only.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

bool CopyFileTo(std::string source, std::string destination, bool overwrite) {
    // CopyFileA's third argument means fail if the destination exists, the inverse of overwrite.
    return CopyFileA(source.c_str(), destination.c_str(), overwrite ? FALSE : TRUE) == TRUE;
}

bool BackupFile(std::string path) {
    return MoveFileExA(path.c_str(), (path + ".bak").c_str(), MOVEFILE_REPLACE_EXISTING) == TRUE;
}

DiskWrite WriteFileToDisk(const std::string& path, const void* data, uint32_t size) {
    // The sharing the library's streams open with, so other openers see no change.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CREATE_ALWAYS creates the file or truncates an existing one.
    if (file == INVALID_HANDLE_VALUE) return DiskWrite::kNotOpened;
    const char* next = static_cast<const char*>(data);
    bool ok = true;
    while (ok && size > 0) {
        DWORD written = 0;
        // A failed call leaves written at 0, so the pointer and size stay put and the loop ends.
        ok = WriteFile(file, next, size, &written, nullptr) != 0 && written > 0;
        next += written;
        size -= written;
    }
    // FlushFileBuffers makes the bytes reach the disk before success is reported.
    ok = ok && FlushFileBuffers(file) != 0;
    ok = CloseHandle(file) != 0 && ok;
    return ok ? DiskWrite::kWritten : DiskWrite::kFailed;
}

bool ReplaceFileWith(const std::string& tempPath, const std::string& targetPath) {
    // MOVEFILE_WRITE_THROUGH makes the call return only after the move has been flushed to disk.
    return MoveFileExA(tempPath.c_str(), targetPath.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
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
