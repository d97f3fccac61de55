// ReadObj on a generated OBJ of about 200 000 triangles, side by side with
// tinyobjloader reading the same file.
#include <benchmark/benchmark.h>

#include <tiny_obj_loader.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "common/text.h"
#include "geometry/geometry_compiler.h"

namespace {

constexpr int kGrid = 317;  // (317 - 1)^2 * 2 = 199 712 triangles

// A height field with positions, texture coordinates and normals written
// with six decimals, grouped into four objects with two materials each.
const std::string& ModelPath() {
    static std::string path;
    if (!path.empty()) return path;
    const std::string folder = std::filesystem::temp_directory_path().string() + "/geometry_bench";
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/grid.obj";
    std::ofstream out(file, std::ios::binary);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> height(-2.0f, 2.0f);
    char line[160];
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) {
            std::snprintf(line, sizeof line, "v %.6f %.6f %.6f\n", x * 0.125f, height(random), y * -0.125f);
            out << line;
        }
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) {
            std::snprintf(line, sizeof line, "vt %.6f %.6f\n", x / float(kGrid - 1), y / float(kGrid - 1));
            out << line;
        }
    for (int i = 0; i < 1024; ++i) {
        std::snprintf(line, sizeof line, "vn %.6f %.6f %.6f\n", height(random) / 4, 0.8f, height(random) / 4);
        out << line;
    }
    const int rows = kGrid - 1;
    for (int y = 0; y < rows; ++y) {
        if (y % (rows / 4) == 0) out << "g part" << y / (rows / 4) << "\n";
        if (y % (rows / 8) == 0) out << "usemtl material" << (y / (rows / 8)) % 2 << "\n";
        for (int x = 0; x < rows; ++x) {
            const int a = y * kGrid + x + 1, b = a + 1, c = a + kGrid, d = c + 1;
            const int n = (a % 1024) + 1;
            std::snprintf(line, sizeof line, "f %d/%d/%d %d/%d/%d %d/%d/%d\nf %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a,
                          n, b, b, n, c, c, n, c, c, n, b, b, n, d, d, n);
            out << line;
        }
    }
    path = file;
    return path;
}

std::string Backslashed(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

void BM_ReadObj(benchmark::State& state) {
    const std::string path = Backslashed(ModelPath());
    GeometryCompiler compiler;
    for (auto _ : state) {
        if (!compiler.ReadObj(path)) state.SkipWithError("ReadObj failed");
        benchmark::DoNotOptimize(compiler.RawVertices.data());
        state.PauseTiming();
        state.counters["vertices"] = static_cast<double>(compiler.RawVertices.size());
        compiler.Reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(ModelPath())));
}

void BM_TinyObjLoader(benchmark::State& state) {
    const std::string path = ModelPath();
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
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(ModelPath())));
}

}  // namespace

BENCHMARK(BM_ReadObj)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyObjLoader)->Unit(benchmark::kMillisecond);
