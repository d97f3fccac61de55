// The first call in a fresh process, which is what a user's first Compile
// meets: page faults on memory the process never had, and a heap that holds
// nothing yet. Each run starts this program again for one call of one
// subject (subjects taken in turn, so that all see the same machine load) and
// reports the median wall time, processor time (user and system) and minor
// page faults of each.
//
//   geometry_cold_bench [runs]          all subjects, 11 runs by default
//   geometry_cold_bench --one SUBJECT   one call; prints "wall-ms cpu-ms faults"
#include <sys/resource.h>
#include <unistd.h>

#include <tiny_obj_loader.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/geometry/grid_model.h"
#include "geometry/geometry_compiler.h"

namespace {

struct Subject {
    const char* name;
    bool (*call)();
};

// What a call loaded stays until the process exits: a user's first compile
// does not free its results either.
bool CallReadObj() {
    static GeometryCompiler compiler;
    return compiler.ReadObj(GridModelReaderPath()) && !compiler.RawVertices.empty();
}

bool CallCompile() {
    static GeometryCompiler compiler;
    return compiler.Compile(GridModelReaderPath());
}

bool CallTinyObjLoader() {
    static tinyobj::attrib_t attrib;
    static std::vector<tinyobj::shape_t> shapes;
    static std::vector<tinyobj::material_t> materials;
    static std::string warning, error;
    return tinyobj::LoadObj(&attrib, &shapes, &materials, &warning, &error, GridModelPath().c_str());
}

const Subject kSubjects[] = {
    {"ReadObj", CallReadObj},
    {"Compile", CallCompile},
    {"tinyobjloader", CallTinyObjLoader},
};

struct Usage {
    double cpuMs;
    long faults;
};

Usage UsageNow() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return {ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_minflt};
}

struct Sample {
    double wallMs;
    double cpuMs;
    long faults;
};

int RunOne(const char* name) {
    for (const Subject& subject : kSubjects) {
        if (std::strcmp(subject.name, name) != 0) continue;
        GridModelPath();  // the file is there already; keep the lookup out of the timing
        const Usage before = UsageNow();
        const auto start = std::chrono::steady_clock::now();
        const bool ok = subject.call();
        const auto stop = std::chrono::steady_clock::now();
        const Usage after = UsageNow();
        if (!ok) return 1;
        std::printf("%.3f %.3f %ld\n", std::chrono::duration<double, std::milli>(stop - start).count(),
                    after.cpuMs - before.cpuMs, after.faults - before.faults);
        return 0;
    }
    return 2;
}

std::string SelfPath() {
    char buffer[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

bool RunChild(const std::string& self, const char* name, Sample& sample) {
    const std::string command = "'" + self + "' --one " + name;
    FILE* child = popen(command.c_str(), "r");
    if (!child) return false;
    const int fields = std::fscanf(child, "%lf %lf %ld", &sample.wallMs, &sample.cpuMs, &sample.faults);
    return pclose(child) == 0 && fields == 3;
}

template <typename T>
T Median(const std::vector<Sample>& samples, T Sample::*field) {
    std::vector<T> values;
    for (const Sample& sample : samples) values.push_back(sample.*field);
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--one") == 0) return RunOne(argv[2]);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const std::string self = SelfPath();
    std::printf("model %s, %d fresh processes per subject\n", GridModelPath().c_str(), runs);

    constexpr size_t kCount = sizeof kSubjects / sizeof kSubjects[0];
    std::vector<Sample> samples[kCount];
    for (int run = 0; run < runs; ++run)
        for (size_t s = 0; s < kCount; ++s) {
            Sample sample;
            if (!RunChild(self, kSubjects[s].name, sample)) {
                std::fprintf(stderr, "%s failed in a fresh process\n", kSubjects[s].name);
                return 1;
            }
            samples[s].push_back(sample);
        }

    const double peerWall = Median(samples[kCount - 1], &Sample::wallMs);
    const double peerCpu = Median(samples[kCount - 1], &Sample::cpuMs);
    std::printf("%-14s %9s %9s %13s %12s %11s\n", "subject", "wall ms", "cpu ms", "minor faults",
                "wall vs peer", "cpu vs peer");
    for (size_t s = 0; s < kCount; ++s) {
        const double wall = Median(samples[s], &Sample::wallMs);
        const double cpu = Median(samples[s], &Sample::cpuMs);
        std::printf("%-14s %9.1f %9.1f %13ld %11.2fx %10.2fx\n", kSubjects[s].name, wall, cpu,
                    Median(samples[s], &Sample::faults), wall / peerWall, cpu / peerCpu);
    }
    std::printf("(medians; peer: tinyobjloader's LoadObj)\n");
    return 0;
}
