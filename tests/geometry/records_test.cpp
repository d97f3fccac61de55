/*
 * Checks the fixed-layout records byte by byte. It covers the uppercased, truncated name and its
 * hash in Part::SetName, the values the constructors place at fixed offsets, the bounds helpers,
 * the Matrix4 element layout and ToString's whole-number output. FloatAt and Bits read the stored
 * bits exactly, so negative zero and bit patterns are checked as they are.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/hash.h"
#include "geometry/records.h"
#include "test_support.h"

using namespace geometry_test;

TEST(PartSetName, CutsAt27UpperCasedAndHashesTheWholeName) {
    Part part;
    const std::string name = "abcdefghijklmnopqrstuvwxyz1234";  // 30 characters
    // The stored name keeps 27 characters plus a terminator in its 28 bytes, while the hash covers
    // all 30 uppercased characters.
    part.SetName(name);
    EXPECT_EQ(std::string(part.Header.Name, 27), "ABCDEFGHIJKLMNOPQRSTUVWXYZ1");
    EXPECT_EQ(part.Header.Name[27], '\0');
    EXPECT_EQ(part.Header.NameHash, StringHash("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"));

    // A shorter second name leaves bytes 4 to 27 zero, so nothing of the longer first name
    // survives.
    part.SetName("body");
    EXPECT_EQ(std::string(part.Header.Name, 4), "BODY");
    for (int i = 4; i < 28; ++i) EXPECT_EQ(part.Header.Name[i], '\0') << i;
    EXPECT_EQ(part.Header.NameHash, StringHash("BODY"));
    EXPECT_NE(part.Header.NameHash, StringHash("body"));
}

TEST(Records, ConstructionValues) {
    const MeshMaterial material;
    const uint8_t* m = reinterpret_cast<const uint8_t*>(&material);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(FloatAt(m, 4 * i), -5000.0f);
        EXPECT_EQ(FloatAt(m, 16 + 4 * i), 5000.0f);
    }
    for (size_t offset : {12, 28, 32, 36, 40, 44, 48, 52}) EXPECT_EQ(Bits(FloatAt(m, offset)), 0u) << offset;
    EXPECT_EQ(Bits(FloatAt(m, 56)), 0x4180u);

    const PartHeader header;
    const uint8_t* h = reinterpret_cast<const uint8_t*>(&header);
    EXPECT_EQ(Bits(FloatAt(h, 12)), 0x00400016u);
    EXPECT_EQ(Bits(FloatAt(h, 136)), 0x000EE580u);
    EXPECT_EQ(Bits(FloatAt(h, 140)), 0x000EE580u);
    EXPECT_EQ(FloatAt(h, 148), 1.0f);
    EXPECT_EQ(FloatAt(h, 152), 1.0f);
    // i % 5 == 0 picks 0, 5, 10 and 15, the diagonal of a 4x4 matrix, so the header holds an
    // identity matrix at offset 64.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(FloatAt(h, 64 + 4 * i), i % 5 == 0 ? 1.0f : 0.0f) << i;
    for (int i = 164; i < 192; ++i) EXPECT_EQ(h[i], 0) << i;

    const Part part;
    EXPECT_EQ(part.Mesh.Constant8, 16u);
    EXPECT_EQ(part.Mesh.Constant12, 0x4180u);
    EXPECT_EQ(part.Vertices, nullptr);
    EXPECT_EQ(part.Indices, nullptr);

    const MountPoint mountPoint;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&mountPoint);
    for (int i = 0; i < 80; ++i) EXPECT_EQ(p[i], 0) << i;

    const Vertex fresh;
    EXPECT_EQ(fresh.Colour, 0xFFFFFFFFu);
    EXPECT_EQ(fresh.Position[0], 0.0f);
    EXPECT_EQ(MakeVertex(1, 2, 3).Colour, 0xFFFFFFFFu);
}

TEST(Bounds, VertexAndPointBounds) {
    float minimum[3] = {9, 9, 9};
    float maximum[3] = {9, 9, 9};
    const Vertex one[] = {MakeVertex(3, -2, 7)};
    // A count of zero still returns true and leaves the passed-in minimum at 9.
    EXPECT_TRUE(GetVertexBounds(one, 0, 0, minimum, maximum));
    EXPECT_EQ(minimum[0], 9.0f);
    EXPECT_TRUE(GetVertexBounds(one, 0, 1, minimum, maximum));
    EXPECT_EQ(minimum[1], -2.0f);
    // Maximum z is 7 although it held 9 before, so the result replaces the passed-in values
    // instead of widening them.
    EXPECT_EQ(maximum[2], 7.0f);

    const Vertex nan[] = {MakeVertex(1, 1, 1), MakeVertex(NAN, 5, 0)};
    GetVertexBounds(nan, 0, 2, minimum, maximum);
    // The second vertex's NaN x is passed over, so the x bounds stay at 1, while its y of 5 still
    // counts.
    EXPECT_EQ(minimum[0], 1.0f);
    EXPECT_EQ(maximum[0], 1.0f);
    EXPECT_EQ(maximum[1], 5.0f);

    Vertex a = MakeVertex(0, 0, 0);
    Vertex b = MakeVertex(2, 4, -6);
    const std::vector<Vertex*> points = {&a, &b};
    float low[4], high[4], centre[3];
    GetPointBounds(points, 0, 2, low, high, centre);
    // The fourth entries of low and high come out 0, and the centre is the midpoint on each axis,
    // for example (0 + 2) / 2 = 1 for x.
    EXPECT_EQ(std::vector<float>(low, low + 4), (std::vector<float>{0, 0, -6, 0}));
    EXPECT_EQ(std::vector<float>(high, high + 4), (std::vector<float>{2, 4, 0, 0}));
    EXPECT_EQ(std::vector<float>(centre, centre + 3), (std::vector<float>{1, 2, -3}));
    float onlyCentre[3] = {};
    // Low and high may be null when only the centre is wanted.
    EXPECT_TRUE(GetPointBounds(points, 0, 2, nullptr, nullptr, onlyCentre));
    EXPECT_EQ(onlyCentre[2], -3.0f);
}

TEST(Matrix4, RotationsAndMultiply) {
    Matrix4 z;
    z.SetRotationZ(0.0f);
    const Matrix4 identity;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(z.M[i], identity.M[i]) << i;
    // M[4] is negative zero, which compares equal to the identity's 0 but differs in its bits.
    EXPECT_EQ(Bits(z.M[4]), 0x80000000u);

    Matrix4 x;
    x.SetRotationX(0.5f);
    EXPECT_EQ(x.M[5], std::cos(0.5f));
    EXPECT_EQ(x.M[6], std::sin(0.5f));
    EXPECT_EQ(x.M[9], -std::sin(0.5f));
    Matrix4 y;
    y.SetRotationY(0.5f);
    EXPECT_EQ(y.M[8], std::sin(0.5f));
    EXPECT_EQ(y.M[2], -std::sin(0.5f));

    Matrix4 product;
    x.Multiply(product, identity);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(product.M[i], x.M[i]);

    Matrix4 t;
    t.SetTranslation(1, 2, 3);
    EXPECT_EQ(t.M[12], 1.0f);
    EXPECT_EQ(t.M[14], 3.0f);
    t.Transpose();
    // The translation sits in elements 12 to 14, and Transpose moves it to 3, 7 and 11.
    EXPECT_EQ(t.M[3], 1.0f);
    EXPECT_EQ(t.M[12], 0.0f);
}

TEST(ToStringOfValues, WholeNumbersAndNames) {
    // With 0 decimals, values round to the nearest whole number: 99.6 gives 100 and 66.67 gives
    // 67.
    EXPECT_EQ(ToString(99.6f, 0), "100");
    EXPECT_EQ(ToString(66.67f, 0), "67");
    EXPECT_EQ(ToString(-1.0f, 0), "-1");
    EXPECT_EQ(ToString(uint32_t{65536}, 0), "65536");
    Part part;
    part.SetName("door");
    EXPECT_EQ(ToString(part.Header.Name, 0), "DOOR");
    const char* text = "lamp";
    EXPECT_EQ(ToString(text, 0), "lamp");
}
