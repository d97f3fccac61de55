// Writes texwright's sample textures into the folder given on the command line.
#include <cstdio>
#include <string>

#include "tests/texture/dds_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_texwright_samples FOLDER\n");
        return 2;
    }
    struct Sample {
        const char* name;
        DdsShape shape;
    };
    const Sample samples[] = {
        {"asphalt.dds", {64, 64, kDxt1, 7, 11}},
        {"brick.final.dds", {128, 128, kDxt1, 1, 12}},
        {"sign_blue.dds", {32, 128, kDxt3, 1, 13}},
        {"headlight_glass.dds", {64, 64, kDxt3, 7, 14}},
        {"road_surface_asphalt_wet_night.dds", {16, 16, kDxt1, 1, 15}},
    };
    std::string folder = argv[1];
    // Forward slashes become backslashes and a trailing backslash is added, so the folder and each
    // file name join into one Windows-shaped path; an empty argument leaves the names bare.
    for (char& c : folder)
        if (c == '/') c = '\\';
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    for (const Sample& s : samples) {
        // Stops at the first file that cannot be written and exits with 1; files already written
        // stay on disk.
        if (!WriteBytes(folder + s.name, MakeDds(s.shape))) {
            std::fprintf(stderr, "cannot write %s%s\n", folder.c_str(), s.name);
            return 1;
        }
    }
    return 0;
}
