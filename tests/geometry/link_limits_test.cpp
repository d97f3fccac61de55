/*
 * Tests CheckLinkLimits and PartFileBytesAtMost. CheckLinkLimits judges link rows parsed by
 * ParseLinks against the parts before any cloning happens, returning kFits, kTooManyParts or
 * kTooLarge. Cases cover rows that clone a part onto its own name, so the count doubles with each
 * row, chains of distinct copies, rows whose source matches nothing, and mount points that only
 * count when a row copies them. The last test holds PartFileBytesAtMost against a file that
 * BuildGeometryBin really wrote.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/link_limits.h"
#include "test_support.h"

using namespace geometry_test;

namespace {

// A part as the counting sees it: name and sizes, no buffers.
Part CountedPart(const std::string& name, uint32_t vertices, uint32_t triangles) {
    Part part;
    part.SetName(name);
    part.Mesh.VertexCount = vertices;
    part.Mesh.TriangleCount = triangles;
    return part;
}

// Repeats one row the given number of times and parses it on a fresh compiler, so the rows come
// out exactly as LinkParts would see them.
std::vector<LinkEntry> Rows(const std::string& row, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += row + "\n";
    GeometryCompiler compiler;
    compiler.ParseLinks(text.data(), text.size());
    return compiler.Links;
}

TEST(LinkLimits, RowsThatDoubleTheirSourceAreCountedBeforeCloning) {
    Part small = CountedPart("BODY", 3, 1);
    // 65535 vertices: about 2.4 MiB of geometry.bin, so 2^7 copies pass 256 MiB.
    Part large = CountedPart("BODY", 65535, 21845);
    struct Case {
        const char* what;
        Part* part;
        std::string row;
        int times;
        LinkLimit expected;
    };
    // Each BODY BODY row clones every matching part, so n rows give 2^n parts: 16 rows reach 65536
    // and pass, while 17 fail. The row "body BODY 0" shows that the source is matched regardless
    // of case.
    const std::vector<Case> cases = {
        {"2^16 parts is the most", &small, "BODY BODY 1", 16, LinkLimit::kFits},
        {"2^17 parts", &small, "BODY BODY 1", 17, LinkLimit::kTooManyParts},
        {"the same name in another case", &small, "body BODY 0", 17, LinkLimit::kTooManyParts},
        {"64 large parts", &large, "BODY BODY 0", 6, LinkLimit::kFits},
        {"128 large parts", &large, "BODY BODY 0", 7, LinkLimit::kTooLarge},
        {"a source that matches nothing", &small, "WHEEL WHEEL 1", 1000, LinkLimit::kFits},
    };
    for (const Case& c : cases) {
        const std::vector<Part*> parts = {c.part};
        EXPECT_EQ(CheckLinkLimits(parts, Rows(c.row, c.times)), c.expected) << c.what;
    }

    // Each row copies the previous copy, so the count grows by one per row. 65535 rows plus the
    // original make 65536 parts and fit, while 70000 rows do not.
    std::vector<LinkEntry> chain = Rows("COPY0 BODY 1", 1);
    for (int i = 1; i < 70000; ++i) {
        chain.push_back(chain.back());
        chain.back().SourceName = "COPY" + std::to_string(i - 1);
        chain.back().NewName = "COPY" + std::to_string(i);
    }
    const std::vector<Part*> parts = {&small};
    EXPECT_EQ(CheckLinkLimits(parts, std::vector<LinkEntry>(chain.begin(), chain.begin() + 65535)),
              LinkLimit::kFits);
    EXPECT_EQ(CheckLinkLimits(parts, chain), LinkLimit::kTooManyParts);
}

TEST(LinkLimits, OnlyRowsThatCloneAreHeldAgainstTheBound) {
    // 70001 existing parts fit on their own, and rows whose source matches nothing add no parts.
    // The count is only held against the bound once a row really clones.
    std::vector<Part> many(70000, CountedPart("PIECE", 3, 1));
    many.push_back(CountedPart("BODY", 3, 1));
    std::vector<Part*> parts;
    for (Part& part : many) parts.push_back(&part);
    EXPECT_EQ(CheckLinkLimits(parts, {}), LinkLimit::kFits);
    EXPECT_EQ(CheckLinkLimits(parts, Rows("NOTHING MISSING 1", 3)), LinkLimit::kFits);
    EXPECT_EQ(CheckLinkLimits(parts, Rows("COPY BODY 1", 1)), LinkLimit::kTooManyParts);
}

TEST(LinkLimits, MountPointsCountOnlyWhereTheRowCopiesThem) {
    // 1000 mount points are 80000 bytes: 2^12 copies with them pass 256 MiB,
    // without them they stay small.
    Part body = CountedPart("BODY", 3, 1);
    MountPoint mountPoint;
    // The same MountPoint pointer repeated 1000 times is enough, because the counting only uses
    // the number of entries.
    body.MountPoints.assign(1000, &mountPoint);
    const std::vector<Part*> parts = {&body};
    EXPECT_EQ(CheckLinkLimits(parts, Rows("BODY BODY 1", 12)), LinkLimit::kTooLarge);
    // With the third field 0, the mount points are not copied, so 4096 copies stay under the
    // bound.
    EXPECT_EQ(CheckLinkLimits(parts, Rows("BODY BODY 0", 12)), LinkLimit::kFits);
    // The true flag adds room for the mount points, more than their 80000 bytes.
    EXPECT_GT(PartFileBytesAtMost(body, true), PartFileBytesAtMost(body, false) + 80000);
}

TEST(LinkLimits, BoundHoldsForAWrittenFile) {
    GeometryCompiler compiler;
    for (uint32_t vertices : {3u, 36u, 300u}) {
        Part* part = new Part;
        part->SetName("P" + std::to_string(vertices));
        part->Vertices = new Vertex[vertices]();
        part->Indices = new uint16_t[vertices]();
        part->Mesh.VertexCount = vertices;
        part->Mesh.TriangleCount = vertices / 3;
        part->Mesh.MaterialCount = 1;
        part->Materials.push_back(new MeshMaterial);
        part->MountPoints.push_back(new MountPoint);
        part->ValueListA = {1, 2};
        part->Header.ValueListACount = 2;
        compiler.Parts.push_back(part);
    }
    // 512 bytes cover the file-level data outside the part containers. The per-part bounds with
    // mount points must cover the rest.
    uint64_t bound = 512;
    for (const Part* part : compiler.Parts) bound += PartFileBytesAtMost(*part, true);
    EXPECT_LE(compiler.BuildGeometryBin().size(), bound);
}

}  // namespace
