// The records of a loaded model and of a compiled part. Vertex, PartHeader,
// MeshHeader, MeshMaterial, MountPoint and Matrix4 are stored in geometry.bin
// byte for byte as they lie in memory: their layouts are file formats.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#pragma pack(push, 1)

// 16 floats, row-major (element 4 * row + column); the translation is in
// elements 12, 13 and 14, so points are row vectors multiplied on the left.
struct Matrix4 {
    float M[16];

    Matrix4();  // identity
    Matrix4(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7,
            float m8, float m9, float m10, float m11, float m12, float m13, float m14, float m15);

    Matrix4& CopyFrom(const Matrix4& other);
    // out = this x other; out must be a third matrix.
    Matrix4& Multiply(Matrix4& out, const Matrix4& other) const;
    void SetIdentity();
    void SetTranslation(float x, float y, float z);
    void Transpose();
    void SetRotationX(float angle);
    void SetRotationY(float angle);
    void SetRotationZ(float angle);
};
static_assert(sizeof(Matrix4) == 64);

struct Vertex {
    float Position[3];
    float Normal[3];
    uint32_t Colour;
    float U;
    float V;

    static constexpr uint32_t kColour = 0xFFFFFFFF;

    // A vertex of a fresh array: everything zero but the colour, so buffer
    // positions that no material run fills are still well defined.
    Vertex();
    Vertex(const float position[3], const float normal[3], const float uv[2]);
};
static_assert(sizeof(Vertex) == 36);
static_assert(offsetof(Vertex, Position) == 0);
static_assert(offsetof(Vertex, Normal) == 12);
static_assert(offsetof(Vertex, Colour) == 24);
static_assert(offsetof(Vertex, U) == 28);
static_assert(offsetof(Vertex, V) == 32);

struct PartHeader {
    uint8_t Reserved0[12];
    uint32_t Flags;
    uint32_t NameHash;
    uint32_t TriangleCount;
    uint8_t Reserved24;
    uint8_t ValueListACount;
    uint8_t ValueListBCount;
    uint8_t Reserved27;
    uint32_t Reserved28;
    float BoundsMin[3];
    float Reserved44;
    float BoundsMax[3];
    float Reserved60;
    Matrix4 Transform;
    uint8_t Reserved128[8];
    uint32_t Constant136;
    uint32_t Constant140;
    uint32_t Reserved144;
    float Constant148;
    float TriangleCountFloat;
    uint8_t Reserved156[8];
    char Name[28];

    static constexpr uint32_t kFlags = 0x00400016;
    static constexpr uint32_t kConstant136 = 0x000EE580;
    static constexpr size_t kMaxNameLength = 27;

    PartHeader();
    void CopyFrom(const PartHeader& other);
};
static_assert(sizeof(PartHeader) == 192);
static_assert(offsetof(PartHeader, Reserved0) == 0);
static_assert(offsetof(PartHeader, Flags) == 12);
static_assert(offsetof(PartHeader, NameHash) == 16);
static_assert(offsetof(PartHeader, TriangleCount) == 20);
static_assert(offsetof(PartHeader, Reserved24) == 24);
static_assert(offsetof(PartHeader, ValueListACount) == 25);
static_assert(offsetof(PartHeader, ValueListBCount) == 26);
static_assert(offsetof(PartHeader, Reserved27) == 27);
static_assert(offsetof(PartHeader, Reserved28) == 28);
static_assert(offsetof(PartHeader, BoundsMin) == 32);
static_assert(offsetof(PartHeader, Reserved44) == 44);
static_assert(offsetof(PartHeader, BoundsMax) == 48);
static_assert(offsetof(PartHeader, Reserved60) == 60);
static_assert(offsetof(PartHeader, Transform) == 64);
static_assert(offsetof(PartHeader, Reserved128) == 128);
static_assert(offsetof(PartHeader, Constant136) == 136);
static_assert(offsetof(PartHeader, Constant140) == 140);
static_assert(offsetof(PartHeader, Reserved144) == 144);
static_assert(offsetof(PartHeader, Constant148) == 148);
static_assert(offsetof(PartHeader, TriangleCountFloat) == 152);
static_assert(offsetof(PartHeader, Reserved156) == 156);
static_assert(offsetof(PartHeader, Name) == 164);

struct MeshHeader {
    uint8_t Reserved0[8];
    uint32_t Constant8;
    uint32_t Constant12;
    uint32_t MaterialCount;
    uint8_t Reserved20[16];
    uint32_t TriangleCount;
    uint8_t Reserved40[12];
    uint32_t VertexCount;
    uint8_t Reserved56[12];

