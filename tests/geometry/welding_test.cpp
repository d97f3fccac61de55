/*
 * Tests WeldVertices and GeometryCompiler::Optimize, which collapse equal vertices in a part and
 * point its indices at the first occurrence. ReferenceWeld is the plain quadratic scan.
 * WeldVertices is compared against it byte for byte on seeded random input. A fixed case pins the
 * IEEE equality rules: -0 equals 0, while NaN matches nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/welding.h"
#include "test_support.h"

using namespace geometry_test;

namespace {

// The plain quadratic scan, for comparison.
void ReferenceWeld(const std::vector<Vertex>& in, std::vector<Vertex>& out, std::vector<uint16_t>& indices) {
    out.clear();
    indices.assign(in.size(), 0);
    for (size_t j = 0; j < in.size(); ++j) {
        size_t k = 0;
        while (k < out.size() && !VertexEquals(in[j], out[k])) ++k;
        if (k == out.size()) out.push_back(in[j]);
        indices[j] = static_cast<uint16_t>(k);
    }
}

Part* MakePart(const std::string& name, const std::vector<Vertex>& vertices) {
    Part* part = new Part;
    part->SetName(name);
    const uint32_t n = static_cast<uint32_t>(vertices.size());
    part->Vertices = new Vertex[n];
    std::copy(vertices.begin(), vertices.end(), part->Vertices);
    part->Indices = new uint16_t[n];
    // Indices start as the identity, one per vertex, with n / 3 triangles, the shape Optimize then
    // welds.
    for (uint32_t i = 0; i < n; ++i) part->Indices[i] = static_cast<uint16_t>(i);
    part->Mesh.VertexCount = n;
    part->Mesh.TriangleCount = n / 3;
    return part;
}

}  // namespace

TEST(Welding, SharedEdgeGivesFourVerticesAndTheLogLines) {
    g_log.Clear();
    GeometryCompiler compiler;
    const Vertex a = MakeVertex(0, 0, 0), b = MakeVertex(1, 0, 0), c = MakeVertex(0, 1, 0),
                 d = MakeVertex(1, 1, 0);
    compiler.Parts.push_back(MakePart("roof", {a, b, c, c, b, d}));
    compiler.Parts.push_back(MakePart("dot", {a, a, a}));
    compiler.Parts.push_back(MakePart("flat", {a, b, c}));
    EXPECT_TRUE(compiler.Optimize());
    // Each percentage is welded over original vertices, rounded: roof 4 / 6 = 67%, dot 1 / 3 = 33%
    // and flat 3 / 3 = 100%; the names are uppercase from SetName.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Optimizing...", "Optimize result: ROOF  67% of original",
                                                    "Optimize result: DOT  33% of original",
                                                    "Optimize result: FLAT  100% of original", "Done."}));
    const Part& roof = *compiler.Parts[0];
    EXPECT_EQ(roof.Mesh.VertexCount, 4u);
    // The shared corners c and b reuse slots 2 and 1, and only d needs a new slot 3.
    EXPECT_EQ(std::vector<uint16_t>(roof.Indices, roof.Indices + 6), (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(roof.Vertices[3].Position[0], 1.0f);
    EXPECT_EQ(roof.Vertices[3].Position[1], 1.0f);
    EXPECT_EQ(roof.Mesh.TriangleCount, 2u);
    EXPECT_EQ(std::vector<uint16_t>(compiler.Parts[1]->Indices, compiler.Parts[1]->Indices + 3),
              (std::vector<uint16_t>{0, 0, 0}));
}

TEST(Welding, IeeeEquality) {
    const Vertex zero = MakeVertex(0.0f, 1, 2);
    const Vertex minusZero = MakeVertex(-0.0f, 1, 2);
    const Vertex nan = MakeVertex(NAN, 1, 2);
    Vertex otherColour = zero;
    otherColour.Colour = 0xFFFFFFFE;
    const std::vector<Vertex> in = {minusZero, zero,        nan,
                                    nan,       otherColour, MakeVertex(0, 1, 2, 0.5f),
                                    MakeVertex(0, 1, 2, 0, 0.5f), MakeVertex(0, 1, 2, 0, 0, 1, 0, 0), zero};
    std::vector<Vertex> distinct;
    std::vector<uint16_t> indices(in.size());
    WeldVertices(in.data(), static_cast<uint32_t>(in.size()), distinct, indices.data());
    // -0 and 0 weld together, and each NaN stays apart even from the other NaN. A different
    // colour, U, V or normal makes a new vertex each time, and the final zero joins slot 0.
    EXPECT_EQ(indices, (std::vector<uint16_t>{0, 0, 1, 2, 3, 4, 5, 6, 0}));
    ASSERT_EQ(distinct.size(), 7u);
    EXPECT_EQ(Bits(distinct[0].Position[0]), 0x80000000u);  // the first occurrence's bits
}

TEST(Welding, MatchesTheQuadraticScanOnGeneratedParts) {
    std::mt19937 random(11);
    const float values[] = {0.0f, -0.0f, 1.0f, 0.5f, NAN, -1.0f};
    for (int round = 0; round < 40; ++round) {
        const uint32_t n = 3 * (1 + random() % 700);
        std::vector<Vertex> in;
        for (uint32_t i = 0; i < n; ++i) {
            // Odd rounds draw only from 0, -0 and 1, which gives many duplicates; even rounds also
            // draw 0.5, NaN and -1.
            auto pick = [&] { return values[random() % (round % 2 ? 3 : 6)]; };
            Vertex v = MakeVertex(pick(), pick(), pick(), pick(), pick(), pick(), pick(), pick());
            // Setting colour 0 on about one vertex in seven brings the colour into the comparison
            // as well.
            if (random() % 7 == 0) v.Colour = 0;
            in.push_back(v);
        }
        std::vector<Vertex> expected, distinct;
        std::vector<uint16_t> expectedIndices, indices(n);
        ReferenceWeld(in, expected, expectedIndices);
        WeldVertices(in.data(), n, distinct, indices.data());
        ASSERT_EQ(indices, expectedIndices) << round;
        ASSERT_EQ(distinct.size(), expected.size());
        // The byte comparison shows that the first occurrence is kept, because -0 and 0 compare
        // equal but differ in their bits.
        ASSERT_EQ(std::memcmp(distinct.data(), expected.data(), expected.size() * sizeof(Vertex)), 0);
    }
}
