// The fixture of the installer's tests: a fresh folder per test case, named
// after it, in which a game folder and car configuration files are written.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/installer/game_folder.h"

class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override { NewFolder(); }

    // Starts over in another fresh folder; `suffix` tells the rounds of one test apart.
    void NewFolder(const std::string& suffix = "") {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = MakeCaseFolder(std::string(test->test_suite_name()) + "." + test->name() + suffix);
    }

    // Writes `bytes` as a car configuration file in the folder; returns its path.
    std::string Zxcfg(const Bytes& bytes, const std::string& name = "car5.zxcfg") {
        WriteBytes(folder_ + name, bytes);
        return folder_ + name;
    }

    void ExpectCaches(const std::function<Bytes(int)>& expected) {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadBytes(CachePath(folder_, i)), expected(i)) << "cache " << i;
    }

    std::string folder_;
};
