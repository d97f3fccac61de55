// geometry.bin: the information chunk with the part tables, then one chunk
// tree per part, each part starting at a multiple of 128 bytes.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/file_helpers.h"
#include "common/text.h"
#include "geometry/geometry_compiler.h"

namespace {

using namespace geometry_bin;

constexpr uint8_t kAlignFill = 0x11;
constexpr uint32_t kSmallAlignment = 16;
constexpr uint32_t kLargeAlignment = 128;

class ByteWriter {
public:
    void Reserve(size_t size) { bytes_.reserve(size); }
    uint32_t Offset() const { return static_cast<uint32_t>(bytes_.size()); }
    void Put32(uint32_t value) {
        uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                        static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
        bytes_.insert(bytes_.end(), b, b + 4);
    }
    void PutBytes(const void* data, size_t size) {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
    }
    void Fill(uint8_t value, uint32_t count) { bytes_.insert(bytes_.end(), count, value); }
    void RandomFill(uint32_t count) {
        for (uint32_t i = 0; i < count; ++i) bytes_.push_back(static_cast<uint8_t>(std::rand() % 255));
    }
    void Patch32(uint32_t offset, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    // A size that is not known yet; patched later.
    void PutTemp() { PutBytes("TEMP", 4); }

    // Header of a chunk whose payload starts with fill up to `alignment`;
    // returns the fill count.
    uint32_t AlignedChunk(uint32_t id, uint32_t dataSize, uint32_t alignment) {
        const uint32_t fill = PaddingTo(Offset() + 8, alignment);
        Put32(id);
        Put32(dataSize + fill);
        return fill;
    }
    void PaddingChunk() {
        const uint32_t fill = PaddingTo(Offset() + 8, kLargeAlignment);
        Put32(kPaddingChunk);
        Put32(fill);
        Fill(0, fill);
    }

    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

void PutValueList(ByteWriter& out, uint32_t id, const std::vector<uint32_t>& list, uint8_t count) {
    if (count == 0) return;
    const uint32_t n = std::min<uint32_t>(count, static_cast<uint32_t>(list.size()));
    out.Put32(id);
    out.Put32(8 * n);
    for (uint32_t i = 0; i < n; ++i) {
        out.Put32(list[i]);
        out.Put32(0);
    }
}

// At least the size of the file, so that its buffer is allocated once rather
// than copied as it doubles: a large model's file is tens of megabytes.
size_t SizeBound(const std::vector<Part*>& parts) {
    constexpr size_t kFileOverhead = 512;  // chunk headers, info record, padding
    constexpr size_t kPartOverhead = 512;  // chunk headers and alignment fill
    size_t size = kFileOverhead + 32 * parts.size();
    for (const Part* part : parts)
        size += kPartOverhead + sizeof(PartHeader) + sizeof(MeshHeader) +
                8 * (part->ValueListA.size() + part->ValueListB.size()) +
                sizeof(MountPoint) * part->MountPoints.size() +
                sizeof(Vertex) * size_t{part->Mesh.VertexCount} +
                sizeof(MeshMaterial) * part->Materials.size() + 6 * size_t{part->Mesh.TriangleCount};
    return size;
}

}  // namespace

std::vector<uint8_t> GeometryCompiler::BuildGeometryBin() {
    std::sort(Parts.begin(), Parts.end(), ComparePartHash);
    const uint32_t n = static_cast<uint32_t>(Parts.size());
    ByteWriter out;
    out.Reserve(SizeBound(Parts));

    out.Put32(kGeometryFileChunk);
    out.PutTemp();
    out.Put32(kPaddingChunk);
    out.Put32(0);
    out.Put32(kGeometryInfoChunk);
    out.Put32(176 + 32 * n);
    out.Put32(kInfoRecordChunk);
    out.Put32(sizeof(InfoRecord));
    InfoRecord info;
    info.PartCount = n;
    out.PutBytes(&info, sizeof info);
    out.Put32(kPartHashChunk);
    out.Put32(8 * n);
    for (const Part* part : Parts) {
        out.Put32(part->Header.NameHash);
        out.Put32(0);
    }
    out.Put32(kPartOffsetChunk);
    out.Put32(24 * n);
    const uint32_t rowsOffset = out.Offset();
    out.Fill(0, 24 * n);
    out.Put32(kEmptyInfoChunk);
    out.Put32(0);
    out.PaddingChunk();

    PartOffsets.clear();
    for (const Part* part : Parts) {
        const uint32_t start = out.Offset();
        PartOffset row;
        row.NameHash = part->Header.NameHash;
        row.Offset = start;

        out.Put32(kPartChunk);
        out.PutTemp();
        out.Put32(kPartHeaderChunk);
        out.Put32(sizeof(PartHeader));
        out.PutBytes(&part->Header, sizeof(PartHeader));
        PutValueList(out, kValueListAChunk, part->ValueListA, part->Header.ValueListACount);
        PutValueList(out, kValueListBChunk, part->ValueListB, part->Header.ValueListBCount);
        const uint32_t mountPoints = static_cast<uint32_t>(part->MountPoints.size());
        if (mountPoints != 0) {
            out.Fill(kAlignFill,
                     out.AlignedChunk(kMountPointChunk, sizeof(MountPoint) * mountPoints, kSmallAlignment));
            for (const MountPoint* mountPoint : part->MountPoints)
                out.PutBytes(mountPoint, sizeof(MountPoint));
        }

        out.Put32(kMeshChunk);
        const uint32_t meshSizeOffset = out.Offset();
        out.PutTemp();
        out.Fill(kAlignFill, out.AlignedChunk(kMeshHeaderChunk, sizeof(MeshHeader), kSmallAlignment));
        out.PutBytes(&part->Mesh, sizeof(MeshHeader));

        const uint32_t vertexCount = part->Mesh.VertexCount;
        out.RandomFill(out.AlignedChunk(kVertexChunk, sizeof(Vertex) * vertexCount, kLargeAlignment));
        out.PutBytes(part->Vertices, sizeof(Vertex) * vertexCount);

        const uint32_t materials =
            std::min<uint32_t>(part->Mesh.MaterialCount, static_cast<uint32_t>(part->Materials.size()));
        out.Fill(kAlignFill,
                 out.AlignedChunk(kMeshMaterialChunk, sizeof(MeshMaterial) * materials, kSmallAlignment));
        for (uint32_t i = 0; i < materials; ++i) out.PutBytes(part->Materials[i], sizeof(MeshMaterial));

        const uint32_t triangles = part->Mesh.TriangleCount;
        out.Fill(kAlignFill, out.AlignedChunk(kIndexChunk, 6 * triangles, kSmallAlignment));
        out.PutBytes(part->Indices, 6 * size_t{triangles});

        const uint32_t end = out.Offset();
        row.Length = end - start;
        row.Length2 = end - start;
        out.PaddingChunk();
        out.Patch32(start + 4, end - start - 8);
        out.Patch32(meshSizeOffset, end - (meshSizeOffset + 4));
        PartOffsets.push_back(row);
    }

    uint32_t at = rowsOffset;
    for (const PartOffset& row : PartOffsets) {
        const uint32_t fields[6] = {row.NameHash, row.Offset, row.Length, row.Length2,
                                    row.Reserved16, row.Reserved20};
        for (uint32_t field : fields) {
            out.Patch32(at, field);
            at += 4;
        }
    }
    out.Patch32(4, out.Offset() - 8);
    return out.Take();
}

bool GeometryCompiler::SaveGeometryBin() {
    const std::string path = GetModuleDirectory() + "geometry.bin";
    g_log.Print("\r\nSaving: " + path);
    const std::vector<uint8_t> bytes = BuildGeometryBin();
    if (!WriteFileReplacing(path, bytes.data(), uint32_t(bytes.size()))) {
        g_log.Print("ERROR: Can not write file: " + path);
        return false;
    }
    g_log.Print("Done.");
    return true;
}
