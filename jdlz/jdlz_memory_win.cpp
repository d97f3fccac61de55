/*
 * Backs AllocZeroed and FreeBlock with the Windows process heap, which zeroes each block as it
 * hands it out.
 */
#include <windows.h>

#include "jdlz/jdlz_memory.h"

void* AllocZeroed(size_t bytes) {
    return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, bytes);
}

void FreeBlock(void* block) {
    if (block) HeapFree(GetProcessHeap(), 0, block);
}
