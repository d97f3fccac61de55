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
    ~Pack() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
    std::vector<std::string> files;
    int64_t bytes = 0;
};

// 64 textures of 1024 x 1024 DXT1 and 4 of 2048 x 2048 DXT3, all with mipmaps,
// written once per run and removed at exit.
const Pack& TexturePack() {
    static Pack pack;
    if (!pack.files.empty()) return pack;
    pack.folder = std::filesystem::temp_directory_path() / "texwright-bench-pack";
    std::filesystem::create_directories(pack.folder);
    std::string base = pack.folder.string();
    for (char& c : base)
        if (c == '/') c = '\\';
    base += '\\';
    auto add = [&](const std::string& name, const DdsShape& shape) {
        const std::vector<uint8_t> bytes = MakeDds(shape);
        WriteBytes(base + name, bytes);
        pack.files.push_back(base + name);
        pack.bytes += int64_t(bytes.size());
    };
    for (uint32_t i = 0; i < 64; ++i)
        add("track_" + std::to_string(i) + ".dds", {1024, 1024, kDxt1, 11, i + 1});
    for (uint32_t i = 0; i < 4; ++i)
        add("sky_" + std::to_string(i) + ".dds", {2048, 2048, kDxt3, 12, 100 + i});
    return pack;
}

// False when a file of the pack was refused: the numbers would not mean anything.
bool LoadAll(TextureCompiler& compiler, const Pack& pack) {
    compiler.Reset();
    for (const std::string& path : pack.files)
        if (compiler.CheckTexture(path)) compiler.LoadTexture(path);
    return compiler.textures.size() == pack.files.size();
}

void BM_LoadTextures(benchmark::State& state) {
    const Pack& pack = TexturePack();
    TextureCompiler compiler;
    for (auto _ : state) {
        if (!LoadAll(compiler, pack)) state.SkipWithError("a texture was refused");
        g_log.Text.clear();
        benchmark::DoNotOptimize(compiler.textures.data());
    }
    state.SetBytesProcessed(state.iterations() * pack.bytes);
}

void BM_BuildTexturesBin(benchmark::State& state) {
    const Pack& pack = TexturePack();
    TextureCompiler compiler;
    if (!LoadAll(compiler, pack)) state.SkipWithError("a texture was refused");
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
        if (!LoadAll(compiler, pack)) state.SkipWithError("a texture was refused");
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
