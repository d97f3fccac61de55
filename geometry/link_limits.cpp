#include "geometry/link_limits.h"

#include <unordered_map>

#include "common/hash.h"
#include "common/text.h"
#include "geometry/geometry_bin.h"

namespace {

// The parts of one name hash, as the rows so far would leave them.
struct HashTally {
    uint64_t parts = 0;
    uint64_t bytesWithoutMountPoints = 0;
    uint64_t mountPointBytes = 0;
};

}  // namespace

LinkLimit CheckLinkLimits(const std::vector<Part*>& parts, const std::vector<LinkEntry>& links) {
    std::unordered_map<uint32_t, HashTally> tallies;
    uint64_t totalParts = parts.size();
    uint64_t totalBytes = GeometryBinBytesAtMost(parts);
    for (const Part* part : parts) {
        HashTally& tally = tallies[part->Header.NameHash];
        const uint64_t withoutMountPoints = PartFileBytesAtMost(*part, false);
        tally.parts += 1;
        tally.bytesWithoutMountPoints += withoutMountPoints;
        tally.mountPointBytes += PartFileBytesAtMost(*part, true) - withoutMountPoints;
    }
    // Every row adds at most what already stands, and the loop stops once a
    // bound is passed, so no sum here comes near overflowing.
    for (const LinkEntry& link : links) {
        const auto source = tallies.find(StringHash(ToUpper(link.SourceName).c_str()));
        if (source == tallies.end() || source->second.parts == 0) continue;
        HashTally added = source->second;
        if (link.CopyMountPoints != 1) added.mountPointBytes = 0;
        HashTally& clones = tallies[StringHash(ToUpper(link.NewName).c_str())];
        clones.parts += added.parts;
        clones.bytesWithoutMountPoints += added.bytesWithoutMountPoints;
        clones.mountPointBytes += added.mountPointBytes;
        totalParts += added.parts;
        totalBytes += added.bytesWithoutMountPoints + added.mountPointBytes;
        if (totalParts > kMaxLinkedParts) return LinkLimit::kTooManyParts;
        if (totalBytes > kMaxGeometryBinBytes) return LinkLimit::kTooLarge;
    }
    return LinkLimit::kFits;
}
