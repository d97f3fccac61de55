/*
 * Implements the record types: matrix arithmetic under the row-vector convention, constructors
 * that zero each packed record before setting its fixed constants, part naming and deep copying,
 * and bounds and equality helpers over vertices. Part::CopyFrom allocates its own vertex,
 * material, index and mount-point storage, so the copy holds no pointer into its source.
 * GetVertexBounds and GetPointBounds run the same min/max scan, one over an array and one over a
 * list of pointers.
 */
#include "geometry/records.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/hash.h"
#include "common/text.h"

Matrix4::Matrix4() { SetIdentity(); }

Matrix4::Matrix4(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7,
                 float m8, float m9, float m10, float m11, float m12, float m13, float m14,
                 float m15)
    : M{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15} {}

Matrix4& Matrix4::CopyFrom(const Matrix4& other) {
    for (int i = 0; i < 16; ++i) M[i] = other.M[i];
    return *this;
}

// Each out element is the dot product of row r of this with column c of other; out is written
// while both inputs are still being read, so passing either input as out would mix old and new
// values.
Matrix4& Matrix4::Multiply(Matrix4& out, const Matrix4& other) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.M[4 * r + c] = M[4 * r + 0] * other.M[0 + c] + M[4 * r + 1] * other.M[4 + c] +
                               M[4 * r + 2] * other.M[8 + c] + M[4 * r + 3] * other.M[12 + c];
    return out;
}

void Matrix4::SetIdentity() {
    for (float& m : M) m = 0.0f;
    M[0] = M[5] = M[10] = M[15] = 1.0f;
}

void Matrix4::SetTranslation(float x, float y, float z) {
    SetIdentity();
    M[12] = x;
    M[13] = y;
    M[14] = z;
}

void Matrix4::Transpose() {
    // Each pair is an element above the diagonal and its mirror (4 * r + c with 4 * c + r), so
    // every off-diagonal element is swapped exactly once and the diagonal stays put.
    static const int kPairs[6][2] = {{1, 4}, {2, 8}, {3, 12}, {6, 9}, {7, 13}, {11, 14}};
    for (const auto& p : kPairs) {
        const float t = M[p[0]];
        M[p[0]] = M[p[1]];
        M[p[1]] = t;
    }
}

namespace {

// Builds a rotation about one axis: `one` is that axis's diagonal element, c0 and c1 get the
// cosine, s and minusS get the sine and its negation, and every other element except 15 is zero.
void SetRotation(float* m, float angle, int one, int c0, int c1, int s, int minusS) {
    for (int i = 0; i < 16; ++i) m[i] = 0.0f;
    const float c = std::cos(angle);
    const float sn = std::sin(angle);
    m[one] = 1.0f;
    m[15] = 1.0f;
    m[c0] = c;
    m[c1] = c;
    m[s] = sn;
    m[minusS] = -sn;
}

}  // namespace

// With row vectors, a point (0, 1, 0) picks row 1, which is (0, c, s), so at 90 degrees y turns
// into z.
void Matrix4::SetRotationX(float angle) { SetRotation(M, angle, 0, 5, 10, 6, 9); }
void Matrix4::SetRotationY(float angle) { SetRotation(M, angle, 5, 0, 10, 8, 2); }
void Matrix4::SetRotationZ(float angle) { SetRotation(M, angle, 10, 0, 5, 1, 4); }

Vertex::Vertex() : Position{0, 0, 0}, Normal{0, 0, 0}, Colour(kColour), U(0), V(0) {}

Vertex::Vertex(const float position[3], const float normal[3], const float uv[2])
    : Colour(kColour) {
    std::memcpy(Position, position, sizeof Position);
    std::memcpy(Normal, normal, sizeof Normal);
    std::memcpy(&U, &uv[0], sizeof U);
    std::memcpy(&V, &uv[1], sizeof V);
}

PartHeader::PartHeader() {
    // The memset clears every reserved byte and the name, so fields not set below go to the file
    // as zero.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    Flags = kFlags;
    Transform.SetIdentity();
    Constant136 = kConstant136;
    Constant140 = kConstant136;
    Constant148 = 1.0f;
    TriangleCountFloat = 1.0f;
}

void PartHeader::CopyFrom(const PartHeader& other) {
    std::memcpy(static_cast<void*>(this), &other, sizeof *this);
}

MeshHeader::MeshHeader() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    Constant8 = kConstant8;
    Constant12 = kConstant12;
}

