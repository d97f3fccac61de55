// JDLZ compress and decompress throughput beside zlib (levels 1 and 6) and LZ4
// on the same inputs: DXT1 textures made from real pictures at start, the
// generated DXT1-like texture data and a large structured game data blob. Each
// run reports bytes per second of unpacked data and the packed ratio.
#include <benchmark/benchmark.h>
#include <lz4.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "bench/jdlz/picture_textures.h"
#include "jdlz/jdlz_compress.h"
#include "jdlz/jdlz_decompress.h"
#include "tests/jdlz/jdlz_reference_decompress.h"
#include "tests/jdlz/jdlz_samples.h"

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

struct Input {
    std::string name;
    Bytes bytes;
};

// A codec as the benchmark drives it: `pack` writes into a buffer of bound()
// bytes and returns the packed size, `unpack` fills a buffer of the unpacked
// size and tells whether it succeeded.
struct Codec {
    const char* name;
    size_t (*bound)(size_t length);
    size_t (*pack)(const Bytes& in, Bytes& out);
    bool (*unpack)(const Bytes& packed, Bytes& out);
};

size_t JdlzBound(size_t length) { return JdlzCompressBound(length); }

size_t JdlzPack(const Bytes& in, Bytes& out) {
    return JdlzCompress(in.data(), static_cast<uint32_t>(in.size()), out.data());
}

bool JdlzUnpack(const Bytes& packed, Bytes& out) {
    return JdlzDecompress(packed.data(), packed.size(), out.data()) == static_cast<int32_t>(out.size());
}

bool JdlzBeforeUnpack(const Bytes& packed, Bytes& out) {
    return ReferenceJdlzDecompress(packed.data(), packed.size(), out.data()) == static_cast<int32_t>(out.size());
}

size_t ZlibBound(size_t length) { return compressBound(length); }

template <int level>
size_t ZlibPack(const Bytes& in, Bytes& out) {
    uLongf size = out.size();
    return compress2(out.data(), &size, in.data(), in.size(), level) == Z_OK ? size : 0;
}

bool ZlibUnpack(const Bytes& packed, Bytes& out) {
    uLongf size = out.size();
    return uncompress(out.data(), &size, packed.data(), packed.size()) == Z_OK && size == out.size();
}

size_t Lz4Bound(size_t length) { return static_cast<size_t>(LZ4_compressBound(static_cast<int>(length))); }

size_t Lz4Pack(const Bytes& in, Bytes& out) {
    const int size = LZ4_compress_default(reinterpret_cast<const char*>(in.data()), reinterpret_cast<char*>(out.data()),
                                          static_cast<int>(in.size()), static_cast<int>(out.size()));
    return size > 0 ? static_cast<size_t>(size) : 0;
}

bool Lz4Unpack(const Bytes& packed, Bytes& out) {
    return LZ4_decompress_safe(reinterpret_cast<const char*>(packed.data()), reinterpret_cast<char*>(out.data()),
                               static_cast<int>(packed.size()),
                               static_cast<int>(out.size())) == static_cast<int>(out.size());
}

const Codec kCodecs[] = {
    {"jdlz", JdlzBound, JdlzPack, JdlzUnpack},
    {"zlib1", ZlibBound, ZlibPack<1>, ZlibUnpack},
    {"zlib6", ZlibBound, ZlibPack<6>, ZlibUnpack},
    {"lz4", Lz4Bound, Lz4Pack, Lz4Unpack},
};

// The decoder as it was before its fast loop (the tests' yardstick), timed in
// the same run as today's.
const Codec kJdlzBefore = {"jdlz_before", JdlzBound, JdlzPack, JdlzBeforeUnpack};

void Report(benchmark::State& state, size_t input, size_t packed) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input));
    state.counters["ratio"] = static_cast<double>(packed) / static_cast<double>(input);
}

void CompressBench(benchmark::State& state, const Codec& codec, const Bytes& in) {
    Bytes out(codec.bound(in.size()));
    size_t packed = 0;
    for (auto _ : state) {
        packed = codec.pack(in, out);
        benchmark::DoNotOptimize(packed);
        benchmark::ClobberMemory();
    }
    if (packed == 0) state.SkipWithError("compression failed");
    Report(state, in.size(), packed);
}

void DecompressBench(benchmark::State& state, const Codec& codec, const Bytes& in) {
    Bytes packed(codec.bound(in.size()));
    packed.resize(codec.pack(in, packed));
    Bytes out(in.size());
    bool ok = true;
    for (auto _ : state) {
        ok = codec.unpack(packed, out) && ok;
        benchmark::ClobberMemory();
    }
    if (!ok || out != in) state.SkipWithError("round trip differs");
    Report(state, in.size(), packed.size());
}

}  // namespace

// Names are <input>/<codec>/<compress|decompress>; the inputs are the picture
// textures at three sides, then "dxt1_like" (4 MiB) and "game_data" (7.3 MiB).
int main(int argc, char** argv) {
    static std::deque<Input> inputs;
    for (PictureTexture& t : MakePictureTextures({512, 1024, 2048})) inputs.push_back({t.name, std::move(t.data)});
    if (inputs.empty()) std::fprintf(stderr, "convert failed: no picture textures\n");
    inputs.push_back({"dxt1_like", DxtLikeBytes(4 << 20, 1)});
    inputs.push_back({"game_data", GameDataBlob()});
    for (const Input& input : inputs) {
        for (const Codec& codec : kCodecs) {
            const std::string name = input.name + "/" + codec.name + "/";
            benchmark::RegisterBenchmark((name + "compress").c_str(), CompressBench, codec, input.bytes)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((name + "decompress").c_str(), DecompressBench, codec, input.bytes)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark((input.name + "/jdlz_before/decompress").c_str(), DecompressBench, kJdlzBefore,
                                     input.bytes)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
