// Exact vertex welding: the distinct vertices of a buffer in order of first
// occurrence, under VertexEquals (0.0 equals -0.0, a NaN equals nothing).
#pragma once
#include <cstdint>
#include <vector>

#include "geometry/records.h"

// Fills `distinct` and writes for every vertex j the position of its copy into
// indices[j]. count is at most 65536.
void WeldVertices(const Vertex* vertices, uint32_t count, std::vector<Vertex>& distinct,
                  uint16_t* indices);
