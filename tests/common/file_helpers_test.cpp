/*
 * Checks the file helpers, which take Windows-shaped paths with backslashes. NativePath turns
 * those into the form the streams and std::filesystem calls use here. Each FileHelpers test gets a
 * randomly named folder under the system temp folder. TearDown gives owner write back to every
 * entry before removing it, so a file marked read-only cannot block cleanup. The cases cover line
 * counting, existence and size, whole, appended and ranged writes, writes that replace through a
 * .tmp sibling, copying, backup and deletion, and log lines.
 */
#include "common/file_helpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "common/hash.h"
#include "common/text.h"

namespace {

namespace fs = std::filesystem;

std::string Backslashed(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// A fresh folder per test; paths handed to the helpers are Windows-shaped.
class FileHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("vexo-file-helpers-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // error_code overloads, so a cleanup failure never throws out of TearDown.
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(folder_, ignored))
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
        fs::remove_all(folder_, ignored);
    }

    std::string Path(const std::string& name) const { return Backslashed((folder_ / name).string()); }

    void Put(const std::string& name, const std::string& content) const {
        std::ofstream(NativePath(Path(name)), std::ios::binary) << content;
    }
    std::string Content(const std::string& name) const {
        std::ifstream in(NativePath(Path(name)), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& name) const { return fs::exists(NativePath(Path(name))); }

    // Read-only by the platform's own mark. False where the mark does not bind
    // (root on Linux writes anyway), so callers can skip.
    bool MakeReadOnly(const std::string& name) const {
        fs::permissions(NativePath(Path(name)),
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        // Append mode opens without truncating, so the probe leaves the content as it was.
        std::ofstream probe(NativePath(Path(name)), std::ios::binary | std::ios::app);
        return !probe.is_open();
    }

    fs::path folder_;
};

TEST_F(FileHelpers, CountLinesCountsTheReadThatMeetsTheEnd) {
    struct Case {
        const char* content;
        uint32_t all;
        uint32_t withoutHashLines;
    };
    // The count is line breaks plus one: "" gives 1 and "one\ntwo\n" gives 3, and CR LF is one
    // break. With the second argument true, a line holding '#' anywhere is left out, so "one #
    // two\nthree\n" gives 2.
    const Case cases[] = {
        {"", 1, 1},
        {"one\ntwo", 2, 2},
        {"one\ntwo\n", 3, 3},
        {"#one\ntwo", 2, 1},
        {"one # two\nthree\n", 3, 2},
        {"one\r\ntwo\r\n", 3, 3},
        {"\n\n", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.content)));
        Put("lines.txt", c.content);
        EXPECT_EQ(CountLines(Path("lines.txt"), false), c.all);
        EXPECT_EQ(CountLines(Path("lines.txt"), true), c.withoutHashLines);
    }
    // A missing file gives 0, below the 1 of an empty file.
    EXPECT_EQ(CountLines(Path("missing.txt"), false), 0u);
    EXPECT_EQ(CountLines(Path("missing.txt"), true), 0u);
}

TEST_F(FileHelpers, ExistsAndSize) {
    Put("five.bin", "12345");
    Put("empty.bin", "");
    EXPECT_TRUE(FileExists(Path("five.bin")));
    EXPECT_FALSE(FileExists(Path("missing.bin")));
    EXPECT_EQ(FileSize(Path("five.bin")), 5u);
    EXPECT_EQ(FileSize(Path("empty.bin")), 0u);
    EXPECT_EQ(FileSize(Path("missing.bin")), 0u);
    // FileCrc32 matches Crc32 over the same five bytes.
    EXPECT_EQ(FileCrc32(Path("five.bin").c_str()), Crc32("12345", 5));

    EXPECT_TRUE(PathExists(Path("five.bin")));
    // PathExists also holds for a folder.
    EXPECT_TRUE(PathExists(Backslashed(folder_.string())));
    EXPECT_FALSE(PathExists(Path("missing.bin")));
}

TEST_F(FileHelpers, WriteBinaryFileReplacesTheContent) {
    Put("out.bin", "old content");
    EXPECT_TRUE(WriteBinaryFile(Path("out.bin"), "new", 3));
    EXPECT_EQ(Content("out.bin"), "new");
    // Writing zero bytes still leaves an existing, empty file.
    EXPECT_TRUE(WriteBinaryFile(Path("out.bin"), "", 0));
    EXPECT_TRUE(Exists("out.bin"));
    EXPECT_EQ(Content("out.bin"), "");
    EXPECT_TRUE(WriteBinaryFile(Path("created.bin"), "abc", 3));
    EXPECT_EQ(Content("created.bin"), "abc");
    // A missing parent folder makes the write fail.
    EXPECT_FALSE(WriteBinaryFile(Path("no-such-folder\\x.bin"), "abc", 3));
}

