// The JDLZ compressor written the plain way: one hash chain over a ring of
// 2064 nodes, every candidate compared in full. Slow, and the yardstick the
// product's compressor must match byte for byte.
#pragma once
#include <cstdint>
#include <vector>

std::vector<uint8_t> ReferenceJdlzCompress(const uint8_t* source, uint32_t length);
