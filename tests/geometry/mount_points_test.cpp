/*
 * Tests how GeometryCompiler turns mount point objects into MountPoint entries on parts, and how
 * LinkParts clones parts with or without them. SetUp loads three id rows through
 * ParseMountPointIds. AddPart builds a heap part with matching counts, and MountObject appends
 * vertices to RawVertices and returns an object spanning them. Placement rows go in through Place
 * and must come before ProcessMountPointObject, since an object without a placement row is
 * skipped. Expectations cover name extraction, the centre and rotation of the transform, the
 * reasons for skipping and the log line each step writes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "common/hash.h"
#include "test_support.h"

using namespace geometry_test;

namespace {

class MountPoints : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.Clear();
        // Ids are given in hex, so the expected MountPoint ids below appear in hex too.
        const std::string ids = "0x1234 LAMP\n0x0EE87EC4 MIRROR\n0x77 A\n";
        compiler.ParseMountPointIds(ids.data(), ids.size());
    }

    Part* AddPart(const std::string& name, uint32_t vertices = 3) {
        Part* part = new Part;
        part->SetName(name);
        part->Vertices = new Vertex[vertices];
        for (uint32_t i = 0; i < vertices; ++i) part->Vertices[i] = MakeVertex(static_cast<float>(i), 0, 0);
        part->Indices = new uint16_t[vertices];
        for (uint32_t i = 0; i < vertices; ++i) part->Indices[i] = static_cast<uint16_t>(i);
        part->Mesh.VertexCount = vertices;
        part->Mesh.TriangleCount = vertices / 3;
        part->Mesh.MaterialCount = 1;
        part->Materials.push_back(new MeshMaterial);
        part->ValueListA = {1, 2};
        compiler.Parts.push_back(part);
        return part;
    }

    // A mount point object whose vertices span the given corners.
    ModelObject MountObject(const std::string& name, std::vector<std::array<float, 3>> points) {
        ModelObject object;
        object.Name = name;
        // First is the object's offset into RawVertices, so successive objects occupy disjoint
        // ranges.
        object.First = static_cast<uint32_t>(compiler.RawVertices.size());
        object.Count = static_cast<uint32_t>(points.size());
        for (const auto& p : points) compiler.AddRawVertex(MakeVertex(p[0], p[1], p[2]));
        return object;
    }

    void Place(const std::string& line) { compiler.ParseMountPointPlacements(line.data(), line.size()); }

    GeometryCompiler compiler;
};

}  // namespace

// The expected names are not plain prefixes: _ABC and _A both give A, while _AB and a bare
// underscore give an empty name.
TEST_F(MountPoints, NamesOfOneToFourCharacters) {
    EXPECT_EQ(GetMountPointName("_LAMP01"), "LAMP");
    EXPECT_EQ(GetMountPointName("_ABC"), "A");
    EXPECT_EQ(GetMountPointName("_AB"), "");
    EXPECT_EQ(GetMountPointName("_A"), "A");
    EXPECT_EQ(GetMountPointName("_"), "");
}

TEST_F(MountPoints, AttachesToEveryTargetPartAtTheCentre) {
    Part* body = AddPart("body");
    Part* other = AddPart("Body");
    AddPart("wheel");
    // Placement targets are matched without case, so body and Body both get the point and wheel
    // does not.
    Place("_LAMP01 0 0 0 BODY\n");
    // The translation is the centre of the bounding box, not the mean. x spans -1..3 giving 1, y
    // is 2, and z spans 0..10 giving 5, where a mean would give 14/3.
    compiler.ProcessMountPointObject(MountObject("_LAMP01", {{3, 2, 0}, {-1, 2, 10}, {1, 2, 4}}));
    // One log line is written per part the point is attached to.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Mount point processed: LAMP", "Mount point processed: LAMP"}));
    ASSERT_EQ(body->MountPoints.size(), 1u);
    ASSERT_EQ(other->MountPoints.size(), 1u);
    const MountPoint& mp = *body->MountPoints[0];
    EXPECT_EQ(mp.Id, 0x1234u);
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 5, 1};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(mp.Transform.M[i], expected[i]) << i;
}

TEST_F(MountPoints, RotationOrderAndTheMirroredRows) {
    Part* body = AddPart("BODY");
    Place("_LAMP01 90 0 0 body\n_MIRROR01 10 20 30 body\n");
    compiler.ProcessMountPointObject(MountObject("_LAMP01", {{1, 2, 3}}));
    compiler.ProcessMountPointObject(MountObject("_MIRROR01", {{4, 5, 6}}));
    ASSERT_EQ(body->MountPoints.size(), 2u);

    // Degrees are converted with this float-rounded factor. The expected matrix is built as Z,
    // then Y, then X, then translation, with Multiply writing into its first argument. Bits are
    // compared, so any other order or constant would show.
    const float angle = static_cast<float>(90.0 * 0.01745329238474369);
    Matrix4 rx, ry, rz, t, a, b, m;
    rx.SetRotationX(angle);
    ry.SetRotationY(0.0f);
    rz.SetRotationZ(0.0f);
    t.SetTranslation(1, 2, 3);
    rz.Multiply(a, ry);
    a.Multiply(b, rx);
    b.Multiply(m, t);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Bits(body->MountPoints[0]->Transform.M[i]), Bits(m.M[i])) << i;
    EXPECT_EQ(body->MountPoints[0]->Transform.M[6], std::sin(angle));

    const MountPoint& mirrored = *body->MountPoints[1];
    EXPECT_EQ(mirrored.Id, 0x0EE87EC4u);
    // The first twelve entries are compared as bit patterns, so the sign of each zero counts. The
    // translation row still comes from the single vertex 4, 5, 6.
    const uint32_t rows[12] = {0x3F800000, 0, 0, 0, 0x80000000, 0xBF800000, 0xB3000000, 0, 0, 0xB3000000, 0x3F800000, 0};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Bits(mirrored.Transform.M[i]), rows[i]) << i;
    EXPECT_EQ(mirrored.Transform.M[12], 4.0f);
    EXPECT_EQ(mirrored.Transform.M[14], 6.0f);
    EXPECT_EQ(mirrored.Transform.M[15], 1.0f);
}

TEST_F(MountPoints, SkipsWithoutVerticesIdsOrName) {
    AddPart("BODY");
    AddPart("BODY");
    Place("_LAMP01 0 0 0 BODY\n_HORN01 0 0 0 body\n_AB 0 0 0 BODY\n");
    compiler.ProcessMountPointObject(MountObject("_LAMP01", {}));
    compiler.ProcessMountPointObject(MountObject("_HORN01", {{0, 0, 0}}));
    compiler.ProcessMountPointObject(MountObject("_AB", {{0, 0, 0}}));
    compiler.ProcessMountPointObject(MountObject("_LAMP02", {{0, 0, 0}}));  // no placement row
    // A point with no vertices is an error. A placed name with no id warns once per target part,
    // here two BODY parts. _AB, whose name is empty, and _LAMP02, which has no placement row, log
    // nothing.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"ERROR: Mount point skipped: LAMP (0 veticles)",
                                                    "WARNING: Skipped mount point: HORN",
                                                    "WARNING: Skipped mount point: HORN"}));
    for (const Part* part : compiler.Parts) EXPECT_TRUE(part->MountPoints.empty());
    const float origin[3] = {0, 0, 0};
    EXPECT_FALSE(compiler.AddMountPoint(nullptr, "LAMP", origin, origin));
}

TEST_F(MountPoints, LinksCloneWithAndWithoutMountPoints) {
    Part* body = AddPart("BODY", 6);
    body->MountPoints.push_back(new MountPoint);
    body->MountPoints[0]->Id = 9;
    // Rows run in order and see parts made by earlier rows, so COPY2 clones NewBody by its
    // case-folded name. The row with a missing source logs nothing, and "body body" adds another
    // part instead of replacing one. A 1 in the third field copies mount points.
    const std::string links = "NewBody body 1\nCOPY2 NEWBODY 0\nnothing missing 1\nbody body 1\n";
    compiler.ParseLinks(links.data(), links.size());
    compiler.LinkParts();
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Linking...", "Created part: NewBody mount points copied",
                                                    "Created part: COPY2", "Created part: body mount points copied",
                                                    "Done."}));
    ASSERT_EQ(compiler.Parts.size(), 4u);
    const Part& clone = *compiler.Parts[1];
    EXPECT_EQ(std::string(clone.Header.Name), "NewBody");
    // The name is kept as written, but the hash comes from the upper-cased name.
    EXPECT_EQ(clone.Header.NameHash, StringHash("NEWBODY"));
    ASSERT_EQ(clone.MountPoints.size(), 1u);
    // Clones get their own mount point, material and buffer objects with the same contents.
    EXPECT_NE(clone.MountPoints[0], body->MountPoints[0]);
    EXPECT_EQ(clone.MountPoints[0]->Id, 9u);
    EXPECT_NE(clone.Vertices, body->Vertices);
    EXPECT_EQ(std::memcmp(clone.Vertices, body->Vertices, 6 * sizeof(Vertex)), 0);
    EXPECT_EQ(std::memcmp(clone.Indices, body->Indices, 12), 0);
    EXPECT_EQ(clone.ValueListA, body->ValueListA);
    ASSERT_EQ(clone.Materials.size(), 1u);
    EXPECT_NE(clone.Materials[0], body->Materials[0]);
    EXPECT_EQ(clone.Header.TriangleCount, body->Header.TriangleCount);

    const Part& copy2 = *compiler.Parts[2];
    EXPECT_EQ(std::string(copy2.Header.Name), "COPY2");
    EXPECT_TRUE(copy2.MountPoints.empty());
    EXPECT_EQ(std::string(compiler.Parts[3]->Header.Name), "body");
}

TEST_F(MountPoints, LongCloneNamesAreCut) {
    AddPart("BODY");
    const std::string name = "abcdefghijklmnopqrstuvwxyz1234";
    // A row with only two fields still clones.
    const std::string links = name + " BODY\n";
    compiler.ParseLinks(links.data(), links.size());
    compiler.LinkParts();
    const PartHeader& header = compiler.Parts[1]->Header;
    // The 28-byte name field holds the first 27 characters and a NUL, while the hash is taken from
    // the full upper-cased name.
    EXPECT_EQ(std::string(header.Name, 28), name.substr(0, 27) + '\0');
    EXPECT_EQ(header.NameHash, StringHash(ToUpper(name).c_str()));
}
