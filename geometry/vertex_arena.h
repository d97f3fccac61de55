// Storage of a compile's raw vertices: a few large blocks instead of one heap
// record per vertex, so that a model of a million corners costs a handful of
// allocations. A vertex keeps its address until Clear.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "geometry/records.h"

class VertexArena {
public:
    // Largest block, in vertices (36 MiB): a huge model takes several blocks
    // rather than one span of address space that a 32-bit process may lack.
    static constexpr size_t kMaximumBlock = size_t{1} << 20;
    // Smallest block (144 KiB), for vertices added without a Reserve.
    static constexpr size_t kMinimumBlock = 4096;

    // The next `count` vertices come from one block (up to kMaximumBlock of
    // them; a new block when the current one has less room left).
    void Reserve(size_t count) {
        if (!HasRoom(std::min(count, kMaximumBlock))) OpenBlock(count);
    }
    Vertex* Add(const float position[3], const float normal[3], const float uv[2]) {
        MakeRoomForOne();
        return &blocks_.back().emplace_back(position, normal, uv);
    }
    Vertex* Add(const Vertex& vertex) {
        MakeRoomForOne();
        return &blocks_.back().emplace_back(vertex);
    }
    // Frees every block; every vertex handed out is gone.
    void Clear();

    size_t BlockCount() const { return blocks_.size(); }

private:
    bool HasRoom(size_t count) const {
        return !blocks_.empty() && blocks_.back().capacity() - blocks_.back().size() >= count;
    }
    // A full block is followed by one of its own size.
    void MakeRoomForOne() {
        if (!HasRoom(1)) OpenBlock(blocks_.empty() ? 0 : blocks_.back().capacity());
    }
    void OpenBlock(size_t count);

    // Each block is reserved once and never grows past its capacity, so its
    // records never move.
    std::vector<std::vector<Vertex>> blocks_;
};
