/*
 * Tests ReadZ3dBytes and ReadZ3d, which walk a chunked .z3d file built with Z3dWriter. Each valid
 * object is appended to compiler.Objects, with its face corners appended as raw vertices. The
 * tests cover the header checks and material lookup through a materials chunk that must come
 * before the object. They also cover the face index width chosen from the vertex count, the
 * reordered corners, and how faulty objects are logged and dropped along with their vertices. The
 * fixture clears the shared log before each test, so LogLines holds only that test's lines.
 */
#include <gtest/gtest.h>

#include "test_support.h"
#include "z3d_writer.h"

using namespace geometry_test;
using W = Z3dWriter;
using Bytes = W::Bytes;

namespace {

std::vector<std::array<float, 6>> Grid(uint32_t count) {
    std::vector<std::array<float, 6>> vertices;
    // Vertex i lies at x = i with normal (0, 0, 1), so a corner's source vertex can be read back
    // from its x.
    for (uint32_t i = 0; i < count; ++i) vertices.push_back({static_cast<float>(i), 0, 0, 0, 0, 1});
    return vertices;
}

W::Face FaceOf(uint32_t i0, uint32_t i1, uint32_t i2, uint32_t material = 0) {
    // The six floats give U for corners 0 to 2 and then V for corners 0 to 2, as the winding test
    // reads them back.
    return W::Face{i0, i1, i2, material, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}};
}

// A well-formed object of `vertices` records and the given faces.
Bytes SimpleObject(const std::string& name, uint32_t vertices, const std::vector<W::Face>& faces) {
    // This is the face index width the reader must match: 1 byte up to 256 vertices, 2 bytes up to
    // 65536 and 4 bytes beyond.
    const int width = vertices <= 256 ? 1 : vertices <= 65536 ? 2 : 4;
    return W::Object({W::Name(name), W::VertexDescription(vertices), W::VertexData(Grid(vertices)),
                      W::FaceDescription(static_cast<uint32_t>(faces.size())), W::FaceData(faces, width)});
}

class Z3dReader : public ::testing::Test {
protected:
    void SetUp() override { g_log.Clear(); }
    bool Read(const Bytes& file) { return compiler.ReadZ3dBytes(file.data(), file.size(), "C:\\m\\car.z3d"); }
    GeometryCompiler compiler;
};

}  // namespace

TEST_F(Z3dReader, HeaderChecks) {
    // A file with no chunks reads as a success and logs nothing.
    EXPECT_TRUE(Read(W::File({})));
    EXPECT_EQ(g_log.Text, "");
    EXPECT_TRUE(Read(W::File({}, 2)));
    EXPECT_FALSE(Read(W::File({}, 3)));
    EXPECT_FALSE(Read(Bytes{'Z', '3', 'D', 'M', 0, 0, 0, 0}));
    Bytes wrong = W::File({});
    wrong[3] = 'X';
    EXPECT_FALSE(Read(wrong));
    // W::File with 3 as its second argument is refused as compressed. The bare 8-byte input and
    // the file with a changed fourth byte both fail the format check, and none of them adds an
    // object.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "(Z3D) ERROR: Compressed .z3d file is not supported: C:\\m\\car.z3d",
                              "(Z3D) ERROR: File is not ZModeler .z3d file: C:\\m\\car.z3d",
                              "(Z3D) ERROR: File is not ZModeler .z3d file: C:\\m\\car.z3d"}));
    EXPECT_TRUE(compiler.Objects.empty());
}

