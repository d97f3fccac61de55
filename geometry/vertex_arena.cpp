#include "geometry/vertex_arena.h"

#include <algorithm>

namespace {

// Vertices of a block opened without a Reserve (about 144 KiB).
constexpr size_t kMinimumBlock = 4096;

}  // namespace

void VertexArena::OpenBlock(size_t count) {
    blocks_.emplace_back();
    blocks_.back().reserve(std::max(count, kMinimumBlock));
}

void VertexArena::Clear() {
    blocks_.clear();
}
