// The compile's steps after a model reader, run over whatever a fuzzed reader
// loaded: recount, limits, part building, mount points, welding, writing.
#pragma once
#include <unordered_map>

#include "common/hash.h"
#include "common/text.h"
#include "geometry/geometry_compiler.h"
#include "geometry/link_limits.h"

// Clones the link rows may make in one input. Rows that clone their own name
// double the parts once per row, so a few dozen bytes of link.txt reach the
// compiler's bound of 65536 parts, and writing that many costs an input tens of
// milliseconds for no new logic. Rows past this many clones are dropped,
// unless the rows pass the compiler's bounds: it refuses those before it makes
// a clone, so they stay whole and the refusal stays reachable.
constexpr uint64_t kMaxFuzzClones = 16;

inline void LimitLinkRows(GeometryCompiler& compiler) {
    if (CheckLinkLimits(compiler.Parts, compiler.Links) != LinkLimit::kFits) return;
    std::unordered_map<uint32_t, uint64_t> parts;
    for (const Part* part : compiler.Parts) ++parts[part->Header.NameHash];
    uint64_t clones = 0;
    for (size_t row = 0; row < compiler.Links.size(); ++row) {
        const LinkEntry& link = compiler.Links[row];
        const uint64_t cloned = parts[StringHash(ToUpper(link.SourceName).c_str())];
        clones += cloned;
        if (clones > kMaxFuzzClones) {
            compiler.Links.resize(row);
            return;
        }
        parts[StringHash(ToUpper(link.NewName).c_str())] += cloned;
    }
}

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
    LimitLinkRows(compiler);
    if (!compiler.LinkParts()) return;
    compiler.BuildGeometryBin();
}
