/*
 * Checks the text helpers on worked cases: splitting paths into folder, name, stem and extension,
 * upper-casing, size formatting in powers of 1024, the cut on formatted text, ToString on numbers
 * and char arrays, and the module and data folders.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PathCase {
    const char* path;
    const char* directory;
    const char* name;
    const char* stem;
    const char* extension;
};

TEST(PathHelpers, TakePathsApart) {
    // A path without a backslash counts as a folder, so "car.obj" gives the folder "car.obj\\".
    // The extension starts after the last dot anywhere in the path, so "C:\\my.mods\\readme" gives
    // "mods\\readme", and ".hidden" has an empty stem.
    const PathCase cases[] = {
        {"C:\\mods\\car.obj", "C:\\mods\\", "car.obj", "car", "obj"},
        {"car.obj", "car.obj\\", "car.obj", "car", "obj"},
        {"C:\\mods\\", "C:\\mods\\", "", "", ""},
        {"C:\\my.mods\\readme", "C:\\my.mods\\", "readme", "readme", "mods\\readme"},
        {"C:\\t\\brick.final.dds", "C:\\t\\", "brick.final.dds", "brick.final", "dds"},
        {"C:\\t\\.hidden", "C:\\t\\", ".hidden", "", "hidden"},
        {"C:\\t\\name.", "C:\\t\\", "name.", "name", ""},
        {"plain", "plain\\", "plain", "plain", ""},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetDirectory(c.path), c.directory);
        EXPECT_EQ(GetFileName(c.path), c.name);
        EXPECT_EQ(GetFileStem(c.path), c.stem);
        EXPECT_EQ(GetExtension(c.path), c.extension);
    }
}

TEST(ToUpper, ChangesOnlyLettersInTheCLocale) {
    EXPECT_EQ(ToUpper("abcXYZ019_-.#"), "ABCXYZ019_-.#");
    // Bytes outside ASCII pass through unchanged; only the final letter is raised.
    EXPECT_EQ(ToUpper("\xE9\xC9z"), "\xE9\xC9Z");
}

// For example, 1536 / 1024 = 1.5 gives "1.500 KB". 1073741823 is one byte short of 1 GB, yet it
// rounds to "1024.000 MB" at three decimals. Negative sizes stay in bytes.
TEST(FormatSize, SwitchesUnitsAtPowersOf1024) {
    const struct {
        int32_t bytes;
        const char* text;
    } cases[] = {
        {0, "0.000 B"},          {1023, "1023.000 B"},         {1024, "1.000 KB"},
        {1536, "1.500 KB"},      {1048575, "1023.999 KB"},     {1048576, "1.000 MB"},
        {1073741823, "1024.000 MB"}, {2147483647, "2.000 GB"}, {-2048, "-2048.000 B"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatSize(c.bytes), c.text) << c.bytes;
}

TEST(FormatText, CutsLongResultsAt49Characters) {
    // The buffer is 8 bytes longer than the capacity and filled with 'x', so any write past the
    // capacity would show.
    char buffer[kFormatTextCapacity + 8];
    std::memset(buffer, 'x', sizeof buffer);
    FormatText(buffer, "%s", std::string(80, 'a').c_str());
    // 80 characters come back as 49 plus the terminator, which together fill the 50-character
    // capacity.
    EXPECT_EQ(std::string(buffer), std::string(49, 'a'));
    EXPECT_EQ(buffer[kFormatTextCapacity], 'x');  // nothing written past the 50 characters
}

TEST(ToString, FixedNotationAndBoundedArrays) {
    // With 0 decimals, 99.6 rounds up to "100".
    EXPECT_EQ(ToString(99.6f, 0), "100");
    EXPECT_EQ(ToString(66.67f, 0), "67");
    EXPECT_EQ(ToString(65536u, 0), "65536");
    EXPECT_EQ(ToString(0.35f, 4), "0.3500");
    // A char array is read up to its length or its first NUL, whichever comes first; a plain
    // pointer is read up to its NUL.
    const char field[4] = {'A', 'B', 'C', 'D'};  // no NUL inside the field
    EXPECT_EQ(ToString(field, 0), "ABCD");
    const char named[8] = "BODY";
    EXPECT_EQ(ToString(named, 0), "BODY");
    const char* text = "WHEEL";
    EXPECT_EQ(ToString(text, 0), "WHEEL");
}

TEST(ModuleDirectory, EndsWithOneBackslash) {
    const std::string dir = GetModuleDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '\\');
    // The folder ends in exactly one backslash, and the data folder is "data\\" inside it.
    EXPECT_NE(dir.substr(0, dir.size() - 1).back(), '\\');
    EXPECT_EQ(GetDataDirectory(), dir + "data\\");
}

}  // namespace
