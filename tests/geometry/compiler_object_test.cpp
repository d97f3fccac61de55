/*
 * Checks that GeometryCompiler::Reset clears everything gathered during a run (raw vertices,
 * objects, parts, part offsets, material map, mount point placements and links) while keeping the
 * mount point ids, the owner window and FlipV. The test first fills each of those through the
 * parsers, ReadObjBytes, BuildPart and BuildGeometryBin, then resets. It also shows that
 * SetOwnerWindow sets FlipV back to 0, so SetFlipV has to be called after it.
 */
#include <gtest/gtest.h>

#include "test_support.h"

using namespace geometry_test;

TEST(CompilerObject, ResetKeepsOnlyTheRunSettings) {
    GeometryCompiler compiler;
    compiler.Reset();
    EXPECT_TRUE(compiler.RawVertices.empty());
    EXPECT_EQ(compiler.FlipV, 0);
    EXPECT_EQ(compiler.Owner, nullptr);

    compiler.SetFlipV(1);
    compiler.SetOwnerWindow(reinterpret_cast<WindowHandle>(0x1234));
    EXPECT_EQ(compiler.FlipV, 0);
    compiler.SetFlipV(1);

    const std::string ids = "0x1 LAMP\n";
    compiler.ParseMountPointIds(ids.data(), ids.size());
    const std::string config = "A B 1\n";
    compiler.ParseMaterialList(config.data(), config.size());
    compiler.ParseMountPointPlacements(config.data(), config.size());
    compiler.ParseLinks(config.data(), config.size());
    const std::string model = "v 1 2 3\nvt 0 0\nvn 0 0 1\ng body\nusemtl M\nf 1/1/1 1/1/1 1/1/1\n";
    ASSERT_TRUE(compiler.ReadObjBytes(model.data(), model.size()));
    compiler.Objects[0].Count = 3;
    compiler.Objects[0].Groups[0]->Count = 3;
    compiler.BuildPart(compiler.Objects[0]);
    compiler.Parts[0]->MountPoints.push_back(new MountPoint);
    compiler.BuildGeometryBin();

    compiler.Reset();
    EXPECT_TRUE(compiler.RawVertices.empty());
    EXPECT_TRUE(compiler.Objects.empty());
    EXPECT_TRUE(compiler.Parts.empty());
    EXPECT_TRUE(compiler.PartOffsets.empty());
    EXPECT_TRUE(compiler.MaterialMap.empty());
    EXPECT_TRUE(compiler.MountPointPlacements.empty());
    EXPECT_TRUE(compiler.Links.empty());
    EXPECT_EQ(compiler.MountPointIds.size(), 1u);
    EXPECT_EQ(compiler.Owner, reinterpret_cast<WindowHandle>(0x1234));
    EXPECT_EQ(compiler.FlipV, 1);
}
