/*
 * Checks the geometry.bin writer of GeometryCompiler in three ways. One test pins the whole file
 * byte for byte for a single three-vertex part. Another walks the chunk tree of files with several
 * parts to check sorting, alignment and which optional chunks appear. The last saves the file
 * beside the program and checks the log both on success and on a write failure. MakePart builds
 * heap parts whose header, mesh counts, vertices, indices and materials agree with each other. The
 * byte-for-byte test reseeds rand before and after building, so the random filler the writer emits
 * can be replayed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "common/hash.h"
#include "test_support.h"

using namespace geometry_test;

namespace {

// Vertex i gets x = i, so each vertex's bytes differ. Indices run 0..n-1, and every material
// claims all n indices. Triangle counts are vertices / 3, so 3 vertices give one triangle and 6
// give two.
Part* MakePart(const std::string& name, uint32_t vertices, uint32_t materials) {
    Part* part = new Part;
    part->SetName(name);
    part->Vertices = new Vertex[vertices];
    for (uint32_t i = 0; i < vertices; ++i) part->Vertices[i] = MakeVertex(static_cast<float>(i), 1, 2, 0.5f, 0.25f);
    part->Indices = new uint16_t[vertices];
    for (uint32_t i = 0; i < vertices; ++i) part->Indices[i] = static_cast<uint16_t>(i);
    part->Mesh.VertexCount = vertices;
    part->Mesh.TriangleCount = vertices / 3;
    part->Header.TriangleCount = vertices / 3;
    for (uint32_t i = 0; i < materials; ++i) {
        part->Materials.push_back(new MeshMaterial);
        part->Materials.back()->IndexCount = vertices;
    }
    part->Mesh.MaterialCount = materials;
    return part;
}

// Checks the half-open range [from, to), reporting each wrong offset separately.
void ExpectFill(const std::vector<uint8_t>& bytes, size_t from, size_t to, uint8_t value) {
    for (size_t i = from; i < to; ++i) EXPECT_EQ(bytes[i], value) << "offset " << i;
}

}  // namespace

TEST(GeometryBin, OnePartByteForByte) {
    GeometryCompiler compiler;
    Part* part = MakePart("body", 3, 1);
    compiler.Parts.push_back(part);
    // The hash that SetName left in the header is expected twice in the file, at offsets 184 and
    // 200.
    const uint32_t h = part->Header.NameHash;
    // Seeding 1 here and again after the build lets the loop over 556..639 regenerate the same
    // rand() draws the writer consumed.
    std::srand(1);
    const std::vector<uint8_t> bytes = compiler.BuildGeometryBin();
    std::srand(1);

    // 896 is 7 * 128; files are padded to a multiple of 128.
    ASSERT_EQ(bytes.size(), 896u);
    // Offset and expected 32-bit word pairs. Ids with the high bit set are containers, and each id
    // is followed by its payload size. The part container at 256 has size 590, so it ends at 256 +
    // 8 + 590 = 854, where an id-0 chunk of size 34 pads to 896. The root size 888 is 896 - 8.
    const std::pair<size_t, uint32_t> words[] = {
        {0, 0x80134000}, {4, 888},        {8, 0},          {12, 0},        {16, 0x80134001}, {20, 208},
        {24, 0x00134002}, {28, 144},      {32, 0},         {36, 0},        {40, 29},         {44, 1},
        {144, 128},      {176, 0x00134003}, {180, 8},      {184, h},       {188, 0},         {192, 0x00134004},
        {196, 24},       {200, h},        {204, 256},      {208, 598},     {212, 598},       {216, 0},
        {220, 0},        {224, 0x80134008}, {228, 0},      {232, 0},       {236, 16},        {256, 0x80134010},
        {260, 590},      {264, 0x00134011}, {268, 192},    {464, 0x80134100}, {468, 382},    {472, 0x00134900},
        {476, 68},       {548, 0x00134B01}, {552, 192},    {748, 0x00134B02}, {752, 72},     {828, 0x00134B03},
        {832, 18},       {854, 0},        {858, 34}};
    for (const auto& [offset, value] : words) EXPECT_EQ(U32At(bytes, offset), value) << "offset " << offset;
    // The signature and the DEFAULT text are NUL-terminated strings in fixed fields, zero filled
    // up to 104 and 144.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[48])), "Vexo:Zx Geometry Compiler by Brenmoor");
    ExpectFill(bytes, 48 + 37, 104, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[104])), "DEFAULT");
    ExpectFill(bytes, 104 + 7, 144, 0);
    ExpectFill(bytes, 148, 176, 0);
    ExpectFill(bytes, 240, 256, 0);
    // The part header is copied raw: 192 bytes at 272, right after the 0x00134011 chunk header at
    // 264.
    EXPECT_EQ(std::memcmp(&bytes[272], &part->Header, 192), 0);
    EXPECT_EQ(std::memcmp(&bytes[480], &part->Mesh, 68), 0);
    // Chunk 0x00134B01 at 548 spans 556..747. Its first 84 bytes are rand() % 255 filler, so the
    // three 36-byte vertices start at 640, a multiple of 128.
    for (size_t i = 556; i < 640; ++i) EXPECT_EQ(bytes[i], std::rand() % 255) << "offset " << i;
    EXPECT_EQ(std::memcmp(&bytes[640], part->Vertices, 108), 0);
    // 0x11 filler moves the material block to 768 and, below, the index block to 848, both
    // multiples of 16.
    ExpectFill(bytes, 756, 768, 0x11);
    EXPECT_EQ(std::memcmp(&bytes[768], part->Materials[0], 60), 0);
    ExpectFill(bytes, 836, 848, 0x11);
    EXPECT_EQ(std::memcmp(&bytes[848], part->Indices, 6), 0);
    ExpectFill(bytes, 862, 896, 0);

    // The row's Length includes the 8-byte container header: 590 + 8.
    ASSERT_EQ(compiler.PartOffsets.size(), 1u);
    EXPECT_EQ(compiler.PartOffsets[0].Offset, 256u);
    EXPECT_EQ(compiler.PartOffsets[0].Length, 598u);
}

// Walks the chunk tree of a written file and returns the chunk ids in order,
// checking that every container's children fill it exactly.
void Walk(const std::vector<uint8_t>& bytes, size_t from, size_t to, std::vector<uint32_t>& ids) {
    size_t p = from;
    while (p < to) {
        // A header that would run past its container fails before its size is read.
        ASSERT_LE(p + 8, to);
        const uint32_t id = U32At(bytes, p);
        const uint32_t size = U32At(bytes, p + 4);
        ASSERT_NE(std::memcmp(&bytes[p + 4], "TEMP", 4), 0);
        ASSERT_LE(p + 8 + size, to);
        ids.push_back(id);
        // A container's payload is itself a run of chunks, so it is walked with the payload as
        // bounds.
        if (id & 0x80000000u) Walk(bytes, p + 8, p + 8 + size, ids);
        p += 8 + size;
    }
    ASSERT_EQ(p, to);
}

TEST(GeometryBin, OptionalChunksSortingAndAlignment) {
    // With 1 to 4 parts, the padding size at 204 + 32 * n is 16, 112, 80, 48. Each part adds 32
    // bytes before it, so the padding drops by 32 modulo 128, and the first part container still
    // lands on 256 or 384.
    for (uint32_t n = 1; n <= 4; ++n) {
        GeometryCompiler compiler;
        for (uint32_t i = 0; i < n; ++i) compiler.Parts.push_back(MakePart("p" + std::to_string(i), 3, 1));
        const std::vector<uint8_t> bytes = compiler.BuildGeometryBin();
        const uint32_t padding = U32At(bytes, 204 + 32 * n);
        EXPECT_EQ(padding, (std::vector<uint32_t>{16, 112, 80, 48})[n - 1]);
    }

    GeometryCompiler compiler;
    // Six vertices, no materials, 200 ValueListB entries and two mount points, so the optional
    // chunks of this part differ from the other two.
    Part* withLists = MakePart("zeta", 6, 0);
    withLists->ValueListB.assign(200, 7);
    withLists->Header.ValueListBCount = 200;
    withLists->MountPoints.push_back(new MountPoint);
    withLists->MountPoints.push_back(new MountPoint);
    compiler.Parts.push_back(withLists);
    compiler.Parts.push_back(MakePart("same", 3, 1));
    // Names differing only in case are expected to hash alike, so these two sort next to each
    // other.
    compiler.Parts.push_back(MakePart("SAME", 3, 2));
    const std::vector<uint8_t> bytes = compiler.BuildGeometryBin();

    std::vector<uint32_t> ids;
    Walk(bytes, 0, bytes.size(), ids);
    // BuildGeometryBin is expected to have sorted compiler.Parts by NameHash in place.
    ASSERT_EQ(compiler.Parts.size(), 3u);
    for (size_t i = 1; i < 3; ++i)
        EXPECT_LE(compiler.Parts[i - 1]->Header.NameHash, compiler.Parts[i]->Header.NameHash);
    EXPECT_EQ(compiler.Parts[0]->Header.NameHash, compiler.Parts[1]->Header.NameHash);
    for (const PartOffset& row : compiler.PartOffsets) {
        // Each part container starts on a 128 boundary, and its Length covers the 8-byte header.
        // An id-0 padding chunk follows right after it.
        EXPECT_EQ(row.Offset % 128, 0u);
        EXPECT_EQ(U32At(bytes, row.Offset), 0x80134010u);
        EXPECT_EQ(U32At(bytes, row.Offset + 4) + 8, row.Length);
        EXPECT_EQ(U32At(bytes, row.Offset + row.Length), 0u);  // the padding chunk after it
    }

    const PartOffset& zeta = compiler.PartOffsets[2];
    ASSERT_EQ(zeta.NameHash, StringHash("ZETA"));
    // Skips the part container header, the header chunk's own header and the 192-byte header
    // itself.
    size_t p = zeta.Offset + 8 + 8 + 192;
    EXPECT_EQ(U32At(bytes, p), 0x00134013u);  // no ValueListAChunk
    // 200 ValueListB entries take 1600 bytes.
    EXPECT_EQ(U32At(bytes, p + 4), 1600u);
    p += 8 + 1600;
    EXPECT_EQ(U32At(bytes, p), 0x0013401Au);
    // Two mount points take 160 bytes. The size adds filler so that this data starts on a 16-byte
    // boundary; a payload starting at offset 1000 would get 8 filler bytes.
    const uint32_t fill = (16 - (p + 8) % 16) % 16;
    EXPECT_EQ(U32At(bytes, p + 4), 160 + fill);
    p += 8 + 160 + fill;
    EXPECT_EQ(U32At(bytes, p), 0x80134100u);
    // The 0x0013401A chunk appears once, for zeta, the only part with mount points.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0x00134B02u), 3);  // also without materials
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0x00134012u), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0x0013401Au), 1);
    EXPECT_EQ(bytes.size() % 128, 0u);
    // The root container's size is the whole file minus its own 8-byte header.
    EXPECT_EQ(U32At(bytes, 4), bytes.size() - 8);
}

TEST(GeometryBin, SaveWritesBesideTheProgramOrReportsTheFailure) {
    const std::string path = GetModuleDirectory() + "geometry.bin";
    // Clears leftovers from earlier runs so that the first save starts without a file in the way.
    std::filesystem::remove_all(NativePath(path));
    {
        g_log.Clear();
        GeometryCompiler compiler;
        compiler.Parts.push_back(MakePart("body", 3, 1));
        EXPECT_TRUE(compiler.SaveGeometryBin());
        // A successful save logs a blank line, the path and Done.
        EXPECT_EQ(LogLines(), (std::vector<std::string>{"", "Saving: " + path, "Done."}));
        EXPECT_EQ(ReadFile(path).size(), 896u);
    }
    std::filesystem::remove_all(NativePath(path));
    std::filesystem::create_directories(NativePath(path));  // a folder in its place cannot be written
    {
        g_log.Clear();
        GeometryCompiler compiler;
        compiler.Parts.push_back(MakePart("body", 3, 1));
        // The directory occupying the path makes the write fail, so the save returns false and
        // logs the error in place of Done.
        EXPECT_FALSE(compiler.SaveGeometryBin());
        EXPECT_EQ(LogLines(), (std::vector<std::string>{"", "Saving: " + path, "ERROR: Can not write file: " + path}));
    }
    std::filesystem::remove_all(NativePath(path));
}
