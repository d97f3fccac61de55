// What the meshwright tests expect of the project's sample car
// (samples/meshwright): the files it comes with, the log of its compile and
// the part hash table of the geometry.bin it gives.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace samplecar {

// The model in both forms and its three configuration files, copied together.
extern const std::vector<std::string> kModelFiles;

// The whole log of compiling modelFolder + "sample.obj" and saving to `binPath`.
std::vector<std::string> CompileLog(const std::string& modelFolder, const std::string& binPath);

// The hashes of the six part names, in the file's (ascending) order.
std::vector<uint32_t> PartHashes();

}  // namespace samplecar