TEST_F(Z3dReader, ObjectWithReversedWindingAndMaterialRuns) {
    // Faces 0, 1 and 3 use material 2, Paint, and face 2 uses material 5, Chrome, so consecutive
    // faces form the runs Paint, Chrome, Paint, which are not merged at read time.
    std::vector<W::Face> faces = {FaceOf(0, 1, 2, 2), FaceOf(2, 1, 3, 2), FaceOf(3, 2, 1, 5), FaceOf(0, 1, 3, 2)};
    faces[1].Flags = 0;  // default material 2 and the default texture coordinates
    const float defaults[6] = {1, 2, 3, 4, 5, 6};
    const Bytes object = W::Object({W::Name("Body"), W::VertexDescription(4), W::VertexData(Grid(4)),
                                    W::FaceDescription(4, 2, defaults), W::FaceData(faces, 1)});
    const Bytes file = W::File({W::Info(7), W::Materials({"m0", "m1", "Paint", "m3", "m4", "Chrome"}), object});
    ASSERT_TRUE(Read(file));
    // Objects found reports 7, taken from the info chunk, although the file holds one object.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"(Z3D) Objects found: 7", "(Z3D) Loading object: Body"}));
    ASSERT_EQ(compiler.Objects.size(), 1u);
    const ModelObject& body = compiler.Objects[0];
    EXPECT_EQ(body.Name, "Body");
    EXPECT_EQ(body.First, 0u);
    EXPECT_EQ(body.Count, 12u);
    ASSERT_EQ(body.Groups.size(), 3u);
    EXPECT_EQ(body.Groups[0]->Material, "Paint");
    EXPECT_EQ(body.Groups[1]->Material, "Chrome");
    EXPECT_EQ(body.Groups[2]->Material, "Paint");
    EXPECT_EQ(body.Groups[0]->First, 0u);
    EXPECT_EQ(body.Groups[1]->First, 6u);
    // Each face gives three corners, so the runs start at 0, 6 and 9 and the object holds 4 x 3 =
    // 12 corners.
    EXPECT_EQ(body.Groups[2]->First, 9u);

    ASSERT_EQ(compiler.RawVertices.size(), 12u);
    // Corners are stored in the order 0, 2, 1, so raw vertex 1 comes from the face's third index,
    // vertex 2 at x 2.
    const Vertex& c0 = *compiler.RawVertices[0];
    const Vertex& c2 = *compiler.RawVertices[1];
    const Vertex& c1 = *compiler.RawVertices[2];
    EXPECT_EQ(c0.Position[0], 0.0f);
    EXPECT_EQ(c2.Position[0], 2.0f);
    EXPECT_EQ(c1.Position[0], 1.0f);
    EXPECT_EQ(c2.U, 0.3f);
    EXPECT_EQ(c2.V, 0.6f);
    EXPECT_EQ(c1.U, 0.2f);
    EXPECT_EQ(c0.Normal[2], 1.0f);
    EXPECT_EQ(c0.Colour, 0xFFFFFFFFu);
    // With flags 0 the second face takes the description's defaults, U 1 and V 4 for its first
    // corner, in the same layout as a face's own six floats.
    EXPECT_EQ(compiler.RawVertices[3]->U, 1.0f);  // defaults of the second face
    EXPECT_EQ(compiler.RawVertices[3]->V, 4.0f);
}

TEST_F(Z3dReader, IndexWidthFollowsTheVertexCount) {
    for (uint32_t count : {256u, 257u, 65536u, 65537u}) {
        GeometryCompiler fresh;
        g_log.Clear();
        // Counts sit on and just over each width limit, and the face reaches index count - 1, so
        // each width is used at its largest value.
        const Bytes file = W::File({W::Materials({"m"}), SimpleObject("w", count, {FaceOf(0, count - 1, 1)})});
        ASSERT_TRUE(fresh.ReadZ3dBytes(file.data(), file.size(), "x.z3d")) << count;
        ASSERT_EQ(fresh.Objects.size(), 1u) << count << g_log.Text;
        EXPECT_EQ(fresh.RawVertices[1]->Position[0], 1.0f) << count;
        EXPECT_EQ(fresh.RawVertices[2]->Position[0], static_cast<float>(count - 1)) << count;
    }
}

