/*
 * New blocks hold count clamped into [4096, 1 << 20]; Clear drops every block.
 */
#include "geometry/vertex_arena.h"

void VertexArena::OpenBlock(size_t count) {
    blocks_.emplace_back();
    blocks_.back().reserve(std::clamp(count, kMinimumBlock, kMaximumBlock));
}

void VertexArena::Clear() { blocks_.clear(); }
