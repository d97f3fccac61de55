/*
 * Works out, before any part is cloned, how many parts and how many bytes of geometry.bin the link
 * rows would produce. It first tallies the existing parts by name hash. It then replays each row
 * on the tallies the way LinkParts clones: the whole tally of the source hash, earlier clones
 * included, is added to the new name's hash, and the mount point bytes are left out unless the row
 * copies mount points. Byte counts use the same per-part upper bound as the buffer reservation in
 * the writer.
 */
#include "geometry/link_limits.h"

#include <unordered_map>

#include "common/hash.h"
#include "common/text.h"
#include "geometry/geometry_bin.h"

namespace {

constexpr uint64_t kChunkHeader = 8;
// Largest fill before a payload aligned to 16 bytes.
constexpr uint64_t kSmallFillAtMost = 15;
// Largest fill before a payload aligned to 128 bytes.
constexpr uint64_t kLargeFillAtMost = 127;
constexpr uint64_t kTableRowBytes = 8 + sizeof(PartOffset);
// The file's header, its information chunk without the table rows, and the
// padding after it.
constexpr uint64_t kFileHeadAtMost = 512;

// The parts of one name hash, as the rows so far would leave them.
struct HashTally {
    uint64_t parts = 0;
    // Kept apart from the mount point bytes so that a row that does not copy mount points can add
    // only this share.
    uint64_t bytesWithoutMountPoints = 0;
    uint64_t mountPointBytes = 0;
};

}  // namespace

uint64_t PartFileBytesAtMost(const Part& part, bool withMountPoints) {
    uint64_t bytes = kChunkHeader + kChunkHeader + sizeof(PartHeader);
    bytes += kChunkHeader + 8 * uint64_t{part.ValueListA.size()};
    bytes += kChunkHeader + 8 * uint64_t{part.ValueListB.size()};
    if (withMountPoints && !part.MountPoints.empty())
        bytes += kChunkHeader + kSmallFillAtMost + sizeof(MountPoint) * uint64_t{part.MountPoints.size()};
    bytes += kChunkHeader;
    bytes += kChunkHeader + kSmallFillAtMost + sizeof(MeshHeader);
    bytes += kChunkHeader + kLargeFillAtMost + sizeof(Vertex) * uint64_t{part.Mesh.VertexCount};
    bytes += kChunkHeader + kSmallFillAtMost + sizeof(MeshMaterial) * uint64_t{part.Materials.size()};
    bytes += kChunkHeader + kSmallFillAtMost + 6 * uint64_t{part.Mesh.TriangleCount};
    bytes += kChunkHeader + kLargeFillAtMost;
    return bytes + kTableRowBytes;
}

LinkLimit CheckLinkLimits(const std::vector<Part*>& parts, const std::vector<LinkEntry>& links) {
    std::unordered_map<uint32_t, HashTally> tallies;
    uint64_t totalParts = parts.size();
    uint64_t totalBytes = kFileHeadAtMost;
    for (const Part* part : parts) {
        HashTally& tally = tallies[part->Header.NameHash];
        const uint64_t withoutMountPoints = PartFileBytesAtMost(*part, false);
        tally.parts += 1;
        tally.bytesWithoutMountPoints += withoutMountPoints;
        // The mount point share is the difference between the two estimates.
        tally.mountPointBytes += PartFileBytesAtMost(*part, true) - withoutMountPoints;
        totalBytes += PartFileBytesAtMost(*part, true);
    }
    // Every row adds at most what already stands, and the loop stops once a
    // bound is passed, so no sum here comes near overflowing.
    for (const LinkEntry& link : links) {
        const auto source = tallies.find(StringHash(ToUpper(link.SourceName).c_str()));
        // A row whose source hash has no parts clones nothing and adds nothing.
        if (source == tallies.end() || source->second.parts == 0) continue;
        // The copy is taken before the clone tally changes. When the new name hashes like the
        // source, the row therefore adds exactly the source's count: 3 parts become 6, and a
        // second such row makes 12.
        HashTally added = source->second;
        // Only the value 1 copies mount points, matching the test in LinkParts.
        if (link.CopyMountPoints != 1) added.mountPointBytes = 0;
        HashTally& clones = tallies[StringHash(ToUpper(link.NewName).c_str())];
        clones.parts += added.parts;
        clones.bytesWithoutMountPoints += added.bytesWithoutMountPoints;
        clones.mountPointBytes += added.mountPointBytes;
        totalParts += added.parts;
        totalBytes += added.bytesWithoutMountPoints + added.mountPointBytes;
        // Checked after every row, so the loop stops at the first row that passes a bound.
        if (totalParts > kMaxLinkedParts) return LinkLimit::kTooManyParts;
        if (totalBytes > kMaxGeometryBinBytes) return LinkLimit::kTooLarge;
    }
    return LinkLimit::kFits;
}
