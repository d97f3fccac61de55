// JDLZ compress and decompress throughput beside zlib (levels 1 and 6) and LZ4
// on the same inputs: DXT1 textures made from real pictures at start, the
// generated DXT1-like texture data and a large structured game data blob. Each
// run reports bytes per second of unpacked data and the packed ratio.
#include <benchmark/benchmark.h>
#include <lz4.h>
#include <sys/mman.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "tests/jdlz/picture_textures.h"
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
// bytes and returns the packed size, `unpack` fills `size` bytes at `out`, the
// unpacked size, and tells whether it succeeded.
struct Codec {
    const char* name;
    size_t (*bound)(size_t length);
    size_t (*pack)(const Bytes& in, Bytes& out);
    bool (*unpack)(const Bytes& packed, uint8_t* out, size_t size);
};

size_t JdlzBound(size_t length) { return JdlzCompressBound(length); }

size_t JdlzPack(const Bytes& in, Bytes& out) {
    return JdlzCompress(in.data(), static_cast<uint32_t>(in.size()), out.data());
}

bool JdlzUnpack(const Bytes& packed, uint8_t* out, size_t size) {
    return JdlzDecompress(packed.data(), packed.size(), out) == static_cast<int32_t>(size);
}

bool JdlzBeforeUnpack(const Bytes& packed, uint8_t* out, size_t size) {
    return ReferenceJdlzDecompress(packed.data(), packed.size(), out) == static_cast<int32_t>(size);
}

size_t ZlibBound(size_t length) { return compressBound(length); }

template <int level>
size_t ZlibPack(const Bytes& in, Bytes& out) {
    uLongf size = out.size();
    return compress2(out.data(), &size, in.data(), in.size(), level) == Z_OK ? size : 0;
}

bool ZlibUnpack(const Bytes& packed, uint8_t* out, size_t size) {
    uLongf unpacked = size;
    return uncompress(out, &unpacked, packed.data(), packed.size()) == Z_OK && unpacked == size;
}

size_t Lz4Bound(size_t length) { return static_cast<size_t>(LZ4_compressBound(static_cast<int>(length))); }

size_t Lz4Pack(const Bytes& in, Bytes& out) {
    const int size = LZ4_compress_default(reinterpret_cast<const char*>(in.data()), reinterpret_cast<char*>(out.data()),
                                          static_cast<int>(in.size()), static_cast<int>(out.size()));
    return size > 0 ? static_cast<size_t>(size) : 0;
}

bool Lz4Unpack(const Bytes& packed, uint8_t* out, size_t size) {
    return LZ4_decompress_safe(reinterpret_cast<const char*>(packed.data()), reinterpret_cast<char*>(out),
                               static_cast<int>(packed.size()), static_cast<int>(size)) == static_cast<int>(size);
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

// The work a JDLZ decoder cannot avoid on a well-formed blob: its tokens, and
// the turns of the decoder's main loop, one per match plus one per flag byte
// that ends in literals (the literals before a match go with it).
struct JdlzWork {
    double tokens = 0;
    double steps = 0;
};

JdlzWork CountJdlzWork(const Bytes& blob) {
    JdlzWork work;
    uint32_t matchFlags = blob[16] | 0x100u;
    uint32_t nearFlags = blob[17] | 0x100u;
    bool literalLast = false;
    for (size_t in = kJdlzStreamStart; in < blob.size();) {
        work.tokens += 1;
        literalLast = !(matchFlags & 1);
        if (literalLast) {
            in += 1;
        } else {
            work.steps += 1;
            in += 2;
            nearFlags >>= 1;
        }
        matchFlags >>= 1;
        if (matchFlags == 1) {
            work.steps += literalLast;
            matchFlags = (in < blob.size() ? blob[in++] : 0xFF) | 0x100u;
        }
        if (nearFlags == 1) nearFlags = (in < blob.size() ? blob[in++] : 0xFF) | 0x100u;
    }
    return work;
}

void DecompressBench(benchmark::State& state, const Codec& codec, const Bytes& in) {
    Bytes packed(codec.bound(in.size()));
    packed.resize(codec.pack(in, packed));
    Bytes out(in.size());
    bool ok = true;
    for (auto _ : state) {
        ok = codec.unpack(packed, out.data(), out.size()) && ok;
        benchmark::ClobberMemory();
    }
    if (!ok || out != in) state.SkipWithError("round trip differs");
    Report(state, in.size(), packed.size());
    if (codec.pack == JdlzPack) {
        const JdlzWork work = CountJdlzWork(packed);
        state.counters["tokens"] = work.tokens;
        state.counters["steps"] = work.steps;
        // Time per step, the figure that bounds the decoder's speed.
        state.counters["time_per_step"] = benchmark::Counter(work.steps * static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
}

// As a tool meets it once per run: the call unpacks into fresh pages from the
// system, each of which faults on its first touch.
void ColdDecompressBench(benchmark::State& state, const Codec& codec, const Bytes& in) {
    Bytes packed(codec.bound(in.size()));
    packed.resize(codec.pack(in, packed));
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        void* pages = mmap(nullptr, in.size(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) {
            state.SkipWithError("no memory");
            break;
        }
        uint8_t* out = static_cast<uint8_t*>(pages);
        state.ResumeTiming();
        ok = codec.unpack(packed, out, in.size()) && ok;
        benchmark::ClobberMemory();
        state.PauseTiming();
        ok = ok && std::memcmp(out, in.data(), in.size()) == 0;
        munmap(pages, in.size());
        state.ResumeTiming();
    }
    if (!ok) state.SkipWithError("round trip differs");
    Report(state, in.size(), packed.size());
}

}  // namespace

// Names are <input>/<codec>/<compress|decompress|decompress_cold>; the inputs
// are the picture textures at three sides, then "dxt1_like" (4 MiB) and
// "game_data" (7.3 MiB).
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
    // The cold case on the inputs of a user's size: the largest textures and
    // the game data blob, which the car tools unpack once per run.
    for (const Input& input : inputs) {
        if (input.bytes.size() < (2u << 20)) continue;
        for (const Codec* codec : {&kCodecs[0], &kJdlzBefore, &kCodecs[1], &kCodecs[3]})
            benchmark::RegisterBenchmark((input.name + "/" + codec->name + "/decompress_cold").c_str(),
                                         ColdDecompressBench, *codec, input.bytes)
                ->Iterations(20)
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
