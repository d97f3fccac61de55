// Whole-file helpers. Each opens and closes its file within the call, writes no
// message and returns its outcome as a value. Paths are Windows-shaped ("\").
#pragma once
#include <cstdint>
#include <string>

// The file opens for reading.
bool FileExists(std::string path);
// Length in bytes; 0 when the file does not open, 0xFFFFFFFF when it cannot be sized.
uint32_t FileSize(std::string path);
// Clears a read-only mark, then replaces the content. False unless every byte
// reached the file.
bool WriteBinaryFile(std::string path, const void* data, uint32_t size);
// Adds the bytes at the end, creating the file; a read-only file gives false.
bool AppendFile(std::string path, const void* data, uint32_t size);
// With overwrite false an existing destination makes the copy fail.
bool CopyFileTo(std::string source, std::string destination, bool overwrite);
// Moves the file to path + ".bak", replacing an older backup.
bool BackupFile(std::string path);
// False for a missing file.
bool DeleteFileIfExists(std::string path);
// One per line read, the read that meets the end of the file included: an
// empty file counts 1, "a\nb" 2, "a\nb\n" 3. With skipHashLines, lines that
// hold "#" anywhere are not counted. 0 when the file does not open.
uint32_t CountLines(std::string path, bool skipHashLines);
// Creates the file or empties it.
bool CreateEmptyFile(std::string path);
// Overwrites `size` bytes at `offset` of an existing file (a missing file is
// not created). False unless every byte reached the file.
bool WriteFileAt(std::string path, const void* data, uint32_t size, uint32_t offset);
// Reads up to `size` bytes from `offset`; true whenever the file opened, also
// when it ends early (the buffer then holds what was there).
bool ReadFileAt(std::string path, void* buffer, uint32_t size, uint32_t offset);
// A file or folder of that path exists.
bool PathExists(std::string path);

// Moves the file `tempPath` over `targetPath` in one step; `targetPath` may
// exist and is then replaced. The move itself reaches the disk before the
// call returns, so that a power cut leaves one of the two files under the
// target's name. False when the move fails, both files then left as they were.
bool ReplaceFileWith(const std::string& tempPath, const std::string& targetPath);
// For a file the user cannot afford to lose: writes path + ".tmp" whole and
// flushes it to the disk, then moves it over `path`. On any failure the
// temporary file is removed, `path` is left as it was and the result is false.
bool WriteFileReplacing(const std::string& path, const void* data, uint32_t size);

// Local time as the log file writes it.
struct LocalTime {
    int year, month, day, hour, minute, second;
};
LocalTime CurrentLocalTime();
// "2010.1.5 9:7:3 text\r\n": plain numbers, no leading zeros.
std::string FormatLogLine(const LocalTime& time, const std::string& text);
// Appends a time-stamped line to log.txt in the program folder. Always true:
// a line that cannot be written is lost.
bool AppendLogLine(std::string text);

// Platform parts, used by the helpers above.
// Drops a read-only mark, ignoring failure.
void MakeFileWritable(const std::string& path);
// Creates or empties `path`, writes the bytes and flushes them to the disk
// before closing; kFailed when any of that fails after the file opened.
enum class DiskWrite { kNotOpened, kFailed, kWritten };
DiskWrite WriteFileToDisk(const std::string& path, const void* data, uint32_t size);
