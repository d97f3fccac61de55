// A reader of geometry.bin for the tests, written from the file format apart
// from the writer: it walks the chunk tree and checks every id, size, fill,
// padding and table entry on the way.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bin {

struct Vertex {
    float position[3];
    float normal[3];
    uint32_t colour;
    float u, v;
};

struct Material {
    uint32_t indexCount;
    uint32_t valueAPosition;
    uint32_t valueBPosition;
    uint32_t firstIndex;
};

struct MountPoint {
    uint32_t id;
    float matrix[16];
};

struct Part {
    uint32_t offset = 0;  // of its PartChunk, from the part table
    uint32_t length = 0;  // from the part table
    uint32_t nameHash = 0;
    std::string name;     // the name field up to its first NUL
    uint32_t triangleCount = 0;
    float boundsMin[3] = {};
    float boundsMax[3] = {};
    std::vector<uint32_t> valuesA, valuesB;
    std::vector<MountPoint> mountPoints;
    uint32_t vertexCount = 0;
    std::vector<Vertex> vertices;
    std::vector<Material> materials;
    std::vector<uint16_t> indices;
};

struct File {
    std::string error;  // empty when the file is well formed
    uint32_t partCount = 0;
    std::vector<uint32_t> hashTable;  // PartHashChunk, in file order
    std::vector<Part> parts;          // in file order
};

File Parse(const std::vector<uint8_t>& bytes);

// The whole file at a path of the running platform; empty when it does not open.
std::vector<uint8_t> ReadFile(const std::string& path);

}  // namespace bin
