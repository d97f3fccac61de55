// Storage of a compile's raw vertices: a few large blocks instead of one heap
// record per vertex, so that a model of a million corners costs a handful of
// allocations. A vertex keeps its address until Clear.
#pragma once
#include <cstddef>
#include <vector>

#include "geometry/records.h"

class VertexArena {
public:
    // The next `count` vertices come from one block (a new one when the
    // current block has less room left).
    void Reserve(size_t count) {
        if (!HasRoom(count)) OpenBlock(count);
    }
    Vertex* Add(const float position[3], const float normal[3], const float uv[2]) {
        Reserve(1);
        return &blocks_.back().emplace_back(position, normal, uv);
    }
    Vertex* Add(const Vertex& vertex) {
        Reserve(1);
        return &blocks_.back().emplace_back(vertex);
    }
    // Frees every block; every vertex handed out is gone.
    void Clear();

    size_t BlockCount() const { return blocks_.size(); }

private:
    bool HasRoom(size_t count) const {
        return !blocks_.empty() && blocks_.back().capacity() - blocks_.back().size() >= count;
    }
    void OpenBlock(size_t count);

    // Each block is reserved once and never grows past its capacity, so its
    // records never move.
    std::vector<std::vector<Vertex>> blocks_;
};
