/*
 * Checks the compiler's text-file parsers for the material list, mount point ids, mount point
 * placements and links, and their loaders. Parsers read whitespace-separated words line by line
 * and append to the compiler's lists. Loaders look for their files beside the model, or in the
 * program folder for mount point ids, and log progress to g_log, which the fixture clears before
 * each test so LogLines sees only that test's lines.
 */
#include <gtest/gtest.h>

#include "common/hash.h"
#include "test_support.h"

using namespace geometry_test;

namespace {

class ConfigFiles : public ::testing::Test {
protected:
    void SetUp() override { g_log.Clear(); }
    GeometryCompiler compiler;
};

}  // namespace

TEST_F(ConfigFiles, MaterialListValueWordsAndLineRules) {
    const std::string text =
        "# materials\n"
        "METAL 0x1A 0X1B\r\n"
        "\n"
        "   \t \n"
        "  #note 0xff 0xFFFFFFFF\n"
        "metal 0x1 0x2\n"
        "GLASS seven";  // no final line feed, third word missing
    // A line starting with '#' is skipped, but one whose '#' follows spaces is an entry. Blank and
    // whitespace-only lines are skipped and "\r" is dropped. Names are case sensitive, so "metal"
    // adds a second entry.
    compiler.ParseMaterialList(text.data(), text.size());
    ASSERT_EQ(compiler.MaterialMap.size(), 4u);
    EXPECT_EQ(compiler.MaterialMap[0].NameHash, StringHash("METAL"));
    // A word counts as a number only with a lowercase "0x" prefix; "0X1B" and "seven" are hashed
    // instead, and a missing third word gives 0.
    EXPECT_EQ(compiler.MaterialMap[0].ValueB, 0x1Au);
    EXPECT_EQ(compiler.MaterialMap[0].ValueA, StringHash("0X1B"));
    EXPECT_EQ(compiler.MaterialMap[1].NameHash, StringHash("#note"));
    EXPECT_EQ(compiler.MaterialMap[1].ValueB, 0xFFu);
    EXPECT_EQ(compiler.MaterialMap[1].ValueA, 0xFFFFFFFFu);
    EXPECT_EQ(compiler.MaterialMap[2].NameHash, StringHash("metal"));
    EXPECT_EQ(compiler.MaterialMap[3].ValueB, StringHash("seven"));
    EXPECT_EQ(compiler.MaterialMap[3].ValueA, 0u);

    GeometryCompiler withFeed;
    const std::string same = "METAL 0x1A 0X1B\n";
    withFeed.ParseMaterialList(same.data(), same.size());
    // ParseMaterialList appends without clearing, and the last line reads the same with or without
    // its line feed, so the two calls give two entries.
    withFeed.ParseMaterialList(same.data(), same.size() - 1);
    EXPECT_EQ(withFeed.MaterialMap.size(), 2u);
}

TEST_F(ConfigFiles, OverlongLinesAndWordsStayInsideTheirBuffers) {
    const std::string longComment = "#" + std::string(400, 'c') + "\n";
    const std::string longWord = std::string(100, 'W');
    const std::string longLine = "A 0x5 " + std::string(300, 'x') + " TAIL\n";
    const std::string text = longComment + longWord + " 0x7 0x8\n" + longLine + "LAST 0x1 0x2\n";
    // The 401-character comment adds no entry, the 100-character name is cut to 63 characters, and
    // the line with a 300-character word still yields one entry; the lines after each long one
    // still parse.
    compiler.ParseMaterialList(text.data(), text.size());
    ASSERT_EQ(compiler.MaterialMap.size(), 3u);
    EXPECT_EQ(compiler.MaterialMap[0].NameHash, StringHash(std::string(63, 'W').c_str()));
    EXPECT_EQ(compiler.MaterialMap[0].ValueB, 7u);
    EXPECT_EQ(compiler.MaterialMap[1].ValueB, 5u);
    EXPECT_EQ(compiler.MaterialMap[2].NameHash, StringHash("LAST"));
}

