/*
 * Tests how BuildPart turns one ModelObject's material groups into a compiled Part. Groups of the
 * same material are merged in order of first appearance, and vertices are copied into that order
 * behind identity indices. Values from ParseMaterialList are gathered into two deduplicated lists,
 * and header counts, bounds and the uppercased name are filled in. AddObject builds objects whose
 * raw vertex x equals the vertex's place in the object, so order can be checked by x alone.
 * ReferenceRuns restates the merge as a plain walk, and a seeded random test compares the two,
 * down to vertex bytes.
 */
#include <gtest/gtest.h>

#include <random>

#include "common/hash.h"
#include "test_support.h"

using namespace geometry_test;

namespace {

// An object of `groups` runs (material, vertex count), raw vertices numbered
// by their x coordinate; counts set as the compile's recount sets them.
ModelObject& AddObject(GeometryCompiler& compiler, const std::string& name,
                       const std::vector<std::pair<std::string, uint32_t>>& groups,
                       uint32_t leading = 0) {
    // Groups are heap-allocated and stored by pointer, and their First values are absolute indices
    // into RawVertices, so a second object's groups start after the first object's vertices.
    ModelObject object;
    object.Name = name;
    object.First = static_cast<uint32_t>(compiler.RawVertices.size());
    uint32_t total = leading;
    for (const auto& [material, count] : groups) {
        MaterialGroup* group = new MaterialGroup;
        group->Material = material;
        group->First = object.First + total;
        group->Count = count;
        object.Groups.push_back(group);
        total += count;
    }
    object.Count = total;
    for (uint32_t i = 0; i < total; ++i)
        compiler.AddRawVertex(MakeVertex(static_cast<float>(i), 0, -static_cast<float>(i)));
    compiler.Objects.push_back(object);
    // The reference points into compiler.Objects, so a later AddObject that grows that vector can
    // leave it dangling; each test uses a reference before adding the next object.
    return compiler.Objects.back();
}

}  // namespace

TEST(PartBuilding, MergesRunsOfTheSameMaterialInFirstOrder) {
    g_log.Clear();
    GeometryCompiler compiler;
    const std::string list = "M 0x5 0x9\nN 0x5 0x3\n";
    compiler.ParseMaterialList(list.data(), list.size());
    ModelObject& object = AddObject(compiler, "Body", {{"M", 3}, {"N", 6}, {"M", 3}, {"M", 9}});
    // Groups are M 0-2, N 3-8, M 9-11 and M 12-20; merging the three M groups gives 3 + 3 + 9 = 15
    // indices before N's 6, which makes 21 vertices and 21 / 3 = 7 triangles.
    compiler.BuildPart(object);

    ASSERT_EQ(compiler.Parts.size(), 1u);
    const Part& part = *compiler.Parts[0];
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Compiled part: Body (2 materials)"});
    ASSERT_EQ(object.Groups.size(), 2u);
    EXPECT_EQ(part.Mesh.MaterialCount, 2u);
    ASSERT_EQ(part.Materials.size(), 2u);
    EXPECT_EQ(part.Materials[0]->FirstIndex, 0u);
    EXPECT_EQ(part.Materials[0]->IndexCount, 15u);
    EXPECT_EQ(part.Materials[1]->FirstIndex, 15u);
    EXPECT_EQ(part.Materials[1]->IndexCount, 6u);
    // M vertices: raw 0-2, 9-11, 12-20; then N: raw 3-8.
    const float expectedX[] = {0, 1, 2, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 21; ++i) EXPECT_EQ(part.Vertices[i].Position[0], expectedX[i]) << i;
    for (int i = 0; i < 21; ++i) EXPECT_EQ(part.Indices[i], i);

    // M carries 5 and 9 and N carries 5 and 3: the shared 5 is stored once in list B, so N's B
    // position is 0, while N's 3 is new to list A and lands at position 1.
    EXPECT_EQ(part.ValueListB, (std::vector<uint32_t>{5}));
    EXPECT_EQ(part.ValueListA, (std::vector<uint32_t>{9, 3}));
    EXPECT_EQ(part.Materials[1]->ValueBPosition, 0u);
    EXPECT_EQ(part.Materials[1]->ValueAPosition, 1u);
    EXPECT_EQ(part.Header.ValueListACount, 2);
    EXPECT_EQ(part.Header.ValueListBCount, 1);
    EXPECT_EQ(part.Header.TriangleCount, 7u);
    EXPECT_EQ(part.Header.TriangleCountFloat, 7.0f);
    EXPECT_EQ(part.Mesh.TriangleCount, 7u);
    EXPECT_EQ(part.Mesh.VertexCount, 21u);
    EXPECT_EQ(std::string(part.Header.Name), "BODY");
    // Vertex z is the negative of x, so the largest x of 20 pairs with the smallest z of -20.
    EXPECT_EQ(part.Header.BoundsMax[0], 20.0f);
    EXPECT_EQ(part.Header.BoundsMin[2], -20.0f);
}

TEST(PartBuilding, CaseMattersForRunsNotForLookups) {
    GeometryCompiler compiler;
    const std::string list = "CHROME 0x1 0x2\nchrome 0x7 0x7\n";
    compiler.ParseMaterialList(list.data(), list.size());
    // Chrome and CHROME stay separate runs, yet both take the CHROME line's values 1 and 2 rather
    // than the later chrome line's 7 and 7; the unlisted Paint takes 0 in each list.
    ModelObject& object = AddObject(compiler, "a", {{"Chrome", 3}, {"CHROME", 3}, {"Paint", 3}});
    compiler.BuildPart(object);
    const Part& part = *compiler.Parts[0];
    ASSERT_EQ(part.Materials.size(), 3u);
    EXPECT_EQ(part.ValueListB, (std::vector<uint32_t>{1, 0}));
    EXPECT_EQ(part.ValueListA, (std::vector<uint32_t>{2, 0}));
    EXPECT_EQ(part.Materials[1]->ValueBPosition, 0u);
    EXPECT_EQ(part.Materials[2]->ValueAPosition, 1u);
}

