// geometry.bin: the information chunk with the part tables, then one chunk
// tree per part, each part starting at a multiple of 128 bytes.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/chunk_writer.h"
#include "common/file_helpers.h"
#include "common/text.h"
#include "geometry/geometry_compiler.h"

namespace {

using namespace geometry_bin;

// Fill byte written before payloads aligned to 16 bytes: mount points, mesh header, materials and
// indices. The vertex chunk uses RandomFill instead.
constexpr uint8_t kAlignFill = 0x11;
constexpr uint32_t kSmallAlignment = 16;
constexpr uint32_t kLargeAlignment = 128;

// A size that is not known yet; patched later.
void PutTemp(ChunkWriter& out) { out.PutBytes("TEMP", 4); }

// Header of a chunk whose payload starts with fill up to `alignment`;
// returns the fill count.
uint32_t AlignedChunk(ChunkWriter& out, uint32_t id, uint32_t dataSize, uint32_t alignment) {
    // The payload starts after the 8-byte header, so the fill is measured from Offset() + 8. For
    // example, at offset 100 with alignment 16 the payload would start at 108, 108 % 16 is 12, so
    // the fill is 4 and the payload starts at 112.
    const uint32_t fill = PaddingTo(out.Offset() + 8, alignment);
    // The size in the header counts the fill, so skipping a chunk by its size lands right after
    // its data.
    out.Header(id, dataSize + fill);
    return fill;
}

// The fill bytes come from std::rand, so they carry no data and depend on the generator's state at
// the time of the call.
void RandomFill(ChunkWriter& out, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t byte = static_cast<uint8_t>(std::rand() % 255);
        out.PutBytes(&byte, 1);
    }
}

// Each entry is the value followed by a zero word, 8 bytes in all. A count of 0 writes nothing,
// not even a header. The count is clamped to the list size: a count of 5 over a list of 3 gives a
// 24-byte chunk of three pairs.
void PutValueList(ChunkWriter& out, uint32_t id, const std::vector<uint32_t>& list, uint8_t count) {
    if (count == 0) return;
    const uint32_t n = std::min<uint32_t>(count, static_cast<uint32_t>(list.size()));
    out.Header(id, 8 * n);
    for (uint32_t i = 0; i < n; ++i) {
        out.Put32(list[i]);
        out.Put32(0);
    }
}

}  // namespace

// Upper bound for one part, one term for each chunk BuildGeometryBin writes, with every fill
// counted at its largest (alignment - 1). The value lists are counted by list size and always with
// a header, so the bound may be larger than what is written, but never smaller.
uint64_t PartFileBytesAtMost(const Part& part, bool withMountPoints) {
    constexpr uint64_t kChunkHeader = 8;
    constexpr uint64_t kSmallFillAtMost = kSmallAlignment - 1;
    constexpr uint64_t kLargeFillAtMost = kLargeAlignment - 1;
    // One row in the hash table plus one row in the offset table.
    constexpr uint64_t kTableRowBytes = 8 + sizeof(PartOffset);
    uint64_t bytes = kChunkHeader + kChunkHeader + sizeof(PartHeader);
    bytes += kChunkHeader + 8 * uint64_t{part.ValueListA.size()};
    bytes += kChunkHeader + 8 * uint64_t{part.ValueListB.size()};
    if (withMountPoints && !part.MountPoints.empty())
        bytes += kChunkHeader + kSmallFillAtMost + sizeof(MountPoint) * uint64_t{part.MountPoints.size()};
    // Header of the mesh chunk that encloses the chunks below.
    bytes += kChunkHeader;
    bytes += kChunkHeader + kSmallFillAtMost + sizeof(MeshHeader);
    bytes += kChunkHeader + kLargeFillAtMost + sizeof(Vertex) * uint64_t{part.Mesh.VertexCount};
    bytes += kChunkHeader + kSmallFillAtMost + sizeof(MeshMaterial) * uint64_t{part.Materials.size()};
    bytes += kChunkHeader + kSmallFillAtMost + 6 * uint64_t{part.Mesh.TriangleCount};
    // The padding chunk after the part: its header plus at most 127 bytes of fill.
    bytes += kChunkHeader + kLargeFillAtMost;
    return bytes + kTableRowBytes;
}

// Used only to reserve the output buffer, so that the buffer does not grow while the file is
// written.
uint64_t GeometryBinBytesAtMost(const std::vector<Part*>& parts) {
    // The file's header, its information chunk without the table rows, and
    // the padding after it.
    constexpr uint64_t kFileHeadAtMost = 512;
    uint64_t bytes = kFileHeadAtMost;
    for (const Part* part : parts) bytes += PartFileBytesAtMost(*part, true);
    return bytes;
}

