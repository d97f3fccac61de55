// ReadObj and the whole compile on a generated OBJ of about 200 000 triangles,
// side by side with tinyobjloader reading the same file. Warm: the loop runs
// in one process, whose heap already holds what the previous iteration freed.
#include <benchmark/benchmark.h>

#include <tiny_obj_loader.h>

#include <filesystem>
#include <string>

#include "bench/geometry/grid_model.h"
#include "geometry/geometry_compiler.h"

namespace {

int64_t ModelBytes() { return static_cast<int64_t>(std::filesystem::file_size(GridModelPath())); }

void BM_ReadObj(benchmark::State& state) {
    const std::string path = GridModelReaderPath();
    GeometryCompiler compiler;
    for (auto _ : state) {
        if (!compiler.ReadObj(path)) state.SkipWithError("ReadObj failed");
        benchmark::DoNotOptimize(compiler.RawVertices.data());
        state.PauseTiming();
        state.counters["vertices"] = static_cast<double>(compiler.RawVertices.size());
        compiler.Reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * ModelBytes());
}

// Read, part building, mount points, welding, links and geometry.bin written
// into the program folder.
void BM_Compile(benchmark::State& state) {
    const std::string path = GridModelReaderPath();
    GeometryCompiler compiler;
    for (auto _ : state) {
        if (!compiler.Compile(path)) state.SkipWithError("Compile failed");
        benchmark::DoNotOptimize(compiler.Parts.data());
        state.PauseTiming();
        state.counters["parts"] = static_cast<double>(compiler.Parts.size());
        compiler.Reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * ModelBytes());
}

void BM_TinyObjLoader(benchmark::State& state) {
    const std::string path = GridModelPath();
    for (auto _ : state) {
        tinyobj::attrib_t attrib;
        std::vector<tinyobj::shape_t> shapes;
        std::vector<tinyobj::material_t> materials;
        std::string warning, error;
        if (!tinyobj::LoadObj(&attrib, &shapes, &materials, &warning, &error, path.c_str()))
            state.SkipWithError("LoadObj failed");
        benchmark::DoNotOptimize(attrib.vertices.data());
        state.PauseTiming();
        size_t corners = 0;
        for (const auto& shape : shapes) corners += shape.mesh.indices.size();
        state.counters["vertices"] = static_cast<double>(corners);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * ModelBytes());
}

}  // namespace

BENCHMARK(BM_ReadObj)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyObjLoader)->Unit(benchmark::kMillisecond);
