// Work memory of the JDLZ compressor: zero-filled blocks from the process heap.
#pragma once
#include <cstddef>

// A zero-filled block of `bytes` bytes, or null when it cannot be had.
void* AllocZeroed(size_t bytes);
// Returns a block of AllocZeroed; null is ignored.
void FreeBlock(void* block);
