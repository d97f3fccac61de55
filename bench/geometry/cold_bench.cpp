// The first call in a fresh process, which is what a user's first Compile
// meets: page faults on memory the process never had, and a heap that holds
// nothing yet. Each run starts this program again for one call of one
// subject (subjects taken in turn, so that all see the same machine load) and
// reports the median time and minor page faults of each.
//
//   geometry_cold_bench [runs]          all subjects, 11 runs by default
//   geometry_cold_bench --one SUBJECT   one call; prints "milliseconds faults"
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

long MinorFaults() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

int RunOne(const char* name) {
    for (const Subject& subject : kSubjects) {
        if (std::strcmp(subject.name, name) != 0) continue;
        GridModelPath();  // the file is there already; keep the lookup out of the timing
        const long faults = MinorFaults();
        const auto start = std::chrono::steady_clock::now();
        const bool ok = subject.call();
        const auto stop = std::chrono::steady_clock::now();
        const long faultCount = MinorFaults() - faults;
        if (!ok) return 1;
        std::printf("%.3f %ld\n", std::chrono::duration<double, std::milli>(stop - start).count(),
                    faultCount);
        return 0;
    }
    return 2;
}

std::string SelfPath() {
    char buffer[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

bool RunChild(const std::string& self, const char* name, double& milliseconds, long& faults) {
    const std::string command = "'" + self + "' --one " + name;
    FILE* child = popen(command.c_str(), "r");
    if (!child) return false;
    const int fields = std::fscanf(child, "%lf %ld", &milliseconds, &faults);
    return pclose(child) == 0 && fields == 2;
}

template <typename T>
T Median(std::vector<T> values) {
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
    std::vector<double> times[kCount];
    std::vector<long> faults[kCount];
    for (int run = 0; run < runs; ++run)
        for (size_t s = 0; s < kCount; ++s) {
            double ms = 0;
            long pageFaults = 0;
            if (!RunChild(self, kSubjects[s].name, ms, pageFaults)) {
                std::fprintf(stderr, "%s failed in a fresh process\n", kSubjects[s].name);
                return 1;
            }
            times[s].push_back(ms);
            faults[s].push_back(pageFaults);
        }

    const double peer = Median(times[kCount - 1]);
    std::printf("%-14s %12s %14s %16s\n", "subject", "median ms", "minor faults", "vs tinyobjloader");
    for (size_t s = 0; s < kCount; ++s) {
        const double ms = Median(times[s]);
        std::printf("%-14s %12.1f %14ld %15.2fx\n", kSubjects[s].name, ms, Median(faults[s]), ms / peer);
    }
    return 0;
}
