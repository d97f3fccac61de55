// What it costs to replace a file so that a power cut leaves the old one or
// the new one: WriteFileReplacing (temporary file, flush, move, folder flush)
// beside WriteBinaryFile, which truncates and writes in place without a flush.
// Sizes of what the tools write: a *.zxcfg, a car's geometry.bin, an unpacked
// GlobalB.lzc. The files lie in the working folder, so run it from a folder on
// a real disk (a memory file system makes every flush free).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/file_helpers.h"

namespace {

const std::string kTarget = "replace-bench.bin";

const std::vector<char>& Bytes(int64_t size) {
    static std::vector<char> bytes;
    if (bytes.size() < size_t(size)) {
        bytes.resize(size_t(size));
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 2654435761u >> 24);
    }
    return bytes;
}

template <bool (*Write)(const std::string&, const void*, uint32_t)>
void WriteLoop(benchmark::State& state) {
    const std::vector<char>& bytes = Bytes(state.range(0));
    const auto size = uint32_t(state.range(0));
    for (auto _ : state)
        if (!Write(kTarget, bytes.data(), size)) state.SkipWithError("write failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
    std::remove(kTarget.c_str());
}

bool Replacing(const std::string& path, const void* data, uint32_t size) {
    return WriteFileReplacing(path, data, size);
}
bool InPlace(const std::string& path, const void* data, uint32_t size) {
    return WriteBinaryFile(path, data, size);
}

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(2404)->Arg(4 << 20)->Arg(8 << 20); }

// Cold: the first write of the process, to a file that does not exist yet.
BENCHMARK(WriteLoop<Replacing>)->Name("BM_ReplaceCold")->Arg(4 << 20)->Iterations(1)->UseRealTime();
BENCHMARK(WriteLoop<InPlace>)->Name("BM_InPlaceCold")->Arg(4 << 20)->Iterations(1)->UseRealTime();
BENCHMARK(WriteLoop<Replacing>)->Name("BM_Replace")->Apply(Sizes)->UseRealTime();
BENCHMARK(WriteLoop<InPlace>)->Name("BM_InPlace")->Apply(Sizes)->UseRealTime();

}  // namespace
