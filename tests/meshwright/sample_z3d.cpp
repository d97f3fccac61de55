/*
 * Builds the sample car's z3d bytes from the model GeometryCompiler::ReadObj loads, so z3d and OBJ
 * tests see the same geometry. An Info chunk with the object count and a Materials chunk come
 * first, then one Object chunk per object holding its name, shared vertex records and faces. A
 * face shares a record with another only when position and normal match exactly, and it carries
 * its own UVs. Any failure sets error and returns an empty vector.
 */
#include "tests/meshwright/sample_z3d.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

#include "common/log_window.h"
#include "geometry/geometry_compiler.h"
#include "tests/geometry/z3d_writer.h"

using geometry_test::Z3dWriter;

std::vector<uint8_t> SampleZ3dFromObj(const std::string& objPath, std::string& error) {
    GeometryCompiler obj;
    if (!obj.ReadObj(objPath)) {
        error = g_log.Text;
        return {};
    }
    // Materials are numbered by first appearance over all objects, so every group's material has
    // an index when faces look it up below.
    std::vector<std::string> materials;
    for (const ModelObject& object : obj.Objects)
        for (const MaterialGroup* group : object.Groups)
            if (std::find(materials.begin(), materials.end(), group->Material) == materials.end())
                materials.push_back(group->Material);

    std::vector<Z3dWriter::Bytes> chunks = {Z3dWriter::Info(static_cast<uint32_t>(obj.Objects.size())),
                                            Z3dWriter::Materials(materials)};
    for (size_t i = 0; i < obj.Objects.size(); ++i) {
        const ModelObject& object = obj.Objects[i];
        // An object's raw vertices run from its First up to the next object's First, or to the end
        // of RawVertices for the last object.
        const uint32_t end = i + 1 < obj.Objects.size() ? obj.Objects[i + 1].First
                                                        : static_cast<uint32_t>(obj.RawVertices.size());
        // One record per distinct position and normal, in order of first use.
        std::map<std::array<uint32_t, 6>, uint32_t> recordOf;
        std::vector<std::array<float, 6>> records;
        auto record = [&](const Vertex& v) {
            std::array<uint32_t, 6> key;
            // The key holds the bit patterns of the six floats, so exact repeats share a record
            // while values such as 0.0 and -0.0 get separate ones.
            std::memcpy(key.data(), v.Position, 12);
            std::memcpy(key.data() + 3, v.Normal, 12);
            auto found = recordOf.emplace(key, static_cast<uint32_t>(records.size()));
            if (found.second)
                records.push_back({v.Position[0], v.Position[1], v.Position[2], v.Normal[0],
                                   v.Normal[1], v.Normal[2]});
            return found.first->second;
        };
        std::vector<Z3dWriter::Face> faces;
        // Steps one triangle of three raw vertices at a time; fewer than three vertices left at
        // the end are not written.
        for (uint32_t first = object.First; first + 2 < end; first += 3) {
            const MaterialGroup* group = nullptr;
            // The face takes the last listed group starting at or before it, so the groups need
            // ascending First values.
            for (const MaterialGroup* g : object.Groups)
                if (g->First <= first) group = g;
            if (!group) {
                error = "a face of " + object.Name + " has no material";
                return {};
            }
            const Vertex& a = *obj.RawVertices[first];
            const Vertex& b = *obj.RawVertices[first + 1];
            const Vertex& c = *obj.RawVertices[first + 2];
            // The reader turns corners 0, 1, 2 into vertices 0, 2, 1: store a, c, b
            // so that the vertices come out as a, b, c, like the OBJ face.
            Z3dWriter::Face face{record(a), record(c), record(b),
                                 static_cast<uint32_t>(std::find(materials.begin(), materials.end(),
                                                                 group->Material) -
                                                       materials.begin()),
                                 {a.U, c.U, b.U, a.V, c.V, b.V}};
            faces.push_back(face);
        }
        // Records are numbered from 0, so at most 256 keep every index below 256 for
        // FaceData(faces, 1).
        if (records.size() > 256) {
            error = object.Name + " needs wider indices than this sample uses";
            return {};
        }
        chunks.push_back(Z3dWriter::Object(
            {Z3dWriter::Name(object.Name),
             Z3dWriter::VertexDescription(static_cast<uint32_t>(records.size())),
             Z3dWriter::VertexData(records),
             Z3dWriter::FaceDescription(static_cast<uint32_t>(faces.size())),
             Z3dWriter::FaceData(faces, 1)}));
    }
    return Z3dWriter::File(chunks);
}
