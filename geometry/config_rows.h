// Rows of the four configuration text files (matlist.txt, mp.txt, mpoints.txt,
// link.txt), in file order, duplicates kept.
#pragma once
#include <cstdint>
#include <string>

// matlist.txt: material name word, second word, third word.
struct MaterialMapEntry {
    uint32_t NameHash = 0;  // StringHash of the name word as written
    uint32_t ValueB = 0;
    uint32_t ValueA = 0;
};

// mp.txt: id word, mount point name word.
struct MountPointId {
    uint32_t NameHash = 0;  // StringHash of the name word as written
    uint32_t Id = 0;
};

// mpoints.txt: object name, rotations about X, Y, Z in degrees, target part.
struct MountPointPlacement {
    std::string ObjectName;
    std::string TargetName;
    float RotationX = 0.0f;
    float RotationY = 0.0f;
    float RotationZ = 0.0f;
};

// link.txt: new part name, source part name, flag word.
struct LinkEntry {
    std::string NewName;
    std::string SourceName;
    uint8_t CopyMountPoints = 0;
};
