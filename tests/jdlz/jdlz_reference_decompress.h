// The JDLZ decoder as the car tools shipped it before its fast paths were
// widened, kept unchanged as the yardstick: the product's decoder must give the
// same result and the same destination bytes on every input, valid or corrupt.
#pragma once
#include <cstddef>
#include <cstdint>

int32_t ReferenceJdlzDecompress(const uint8_t* source, size_t sourceLength, uint8_t* destination);
