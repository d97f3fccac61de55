/*
 * Tests VertexArena, the block store behind raw vertices. Addresses it hands out stay valid as
 * blocks are added, and Reserve opens a block only when the last one lacks room. A reserve above
 * kMaximumBlock is split across blocks. The file then checks that the OBJ and Z3D readers take one
 * block per file or object, so each object's corners lie contiguously, and that Reset frees the
 * blocks.
 */
#include <gtest/gtest.h>

#include "test_support.h"
#include "z3d_writer.h"

using namespace geometry_test;
using W = Z3dWriter;

namespace {

// True when RawVertices[first ..] lie one after another in memory.
bool Contiguous(const GeometryCompiler& compiler, size_t first, size_t count) {
    // Only neighbouring addresses are compared, so this shows a single block without reading
    // vertex contents.
    for (size_t i = first + 1; i < first + count; ++i)
        if (compiler.RawVertices[i] != compiler.RawVertices[i - 1] + 1) return false;
    return true;
}

std::string ObjOfTriangles(uint32_t triangles) {
    // One position set, one texture coordinate and one normal serve every face, so each triangle
    // adds three corners: 6000 triangles give 18000 raw vertices.
    std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0.5 0.25\nvn 0 0 1\ng body\nusemtl M\n";
    for (uint32_t i = 0; i < triangles; ++i) text += "f 1/1/1 2/1/1 3/1/1\n";
    return text;
}

W::Bytes Z3dObject(const std::string& name, uint32_t faces) {
    std::vector<std::array<float, 6>> vertices = {{0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 1}};
    std::vector<W::Face> records(faces, W::Face{0, 1, 2, 0, {0, 1, 0, 0, 0, 1}});
    return W::Object({W::Name(name), W::VertexDescription(3), W::VertexData(vertices),
                      W::FaceDescription(faces), W::FaceData(records, 1)});
}

}  // namespace

TEST(VertexArena, VerticesKeepTheirPlaceAsBlocksAreAdded) {
    VertexArena arena;
    std::vector<Vertex*> added;
    for (int i = 0; i < 10000; ++i) added.push_back(arena.Add(MakeVertex(static_cast<float>(i), 1, 2)));
    const size_t blocks = arena.BlockCount();
    EXPECT_GT(blocks, 1u);

    // The 10 fit in what remains of the last block, so no block is added; 50000 do not, so one
    // block is added and all 50000 following adds land in it contiguously.
    arena.Reserve(10);  // room is left in the last block
    EXPECT_EQ(arena.BlockCount(), blocks);
    arena.Reserve(50000);
    EXPECT_EQ(arena.BlockCount(), blocks + 1);
    const float position[3] = {7, 8, 9}, normal[3] = {0, 0, 1}, uv[2] = {0.5f, 0.25f};
    for (int i = 0; i < 50000; ++i) added.push_back(arena.Add(position, normal, uv));
    EXPECT_EQ(arena.BlockCount(), blocks + 1);
    EXPECT_EQ(added.back(), added[10000] + 49999);

    // The first 10000 vertices keep their values after blocks were added, so earlier pointers are
    // not moved.
    for (int i = 0; i < 10000; ++i) ASSERT_EQ(added[i]->Position[0], static_cast<float>(i)) << i;
    EXPECT_EQ(added.back()->Colour, Vertex::kColour);
    EXPECT_EQ(added.back()->V, 0.25f);
    arena.Clear();
    EXPECT_EQ(arena.BlockCount(), 0u);
}

TEST(VertexArena, AHugeReserveIsSplitIntoBlocksOfTheLargestSize) {
    VertexArena arena;
    const size_t count = VertexArena::kMaximumBlock + 100;
    arena.Reserve(count);
    std::vector<Vertex*> added;
    for (size_t i = 0; i < count; ++i) added.push_back(arena.Add(MakeVertex(static_cast<float>(i), 0, 0)));
    // kMaximumBlock + 100 gives one full block of the largest size and one block for the remaining
    // 100.
    EXPECT_EQ(arena.BlockCount(), 2u);
    EXPECT_EQ(added[VertexArena::kMaximumBlock - 1], added[0] + (VertexArena::kMaximumBlock - 1));
    EXPECT_EQ(added[count - 1], added[VertexArena::kMaximumBlock] + 99);
    EXPECT_EQ(added[count - 1]->Position[0], static_cast<float>(count - 1));
}

// Each reader sizes a block from its corner count: one allocation per object
// (per OBJ file), however many corners it holds; the reset frees them.
TEST(VertexArena, ReadersTakeAnObjectsVerticesFromOneBlock) {
    GeometryCompiler compiler;
    const std::string obj = ObjOfTriangles(6000);
    ASSERT_TRUE(compiler.ReadObjBytes(obj.data(), obj.size()));
    ASSERT_EQ(compiler.RawVertices.size(), 18000u);
    EXPECT_EQ(compiler.RawVertexArena.BlockCount(), 1u);
    EXPECT_TRUE(Contiguous(compiler, 0, 18000));
    EXPECT_EQ(compiler.RawVertices[17999]->V, 0.25f);

    compiler.Reset();
    EXPECT_EQ(compiler.RawVertexArena.BlockCount(), 0u);

    const W::Bytes z3d = W::File({W::Materials({"m"}), Z3dObject("a", 1000), Z3dObject("b", 2000)});
    ASSERT_TRUE(compiler.ReadZ3dBytes(z3d.data(), z3d.size(), "C:\\m\\car.z3d"));
    ASSERT_EQ(compiler.RawVertices.size(), 9000u);
    // Objects a and b hold 1000 and 2000 faces, which is 3000 and 6000 corners, and each is
    // checked as contiguous on its own.
    EXPECT_TRUE(Contiguous(compiler, 0, 3000));
    EXPECT_TRUE(Contiguous(compiler, 3000, 6000));
    // A face's last emitted corner is its second index, vertex 1 at x 1, and the one before is its
    // third index, vertex 2 at y 1.
    EXPECT_EQ(compiler.RawVertices[8999]->Position[0], 1.0f);  // winding 0, 2, 1
    EXPECT_EQ(compiler.RawVertices[8998]->Position[1], 1.0f);
}
