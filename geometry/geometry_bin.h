// Layout pieces of geometry.bin beyond the part records of records.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace geometry_bin {

constexpr uint32_t kGeometryFileChunk = 0x80134000;
constexpr uint32_t kGeometryInfoChunk = 0x80134001;
constexpr uint32_t kInfoRecordChunk = 0x00134002;
constexpr uint32_t kPartHashChunk = 0x00134003;
constexpr uint32_t kPartOffsetChunk = 0x00134004;
constexpr uint32_t kEmptyInfoChunk = 0x80134008;
constexpr uint32_t kPartChunk = 0x80134010;
constexpr uint32_t kPartHeaderChunk = 0x00134011;
constexpr uint32_t kValueListAChunk = 0x00134012;
constexpr uint32_t kValueListBChunk = 0x00134013;
constexpr uint32_t kMountPointChunk = 0x0013401A;
constexpr uint32_t kMeshChunk = 0x80134100;
constexpr uint32_t kMeshHeaderChunk = 0x00134900;
constexpr uint32_t kVertexChunk = 0x00134B01;
constexpr uint32_t kMeshMaterialChunk = 0x00134B02;
constexpr uint32_t kIndexChunk = 0x00134B03;
constexpr uint32_t kPaddingChunk = 0;

}  // namespace geometry_bin

#pragma pack(push, 1)

struct InfoRecord {
    uint32_t Reserved0 = 0;
    uint32_t Reserved4 = 0;
    uint32_t Version = 29;
    uint32_t PartCount = 0;
    char Creator[56] = "Vexo:Zx Geometry Compiler by Brenmoor";
    char Kind[40] = "DEFAULT";
    uint32_t Constant112 = 128;
    uint8_t Reserved116[28] = {};
};
static_assert(sizeof(InfoRecord) == 144);
static_assert(offsetof(InfoRecord, Version) == 8);
static_assert(offsetof(InfoRecord, PartCount) == 12);
static_assert(offsetof(InfoRecord, Creator) == 16);
static_assert(offsetof(InfoRecord, Kind) == 72);
static_assert(offsetof(InfoRecord, Constant112) == 112);
static_assert(offsetof(InfoRecord, Reserved116) == 116);

// One row of the part table.
struct PartOffset {
    uint32_t NameHash = 0;
    uint32_t Offset = 0;  // file offset of the PartChunk id
    uint32_t Length = 0;  // PartChunk with its header, padding after it excluded
    uint32_t Length2 = 0;
    uint32_t Reserved16 = 0;
    uint32_t Reserved20 = 0;
};
static_assert(sizeof(PartOffset) == 24);
static_assert(offsetof(PartOffset, NameHash) == 0);
static_assert(offsetof(PartOffset, Offset) == 4);
static_assert(offsetof(PartOffset, Length) == 8);
static_assert(offsetof(PartOffset, Length2) == 12);
static_assert(offsetof(PartOffset, Reserved16) == 16);
static_assert(offsetof(PartOffset, Reserved20) == 20);

#pragma pack(pop)

// Bytes that raise `value` to the next multiple of n (0 when already there).
uint32_t PaddingTo(uint32_t value, uint32_t n);

struct Part;

// What geometry.bin gives `part` at most: its chunks with their largest fill,
// the padding after them and its two table rows; without its mount points
// when `withMountPoints` is false.
uint64_t PartFileBytesAtMost(const Part& part, bool withMountPoints);

// At least the size of the geometry.bin that `parts` make.
uint64_t GeometryBinBytesAtMost(const std::vector<Part*>& parts);