TEST(PartBuilding, PositionsNoRunFillsAreZeroWithWhiteColour) {
    GeometryCompiler compiler;
    // The group covers raw vertices 3 to 5; the three leading raw vertices are not copied, and
    // part slots 3 to 5 hold a zero vertex with a white colour.
    ModelObject& object = AddObject(compiler, "a", {{"M", 3}}, 3);
    compiler.BuildPart(object);
    const Part& part = *compiler.Parts[0];
    EXPECT_EQ(part.Mesh.VertexCount, 6u);
    EXPECT_EQ(part.Materials[0]->IndexCount, 3u);
    EXPECT_EQ(part.Vertices[0].Position[0], 3.0f);  // the run's raw vertices 3 to 5
    for (int i = 3; i < 6; ++i) {
        const Vertex& v = part.Vertices[i];
        EXPECT_EQ(v.Colour, 0xFFFFFFFFu);
        EXPECT_EQ(Bits(v.Position[0]) | Bits(v.Position[1]) | Bits(v.Position[2]) | Bits(v.Normal[0]) |
                      Bits(v.Normal[1]) | Bits(v.Normal[2]) | Bits(v.U) | Bits(v.V),
                  0u);
    }

    ModelObject& bare = AddObject(compiler, "b", {}, 3);
    compiler.BuildPart(bare);
    // An object with only ungrouped vertices still becomes a part, with no materials and its 3
    // vertices counted as one triangle.
    EXPECT_EQ(compiler.Parts[1]->Mesh.MaterialCount, 0u);
    EXPECT_EQ(compiler.Parts[1]->Header.TriangleCount, 1u);
}

TEST(PartBuilding, ValueListCountsKeepTheLowEightBits) {
    GeometryCompiler compiler;
    std::string list;
    std::vector<std::pair<std::string, uint32_t>> groups;
    for (int i = 0; i < 300; ++i) {
        list += "M" + std::to_string(i) + " 0x" + std::to_string(i + 1) + " 0x1\n";
        groups.push_back({"M" + std::to_string(i), 3});
    }
    compiler.ParseMaterialList(list.data(), list.size());
    compiler.BuildPart(AddObject(compiler, "many", groups));
    const Part& part = *compiler.Parts[0];
    EXPECT_EQ(part.ValueListB.size(), 300u);
    // All 300 distinct B values stay in the list, but the header count keeps 300 % 256 = 44; every
    // A value is 1, so list A holds one entry.
    EXPECT_EQ(part.Header.ValueListBCount, 300 % 256);
    EXPECT_EQ(part.Header.ValueListACount, 1);
}

// The merge as a walk over the shrinking group list, for comparison.
std::vector<Vertex> ReferenceRuns(const std::vector<Vertex*>& raw, std::vector<MaterialGroup> groups,
                                  uint32_t n, std::vector<MaterialGroup>& runs) {
    // Default-constructed vertices match the zero, white fill that BuildPart gives to leading
    // vertices outside every group.
    std::vector<Vertex> buffer(n);
    uint32_t k = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
        const uint32_t s = groups[g].First;
        groups[g].First = k;
        for (uint32_t i = 0; i < groups[g].Count; ++i) buffer[k++] = *raw[s + i];
        // Each later group of the same material is appended right after the current one and
        // erased, so the outer loop meets only materials not yet merged; later is not advanced
        // after an erase.
        for (size_t later = g + 1; later < groups.size();) {
            if (groups[later].Material != groups[g].Material) {
                ++later;
                continue;
            }
            groups[g].Count += groups[later].Count;
            for (uint32_t i = 0; i < groups[later].Count; ++i) buffer[k++] = *raw[groups[later].First + i];
            groups.erase(groups.begin() + static_cast<ptrdiff_t>(later));
        }
    }
    // Runs keep the order of each material's first group, with First rebased to the run's start in
    // the buffer.
    runs = groups;
    return buffer;
}

TEST(PartBuilding, MatchesTheWalkOverTheGroupList) {
    std::mt19937 random(23);
    for (int round = 0; round < 200; ++round) {
        GeometryCompiler compiler;
        std::vector<std::pair<std::string, uint32_t>> groups;
        const int count = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i)
            groups.push_back({std::string(1, static_cast<char>('A' + random() % 4)), 3 * static_cast<uint32_t>(random() % 4)});
        ModelObject& object = AddObject(compiler, "p", groups, 3 * (random() % 2));
        std::vector<MaterialGroup> before;
        for (const MaterialGroup* group : object.Groups) before.push_back(*group);
        std::vector<MaterialGroup> expectedRuns;
        const std::vector<Vertex> expected = ReferenceRuns(compiler.RawVertices, before, object.Count, expectedRuns);
        // The reference runs before this skip, so an object with no vertices at all never reaches
        // BuildPart.
        if (object.Count == 0) continue;
        compiler.BuildPart(object);
        ASSERT_EQ(object.Groups.size(), expectedRuns.size());
        for (size_t r = 0; r < expectedRuns.size(); ++r) {
            EXPECT_EQ(object.Groups[r]->Material, expectedRuns[r].Material);
            EXPECT_EQ(object.Groups[r]->First, expectedRuns[r].First);
            EXPECT_EQ(object.Groups[r]->Count, expectedRuns[r].Count);
        }
        ASSERT_EQ(std::memcmp(compiler.Parts[0]->Vertices, expected.data(), expected.size() * sizeof(Vertex)), 0);
    }
}
