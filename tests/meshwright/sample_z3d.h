// The sample car as a z3d file, made with the project's z3d writer from what
// the OBJ reader loads out of sample.obj, so both files hold the same model.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The z3d bytes; empty after `error` was set (the OBJ does not load, a face
// lies outside every material group, an object has over 256 vertex records).
std::vector<uint8_t> SampleZ3dFromObj(const std::string& objPath, std::string& error);
