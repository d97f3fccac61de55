/*
 * Welds each part's vertex buffer down to its distinct vertices and rewrites the index buffer to
 * point at them. WeldVertices records positions in `distinct` using an open-addressing hash table
 * with linear probing. Optimize runs it on each part, reusing one `distinct` vector. It then
 * replaces the part's vertex array with the distinct copies and lowers VertexCount to match.
 */
#include "geometry/welding.h"

#include <cmath>
#include <cstring>

#include "common/text.h"
#include "geometry/geometry_compiler.h"

namespace {

constexpr uint32_t kEmpty = 0xFFFFFFFF;

// Bit pattern under which IEEE-equal vertices agree: -0.0 taken as 0.0.
// Vertices holding a NaN are never looked up, so their bits need no care.
inline uint32_t KeyWord(const Vertex& v, int i) {
    uint32_t word;
    std::memcpy(&word, reinterpret_cast<const char*>(&v) + 4 * i, 4);
    // Word 6 is Colour, an integer, so only the float words fold -0.0 (bits 0x80000000) to 0; a
    // vertex whose Position x is -0.0 then hashes the same as one with 0.0, as VertexEquals
    // requires.
    return (word == 0x80000000u && i != 6) ? 0 : word;
}

inline bool HasNaN(const Vertex& v) {
    return std::isnan(v.Position[0]) || std::isnan(v.Position[1]) || std::isnan(v.Position[2]) ||
           std::isnan(v.Normal[0]) || std::isnan(v.Normal[1]) || std::isnan(v.Normal[2]) ||
           std::isnan(v.U) || std::isnan(v.V);
}

inline uint32_t Hash(const Vertex& v) {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 9; ++i) {
        h ^= KeyWord(v, i);
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    return static_cast<uint32_t>(h);
}

}  // namespace

void WeldVertices(const Vertex* vertices, uint32_t count, std::vector<Vertex>& distinct,
                  uint16_t* indices) {
    distinct.clear();
    distinct.reserve(count);
    // The slot count is a power of two so that `& mask` wraps, and it is at least twice the vertex
    // count: 100 vertices give 256 slots. The table is therefore never more than half full, and
    // every probe reaches an empty slot.
    uint32_t slots = 16;
    while (slots < 2 * count) slots *= 2;
    std::vector<uint32_t> table(slots, kEmpty);
    const uint32_t mask = slots - 1;
    for (uint32_t j = 0; j < count; ++j) {
        const Vertex& v = vertices[j];
        // A NaN vertex equals nothing, so it always gets a new entry and never enters the table.
        if (HasNaN(v)) {
            indices[j] = static_cast<uint16_t>(distinct.size());
            distinct.push_back(v);
            continue;
        }
        uint32_t slot = Hash(v) & mask;
        for (;;) {
            const uint32_t entry = table[slot];
            if (entry == kEmpty) {
                table[slot] = static_cast<uint32_t>(distinct.size());
                indices[j] = static_cast<uint16_t>(distinct.size());
                distinct.push_back(v);
                break;
            }
            if (VertexEquals(distinct[entry], v)) {
                indices[j] = static_cast<uint16_t>(entry);
                break;
            }
            slot = (slot + 1) & mask;
        }
    }
}

bool GeometryCompiler::Optimize() {
    g_log.Print("Optimizing...");
    std::vector<Vertex> distinct;
    for (Part* part : Parts) {
        const uint32_t count = part->Mesh.VertexCount;
        WeldVertices(part->Vertices, count, distinct, part->Indices);
        const uint32_t unique = static_cast<uint32_t>(distinct.size());
        const float percentage = static_cast<float>(static_cast<double>(unique) / count * 100.0);
        g_log.Print("Optimize result: " + ToString(part->Header.Name, 0) + "  " +
                    ToString(percentage, 0) + "% of original");
        delete[] part->Vertices;
        part->Mesh.VertexCount = unique;
        part->Vertices = new Vertex[unique];
        std::copy(distinct.begin(), distinct.end(), part->Vertices);
    }
    g_log.Print("Done.");
    return true;
}
