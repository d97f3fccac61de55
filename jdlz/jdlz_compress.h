// JDLZ compressor. Output is fully determined by the input: every call on the
// same bytes gives the same blob.
#pragma once
#include <cstddef>
#include <cstdint>

#include "jdlz/jdlz_format.h"

// Worst-case packed size of `length` input bytes (every token a literal):
// 18 + length + length / 8.
constexpr size_t JdlzCompressBound(size_t length) {
    return kJdlzStreamStart + length + length / 8;
}

// Packs `length` bytes of `source` into `destination`, which must hold
// JdlzCompressBound(length) bytes, and returns the packed size C (header
// included). Every input, the empty one too, gives a valid blob. The source is
// only read; calls share no state. Returns 0 only when the work memory cannot
// be had (nothing is then written).
uint32_t JdlzCompress(const uint8_t* source, uint32_t length, uint8_t* destination);
