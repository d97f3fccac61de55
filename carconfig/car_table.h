// The car table chunk of an unpacked GlobalB.lzc, at its fixed offset, and the
// editor's in-memory copy of it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "carconfig/car_record.h"

constexpr uint32_t CarChunkOffset = 0x6C5D00;
constexpr uint32_t CarChunkId = 0x00034600;
constexpr uint32_t FirstCarRecordOffset = 0x6C5D10;

// Chunk size rule: size - 8 (as u32) must be a multiple of the record size.
// Gives the record count, or false when the size breaks the rule.
bool CarCountFromChunkSize(uint32_t size, uint32_t& count);

// Absolute file offset of record `index`.
constexpr uint64_t CarRecordOffset(uint32_t index) {
    return FirstCarRecordOffset + uint64_t(index) * CarRecordSize;
}

// Records in file order; the position is the car index.
using CarTable = std::vector<std::unique_ptr<CarRecord>>;

enum class CarTableStatus {
    Ok,
    CantOpen,     // "Can't open: "
    InvalidFile,  // "Invalid file: " (no chunk id, or records cut short)
    BadSize,      // size rule broken: no message
    EmptyTable,   // save with nothing loaded: no message
    CantWrite,    // "Can't write: "
};

// Reads the chunk's records into `table` (emptied first). No record that was
// not read whole enters the table: a size promising more records than the
// file holds is InvalidFile and leaves the table empty.
CarTableStatus LoadCarTable(const std::string& path, CarTable& table);

// Writes every record of `table` at its own slot; no other byte changes. The
// file must exist, be writable and hold the chunk id and a valid size. The new
// content goes to a temporary file that then replaces the original, so a write
// that fails half way leaves the old file.
CarTableStatus SaveCarTable(const std::string& path, const CarTable& table);

// The text of a message for a failed load or save (empty when the status
// shows none).
std::string CarTableMessage(CarTableStatus status, const std::string& path);