TEST_F(Z3dReader, DroppedObjectsLeaveNoTrace) {
    const Bytes good = SimpleObject("good", 10, {FaceOf(0, 1, 9)});
    const Bytes badIndex = SimpleObject("badindex", 10, {FaceOf(0, 1, 2), FaceOf(0, 10, 1), FaceOf(1, 2, 3)});
    // Only one material exists, so material index 1 is out of range.
    const Bytes badMaterial = SimpleObject("badmaterial", 3, {FaceOf(0, 1, 2, 1)});
    const Bytes vertexFirst = W::Object({W::VertexData(Grid(3)), W::VertexDescription(3)});
    const Bytes faceFirst = W::Object({W::VertexDescription(3), W::VertexData(Grid(3)), W::FaceData({FaceOf(0, 1, 2)}, 1)});
    Bytes longFaces = W::FaceRecords({FaceOf(0, 1, 2)}, 1);
    longFaces.push_back(0);
    const Bytes faceBlock = W::Object({W::VertexDescription(3), W::VertexData(Grid(3)), W::FaceDescription(1),
                                       W::Chunk(0x132, longFaces)});
    const Bytes noFaces = W::Object({W::Name("empty"), W::VertexDescription(3), W::VertexData(Grid(3)),
                                     W::FaceDescription(0), W::Chunk(0x132, {})});
    // Three records of the 24 bytes a Grid vertex takes would need 72 bytes, more than the 60
    // given.
    const Bytes shortRecords = W::Object({W::VertexDescription(3), W::Chunk(0x122, Bytes(60, 0))});
    const Bytes file = W::File({W::Materials({"m"}), good, badIndex, badMaterial, vertexFirst, faceFirst,
                                faceBlock, noFaces, shortRecords, SimpleObject("last", 3, {FaceOf(2, 1, 0)})});
    ASSERT_TRUE(Read(file));
    // Objects without a name chunk log no Loading line; badindex reports its second face, numbered
    // 1, together with that face's three indices.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "(Z3D) Loading object: good",
                              "(Z3D) Loading object: badindex",
                              "(Z3D) ERROR: Invalid 1 index, value: 0,10,1",
                              "(Z3D) Loading object: badmaterial",
                              "(Z3D) ERROR: Invalid material index.",
                              "(Z3D) ERROR: Vertexes data before vertexes description.",
                              "(Z3D) ERROR: Faces data before faces description.",
                              "(Z3D) ERROR: Invalid faces block.",
                              "(Z3D) Loading object: empty",
                              "(Z3D) ERROR: Indices count is 0.",
                              "(Z3D) ERROR: Invalid vertexes block.",
                              "(Z3D) Loading object: last",
                          }));
    ASSERT_EQ(compiler.Objects.size(), 2u);
    EXPECT_EQ(compiler.Objects[1].Name, "last");
    EXPECT_EQ(compiler.Objects[1].First, 3u);
    // Only good and last survive, and last starts at raw vertex 3, so the corners of dropped
    // objects are taken back out of RawVertices.
    EXPECT_EQ(compiler.RawVertices.size(), 6u);
}

TEST_F(Z3dReader, MaterialNamesServeOnlyLaterObjects) {
    const Bytes object = SimpleObject("a", 3, {FaceOf(0, 1, 2, 1)});
    // The same object appears before and after the materials chunk: the first copy is dropped for
    // an unknown material index, and the second finds y at index 1.
    ASSERT_TRUE(Read(W::File({object, W::Materials({"x", "y"}), object})));
    ASSERT_EQ(compiler.Objects.size(), 1u);
    EXPECT_EQ(compiler.Objects[0].Groups[0]->Material, "y");
    EXPECT_EQ(LogLines()[1], "(Z3D) ERROR: Invalid material index.");
}

