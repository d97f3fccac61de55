// The compile's steps after a model reader, run over whatever a fuzzed reader
// loaded: recount, limits, part building, mount points, welding, writing.
#pragma once
#include "geometry/geometry_compiler.h"

inline void RunCompileSteps(GeometryCompiler& compiler) {
    std::vector<ModelObject>& objects = compiler.Objects;
    if (objects.empty()) return;
    const uint32_t vertexCount = static_cast<uint32_t>(compiler.RawVertices.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        ModelObject& object = objects[i];
        object.Count = (i + 1 < objects.size() ? objects[i + 1].First : vertexCount) - object.First;
        for (size_t j = 0; j < object.Groups.size(); ++j)
            object.Groups[j]->Count = (j + 1 < object.Groups.size() ? object.Groups[j + 1]->First
                                                                    : object.First + object.Count) -
                                      object.Groups[j]->First;
        if (object.Count > kMaxPartVertices || object.Count % 3 != 0) return;
    }
    for (ModelObject& object : objects)
        if (object.Name.empty() || object.Name[0] != '_')
            if (object.Count != 0) compiler.BuildPart(object);
    if (compiler.Parts.empty()) return;
    for (const ModelObject& object : objects)
        if (!object.Name.empty() && object.Name[0] == '_') compiler.ProcessMountPointObject(object);
    compiler.Optimize();
    if (!compiler.LinkParts()) return;
    compiler.BuildGeometryBin();
}
