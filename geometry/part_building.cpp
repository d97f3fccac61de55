// Part building: one loaded object becomes one part whose vertices are grouped
// into one contiguous run per material.
#include <algorithm>
#include <string>
#include <unordered_map>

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

    // One run per material, in the order of its first group; a run holds the
    // vertices of all its groups in list order. Later groups of a material are
    // merged into its first one and freed.
    std::vector<MaterialGroup*>& groups = object.Groups;
    std::unordered_map<std::string, size_t> runOfMaterial;
    std::vector<std::vector<const MaterialGroup*>> members;
    std::vector<MaterialGroup*> runs;
    for (MaterialGroup* group : groups) {
        const auto found = runOfMaterial.emplace(group->Material, runs.size());
        if (found.second) {
            runs.push_back(group);
            members.emplace_back();
        }
        members[found.first->second].push_back(group);
    }
    uint32_t k = 0;
    for (size_t r = 0; r < runs.size(); ++r) {
        MaterialGroup* run = runs[r];
        const uint32_t start = k;
        uint32_t runCount = 0;
        for (const MaterialGroup* member : members[r]) {
            for (uint32_t i = 0; i < member->Count && k < n; ++i)
                part->Vertices[k++] = *RawVertices[member->First + i];
            runCount += member->Count;
        }
        run->First = start;
        run->Count = runCount;
    }
    for (size_t r = 0; r < runs.size(); ++r)
        for (size_t m = 1; m < members[r].size(); ++m) delete members[r][m];
    groups = runs;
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