std::vector<uint8_t> GeometryCompiler::BuildGeometryBin() {
    // Parts is sorted in place, and the hash table, the offset table, the part order in the file
    // and PartOffsets all follow this order.
    std::sort(Parts.begin(), Parts.end(), ComparePartHash);
    const uint32_t n = static_cast<uint32_t>(Parts.size());
    ChunkWriter out;
    out.Reserve(size_t(GeometryBinBytesAtMost(Parts)));

    // The total size is not known yet; the placeholder is patched at the end from the final
    // offset.
    out.Put32(kGeometryFileChunk);
    PutTemp(out);
    out.Header(kPaddingChunk, 0);
    // The 32 bytes per part are the 8-byte hash row and the 24-byte offset row written below.
    out.Header(kGeometryInfoChunk, 176 + 32 * n);
    out.Header(kInfoRecordChunk, sizeof(InfoRecord));
    InfoRecord info;
    info.PartCount = n;
    out.PutBytes(&info, sizeof info);
    out.Header(kPartHashChunk, 8 * n);
    for (const Part* part : Parts) {
        out.Put32(part->Header.NameHash);
        out.Put32(0);
    }
    // Offsets and lengths are known only after each part is written, so the rows are reserved as
    // zeros here and rowsOffset keeps their position for the second pass.
    out.Header(kPartOffsetChunk, 24 * n);
    const uint32_t rowsOffset = out.Offset();
    out.Fill(0, 24 * n);
    out.Header(kEmptyInfoChunk, 0);
    // Makes the first part start at a multiple of 128.
    out.PaddingChunk(kLargeAlignment);

    PartOffsets.clear();
    for (const Part* part : Parts) {
        // The offset is taken before the part chunk's id, so the row points at the chunk header.
        const uint32_t start = out.Offset();
        PartOffset row;
        row.NameHash = part->Header.NameHash;
        row.Offset = start;

        out.Put32(kPartChunk);
        PutTemp(out);
        out.Header(kPartHeaderChunk, sizeof(PartHeader));
        out.PutBytes(&part->Header, sizeof(PartHeader));
        PutValueList(out, kValueListAChunk, part->ValueListA, part->Header.ValueListACount);
        PutValueList(out, kValueListBChunk, part->ValueListB, part->Header.ValueListBCount);
        const uint32_t mountPoints = static_cast<uint32_t>(part->MountPoints.size());
        // The count comes from the vector, not from the part header; with no mount points no chunk
        // is written.
        if (mountPoints != 0) {
            out.Fill(kAlignFill,
                     AlignedChunk(out, kMountPointChunk, sizeof(MountPoint) * mountPoints, kSmallAlignment));
            for (const MountPoint* mountPoint : part->MountPoints)
                out.PutBytes(mountPoint, sizeof(MountPoint));
        }

        out.Put32(kMeshChunk);
        // Remembers where the mesh size placeholder sits so that it can be patched once the part
        // ends.
        const uint32_t meshSizeOffset = out.Offset();
        PutTemp(out);
        out.Fill(kAlignFill, AlignedChunk(out, kMeshHeaderChunk, sizeof(MeshHeader), kSmallAlignment));
        out.PutBytes(&part->Mesh, sizeof(MeshHeader));

        const uint32_t vertexCount = part->Mesh.VertexCount;
        // Vertex data is aligned to 128 bytes. Part->Vertices must hold at least VertexCount
        // vertices.
        RandomFill(out, AlignedChunk(out, kVertexChunk, sizeof(Vertex) * vertexCount, kLargeAlignment));
        out.PutBytes(part->Vertices, sizeof(Vertex) * vertexCount);

        // Writes no more materials than both MaterialCount and the list allow.
        const uint32_t materials =
            std::min<uint32_t>(part->Mesh.MaterialCount, static_cast<uint32_t>(part->Materials.size()));
        out.Fill(kAlignFill,
                 AlignedChunk(out, kMeshMaterialChunk, sizeof(MeshMaterial) * materials, kSmallAlignment));
        for (uint32_t i = 0; i < materials; ++i) out.PutBytes(part->Materials[i], sizeof(MeshMaterial));

        const uint32_t triangles = part->Mesh.TriangleCount;
        out.Fill(kAlignFill, AlignedChunk(out, kIndexChunk, 6 * triangles, kSmallAlignment));
        // Part->Indices must hold 6 bytes per triangle.
        out.PutBytes(part->Indices, 6 * size_t{triangles});

        // The end is taken before the padding, so both lengths leave out the padding chunk that
        // follows.
        const uint32_t end = out.Offset();
        row.Length = end - start;
        row.Length2 = end - start;
        out.PaddingChunk(kLargeAlignment);
        // The part chunk's size covers everything after its 8-byte header up to the end. For
        // example, a start of 1024 and an end of 1500 give 468.
        out.Patch32(start + 4, end - start - 8);
        // The mesh chunk is the last chunk of the part, so it ends where the part ends; its size
        // is counted from just after its size field.
        out.Patch32(meshSizeOffset, end - (meshSizeOffset + 4));
        PartOffsets.push_back(row);
    }

    // Second pass: six 32-bit fields per row make 24 bytes, filling exactly the zeros reserved for
    // the offset table.
    uint32_t at = rowsOffset;
    for (const PartOffset& row : PartOffsets) {
        const uint32_t fields[6] = {row.NameHash, row.Offset, row.Length, row.Length2,
                                    row.Reserved16, row.Reserved20};
        for (uint32_t field : fields) {
            out.Patch32(at, field);
            at += 4;
        }
    }
    // The file size covers everything after its 8-byte header, the final padding included.
    out.Patch32(4, out.Offset() - 8);
    return out.Take();
}

bool GeometryCompiler::SaveGeometryBin() {
    const std::string path = GetModuleDirectory() + "geometry.bin";
    g_log.Print("\r\nSaving: " + path);
    const std::vector<uint8_t> bytes = BuildGeometryBin();
    // The whole file is built in memory before anything is written, so a failed write leaves only
    // the log line.
    if (!WriteFileReplacing(path, bytes.data(), uint32_t(bytes.size()))) {
        g_log.Print("ERROR: Can not write file: " + path);
        return false;
    }
    g_log.Print("Done.");
    return true;
}