TEST_F(FileHelpers, ReadOnlyFileIsRewrittenButNotAppended) {
    Put("locked.bin", "keep");
    if (!MakeReadOnly("locked.bin")) GTEST_SKIP() << "read-only marks do not bind this user";
    // AppendFile honours the read-only mark, while WriteBinaryFile rewrites the file and clears
    // the mark, so the append after it succeeds.
    EXPECT_FALSE(AppendFile(Path("locked.bin"), "more", 4));
    EXPECT_EQ(Content("locked.bin"), "keep");
    EXPECT_TRUE(WriteBinaryFile(Path("locked.bin"), "fresh", 5));
    EXPECT_EQ(Content("locked.bin"), "fresh");
    EXPECT_TRUE(AppendFile(Path("locked.bin"), "!", 1)) << "the mark was not cleared";
}

TEST_F(FileHelpers, AppendFileAddsAtTheEndAndCreates) {
    EXPECT_TRUE(AppendFile(Path("log.bin"), "ab", 2));
    EXPECT_TRUE(AppendFile(Path("log.bin"), "cd", 2));
    EXPECT_EQ(Content("log.bin"), "abcd");
}

// /dev/full opens but takes no byte: a write that fails must not report success.
TEST_F(FileHelpers, FailedWritesAreFailures) {
    // Backslashed like every path given to the helpers; where there is no such device, the test
    // skips.
    const std::string full = "\\dev\\full";
    if (!FileExists(full)) GTEST_SKIP() << "no /dev/full here";
    const std::string data(70000, 'x');
    const auto size = static_cast<uint32_t>(data.size());
    EXPECT_FALSE(WriteBinaryFile(full, data.data(), size));
    EXPECT_FALSE(AppendFile(full, data.data(), size));
    EXPECT_FALSE(WriteFileAt(full, data.data(), size, 0));
}

TEST_F(FileHelpers, WriteFileReplacingReplacesOrCreatesAndLeavesNoTemp) {
    Put("game.bin", "the modder's old bytes");
    // A stale temp is overwritten and removed along with the write.
    Put("game.bin.tmp", "a stale temp from a crash");
    EXPECT_TRUE(WriteFileReplacing(Path("game.bin"), "new", 3));
    EXPECT_EQ(Content("game.bin"), "new");
    // Zero bytes to a new name creates an empty file.
    EXPECT_TRUE(WriteFileReplacing(Path("fresh.bin"), "", 0));
    EXPECT_EQ(Content("fresh.bin"), "");
    EXPECT_FALSE(Exists("game.bin.tmp"));
    EXPECT_FALSE(Exists("fresh.bin.tmp"));
}

// Every way the write can fail keeps the original byte for byte and leaves no
// temporary file; a folder holding a name is never removed.
TEST_F(FileHelpers, WriteFileReplacingFailureKeepsTheOriginal) {
    // Length 12 keeps the inner NUL, the CR LF and the literal's closing NUL, so any text-mode or
    // C-string handling would alter the bytes compared later.
    const std::string original("old\0bytes\r\n", 12);
    const std::string data(70000, 'x');
    const auto size = static_cast<uint32_t>(data.size());

    Put("temp-in-the-way.bin", original);
    // The temp file cannot be created where this folder stands, so the write fails before the
    // original is touched.
    fs::create_directories(NativePath(Path("temp-in-the-way.bin.tmp")));
    EXPECT_FALSE(WriteFileReplacing(Path("temp-in-the-way.bin"), data.data(), size));
    EXPECT_EQ(Content("temp-in-the-way.bin"), original);
    EXPECT_TRUE(fs::is_directory(NativePath(Path("temp-in-the-way.bin.tmp"))));

    // The target itself is a folder: the write fails, and no temp is left beside it.
    fs::create_directories(NativePath(Path("folder.bin")));
    EXPECT_FALSE(WriteFileReplacing(Path("folder.bin"), data.data(), size));
    EXPECT_TRUE(fs::is_directory(NativePath(Path("folder.bin"))));
    EXPECT_FALSE(Exists("folder.bin.tmp"));

    EXPECT_FALSE(WriteFileReplacing(Path("no-such-folder\\x.bin"), data.data(), size));

#ifndef _WIN32
    // A temp whose bytes do not reach the disk: the full device takes none, as
    // a full disk; the null device takes them all but cannot flush them.
    const struct {
        const char* device;
        const char* name;
    } devices[] = {{"/dev/full", "full-disk.bin"}, {"/dev/null", "no-flush.bin"}};
    for (const auto& d : devices) {
        if (!fs::exists(d.device)) GTEST_SKIP() << "no " << d.device << " here";
        Put(d.name, original);
        // The temp name is a link to the device, so the helper writes through it; afterwards the
        // link itself must be gone, while the device stays.
        fs::create_symlink(d.device, NativePath(Path(std::string(d.name) + ".tmp")));
        EXPECT_FALSE(WriteFileReplacing(Path(d.name), data.data(), size)) << d.device;
        EXPECT_EQ(Content(d.name), original) << d.device;
        EXPECT_FALSE(fs::is_symlink(NativePath(Path(std::string(d.name) + ".tmp")))) << d.device;
    }
#endif
}

