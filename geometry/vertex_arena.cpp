#include "geometry/vertex_arena.h"

#include <algorithm>

namespace {

// Vertices of a block opened without a Reserve (about 144 KiB).
constexpr size_t kMinimumBlock = 4096;

}  // namespace

bool VertexArena::HasRoom(size_t count) const {
    return !blocks_.empty() && blocks_.back().capacity() - blocks_.back().size() >= count;
}

void VertexArena::Reserve(size_t count) {
    if (HasRoom(count)) return;
    blocks_.emplace_back();
    blocks_.back().reserve(std::max(count, kMinimumBlock));
}

Vertex* VertexArena::Add(const float position[3], const float normal[3], const float uv[2]) {
    Reserve(1);
    return &blocks_.back().emplace_back(position, normal, uv);
}

Vertex* VertexArena::Add(const Vertex& vertex) {
    Reserve(1);
    return &blocks_.back().emplace_back(vertex);
}

void VertexArena::Clear() {
    blocks_.clear();
}
