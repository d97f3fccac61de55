// A whole texwright compile of a generated texture pack, timed in its steps:
// checking and loading the DDS files, packing textures.bin in memory, and the
// full check + load + save. Throughput is in bytes of DDS input.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/log_window.h"
#include "common/text.h"
#include "tests/texture/dds_writer.h"
#include "texture/texture_compiler.h"

namespace {

struct Pack {
    std::vector<std::string> files;
    int64_t bytes = 0;
};

// 64 textures of 1024 x 1024 DXT1 and 4 of 2048 x 2048 DXT3, all with mipmaps.
const Pack& TexturePack() {
    static const Pack pack = [] {
        Pack p;
        const auto folder = std::filesystem::temp_directory_path() / "texwright-bench-pack";
        std::filesystem::create_directories(folder);
        std::string base = folder.string();
        for (char& c : base)
            if (c == '/') c = '\\';
        base += '\\';
        auto add = [&](const std::string& name, const DdsSpec& spec) {
            const std::vector<uint8_t> bytes = MakeDds(spec);
            WriteBytes(base + name, bytes);
            p.files.push_back(base + name);
            p.bytes += int64_t(bytes.size());
        };
        for (uint32_t i = 0; i < 64; ++i)
            add("track_" + std::to_string(i) + ".dds", {1024, 1024, kDxt1, 11, i + 1});
        for (uint32_t i = 0; i < 4; ++i)
            add("sky_" + std::to_string(i) + ".dds", {2048, 2048, kDxt3, 12, 100 + i});
        return p;
    }();
    return pack;
}

void LoadAll(TextureCompiler& compiler, const Pack& pack) {
    compiler.Reset();
    for (const std::string& path : pack.files)
        if (compiler.CheckTexture(path)) compiler.LoadTexture(path);
}

void BM_LoadTextures(benchmark::State& state) {
    const Pack& pack = TexturePack();
    TextureCompiler compiler;
    for (auto _ : state) {
        LoadAll(compiler, pack);
        g_log.Text.clear();
        benchmark::DoNotOptimize(compiler.textures.data());
    }
    state.SetBytesProcessed(state.iterations() * pack.bytes);
}

void BM_BuildTexturesBin(benchmark::State& state) {
    const Pack& pack = TexturePack();
    TextureCompiler compiler;
    LoadAll(compiler, pack);
    size_t packed = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> bytes = compiler.BuildTexturesBin();
        packed = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * pack.bytes);
    state.counters["ratio"] = double(packed) / double(pack.bytes);
}

void BM_WholeCompile(benchmark::State& state) {
    const Pack& pack = TexturePack();
    TextureCompiler compiler;
    for (auto _ : state) {
        LoadAll(compiler, pack);
        benchmark::DoNotOptimize(compiler.SaveTexturesBin());
        g_log.Text.clear();
    }
    state.SetBytesProcessed(state.iterations() * pack.bytes);
    state.counters["input_MB"] = double(pack.bytes) / 1e6;
    std::filesystem::remove(NativePath(GetModuleDirectory() + "textures.bin"));
}

BENCHMARK(BM_LoadTextures)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BuildTexturesBin)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WholeCompile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
