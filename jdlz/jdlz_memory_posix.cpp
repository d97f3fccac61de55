/*
 * Backs AllocZeroed and FreeBlock with calloc and free from the C library.
 */
#include <cstdlib>

#include "jdlz/jdlz_memory.h"

void* AllocZeroed(size_t bytes) {
    return std::calloc(1, bytes);
}

void FreeBlock(void* block) {
    std::free(block);
}
