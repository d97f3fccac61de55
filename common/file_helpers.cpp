/*
 * Implements the portable whole-file helpers on standard streams, converting each Windows-shaped
 * path with NativePath before opening it. WriteBinaryFile and WriteFileAt first clear a read-only
 * mark through MakeFileWritable. WriteFileReplacing relies on the platform parts WriteFileToDisk
 * and ReplaceFileWith, so the target is touched only after the temporary copy is complete.
 */
#include "common/file_helpers.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "common/text.h"

namespace {

// The close is part of the write: data still buffered goes out there.
bool Finish(std::ofstream& out) {
    out.close();
    // A failed flush during close sets failbit, so both earlier write errors and late flush errors
    // show up here.
    return !out.fail();
}

}  // namespace

bool FileExists(std::string path) {
    std::ifstream in(NativePath(path));
    return in.is_open();
}

uint32_t FileSize(std::string path) {
    std::ifstream in(NativePath(path), std::ios::binary);
    if (!in.is_open()) return 0;
    in.seekg(0, std::ios::end);
    // tellg gives -1 when the stream cannot be sized, and the conversion turns that into
    // 0xFFFFFFFF.
    return static_cast<uint32_t>(static_cast<std::streamoff>(in.tellg()));
}

bool WriteBinaryFile(std::string path, const void* data, uint32_t size) {
    // Without this step, opening a read-only file for truncation would fail.
    MakeFileWritable(path);
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
    if (!out.is_open()) return false;
    out.write(static_cast<const char*>(data), size);
    return Finish(out);
}

bool WriteFileReplacing(const std::string& path, const void* data, uint32_t size) {
    const std::string tempPath = path + ".tmp";
    const DiskWrite written = WriteFileToDisk(tempPath, data, size);
    // Whatever holds the temporary name when it does not open is not ours to remove.
    if (written == DiskWrite::kNotOpened) return false;
    if (written == DiskWrite::kWritten && ReplaceFileWith(tempPath, path)) return true;
    // Reached when either the write or the move failed: the temporary file is removed and the
    // target keeps its old content.
    std::remove(NativePath(tempPath).c_str());
    return false;
}

bool AppendFile(std::string path, const void* data, uint32_t size) {
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::app);
    if (!out.is_open()) return false;
    out.write(static_cast<const char*>(data), size);
    return Finish(out);
}

uint32_t CountLines(std::string path, bool skipHashLines) {
    std::ifstream in(NativePath(path));
    if (!in.is_open()) return 0;
    uint32_t count = 0;
    std::string line;
    // good() also ends the loop on a read error before the end of the file.
    do {
        // getline empties the line before reading, so the read that meets the end counts as an
        // empty line: "a\nb\n" counts "a", "b" and "".
        std::getline(in, line);
        if (!skipHashLines || line.find('#') == std::string::npos) ++count;
    } while (in.good());
    return count;
}

bool CreateEmptyFile(std::string path) {
    // ofstream adds out, and out without in or app truncates, so an existing file is emptied; ate
    // only moves the start position to the end.
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::ate);
    if (!out.is_open()) return false;
    return Finish(out);
}

bool WriteFileAt(std::string path, const void* data, uint32_t size, uint32_t offset) {
    MakeFileWritable(path);
    // Opening with in as well as out requires the file to exist and keeps its content.
    std::fstream file(NativePath(path), std::ios::binary | std::ios::in | std::ios::out);
    if (!file.is_open()) return false;
    file.seekp(offset, std::ios::beg);
    file.write(static_cast<const char*>(data), size);
    file.close();
    return !file.fail();
}

bool ReadFileAt(std::string path, void* buffer, uint32_t size, uint32_t offset) {
    std::ifstream in(NativePath(path), std::ios::binary);
    if (!in.is_open()) return false;
    in.seekg(offset, std::ios::beg);
    in.read(static_cast<char*>(buffer), size);
    return true;
}

std::string FormatLogLine(const LocalTime& time, const std::string& text) {
    std::ostringstream line;
    line << time.year << "." << time.month << "." << time.day << " " << time.hour << ":"
         << time.minute << ":" << time.second << " " << text << "\r\n";
    return line.str();
}

bool AppendLogLine(std::string text) {
    const std::string line = FormatLogLine(CurrentLocalTime(), text);
    AppendFile(GetModuleDirectory() + "log.txt", line.data(), static_cast<uint32_t>(line.size()));
    return true;
}