TEST_F(FileHelpers, CreateEmptyFileCreatesOrEmpties) {
    Put("full.bin", "content");
    // An existing file is cut to zero bytes.
    EXPECT_TRUE(CreateEmptyFile(Path("full.bin")));
    EXPECT_EQ(Content("full.bin"), "");
    EXPECT_TRUE(CreateEmptyFile(Path("new.bin")));
    EXPECT_TRUE(Exists("new.bin"));
    EXPECT_FALSE(CreateEmptyFile(Path("no-such-folder\\x.bin")));
}

TEST_F(FileHelpers, WriteFileAtOverwritesARangeOfAnExistingFile) {
    Put("data.bin", "abcdefgh");
    // Offset 3, two bytes: "abcdefgh" becomes "abcXYfgh" with its length unchanged.
    EXPECT_TRUE(WriteFileAt(Path("data.bin"), "XY", 2, 3));
    EXPECT_EQ(Content("data.bin"), "abcXYfgh");
    // A missing file is not created.
    EXPECT_FALSE(WriteFileAt(Path("missing.bin"), "XY", 2, 0));
    EXPECT_FALSE(Exists("missing.bin"));
}

TEST_F(FileHelpers, ReadFileAtKeepsTrueForAShortRead) {
    Put("data.bin", "abcdef");
    char buffer[5] = "....";
    // True means the file opened, not that all bytes came. From offset 4 only "ef" arrive and the
    // rest of buffer keeps its dots, past the end nothing arrives, and only the missing file gives
    // false.
    EXPECT_TRUE(ReadFileAt(Path("data.bin"), buffer, 4, 1));
    EXPECT_STREQ(buffer, "bcde");
    std::strcpy(buffer, "....");
    EXPECT_TRUE(ReadFileAt(Path("data.bin"), buffer, 4, 4));
    EXPECT_STREQ(buffer, "ef..");
    std::strcpy(buffer, "....");
    EXPECT_TRUE(ReadFileAt(Path("data.bin"), buffer, 4, 100));
    EXPECT_STREQ(buffer, "....");
    EXPECT_FALSE(ReadFileAt(Path("missing.bin"), buffer, 4, 0));
}

TEST_F(FileHelpers, CopyBackupAndDelete) {
    Put("a.txt", "first");
    Put("b.txt", "second");
    // The third argument allows overwriting; without it an existing target is kept and the call
    // fails.
    EXPECT_FALSE(CopyFileTo(Path("a.txt"), Path("b.txt"), false));
    EXPECT_EQ(Content("b.txt"), "second");
    EXPECT_TRUE(CopyFileTo(Path("a.txt"), Path("b.txt"), true));
    EXPECT_EQ(Content("b.txt"), "first");
    EXPECT_TRUE(CopyFileTo(Path("a.txt"), Path("c.txt"), false));
    EXPECT_EQ(Content("c.txt"), "first");
    EXPECT_FALSE(CopyFileTo(Path("missing.txt"), Path("d.txt"), true));

    Put("model.obj.bak", "older backup");
    Put("model.obj", "current");
    // BackupFile renames model.obj to model.obj.bak over the older backup; with the source gone, a
    // second call fails.
    EXPECT_TRUE(BackupFile(Path("model.obj")));
    EXPECT_FALSE(Exists("model.obj"));
    EXPECT_EQ(Content("model.obj.bak"), "current");
    EXPECT_FALSE(BackupFile(Path("model.obj")));

    // True only when a file was removed.
    EXPECT_TRUE(DeleteFileIfExists(Path("a.txt")));
    EXPECT_FALSE(Exists("a.txt"));
    EXPECT_FALSE(DeleteFileIfExists(Path("a.txt")));
}

TEST(LogLine, PlainNumbersWithoutLeadingZeros) {
    // The format is year.month.day hour:minute:second with no padding, then a space, the text and
    // CR LF; the space comes even for empty text.
    EXPECT_EQ(FormatLogLine({2010, 1, 5, 9, 7, 3}, "Compiling... "),
              "2010.1.5 9:7:3 Compiling... \r\n");
    EXPECT_EQ(FormatLogLine({2026, 12, 31, 23, 59, 0}, ""), "2026.12.31 23:59:0 \r\n");
}

TEST(LogLine, AppendLogLineAddsOneLineToLogTxt) {
    // The bytes past the size before the call are read back as the new line.
    const std::string log = GetModuleDirectory() + "log.txt";
    const uint32_t before = FileSize(log);
    const std::string text = "a line for the log test";
    EXPECT_TRUE(AppendLogLine(text));
    const uint32_t after = FileSize(log);
    ASSERT_GT(after, before);
    std::string tail(after - before, '\0');
    ASSERT_TRUE(ReadFileAt(log, tail.data(), after - before, before));
    const LocalTime now = CurrentLocalTime();
    // rfind from position 0 tests that the tail starts with the current year and a dot.
    EXPECT_EQ(tail.rfind(std::to_string(now.year) + ".", 0), 0u) << tail;
    EXPECT_NE(tail.find(" " + text + "\r\n"), std::string::npos) << tail;
}

}  // namespace
