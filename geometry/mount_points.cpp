// Mount points (objects named "_...") and the part clones of link.txt.
#include <algorithm>
#include <cstring>

#include "common/hash.h"
#include "common/text.h"
#include "geometry/geometry_compiler.h"
#include "geometry/link_limits.h"

namespace {

// Single-precision pi / 180, held as a double.
constexpr double kDegreesToRadians = 0.01745329238474369;

// Rows 0 to 2 of a mirrored mount point's matrix.
float MirroredRow(int element) {
    // Twelve float bit patterns that replace the first twelve matrix elements for the mirrored id.
    static const uint32_t kBits[12] = {0x3F800000, 0x00000000, 0x00000000, 0x00000000,
                                       0x80000000, 0xBF800000, 0xB3000000, 0x00000000,
                                       0x00000000, 0xB3000000, 0x3F800000, 0x00000000};
    float value;
    // Memcpy gives a float with exactly these bits.
    std::memcpy(&value, &kBits[element], sizeof value);
    return value;
}

float ToRadians(float degrees) {
    // The product is taken in double and then rounded to float.
    return static_cast<float>(static_cast<double>(degrees) * kDegreesToRadians);
}

}  // namespace

void GeometryCompiler::ProcessMountPointObject(const ModelObject& object) {
    const std::string name = GetMountPointName(object.Name);
    // An object with no vertices is skipped before its bounds are asked for.
    if (object.Count == 0) {
        g_log.Print("ERROR: Mount point skipped: " + name + " (0 veticles)");
        return;
    }
    float position[3];
    // The position comes from the object's vertices through the last output of GetPointBounds.
    GetPointBounds(RawVertices, object.First, object.Count, nullptr, nullptr, position);

    float rotation[3] = {0.0f, 0.0f, 0.0f};
    std::string target;
    // Matches the full object name, underscore and suffix included, and the first matching row
    // wins. Without a row the rotation stays zero and the target empty.
    for (const MountPointPlacement& row : MountPointPlacements) {
        if (row.ObjectName == object.Name) {
            rotation[0] = row.RotationX;
            rotation[1] = row.RotationY;
            rotation[2] = row.RotationZ;
            target = row.TargetName;
            break;
        }
    }
    const uint32_t hash = StringHash(ToUpper(target).c_str());
    // Every part whose hash matches the target gets its own mount point, so one object can add
    // several.
    for (Part* part : Parts) {
        if (part->Header.NameHash != hash) continue;
        if (AddMountPoint(part, name, position, rotation))
            g_log.Print("Mount point processed: " + name);
    }
}

bool GeometryCompiler::AddMountPoint(Part* part, std::string name, const float position[3],
                                     const float rotation[3]) {
    if (!part || name.empty()) return false;
    // The name is upper-cased before hashing, as the part names are.
    const uint32_t hash = StringHash(ToUpper(name).c_str());
    const MountPointId* row = nullptr;
    for (const MountPointId& id : MountPointIds) {
        if (id.NameHash == hash) {
            row = &id;
            break;
        }
    }
    if (!row) {
        g_log.Print("WARNING: Skipped mount point: " + name);
        return false;
    }
    // Owned by the part from here on and deleted in Reset.
    MountPoint* mountPoint = new MountPoint;
    mountPoint->Id = row->Id;

    Matrix4 t, rx, ry, rz;
    t.SetTranslation(position[0], position[1], position[2]);
    rx.SetRotationX(ToRadians(rotation[0]));
    ry.SetRotationY(ToRadians(rotation[1]));
    rz.SetRotationZ(ToRadians(rotation[2]));
    // Combined in the order Z, Y, X, then the translation. Swapping factors changes the result,
    // because matrix products do not commute.
    Matrix4 zy, zyx, m;
    rz.Multiply(zy, ry);
    zy.Multiply(zyx, rx);
    zyx.Multiply(m, t);
    mountPoint->Transform.CopyFrom(m);
    // Only elements 0 to 11 are replaced; the rest keep the values computed above.
    if (mountPoint->Id == kMirroredMountPointId)
        for (int i = 0; i < 12; ++i) mountPoint->Transform.M[i] = MirroredRow(i);

    part->MountPoints.push_back(mountPoint);
    return true;
}

bool GeometryCompiler::LinkParts() {
    g_log.Print("Linking...");
    // All rows are checked before any clone exists, so a refusal leaves Parts unchanged.
    switch (CheckLinkLimits(Parts, Links)) {
    case LinkLimit::kTooManyParts:
        g_log.Print("ERROR: link.txt makes more than " + ToString(kMaxLinkedParts, 0) + " parts.");
        return false;
    case LinkLimit::kTooLarge:
        g_log.Print("ERROR: link.txt makes geometry.bin larger than " +
                    ToString(kMaxGeometryBinBytes >> 20, 0) + " MiB.");
        return false;
    case LinkLimit::kFits:
        break;
    }
    for (const LinkEntry& link : Links) {
        const uint32_t source = StringHash(ToUpper(link.SourceName).c_str());
        const uint32_t cloneHash = StringHash(ToUpper(link.NewName).c_str());
        // Only the parts that stood when the row began, so that a clone whose
        // name hashes like its source is not cloned again.
        const size_t candidates = Parts.size();
        for (size_t i = 0; i < candidates; ++i) {
            const Part* original = Parts[i];
            if (original->Header.NameHash != source) continue;
            Part* clone = new Part;
            // The mount points are copied according to the row's CopyMountPoints value.
            clone->CopyFrom(*original, link.CopyMountPoints);
            // The name is cleared and then overwritten with the new name, cut to kMaxNameLength
            // bytes.
            std::memset(clone->Header.Name, 0, sizeof clone->Header.Name);
            std::memcpy(clone->Header.Name, link.NewName.data(),
                        std::min(link.NewName.size(), PartHeader::kMaxNameLength));
            // Hashed from the upper-cased new name, the same way later rows and mount point
            // targets look parts up.
            clone->Header.NameHash = cloneHash;
            // Appending is safe inside the loop because it indexes only up to candidates; later
            // rows do see these clones.
            Parts.push_back(clone);
            g_log.Print("Created part: " + link.NewName +
                        (link.CopyMountPoints == 1 ? " mount points copied" : ""));
        }
    }
    g_log.Print("Done.");
    return true;
}