TEST_F(Z3dReader, WalkRules) {
    // 33-byte vertex records, a 32-byte vertex description whose last word is
    // met as an id, an unlisted sub-chunk passed in 4-byte steps, two names.
    Bytes records;
    for (int i = 0; i < 3; ++i) {
        for (float f : {static_cast<float>(i + 10), 0.0f, 0.0f, 0.0f, 1.0f, 0.0f}) W::PutFloat(records, f);
        records.resize(records.size() + 9, 0x77);
    }
    records.push_back(0x55);
    Bytes description(32, 0);
    description[0] = 3;
    // The object has two name chunks: both log a Loading line, and the later name is kept.
    const Bytes object = W::Object({W::Name("first"), W::Chunk(0x121, description), W::Chunk(0x122, records),
                                    W::Chunk(0x999, Bytes(8, 0)), W::Name("second"), W::FaceDescription(1),
                                    W::FaceData({FaceOf(0, 1, 2)}, 1)});
    // An unlisted top-level chunk whose payload holds an info chunk and the object.
    Bytes inner = W::Info(1);
    W::Append(inner, object);
    // The reader descends into the unlisted 0x7777 chunk's payload to find the info and object
    // chunks, and it passes over the trailing 0x150 chunk.
    const Bytes file = W::File({W::Materials({"m"}), W::Chunk(0x7777, inner), W::Chunk(0x150, Bytes(12, 0x10))});
    ASSERT_TRUE(Read(file));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"(Z3D) Objects found: 1", "(Z3D) Loading object: first",
                                                    "(Z3D) Loading object: second"}));
    ASSERT_EQ(compiler.Objects.size(), 1u);
    EXPECT_EQ(compiler.Objects[0].Name, "second");
    // Raw vertex 1 comes from vertex 2, read at x 12, which needs the records to be taken 33 bytes
    // apart.
    EXPECT_EQ(compiler.RawVertices[1]->Position[0], 12.0f);
}

TEST_F(Z3dReader, HostileSizesEndAtTheFileEnd) {
    Bytes hugeName;
    W::Put32(hugeName, 0x102);
    W::Put32(hugeName, 0xFFFFFFF0);
    hugeName.insert(hugeName.end(), {'a', 'b'});
    Bytes hugeCount = W::Object({W::VertexDescription(0xFFFFFFFF), W::VertexData(Grid(2), 24)});
    Bytes faces = W::Object({W::VertexDescription(3), W::VertexData(Grid(3)), W::FaceDescription(0xFFFFFFFF),
                             W::FaceData({FaceOf(0, 1, 2)}, 1)});
    Bytes cut;
    W::Put32(cut, 0x110);
    W::Put32(cut, 0xFFFFFFFF);
    W::Append(cut, hugeName);
    // Each tail claims more than the file holds, whether a name size, vertex count, face count or
    // chunk size; the read still succeeds and adds no object.
    for (const Bytes& tail : {hugeCount, faces, cut}) {
        GeometryCompiler fresh;
        const Bytes file = W::File({W::Materials({"m"}), tail});
        EXPECT_TRUE(fresh.ReadZ3dBytes(file.data(), file.size(), "x.z3d"));
        EXPECT_TRUE(fresh.Objects.empty());
    }
    Bytes materialCut;
    W::Put32(materialCut, 0x161);
    W::Put32(materialCut, 0xFFFFFFFF);
    W::Append(materialCut, hugeName);
    const Bytes file = W::File({materialCut});
    EXPECT_TRUE(Read(file));
}

TEST_F(Z3dReader, ReadsFilesThroughTheirPath) {
    const std::string folder = FixtureFolder("z3d_path");
    const Bytes file = W::File({W::Materials({"m"}), SimpleObject("a", 3, {FaceOf(0, 1, 2)})});
    WriteFile(folder + "car.z3d", std::string(file.begin(), file.end()));
    EXPECT_TRUE(compiler.ReadZ3d(folder + "car.z3d"));
    EXPECT_EQ(compiler.Objects.size(), 1u);
    // A missing file returns false and logs its full path.
    EXPECT_FALSE(compiler.ReadZ3d(folder + "none.z3d"));
    EXPECT_EQ(LogLines().back(), "(Z3D) ERROR: Can not open file: " + folder + "none.z3d");
}
