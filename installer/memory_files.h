// The game's cache files, which the installer resets before it touches
// GlobalB.lzc, so that the game rebuilds them from the new car data.
#pragma once
#include <cstdint>
#include <string>

// Relative to the game folder. The reset happens only when the gate file exists.
constexpr const char* GameGateFile = "TRACKS\\STREAML4RD.BUN";
constexpr const char* GameMemoryFiles[3] = {
    "Global\\CarHeadersMemoryFile.bin",
    "Global\\GlobalMemoryFile.bin",
    "Global\\InGameMemoryFile.bin",
};

// The whole new content of each cache file.
constexpr uint8_t MemoryFileResetBlock[16] = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x99, 0x99, 0x21, 0x53, 0x00, 0x00, 0x00, 0x00,
};

// Rewrites the three cache files of `folder` (ending with "\") when the gate
// file exists there; a read-only cache file is made writable first. Returns
// the path of the first cache file that could not be rewritten, or the empty
// text when all were (or when the reset was not due). Stops at that file.
std::string ResetGameMemoryFiles(const std::string& folder);
