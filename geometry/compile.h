// Steps of the compile that work on the loaded objects alone.
#pragma once
#include <cstdint>
#include <vector>

#include "geometry/records.h"

// Sets each object's count from where the next object begins (the last one
// ends at `vertexCount`), and each group's from where the next group, or its
// object, ends. Unsigned 32-bit arithmetic, as the readers' order guarantees.
void RecountVertices(std::vector<ModelObject>& objects, uint32_t vertexCount);

// Object by object: over kMaxPartVertices, or not a multiple of 3, prints that
// object's "ERROR: " line and gives false.
bool CheckVertexLimits(const std::vector<ModelObject>& objects);
