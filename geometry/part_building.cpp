// Part building: one loaded object becomes one part whose vertices are grouped
// into one contiguous run per material.
#include <algorithm>

#include "common/hash.h"
#include "common/text.h"
#include "geometry/geometry_compiler.h"

namespace {

uint32_t PositionOf(std::vector<uint32_t>& list, uint32_t value) {
    const auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end()) return static_cast<uint32_t>(found - list.begin());
    list.push_back(value);
    return static_cast<uint32_t>(list.size() - 1);
}

}  // namespace

void GeometryCompiler::BuildPart(ModelObject& object) {
    const uint32_t n = object.Count;
    Part* part = new Part;
    // Positions that no run fills keep Vertex(): zero, colour 0xFFFFFFFF.
    part->Vertices = new Vertex[n];
    part->Indices = new uint16_t[n];
    for (uint32_t i = 0; i < n; ++i) part->Indices[i] = static_cast<uint16_t>(i);

    uint32_t k = 0;
    auto copyRun = [&](uint32_t first, uint32_t count) {
        for (uint32_t i = 0; i < count && k < n; ++i) part->Vertices[k++] = *RawVertices[first + i];
    };
    std::vector<MaterialGroup*>& groups = object.Groups;
    for (size_t g = 0; g < groups.size(); ++g) {
        MaterialGroup* run = groups[g];
        const uint32_t first = run->First;
        run->First = k;
        copyRun(first, run->Count);
        for (size_t later = g + 1; later < groups.size();) {
            MaterialGroup* other = groups[later];
            if (other->Material != run->Material) {
                ++later;
                continue;
            }
            run->Count += other->Count;
            copyRun(other->First, other->Count);
            delete other;
            groups.erase(groups.begin() + static_cast<ptrdiff_t>(later));
        }
    }

    part->Header.TriangleCount = n / 3;
    part->Mesh.TriangleCount = n / 3;
    part->Mesh.VertexCount = n;
    part->Header.TriangleCountFloat = static_cast<float>(n / 3);
    part->SetName(object.Name);
    GetVertexBounds(part->Vertices, 0, n, part->Header.BoundsMin, part->Header.BoundsMax);
    part->Mesh.MaterialCount = static_cast<uint32_t>(groups.size());

    for (const MaterialGroup* group : groups) {
        MeshMaterial* material = new MeshMaterial;
        material->IndexCount = group->Count;
        material->FirstIndex = group->First;
        const uint32_t key = StringHash(ToUpper(group->Material).c_str());
        uint32_t a = 0;
        uint32_t b = 0;
        for (const MaterialMapEntry& row : MaterialMap) {
            if (row.NameHash == key) {
                b = row.ValueB;
                a = row.ValueA;
                break;
            }
        }
        material->ValueBPosition = PositionOf(part->ValueListB, b);
        material->ValueAPosition = PositionOf(part->ValueListA, a);
        part->Materials.push_back(material);
    }
    part->Header.ValueListACount = static_cast<uint8_t>(part->ValueListA.size());
    part->Header.ValueListBCount = static_cast<uint8_t>(part->ValueListB.size());

    Parts.push_back(part);
    g_log.Print("Compiled part: " + object.Name + " (" +
                ToString(static_cast<uint32_t>(groups.size()), 0) + " materials)");
}
