// JDLZ decoder (format: jdlz/jdlz_format.h).
#pragma once
#include <cstddef>
#include <cstdint>

#include "jdlz/jdlz_format.h"

// Unpacks the JDLZ blob of `sourceLength` bytes at `source` into `destination`,
// which must hold U bytes, U being the u32 at offset 8 of the blob.
//
// Returns U when the whole stream decodes to exactly U bytes. Returns 0 when
// the source holds no usable header (magic "JDLZ", version 2) and when the
// stream is corrupt: a token or flag byte beyond the source or beyond C bytes,
// a match reaching before the start of the destination or past U bytes, or a
// stream ending short of U bytes; on a corrupt stream the U destination bytes
// are zeroed. Never reads outside the source nor writes outside the U bytes.
// A literal arriving when U bytes are already produced is dropped.
int32_t JdlzDecompress(const uint8_t* source, size_t sourceLength, uint8_t* destination);
