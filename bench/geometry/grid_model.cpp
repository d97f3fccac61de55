/*
 * Writes a generated height-field OBJ once into the temporary folder and hands out its path,
 * cached for the rest of the process, plus a copy with backslash separators for the geometry
 * readers. The file is first written under a ".partial" name and renamed only after its stream has
 * closed. Because of that, a write cut short never leaves a file at the final name, which
 * GridModelPath would otherwise accept as finished.
 */
#include "bench/geometry/grid_model.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

// 317 vertices per side give 316 quads per side and two triangles per quad: 316 * 316 * 2 = 199
// 712.
constexpr int kGrid = 317;  // (317 - 1)^2 * 2 = 199 712 triangles
// With 316 rows of quads, this makes groups part0 to part15; each full group has 20 * 316 * 6 = 37
// 920 corners.
constexpr int kRowsPerGroup = 20;
constexpr int kRowsPerMaterial = 10;

void WriteGridModel(const std::string& file) {
    const std::string partial = file + ".partial";
    {
        std::ofstream out(partial, std::ios::binary);
        // A fixed seed makes every generated file the same, so runs on different machines read
        // identical bytes.
        std::mt19937 random(5);
        std::uniform_real_distribution<float> height(-2.0f, 2.0f);
        char line[160];
        for (int y = 0; y < kGrid; ++y)
            for (int x = 0; x < kGrid; ++x) {
                std::snprintf(line, sizeof line, "v %.6f %.6f %.6f\n", x * 0.125f, height(random),
                              y * -0.125f);
                out << line;
            }
        for (int y = 0; y < kGrid; ++y)
            for (int x = 0; x < kGrid; ++x) {
                std::snprintf(line, sizeof line, "vt %.6f %.6f\n", x / float(kGrid - 1),
                              y / float(kGrid - 1));
                out << line;
            }
        for (int i = 0; i < 1024; ++i) {
            std::snprintf(line, sizeof line, "vn %.6f %.6f %.6f\n", height(random) / 4, 0.8f,
                          height(random) / 4);
            out << line;
        }
        const int rows = kGrid - 1;
        for (int y = 0; y < rows; ++y) {
            if (y % kRowsPerGroup == 0) out << "g part" << y / kRowsPerGroup << "\n";
            if (y % kRowsPerMaterial == 0) out << "usemtl material" << (y / kRowsPerMaterial) % 2 << "\n";
            for (int x = 0; x < rows; ++x) {
                // OBJ indices start at 1. Positions and texture coordinates were written in the
                // same row order, so one index serves both. a and b lie on row y and c and d on
                // row y + 1.
                const int a = y * kGrid + x + 1, b = a + 1, c = a + kGrid, d = c + 1;
                // Cycles through the 1024 normals written above, giving values 1 to 1024.
                const int n = (a % 1024) + 1;
                std::snprintf(line, sizeof line,
                              "f %d/%d/%d %d/%d/%d %d/%d/%d\nf %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a, n, b,
                              b, n, c, c, n, c, c, n, b, b, n, d, d, n);
                out << line;
            }
        }
    }
    std::filesystem::rename(partial, file);
}

}  // namespace

const std::string& GridModelPath() {
    static std::string path;
    // An empty path means the file has not been looked up yet in this process.
    if (!path.empty()) return path;
    const std::string folder = std::filesystem::temp_directory_path().string() + "/geometry_bench";
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/grid16.obj";
    if (!std::filesystem::exists(file)) WriteGridModel(file);
    path = file;
    return path;
}

std::string GridModelReaderPath() {
    std::string path = GridModelPath();
    // For example, "/tmp/geometry_bench/grid16.obj" becomes "\tmp\geometry_bench\grid16.obj".
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}
