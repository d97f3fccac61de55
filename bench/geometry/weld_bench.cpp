// Welding a part of 65535 vertices: the hash weld against the plain linear
// scan of the distinct list, on all-distinct vertices and on heavy sharing.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "geometry/welding.h"

namespace {

// The most a part can hold with uint16_t indices: the largest index, 65534, still fits.
constexpr uint32_t kVertices = 65535;

Vertex At(float x, float y, float z, float u) {
    const float position[3] = {x, y, z};
    const float normal[3] = {0, 0, 1};
    const float uv[2] = {u, 1.0f - u};
    return Vertex(position, normal, uv);
}

// Each vertex gets its own x and y cell on a 256-wide grid and its own u, so no two compare equal
// and the distinct list ends at 65535 entries.
std::vector<Vertex> AllDistinct() {
    std::vector<Vertex> vertices;
    for (uint32_t i = 0; i < kVertices; ++i)
        vertices.push_back(At(static_cast<float>(i % 256), static_cast<float>(i / 256), 0.5f, i * 1e-5f));
    return vertices;
}

// Every corner is one of 2048 vertices, as in a closed mesh where each
// vertex is shared by many triangles.
std::vector<Vertex> HeavySharing() {
    std::mt19937 random(3);
    std::vector<Vertex> pool;
    // The 2048 pool entries differ only in x, so at most 2048 distinct vertices come out.
    for (uint32_t i = 0; i < 2048; ++i) pool.push_back(At(static_cast<float>(i), -0.0f, 1.0f, 0.25f));
    std::vector<Vertex> vertices;
    // Seed 3 fixes the draw, so both welds see the same sequence on every run.
    for (uint32_t i = 0; i < kVertices; ++i) vertices.push_back(pool[random() % pool.size()]);
    return vertices;
}

// Scans the whole distinct list for each input vertex. On all-distinct input that is about 65535 *
// 65535 / 2, roughly 2.1 billion comparisons, which is why its benchmarks run a fixed one or two
// iterations.
void LinearWeld(const Vertex* in, uint32_t count, std::vector<Vertex>& out, uint16_t* indices) {
    out.clear();
    for (uint32_t j = 0; j < count; ++j) {
        size_t k = 0;
        while (k < out.size() && !VertexEquals(in[j], out[k])) ++k;
        if (k == out.size()) out.push_back(in[j]);
        // k is at most the list size, which stays at or below 65535, so the cast keeps every
        // value.
        indices[j] = static_cast<uint16_t>(k);
    }
}

// The weld is a template argument, so LinearWeld must keep the same signature as WeldVertices.
template <void (*Weld)(const Vertex*, uint32_t, std::vector<Vertex>&, uint16_t*)>
void Run(benchmark::State& state, const std::vector<Vertex>& vertices) {
    // Reused across iterations. LinearWeld empties the list itself on each call.
    std::vector<Vertex> distinct;
    std::vector<uint16_t> indices(vertices.size());
    for (auto _ : state) {
        Weld(vertices.data(), static_cast<uint32_t>(vertices.size()), distinct, indices.data());
        benchmark::DoNotOptimize(indices.data());
    }
    // Taken from the last iteration; every iteration welds the same input.
    state.counters["distinct"] = static_cast<double>(distinct.size());
}

// The input is built before Run starts its loop, so building it is not timed.
void BM_WeldAllDistinct(benchmark::State& state) { Run<WeldVertices>(state, AllDistinct()); }
void BM_LinearWeldAllDistinct(benchmark::State& state) { Run<LinearWeld>(state, AllDistinct()); }
void BM_WeldHeavySharing(benchmark::State& state) { Run<WeldVertices>(state, HeavySharing()); }
void BM_LinearWeldHeavySharing(benchmark::State& state) { Run<LinearWeld>(state, HeavySharing()); }

}  // namespace

BENCHMARK(BM_WeldAllDistinct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinearWeldAllDistinct)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WeldHeavySharing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinearWeldHeavySharing)->Unit(benchmark::kMillisecond)->Iterations(2);