    static constexpr uint32_t kConstant8 = 16;
    static constexpr uint32_t kConstant12 = 0x4180;

    MeshHeader();
};
static_assert(sizeof(MeshHeader) == 68);
static_assert(offsetof(MeshHeader, Reserved0) == 0);
static_assert(offsetof(MeshHeader, Constant8) == 8);
static_assert(offsetof(MeshHeader, Constant12) == 12);
static_assert(offsetof(MeshHeader, MaterialCount) == 16);
static_assert(offsetof(MeshHeader, Reserved20) == 20);
static_assert(offsetof(MeshHeader, TriangleCount) == 36);
static_assert(offsetof(MeshHeader, Reserved40) == 40);
static_assert(offsetof(MeshHeader, VertexCount) == 52);
static_assert(offsetof(MeshHeader, Reserved56) == 56);

struct MeshMaterial {
    float BoxMin[3];
    uint32_t IndexCount;
    float BoxMax[3];
    uint32_t ValueAPosition;
    uint32_t ValueBPosition;
    uint8_t Reserved36[16];
    uint32_t FirstIndex;
    uint32_t Constant56;

    static constexpr float kBoxMin = -5000.0f;
    static constexpr float kBoxMax = 5000.0f;
    static constexpr uint32_t kConstant56 = 0x4180;

    MeshMaterial();
};
static_assert(sizeof(MeshMaterial) == 60);
static_assert(offsetof(MeshMaterial, BoxMin) == 0);
static_assert(offsetof(MeshMaterial, IndexCount) == 12);
static_assert(offsetof(MeshMaterial, BoxMax) == 16);
static_assert(offsetof(MeshMaterial, ValueAPosition) == 28);
static_assert(offsetof(MeshMaterial, ValueBPosition) == 32);
static_assert(offsetof(MeshMaterial, Reserved36) == 36);
static_assert(offsetof(MeshMaterial, FirstIndex) == 52);
static_assert(offsetof(MeshMaterial, Constant56) == 56);

struct MountPoint {
    uint32_t Id;
    uint8_t Reserved4[12];
    Matrix4 Transform;

    MountPoint();  // all 80 bytes zero, the matrix too
};
static_assert(sizeof(MountPoint) == 80);
static_assert(offsetof(MountPoint, Id) == 0);
static_assert(offsetof(MountPoint, Reserved4) == 4);
static_assert(offsetof(MountPoint, Transform) == 16);

#pragma pack(pop)

// A run of an object's vertices sharing one material.
struct MaterialGroup {
    std::string Material;
    uint32_t First = 0;
    uint32_t Count = 0;
};

// One loaded object. Its groups are deleted by GeometryCompiler::Reset (or by
// the part building merge), not by the object.
struct ModelObject {
    std::string Name;
    uint32_t First = 0;
    uint32_t Count = 0;
    std::vector<MaterialGroup*> Groups;
};

// One compiled part. What it points to is released by GeometryCompiler::Reset.
struct Part {
    PartHeader Header;
    std::vector<uint32_t> ValueListA;
    std::vector<uint32_t> ValueListB;
    std::vector<MountPoint*> MountPoints;
    MeshHeader Mesh;
    Vertex* Vertices = nullptr;  // Mesh.VertexCount entries
    std::vector<MeshMaterial*> Materials;
    uint16_t* Indices = nullptr;  // 3 * Mesh.TriangleCount entries

    // Upper-cases the name, keeps its first 27 characters in the name field
    // and hashes the whole upper-cased text.
    void SetName(std::string name);
    // Deep copy of `source` into this newly constructed part; mount points
    // only when `copyMountPoints` is 1.
    void CopyFrom(const Part& source, uint8_t copyMountPoints);
};

// Position bounds of vertices[first .. first + count - 1]; count 0 writes nothing.
bool GetVertexBounds(const Vertex* vertices, uint32_t first, uint32_t count, float minimum[3],
                     float maximum[3]);
// The same over the vertices that points[first ..] point to; minimum and maximum
// get a fourth value 0.0, centre the midpoint. Null outputs are not written.
// Needs count >= 1.
bool GetPointBounds(const std::vector<Vertex*>& points, uint32_t first, uint32_t count,
                    float minimum[4], float maximum[4], float centre[3]);

// All nine fields equal under IEEE comparison (0.0 == -0.0, NaN equals nothing).
bool VertexEquals(const Vertex& a, const Vertex& b);
