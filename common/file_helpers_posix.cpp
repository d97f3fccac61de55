// Linux twin of the kernel32 file calls, so that the portable helpers run
// natively under the sanitizers.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "common/file_helpers.h"
#include "common/text.h"

void MakeFileWritable(const std::string& path) {
    struct stat info;
    const std::string native = NativePath(path);
    // Adds only the owner's write bit to the current mode; a failing stat or chmod is ignored.
    if (stat(native.c_str(), &info) == 0) chmod(native.c_str(), info.st_mode | S_IWUSR);
}

bool CopyFileTo(std::string source, std::string destination, bool overwrite) {
    std::error_code error;
    const auto option = overwrite ? std::filesystem::copy_options::overwrite_existing
                                  : std::filesystem::copy_options::none;
    // The error_code overload reports failure as false instead of throwing.
    return std::filesystem::copy_file(NativePath(source), NativePath(destination), option, error);
}

bool BackupFile(std::string path) {
    // rename replaces an existing .bak file in one step.
    return std::rename(NativePath(path).c_str(), NativePath(path + ".bak").c_str()) == 0;
}

DiskWrite WriteFileToDisk(const std::string& path, const void* data, uint32_t size) {
    // O_TRUNC empties an existing file; a new file gets mode 0666 less the umask.
    const int file = open(NativePath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0) return DiskWrite::kNotOpened;
    const char* next = static_cast<const char*>(data);
    bool ok = true;
    while (ok && size > 0) {
        const ssize_t written = write(file, next, size);
        // A write interrupted by a signal before writing anything is retried.
        if (written < 0 && errno == EINTR) continue;
        // A zero-byte write counts as a failure, so the loop cannot spin forever.
        ok = written > 0;
        if (!ok) break;
        next += written;
        // Partial writes advance the pointer and shrink size until every byte is out.
        size -= static_cast<uint32_t>(written);
    }
    // fsync pushes the data to the disk before the file counts as written.
    ok = ok && fsync(file) == 0;
    // close runs in every case after a successful open, and its own error also turns the result
    // into kFailed.
    ok = close(file) == 0 && ok;
    return ok ? DiskWrite::kWritten : DiskWrite::kFailed;
}

bool ReplaceFileWith(const std::string& tempPath, const std::string& targetPath) {
    const std::string target = NativePath(targetPath);
    if (std::rename(NativePath(tempPath).c_str(), target.c_str()) != 0) return false;
    // The new name lives in the folder: it is on the disk once the folder is.
    // The replace has happened whatever this gives, so its outcome is not ours
    // to report.
    const std::filesystem::path parent = std::filesystem::path(target).parent_path();
    // A bare file name has an empty parent, so the current folder is synced instead.
    const int folder = open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

bool DeleteFileIfExists(std::string path) {
    // A file that exists but does not open for reading also gives false here.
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
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}
