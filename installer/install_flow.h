// Vexo-Carfitter's one-shot install: reset the game's cache files, unpack
// GlobalB.lzc when packed, check a *.zxcfg file against the game's car table
// and write its record over the matching one. Byte work only: the dialogs and
// boxes come in as functions, so the flow runs the same under tests.
#pragma once
#include <cstdint>
#include <functional>
#include <istream>
#include <string>

#include "carconfig/car_config_file.h"

// Relative to the game folder.
constexpr const char* GameGlobalBFile = "GLOBAL\\GlobalB.lzc";

struct InstallDialogs {
    // The game's main folder ending with "\", or "" when cancelled.
    std::function<std::string()> browseForGameFolder;
    // A *.zxcfg path, or "" when cancelled.
    std::function<std::string()> openCarConfig;
    // Information box of a failure.
    std::function<void(const std::string&)> showMessage;
    // The closing box after the record was written.
    std::function<void(const std::string&)> showSummary;
};

void InstallCarConfig(const InstallDialogs& dialogs);

// True when `offset` is the start of a record of the car table that `game`
// (an unpacked GlobalB.lzc) holds: the chunk id at its fixed place, a size
// that keeps the size rule, and offset = first record + i x 2192 with i below
// the record count.
bool IsCarRecordSlot(std::istream& game, uint32_t offset);

// Both identity fields equal as 32 raw bytes each, terminators and what
// follows them included.
bool SameCarIdentity(const CarRecord& a, const CarRecord& b);

// The success box's text.
std::string InstallSummary(const CarConfigFile& file);