TEST_F(ConfigFiles, MountPointIdsPlacementsAndLinks) {
    // Only a first word starting with "0x" is read as an id; "0123", "LAMPID" and "1x5" give the
    // hash of the second word instead.
    const std::string ids = "0x0EE87EC4 MIRROR\n0123 LAMP\nLAMPID LAMP\n1x5 LAMP\n0x10 LAMP\n";
    compiler.ParseMountPointIds(ids.data(), ids.size());
    ASSERT_EQ(compiler.MountPointIds.size(), 5u);
    EXPECT_EQ(compiler.MountPointIds[0].Id, 0x0EE87EC4u);
    EXPECT_EQ(compiler.MountPointIds[0].NameHash, StringHash("MIRROR"));
    for (int i = 1; i < 4; ++i) EXPECT_EQ(compiler.MountPointIds[i].Id, StringHash("LAMP")) << i;
    EXPECT_EQ(compiler.MountPointIds[4].Id, 0x10u);

    // Rotations parse as floats, exponents included ("1e2" is 100); missing fields give 0 and an
    // empty target.
    const std::string placements = "_LAMP01 0 -45.5 1e2 body\n_X 1.5\n";
    compiler.ParseMountPointPlacements(placements.data(), placements.size());
    ASSERT_EQ(compiler.MountPointPlacements.size(), 2u);
    const MountPointPlacement& lamp = compiler.MountPointPlacements[0];
    EXPECT_EQ(lamp.ObjectName, "_LAMP01");
    EXPECT_EQ(lamp.RotationX, 0.0f);
    EXPECT_EQ(lamp.RotationY, -45.5f);
    EXPECT_EQ(lamp.RotationZ, 100.0f);
    EXPECT_EQ(lamp.TargetName, "body");
    EXPECT_EQ(compiler.MountPointPlacements[1].RotationX, 1.5f);
    EXPECT_EQ(compiler.MountPointPlacements[1].RotationY, 0.0f);
    EXPECT_EQ(compiler.MountPointPlacements[1].TargetName, "");

    // "1" sets CopyMountPoints, while "01" and "yes" leave it 0; the "\r" before the line feed is
    // dropped.
    const std::string links = "NEWBODY BODY 1\r\nCOPY2 NEWBODY 01\nX Y yes\n";
    compiler.ParseLinks(links.data(), links.size());
    ASSERT_EQ(compiler.Links.size(), 3u);
    EXPECT_EQ(compiler.Links[0].NewName, "NEWBODY");
    EXPECT_EQ(compiler.Links[0].SourceName, "BODY");
    EXPECT_EQ(compiler.Links[0].CopyMountPoints, 1);
    EXPECT_EQ(compiler.Links[1].CopyMountPoints, 0);
    EXPECT_EQ(compiler.Links[2].CopyMountPoints, 0);
}

TEST_F(ConfigFiles, LoadersLogTheirFilesBesideTheModel) {
    const std::string folder = FixtureFolder("config_load");
    const std::string model = folder + "car.obj";
    // car.obj is never written, since the loaders use only its folder. matlist.txt holds only
    // comments, one of them 255 characters long, so loading succeeds with an empty map;
    // mpoints.txt is absent, so that loader returns false.
    WriteFile(folder + "matlist.txt", "# only comments\n#" + std::string(254, '-') + "\n");
    WriteFile(folder + "link.txt", "A B 1\n");
    EXPECT_TRUE(compiler.LoadMaterialList(model));
    EXPECT_FALSE(compiler.LoadMountPointPlacements(model));
    EXPECT_TRUE(compiler.LoadLinks(model));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "Loading materials and textures configuration file: " + folder + "matlist.txt",
                              "Done.",
                              "WARNING: File not found: " + folder + "mpoints.txt",
                              "Loading link data from file: " + folder + "link.txt",
                              "Done.",
                          }));
    EXPECT_TRUE(compiler.MaterialMap.empty());
    EXPECT_EQ(compiler.Links.size(), 1u);
}

TEST_F(ConfigFiles, MountPointIdsComeFromTheProgramFolder) {
    const std::string path = GetModuleDirectory() + "mp.txt";
    // Removed first so that the missing-file case holds whatever earlier runs left behind.
    std::remove(NativePath(path).c_str());
    EXPECT_FALSE(compiler.LoadMountPointIds());
    // Unlike the loaders beside the model, this warning names the file without its folder.
    EXPECT_EQ(LogLines(), std::vector<std::string>{"WARNING: File not found: mp.txt"});

    g_log.Clear();
    WriteFile(path, "0x1234 LAMP\n");
    EXPECT_TRUE(compiler.LoadMountPointIds());
    std::remove(NativePath(path).c_str());
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Mount points are loaded from a file: mp.txt"});
    ASSERT_EQ(compiler.MountPointIds.size(), 1u);
    EXPECT_EQ(compiler.MountPointIds[0].Id, 0x1234u);
    compiler.Reset();
    EXPECT_EQ(compiler.MountPointIds.size(), 1u);
}
