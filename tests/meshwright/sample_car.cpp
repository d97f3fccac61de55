/*
 * Holds what the meshwright tests expect of the sample car: the five files copied into a work
 * folder, the exact lines of a successful compile log and the sorted hashes of its parts.
 * CompileLog only fills the two given paths into fixed text, so modelFolder must already end with
 * a separator. PartHashes uses the same StringHash as the program and sorts ascending.
 */
#include "tests/meshwright/sample_car.h"

#include <algorithm>

#include "common/hash.h"

namespace samplecar {

const std::vector<std::string> kModelFiles = {"sample.obj", "sample.z3d", "matlist.txt",
                                              "mpoints.txt", "link.txt"};

std::vector<std::string> CompileLog(const std::string& modelFolder, const std::string& binPath) {
    const std::string model = modelFolder + "sample.obj";
    return {
        "Loading materials and textures configuration file: " + modelFolder + "matlist.txt",
        "Done.",
        "Loading mount points configuration file: " + modelFolder + "mpoints.txt",
        "Done.",
        "Loading link data from file: " + modelFolder + "link.txt",
        "Done.",
        "",
        "Loading geometry: " + model,
        "Loaded objects:",
        "body",
        "wheel_fl",
        "_LIGHT01",
        "Done.",
        "",
        "Compiling... ",
        "Compiled part: body (2 materials)",
        "Compiled part: wheel_fl (2 materials)",
        "Mount point processed: LIGHT",
        "Done.",
        "Optimizing...",
        "Optimize result: BODY  67% of original",
        "Optimize result: WHEEL_FL  60% of original",
        "Done.",
        "Linking...",
        "Created part: WHEEL_FR",
        "Created part: WHEEL_RL",
        "Created part: WHEEL_RR",
        "Created part: BODY_DAMAGED mount points copied",
        "Done.",
        "Geometry compiled from file: " + model,
        "",
        "Saving: " + binPath,
        "Done.",
    };
}

std::vector<uint32_t> PartHashes() {
    std::vector<uint32_t> hashes;
    // The four parts made while linking (WHEEL_FR, WHEEL_RL, WHEEL_RR, BODY_DAMAGED) are hashed
    // along with the two compiled ones, six in all.
    for (const char* name : {"BODY", "WHEEL_FL", "WHEEL_FR", "WHEEL_RL", "WHEEL_RR", "BODY_DAMAGED"})
        hashes.push_back(StringHash(name));
    std::sort(hashes.begin(), hashes.end());
    return hashes;
}

}  // namespace samplecar
