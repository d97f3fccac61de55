/*
 * Tests ReadObjBytes and ReadObj on hand-written OBJ text. Each face corner becomes its own raw
 * vertex, g lines start objects, and usemtl lines start material groups in the latest object.
 * Checks for missing data and bad indices run after the whole file and log a single error line.
 * Further tests pin words that cross line ends, skipped statements, the 127-character line limit
 * and faces that name later entries. The last test compares ScanFloats with sscanf "%f" bit for
 * bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "geometry/float_scan.h"
#include "test_support.h"

using namespace geometry_test;

namespace {

class ObjReader : public ::testing::Test {
protected:
    void SetUp() override { g_log.Clear(); }
    bool Read(const std::string& text) { return compiler.ReadObjBytes(text.data(), text.size()); }
    // at() makes an index beyond RawVertices throw rather than read past the end.
    const Vertex& At(size_t i) const { return *compiler.RawVertices.at(i); }

    GeometryCompiler compiler;
};

// One texture coordinate and one normal, so files using this tail only need positions, a group and
// faces.
const char* const kTail = "vt 0.25 0.5\nvn 0 0 1\n";

}  // namespace

TEST_F(ObjReader, ReadsGroupsMaterialsAndOneVertexPerCorner) {
    const std::string text =
        "# made by hand\r\n"
        "mtllib car.mtl\n"
        "v 1 2 3\nv 4 5 6\nv 7 8 9\nv -1.5 2e1 0.125\n"
        "vt 0.1 0.2\nvt 0.3 0.4 0.9\n"
        "vn 0 1 0\nvn 1 0 0\n"
        "o ignored\n"
        "g body\n"
        "usemtl Paint\n"
        "s 1\n"
        "f 1/1/1 2/2/2 3/1/2\n"
        "f 4/2/1 3/2/1 2/1/1 1/1/1\n"
        "usemtl Chrome\n"
        "f 3/1/1 2/1/1 1/1/1\n"
        "g Wheel\n"
        "f 1/1/1 2/2/2 4/2/2";  // last line without a line feed
    // The quad keeps only its first three corners, so body has 3 + 3 + 3 = 9 vertices, Wheel
    // starts at 9 and there are 12 in all. Chrome starts at 6.
    ASSERT_TRUE(Read(text));
    EXPECT_EQ(g_log.Text, "");
    ASSERT_EQ(compiler.RawVertices.size(), 12u);
    ASSERT_EQ(compiler.Objects.size(), 2u);
    EXPECT_EQ(compiler.Objects[0].Name, "body");
    EXPECT_EQ(compiler.Objects[0].First, 0u);
    EXPECT_EQ(compiler.Objects[1].Name, "Wheel");
    EXPECT_EQ(compiler.Objects[1].First, 9u);
    ASSERT_EQ(compiler.Objects[0].Groups.size(), 2u);
    EXPECT_EQ(compiler.Objects[0].Groups[0]->Material, "Paint");
    EXPECT_EQ(compiler.Objects[0].Groups[0]->First, 0u);
    EXPECT_EQ(compiler.Objects[0].Groups[1]->Material, "Chrome");
    EXPECT_EQ(compiler.Objects[0].Groups[1]->First, 6u);
    // The reader sets First but leaves Count at 0.
    EXPECT_EQ(compiler.Objects[0].Count, 0u);

    // Corner 3/1/2 takes position 3 (7, 8, 9), texture coordinate 1 (0.1, 0.2) and normal 2 (1, 0,
    // 0); the colour defaults to white.
    const Vertex& v = At(2);  // 3/1/2
    EXPECT_EQ(v.Position[0], 7.0f);
    EXPECT_EQ(v.Normal[0], 1.0f);
    EXPECT_EQ(v.U, 0.1f);
    EXPECT_EQ(v.V, 0.2f);
    EXPECT_EQ(v.Colour, 0xFFFFFFFFu);
    EXPECT_EQ(At(3).Position[1], 20.0f);  // 4/2/1, first three corners of the quad
    EXPECT_EQ(At(3).U, 0.3f);
    // At(5) is the quad's third corner, 2/1/1, so its x comes from position 2.
    EXPECT_EQ(At(5).Position[0], 4.0f);
    EXPECT_EQ(At(11).Position[2], 0.125f);
}

TEST_F(ObjReader, ChecksRunInOrderAfterTheWholeFile) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"v 1 2 3\nvn 0 0 1\nf 1/1/1 1/1/1 1/1/1\n", "(OBJ) ERROR: Not found the texture coordinates."},
        {"vn 0 0 1\n", "(OBJ) ERROR: Not found the texture coordinates."},
        {"vt 0 0\nv 1 2 3\nvn 0 0 1\n", "(OBJ) ERROR: Not found the indices."},
        {"vt 0 0\nvn 0 0 1\nf 1/1/1 1/1/1 1/1/1\n", "(OBJ) ERROR: Not found the positions."},
        {"vt 0 0\nv 1 1 1\nf 1/1/1 1/1/1 1/1/1\n", "(OBJ) ERROR: Not found the normals."},
        {"g a\nv 1 2 3\nvt 0 0\nvn 0 0 1\nf 2/1/1 1/1/1 1/1/1\nf 9/1/1 1/1/1 1/1/1\n",
         "(OBJ) ERROR: Index 1 exceeded the range of the positions 1."},
        {"v 1 2 3\nvt 0 0\nvn 0 0 1\nf 0/1/1 1/1/1 1/1/1\n",
         "(OBJ) ERROR: Index -1 exceeded the range of the positions 1."},
        {"v 1 2 3\nvt 0 0\nvn 0 0 1\nf -1/1/1 1/1/1 1/1/1\n",
         "(OBJ) ERROR: Index -2 exceeded the range of the positions 1."},
        {"v 1 2 3\nvt 0 0\nvn 0 0 1\nf 1/2/1 1/1/1 1/1/1\n",
         "(OBJ) ERROR: Index 1 exceeded the range of the texture coordinates 1."},
        {"v 1 2 3\nvt 0 0\nvn 0 0 1\nf 1/1/1 1/1/3 1/1/1\n",
         "(OBJ) ERROR: Index 2 exceeded the range of the normals 1."},
        {"usemtl paint\ng a\n", "(OBJ) ERROR: Loaded material is not assigned to the correct part."},
    };
    for (const auto& c : cases) {
        // A fresh compiler per case keeps objects and vertices from leaking between cases.
        GeometryCompiler fresh;
        g_log.Clear();
        EXPECT_FALSE(fresh.ReadObjBytes(c.text, std::strlen(c.text))) << c.text;
        EXPECT_EQ(LogLines(), std::vector<std::string>{c.line}) << c.text;
    }
}

TEST_F(ObjReader, RangeMessageNamesTheNinthPositionOfEight) {
    std::string text;
    for (int i = 0; i < 8; ++i) text += "v 0 0 " + std::to_string(i) + "\n";
    text += kTail;
    // The first face is valid and its three corners stay, and the second fails on position 9.
    text += "g a\nf 1/1/1 2/1/1 3/1/1\nf 9/1/1 1/1/1 2/1/1\n";
    EXPECT_FALSE(Read(text));
    EXPECT_EQ(LogLines(), std::vector<std::string>{
                              "(OBJ) ERROR: Index 8 exceeded the range of the positions 8."});
    EXPECT_EQ(compiler.RawVertices.size(), 3u);  // the corners before the bad one
}

TEST_F(ObjReader, WordRulesCrossLineEnds) {
    // A bare "g" takes the next word: "#" makes no object, a "v" line makes an
    // object named v and loses its position.
    ASSERT_TRUE(Read(std::string("g\n# note\nv 1 2 3\n") + kTail + "g\nv 9 9 9\nf 1/1/1 1/1/1 1/1/1\n"));
    ASSERT_EQ(compiler.Objects.size(), 1u);
    EXPECT_EQ(compiler.Objects[0].Name, "v");
    EXPECT_EQ(At(0).Position[0], 1.0f);

    GeometryCompiler other;
    // At the end of input >> finds no word, so the trailing g yields an object with an empty name.
    const std::string bare = std::string("v 1 2 3\n") + kTail + "f 1/1/1 1/1/1 1/1/1\ng  \r\n \n";
    ASSERT_TRUE(other.ReadObjBytes(bare.data(), bare.size()));
    ASSERT_EQ(other.Objects.size(), 1u);
    EXPECT_EQ(other.Objects[0].Name, "");

    GeometryCompiler crlf;
    // The material name of usemtl is found after the line end and leading blanks, and the trailing
    // carriage returns do not disturb the numbers.
    const std::string text = std::string("v 1 2 3\r\nvt 0.5 0.25\r\nvn 0 0 1\r\ng door\r\nusemtl\r\n  Glass\r\n") +
                             "f 1/1/1 1/1/1 1/1/1\r\n";
    ASSERT_TRUE(crlf.ReadObjBytes(text.data(), text.size()));
    EXPECT_EQ(crlf.Objects[0].Name, "door");
    ASSERT_EQ(crlf.Objects[0].Groups.size(), 1u);
    EXPECT_EQ(crlf.Objects[0].Groups[0]->Material, "Glass");
    EXPECT_EQ(crlf.RawVertices[0]->V, 0.25f);
}

TEST_F(ObjReader, SkipRules) {
    // Lines beginning with a blank, "v" or "f" followed by a tab, "vp" lines,
    // and a long comment whose 129th character starts a position statement.
    const std::string longComment = "#" + std::string(127, 'x') + "v 5 6 7\n";
    const std::string text = " v 9 9 9\nv\t9 9 9\nvp 1 2\nf\t1/1/1 1/1/1 1/1/1\n" + longComment +
                             kTail + "v 1 2 3 0.5\ng a\nf 1/1/1 2/1/1 2/1/1\n";
    ASSERT_TRUE(Read(text));
    ASSERT_EQ(compiler.RawVertices.size(), 3u);
    EXPECT_EQ(At(0).Position[2], 7.0f);
    EXPECT_EQ(At(1).Position[2], 3.0f);
}

TEST_F(ObjReader, LineLengthLimit) {
    // After "v ", the line holds restLength characters. 127 fit, but 128 make getline fail, which
    // stops the read before the texture coordinates.
    auto file = [](size_t restLength) {
        std::string rest = "1 2 3";
        rest.resize(restLength, ' ');
        return "v " + rest + "\n" + kTail + "g a\nf 1/1/1 1/1/1 1/1/1\n";
    };
    ASSERT_TRUE(Read(file(127)));
    EXPECT_EQ(compiler.RawVertices.size(), 3u);

    GeometryCompiler other;
    const std::string tooLong = file(128);
    EXPECT_FALSE(other.ReadObjBytes(tooLong.data(), tooLong.size()));
    EXPECT_EQ(LogLines(), std::vector<std::string>{"(OBJ) ERROR: Not found the texture coordinates."});

    // The first 127 characters of an over-long face line are still used.
    GeometryCompiler face;
    g_log.Clear();
    // The read stops at this over-long line, so g lost never creates an object.
    const std::string faceLine = "f 1/1/1 1/1/1 1/1/1" + std::string(200, ' ') + "\n";
    const std::string text = std::string("v 1 2 3\n") + kTail + "g a\n" + faceLine + "g lost\n";
    ASSERT_TRUE(face.ReadObjBytes(text.data(), text.size()));
    EXPECT_EQ(face.RawVertices.size(), 3u);
    EXPECT_EQ(face.Objects.size(), 1u);
}

TEST_F(ObjReader, FacesMayNameLaterEntries) {
    // Faces are resolved after the whole file, so they may name positions defined later.
    ASSERT_TRUE(Read(std::string("g a\nf 2/1/1 1/1/1 2/1/1\nv 1 1 1\nv 2 2 2\n") + kTail));
    EXPECT_EQ(At(0).Position[0], 2.0f);
    EXPECT_EQ(At(1).Position[0], 1.0f);
}

TEST_F(ObjReader, ReadsFilesThroughTheirPath) {
    const std::string folder = FixtureFolder("obj_path");
    WriteFile(folder + "model.obj", std::string("v 1 2 3\n") + kTail + "g a\nf 1/1/1 1/1/1 1/1/1\n");
    EXPECT_TRUE(compiler.ReadObj(folder + "model.obj"));
    EXPECT_EQ(compiler.RawVertices.size(), 3u);
    // A missing file returns false and logs the path it could not open.
    EXPECT_FALSE(compiler.ReadObj(folder + "missing.obj"));
    EXPECT_EQ(LogLines().back(), "(OBJ) ERROR: Can not open file: " + folder + "missing.obj");
}

// The fast number path must agree bit for bit with the C runtime's "%f".
TEST(FloatScan, MatchesTheRuntimeScan) {
    std::mt19937 random(7);
    // Hand-picked edge cases: hexadecimal, inf and nan, cut-off exponents, overflow and denormals,
    // rounding near float midpoints, other blank characters, and lines with fewer than three
    // numbers or none.
    std::vector<std::string> lines = {
        "1 2 3", "-0 +0 -0.0", "1e5 1E-5 .5", "5. 0.1 -.25", "1.5abc 2 3", "0x1p3 2 3",
        "inf nan -inf", "1e 2 3", "1.2.3 4", "- 1 2", "12345678901234567890123 1 2",
        "0.000000000000000000000000000001 1e-40 3e38", "3.4028236e38 1 1",
        "16777217 16777219 33554435", "0.1000000000000000055511151231257827 2 3",
        "   \t7\v8\f9", "1,5 2 3", "", "    ", "7", "1 2", "0.30000001192092896 1 1",
        "1.00000005960464477539062 1 1", "1.000000059604644775390625 1 1",
        "1.0000000596046448 1.0000000596046447 1.0000000596046449"};
    for (int i = 0; i < 20000; ++i) {
        char buffer[128];
        const int digits = static_cast<int>(random() % 9);
        // Random numbers in fixed, general and exponent form with 0 to 8 digits each.
        std::snprintf(buffer, sizeof buffer, "%.*f %.*g %.*e", digits,
                      std::ldexp(static_cast<double>(random()), -static_cast<int>(random() % 40)),
                      digits + 1, static_cast<double>(random()) / (1 + random() % 100000),
                      digits, -static_cast<double>(random()) * 1e-7);
        lines.push_back(buffer);
    }
    for (const std::string& line : lines) {
        // -7 marks the fields that scanning must leave untouched, in both results alike.
        float expected[3] = {-7, -7, -7};
        const int n = std::sscanf(line.c_str(), "%f %f %f", &expected[0], &expected[1], &expected[2]);
        float got[3] = {-7, -7, -7};
        const int m = ScanFloats(line.c_str(), 3, got);
        // sscanf returns EOF on empty or blank input, where ScanFloats is expected to return 0.
        EXPECT_EQ(m, n < 0 ? 0 : n) << line;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(Bits(got[k]), Bits(expected[k])) << line << " field " << k;
    }
}
