// Linux twin of the kernel32 file calls, so that the portable helpers run
// natively under the sanitizers.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <system_error>
#include <filesystem>

#include "common/file_helpers.h"
#include "common/text.h"

void MakeFileWritable(const std::string& path) {
    struct stat info;
    const std::string native = NativePath(path);
    if (stat(native.c_str(), &info) == 0) chmod(native.c_str(), info.st_mode | S_IWUSR);
}

bool CopyFileTo(std::string source, std::string destination, bool overwrite) {
    std::error_code error;
    const auto option = overwrite ? std::filesystem::copy_options::overwrite_existing
                                  : std::filesystem::copy_options::none;
    return std::filesystem::copy_file(NativePath(source), NativePath(destination), option, error);
}

bool BackupFile(std::string path) {
    return std::rename(NativePath(path).c_str(), NativePath(path + ".bak").c_str()) == 0;
}

bool ReplaceFileWith(const std::string& tempPath, const std::string& targetPath) {
    return std::rename(NativePath(tempPath).c_str(), NativePath(targetPath).c_str()) == 0;
}

bool DeleteFileIfExists(std::string path) {
    if (!FileExists(path)) return false;
    return unlink(NativePath(path).c_str()) == 0;
}

bool PathExists(std::string path) {
    struct stat info;
    return stat(NativePath(path).c_str(), &info) == 0;
}

LocalTime CurrentLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}
