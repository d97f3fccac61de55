// The read-only mark as Windows keeps it (the portable tests cannot set it
// there, and root on Linux writes through it).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/file_helpers.h"

namespace {

TEST(ReadOnlyFile, IsRewrittenByWriteBinaryFileButNotAppended) {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    char path[MAX_PATH] = {};
    GetTempFileNameA(folder, "ro", 0, path);
    ASSERT_TRUE(WriteBinaryFile(path, "keep", 4));
    ASSERT_TRUE(SetFileAttributesA(path, FILE_ATTRIBUTE_READONLY));

    // Wine run by root lets a write open through the mark, as Linux does.
    HANDLE probe = CreateFileA(path, FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const bool markBinds = probe == INVALID_HANDLE_VALUE;
    if (!markBinds) CloseHandle(probe);
    if (markBinds) {
        EXPECT_FALSE(AppendFile(path, "more", 4));
        EXPECT_EQ(FileSize(path), 4u);
    }
    EXPECT_TRUE(WriteBinaryFile(path, "fresh", 5));
    EXPECT_EQ(FileSize(path), 5u);
    EXPECT_EQ(GetFileAttributesA(path) & FILE_ATTRIBUTE_READONLY, 0u);

    ASSERT_TRUE(SetFileAttributesA(path, FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(WriteFileAt(path, "F", 1, 0));
    char first = 0;
    EXPECT_TRUE(ReadFileAt(path, &first, 1, 0));
    EXPECT_EQ(first, 'F');
    DeleteFileA(path);
}

}  // namespace