MeshMaterial::MeshMaterial() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    BoxMin[0] = BoxMin[1] = BoxMin[2] = kBoxMin;
    BoxMax[0] = BoxMax[1] = BoxMax[2] = kBoxMax;
    Constant56 = kConstant56;
}

MountPoint::MountPoint() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

void Part::SetName(std::string name) {
    const std::string upper = ToUpper(std::move(name));
    // A 40-character name keeps only its first 27 characters in the header, but NameHash is
    // computed over all 40, so names that differ only after character 27 store the same text yet
    // are hashed over different full texts.
    const size_t n = upper.size() < PartHeader::kMaxNameLength ? upper.size()
                                                               : PartHeader::kMaxNameLength;
    std::memset(Header.Name, 0, PartHeader::kMaxNameLength);
    std::memcpy(Header.Name, upper.data(), n);
    Header.NameHash = StringHash(upper.c_str());
}

void Part::CopyFrom(const Part& source, uint8_t copyMountPoints) {
    Header.CopyFrom(source.Header);
    // Appending matches a plain copy only because this part is newly constructed and its lists are
    // empty.
    ValueListA.insert(ValueListA.end(), source.ValueListA.begin(), source.ValueListA.end());
    ValueListB.insert(ValueListB.end(), source.ValueListB.begin(), source.ValueListB.end());
    if (copyMountPoints == 1)
        for (const MountPoint* mountPoint : source.MountPoints)
            MountPoints.push_back(new MountPoint(*mountPoint));
    Mesh = source.Mesh;
    // The vertex and index arrays are new allocations sized from the source's Mesh counts; the
    // index copy takes 3 * TriangleCount entries, e.g. 9 for three triangles.
    const uint32_t vertexCount = source.Mesh.VertexCount;
    Vertices = new Vertex[vertexCount];
    std::copy(source.Vertices, source.Vertices + vertexCount, Vertices);
    for (uint32_t i = 0; i < source.Mesh.MaterialCount && i < source.Materials.size(); ++i)
        Materials.push_back(new MeshMaterial(*source.Materials[i]));
    const size_t indexCount = size_t{3} * source.Mesh.TriangleCount;
    Indices = new uint16_t[indexCount];
    std::copy(source.Indices, source.Indices + indexCount, Indices);
}

bool GetVertexBounds(const Vertex* vertices, uint32_t first, uint32_t count, float minimum[3],
                     float maximum[3]) {
    // With count 0 the outputs keep whatever the caller had in them.
    if (count == 0) return true;
    for (int axis = 0; axis < 3; ++axis) minimum[axis] = maximum[axis] = vertices[first].Position[axis];
    for (uint32_t i = first + 1; i < first + count; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            const float v = vertices[i].Position[axis];
            if (minimum[axis] > v) minimum[axis] = v;
            if (maximum[axis] < v) maximum[axis] = v;
        }
    }
    return true;
}

bool GetPointBounds(const std::vector<Vertex*>& points, uint32_t first, uint32_t count,
                    float minimum[4], float maximum[4], float centre[3]) {
    float low[3] = {0, 0, 0};
    float high[3] = {0, 0, 0};
    // With count 0, low and high stay zero, so every requested output receives zeros.
    if (count != 0) {
        for (int axis = 0; axis < 3; ++axis) low[axis] = high[axis] = points[first]->Position[axis];
        for (uint32_t i = first + 1; i < first + count; ++i) {
            for (int axis = 0; axis < 3; ++axis) {
                const float v = points[i]->Position[axis];
                if (low[axis] > v) low[axis] = v;
                if (high[axis] < v) high[axis] = v;
            }
        }
    }
    if (minimum) {
        for (int axis = 0; axis < 3; ++axis) minimum[axis] = low[axis];
        minimum[3] = 0.0f;
    }
    if (maximum) {
        for (int axis = 0; axis < 3; ++axis) maximum[axis] = high[axis];
        maximum[3] = 0.0f;
    }
    if (centre)
        for (int axis = 0; axis < 3; ++axis)
            centre[axis] = static_cast<float>((static_cast<double>(low[axis]) + high[axis]) * 0.5);
    return true;
}

// Colour is compared as an integer and the other eight fields as floats.
bool VertexEquals(const Vertex& a, const Vertex& b) {
    return a.Position[0] == b.Position[0] && a.Position[1] == b.Position[1] &&
           a.Position[2] == b.Position[2] && a.Normal[0] == b.Normal[0] &&
           a.Normal[1] == b.Normal[1] && a.Normal[2] == b.Normal[2] && a.Colour == b.Colour &&
           a.U == b.U && a.V == b.V;
}
