/*
 * Holds the compiler's cleanup and the small helpers that the readers and the writer share: the
 * part sort order, trimming of mount point names, padding arithmetic and reading a whole file.
 * Reset deletes the material groups of each object, and the materials, mount points, vertex and
 * index arrays of each part along with the part itself, then empties the lists. The destructor
 * calls Reset, and a new compile that reuses the lists needs it to have run first.
 */
#include "geometry/geometry_compiler.h"

#include <algorithm>
#include <fstream>

#include "common/text.h"

GeometryCompiler g_compiler;

GeometryCompiler::GeometryCompiler() = default;

GeometryCompiler::~GeometryCompiler() { Reset(); }

void GeometryCompiler::SetOwnerWindow(WindowHandle owner) {
    Owner = owner;
    FlipV = 0;
}

void GeometryCompiler::SetFlipV(uint8_t value) { FlipV = value; }

void GeometryCompiler::Reset() {
    MaterialMap.clear();
    PartOffsets.clear();
    MountPointPlacements.clear();
    Links.clear();
    RawVertices.clear();
    RawVertexArena.Clear();
    for (ModelObject& object : Objects)
        for (MaterialGroup* group : object.Groups) delete group;
    Objects.clear();
    for (Part* part : Parts) {
        for (MeshMaterial* material : part->Materials) delete material;
        for (MountPoint* mountPoint : part->MountPoints) delete mountPoint;
        delete[] part->Vertices;
        delete[] part->Indices;
        delete part;
    }
    Parts.clear();
}

void GeometryCompiler::ReserveRawVertices(size_t count) {
    RawVertexArena.Reserve(count);
    // Grown by doubling, so that a file of many small objects stays linear.
    const size_t needed = RawVertices.size() + count;
    // Growing by at least double keeps repeated calls cheap. With capacity 1000, size 1000 and
    // count 10, the reserve is 2000, not 1010.
    if (needed > RawVertices.capacity()) RawVertices.reserve(std::max(needed, 2 * RawVertices.capacity()));
}

bool ComparePartHash(const Part* a, const Part* b) {
    return a->Header.NameHash < b->Header.NameHash;
}

std::string GetMountPointName(const std::string& objectName) {
    // Drops the first character and the last two. A name of length 2 keeps only its second
    // character, and shorter names give an empty string.
    if (objectName.size() < 3) return objectName.size() < 2 ? std::string() : objectName.substr(1);
    return objectName.substr(1, objectName.size() - 3);
}

uint32_t PaddingTo(uint32_t value, uint32_t n) {
    // Bytes needed to reach the next multiple of n; n must not be zero. For example, value 100 and
    // n 16 give a rest of 4, so 12 is returned.
    const uint32_t rest = value % n;
    return rest == 0 ? 0 : n - rest;
}

bool ReadWholeFile(const std::string& path, std::vector<char>& bytes) {
    std::ifstream in(NativePath(path), std::ios::binary);
    if (!in.is_open()) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    bytes.clear();
    if (length > 0) {
        bytes.resize(static_cast<size_t>(length));
        in.read(bytes.data(), length);
        // Shrinks to what was actually read. An existing empty file returns true with empty bytes.
        bytes.resize(static_cast<size_t>(in.gcount()));
    }
    return true;
}
