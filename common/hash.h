// Name hash of the game's files and the CRC-32 checksums.
#pragma once
#include <cstdint>

// h = 0xFFFFFFFF, then h = h * 33 + c per byte, c taken as a signed byte.
uint32_t StringHash(const char* text);

// Standard CRC-32 (reflected polynomial 0xEDB88320) of a block; 0 for length < 1.
uint32_t Crc32(const void* data, int32_t length);

// CRC-32 of a whole file; 0xFFFFFFFF when it does not open or cannot be read whole.
uint32_t FileCrc32(const char* path);

// The RS string hash: h = h * a + c, a = a * 378551, starting a = 63689.
uint32_t RsHash(const char* text);
