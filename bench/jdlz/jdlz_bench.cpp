// JDLZ compress and decompress throughput beside zlib (levels 1 and 6) and LZ4
// on the same inputs: DXT1-like texture data and a large structured game data
// blob. Each run reports bytes per second of unpacked data and the packed ratio.
#include <benchmark/benchmark.h>
#include <lz4.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "jdlz/jdlz_decompress.h"
#include "tests/jdlz/jdlz_samples.h"
#include "jdlz/jdlz_compress.h"

namespace {

void PutU32(Bytes& out, uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
}

void PutFloat(Bytes& out, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    PutU32(out, v);
}

// About 7 MiB shaped like an unpacked game data file: chunk headers, padding,
// vertex-like float arrays, name tables, and 2192-byte car records that share
// most of their fields.
Bytes GameDataBlob() {
    std::mt19937 rng(2026);
    Bytes out;
    const size_t target = 7 * 1024 * 1024 + 300 * 1024;
    while (out.size() < target) {
        const uint32_t kind = rng() % 4;
        PutU32(out, 0x80034000u + kind);
        const size_t sizeAt = out.size();
        PutU32(out, 0);
        if (kind == 0) {
            out.insert(out.end(), 16 + rng() % 2000, 0);
        } else if (kind == 1) {
            float x = 0, y = 0, z = 0;
            for (int v = 0, n = 200 + rng() % 3000; v < n; ++v) {
                x += (rng() % 200) * 0.001f;
                y += (rng() % 3) * 0.25f;
                z = (rng() % 8) * 0.5f;
                for (float f : {x, y, z, 1.0f, 0.0f, (rng() % 4) * 0.25f}) PutFloat(out, f);
            }
        } else if (kind == 2) {
            for (int k = 0, n = 50 + rng() % 400; k < n; ++k) {
                std::string name = "CAR_PART_" + std::to_string(rng() % 60) + "_LOD" + std::to_string(rng() % 4);
                name.resize(32, '\0');
                PutU32(out, static_cast<uint32_t>(rng()));
                out.insert(out.end(), name.begin(), name.end());
            }
        } else {
            Bytes record(2192, 0);
            for (int r = 0, n = 20 + rng() % 100; r < n; ++r) {
                for (int f = 0; f < 40; ++f) {
                    const uint32_t at = (rng() % 540) * 4;
                    const float value = (rng() % 1000) * 0.01f;
                    std::memcpy(&record[at], &value, 4);
                }
                out.insert(out.end(), record.begin(), record.end());
            }
        }
        const uint32_t size = static_cast<uint32_t>(out.size() - sizeAt - 4);
        std::memcpy(&out[sizeAt], &size, 4);
    }
    return out;
}

const Bytes& Input(int which) {
    static const Bytes dxt = DxtLikeBytes(4 << 20, 1);
    static const Bytes blob = GameDataBlob();
    return which == 0 ? dxt : blob;
}

void Report(benchmark::State& state, size_t input, size_t packed) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input));
    state.counters["ratio"] = static_cast<double>(packed) / static_cast<double>(input);
}

Bytes JdlzPack(const Bytes& in) {
    Bytes out(JdlzCompressBound(in.size()));
    out.resize(JdlzCompress(in.data(), static_cast<uint32_t>(in.size()), out.data()));
    return out;
}

Bytes ZlibPack(const Bytes& in, int level) {
    uLongf size = compressBound(in.size());
    Bytes out(size);
    compress2(out.data(), &size, in.data(), in.size(), level);
    out.resize(size);
    return out;
}

Bytes Lz4Pack(const Bytes& in) {
    Bytes out(static_cast<size_t>(LZ4_compressBound(static_cast<int>(in.size()))));
    out.resize(static_cast<size_t>(LZ4_compress_default(reinterpret_cast<const char*>(in.data()),
                                                        reinterpret_cast<char*>(out.data()),
                                                        static_cast<int>(in.size()),
                                                        static_cast<int>(out.size()))));
    return out;
}

void JdlzCompressBench(benchmark::State& state) {
    const Bytes& in = Input(static_cast<int>(state.range(0)));
    Bytes out(JdlzCompressBound(in.size()));
    uint32_t packed = 0;
    for (auto _ : state) {
        packed = JdlzCompress(in.data(), static_cast<uint32_t>(in.size()), out.data());
        benchmark::DoNotOptimize(packed);
    }
    Report(state, in.size(), packed);
}

void JdlzDecompressBench(benchmark::State& state) {
    const Bytes& in = Input(static_cast<int>(state.range(0)));
    const Bytes packed = JdlzPack(in);
    Bytes out(in.size());
    for (auto _ : state) benchmark::DoNotOptimize(JdlzDecompress(packed.data(), packed.size(), out.data()));
    if (out != in) state.SkipWithError("JDLZ round trip differs");
    Report(state, in.size(), packed.size());
}

void ZlibCompressBench(benchmark::State& state) {
    const Bytes& in = Input(static_cast<int>(state.range(0)));
    const int level = static_cast<int>(state.range(1));
    size_t packed = 0;
    for (auto _ : state) packed = ZlibPack(in, level).size();
    Report(state, in.size(), packed);
}

void ZlibDecompressBench(benchmark::State& state) {
    const Bytes& in = Input(static_cast<int>(state.range(0)));
    const Bytes packed = ZlibPack(in, static_cast<int>(state.range(1)));
    Bytes out(in.size());
    for (auto _ : state) {
        uLongf size = out.size();
        benchmark::DoNotOptimize(uncompress(out.data(), &size, packed.data(), packed.size()));
    }
    if (out != in) state.SkipWithError("zlib round trip differs");
    Report(state, in.size(), packed.size());
}

void Lz4CompressBench(benchmark::State& state) {
    const Bytes& in = Input(static_cast<int>(state.range(0)));
    Bytes out(static_cast<size_t>(LZ4_compressBound(static_cast<int>(in.size()))));
    int packed = 0;
    for (auto _ : state) {
        packed = LZ4_compress_default(reinterpret_cast<const char*>(in.data()), reinterpret_cast<char*>(out.data()),
                                      static_cast<int>(in.size()), static_cast<int>(out.size()));
        benchmark::DoNotOptimize(packed);
    }
    Report(state, in.size(), static_cast<size_t>(packed));
}

void Lz4DecompressBench(benchmark::State& state) {
    const Bytes& in = Input(static_cast<int>(state.range(0)));
    const Bytes packed = Lz4Pack(in);
    Bytes out(in.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(LZ4_decompress_safe(reinterpret_cast<const char*>(packed.data()),
                                                     reinterpret_cast<char*>(out.data()),
                                                     static_cast<int>(packed.size()),
                                                     static_cast<int>(out.size())));
    if (out != in) state.SkipWithError("LZ4 round trip differs");
    Report(state, in.size(), packed.size());
}

// Argument 0: 0 = DXT1-like texture data (4 MiB), 1 = game data blob (7.3 MiB).
BENCHMARK(JdlzCompressBench)->ArgName("input")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ZlibCompressBench)->ArgNames({"input", "level"})->Args({0, 1})->Args({0, 6})->Args({1, 1})->Args({1, 6})->Unit(benchmark::kMillisecond);
BENCHMARK(Lz4CompressBench)->ArgName("input")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(JdlzDecompressBench)->ArgName("input")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ZlibDecompressBench)->ArgNames({"input", "level"})->Args({0, 1})->Args({0, 6})->Args({1, 1})->Args({1, 6})->Unit(benchmark::kMillisecond);
BENCHMARK(Lz4DecompressBench)->ArgName("input")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
