/*
 * Runs IniFile against a fresh temporary file in the section "Settings", checking what each read
 * returns for a missing key, integer text in every radix, how booleans are matched, the cut on
 * long values and writes that fail. Each test gets its own file from SetUp, and TearDown deletes
 * it.
 */
#include "common/ini_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "common/text.h"

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // GetTempFileNameA also creates the empty file, so every test starts with no keys at all.
    void SetUp() override {
        char folder[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, folder);
        char name[MAX_PATH] = {};
        GetTempFileNameA(folder, "ini", 0, name);
        path_ = name;
        ini_.SetFileName(path_);
        ini_.SetSection("Settings");
    }
    void TearDown() override { DeleteFileA(path_.c_str()); }

    // The "(missing)" default tells an absent key apart from one stored as an empty string.
    std::string Stored(const char* key) { return ini_.ReadString(key, "(missing)"); }

    std::string path_;
    IniFile ini_;
};

// Each read has its own default: "String error" for GetString, 0 for ReadInt and ReadUInt, -1 for
// GetInt and both float reads, false for IsTrue, and the caller's value for ReadBool.
TEST_F(IniFileTest, MissingKeysReadAsEachOperationsDefault) {
    EXPECT_EQ(ini_.GetString("none"), "String error");
    EXPECT_EQ(ini_.ReadString("none", "fallback"), "fallback");
    int32_t i = 7;
    ini_.ReadInt("none", &i);
    EXPECT_EQ(i, 0);
    uint32_t u = 7;
    ini_.ReadUInt("none", &u);
    EXPECT_EQ(u, 0u);
    EXPECT_EQ(ini_.GetInt("none"), -1);
    float f = 7;
    ini_.ReadFloat("none", &f);
    EXPECT_EQ(f, -1.0f);
    EXPECT_EQ(ini_.GetFloat("none"), -1.0f);
    EXPECT_FALSE(ini_.IsTrue("none"));
    bool b = false;
    ini_.ReadBool("none", &b, true);
    EXPECT_TRUE(b);
    ini_.ReadBool("none", &b, false);
    EXPECT_FALSE(b);
}

// Decimal keeps the sign, while other radixes write the 32-bit pattern of a negative value, so -5
// in radix 16 is "fffffffb" and -1 in radix 2 is thirty-two ones.
TEST_F(IniFileTest, WriteIntInEveryRadixFitsItsBuffer) {
    struct Case {
        int32_t value;
        int32_t radix;
        const char* text;
    };
    const Case cases[] = {
        {-5, 10, "-5"},
        {-5, 16, "fffffffb"},
        {0, 10, "0"},
        {INT_MIN, 10, "-2147483648"},
        {255, 2, "11111111"},
        {-1, 2, "11111111111111111111111111111111"},
        {-1, 3, "102002022201221111210"},
        {35, 36, "z"},
        {-1, 36, "1z141z3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " radix " + std::to_string(c.radix));
        ASSERT_TRUE(ini_.WriteInt("n", c.value, c.radix));
        EXPECT_EQ(Stored("n"), c.text);
    }
    // A radix outside 2 to 36 makes WriteInt return false without writing anything, as the next
    // check confirms.
    EXPECT_FALSE(ini_.WriteInt("bad", 5, 1));
    EXPECT_FALSE(ini_.WriteInt("bad", 5, 37));
    EXPECT_EQ(Stored("bad"), "(missing)");
}

TEST_F(IniFileTest, NumbersRoundTrip) {
    ASSERT_TRUE(ini_.WriteInt("i", -42, 10));
    EXPECT_EQ(ini_.GetInt("i"), -42);
    uint32_t u = 0;
    ini_.ReadUInt("i", &u);
    // The stored text "-42" read as unsigned wraps to 2^32 - 42.
    EXPECT_EQ(u, static_cast<uint32_t>(-42));
    ASSERT_TRUE(ini_.WriteString("f", "2.5"));
    EXPECT_EQ(ini_.GetFloat("f"), 2.5f);
}

TEST_F(IniFileTest, BooleansCompareWholeTexts) {
    ASSERT_TRUE(ini_.WriteBool("on", true));
    ASSERT_TRUE(ini_.WriteBool("off", false));
    EXPECT_EQ(Stored("on"), "1");
    EXPECT_EQ(Stored("off"), "0");
    EXPECT_TRUE(ini_.IsTrue("on"));
    EXPECT_FALSE(ini_.IsTrue("off"));

    struct Case {
        const char* stored;
        bool withDefaultFalse;
        bool withDefaultTrue;
    };
    // Each row gives the stored text, then the result with default false and with default true:
    // only "-1" yields the default, "1 " still reads as true, and "11" or "yes" read as false
    // either way.
    const Case cases[] = {
        {"1", true, true}, {"-1", false, true}, {"0", false, false},
        {"11", false, false}, {"yes", false, false}, {"1 ", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(ini_.WriteString("b", c.stored));
        // The value starts opposite the expected result, so a ReadBool that left it untouched
        // would fail the check.
        bool value = !c.withDefaultFalse;
        ini_.ReadBool("b", &value, false);
        EXPECT_EQ(value, c.withDefaultFalse);
        ini_.ReadBool("b", &value, true);
        EXPECT_EQ(value, c.withDefaultTrue);
    }
}

TEST_F(IniFileTest, LongValuesComeBackCutTo255) {
    ASSERT_TRUE(ini_.WriteString("long", std::string(300, 'v')));
    // The file holds all 300 characters, but a read returns only the first 255.
    EXPECT_EQ(ini_.GetString("long"), std::string(255, 'v'));
}

TEST_F(IniFileTest, PathsAndRefusedWrites) {
    IniFile other;
    other.SetFileInProgramFolder("settings.ini");
    // SetFileInProgramFolder puts the name after the module folder, which already ends in a
    // backslash.
    EXPECT_EQ(other.Path, GetModuleDirectory() + "settings.ini");
    EXPECT_EQ(g_settings.Path, "");
    EXPECT_EQ(g_settings.Section, "");

    IniFile nowhere;
    // The folder does not exist, so the write fails and a later read gives GetString's default.
    nowhere.SetFileName(path_ + "-missing-folder\\x.ini");
    nowhere.SetSection("S");
    EXPECT_FALSE(nowhere.WriteString("k", "v"));
    EXPECT_EQ(nowhere.GetString("k"), "String error");
}

}  // namespace
