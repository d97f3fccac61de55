// *.zxcfg car configuration files: a 212-byte header, then one CarRecord.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "carconfig/car_record.h"
#include "carconfig/car_table.h"

constexpr uint32_t CarConfigMagic = 0x11223344;
constexpr uint32_t CarConfigHeaderSize = 212;
constexpr uint32_t CarConfigFileSize = CarConfigHeaderSize + CarRecordSize;  // 2404
constexpr uint32_t CarConfigDescriptionMax = 127;
constexpr const char* CarConfigCreator = "Vexo-Carbench by Brenmoor";

#pragma pack(push, 1)
struct CarConfigHeader {
    uint32_t magic;          // 0
    uint32_t recordOffset;   // 4: absolute offset of the record in GlobalB.lzc
    uint32_t recordSize;     // 8
    int32_t carIndex;        // 12
    uint32_t reserved;       // 16
    char creator[64];        // 20
    char description[128];   // 84

    CarConfigHeader();
};
#pragma pack(pop)

static_assert(sizeof(CarConfigHeader) == CarConfigHeaderSize);
static_assert(offsetof(CarConfigHeader, magic) == 0);
static_assert(offsetof(CarConfigHeader, recordOffset) == 4);
static_assert(offsetof(CarConfigHeader, recordSize) == 8);
static_assert(offsetof(CarConfigHeader, carIndex) == 12);
static_assert(offsetof(CarConfigHeader, reserved) == 16);
static_assert(offsetof(CarConfigHeader, creator) == 20);
static_assert(offsetof(CarConfigHeader, description) == 84);

using CarConfigBytes = std::array<uint8_t, CarConfigFileSize>;

// The whole file for car `index`: defaults, record offset and index, and the
// first 127 characters of `description` (NUL-padded; the field's last byte is
// always 0).
CarConfigBytes BuildCarConfig(const CarRecord& record, int32_t index, const std::string& description);

// The export's two file steps. OpenExportTarget: `path` opens for writing
// without losing what it holds; a missing file is created, and `created` says
// so. WriteCarConfigFile: the bytes go through a temporary file beside `path`
// that is moved over it, so that on failure `path` keeps what it held before
// the export; a file that OpenExportTarget created is removed again.
bool OpenExportTarget(const std::string& path, bool& created);
bool WriteCarConfigFile(const std::string& path, const CarConfigBytes& bytes, bool created);

// What a reader found in a car configuration file. Only the first 2404 bytes
// are read.
struct CarConfigFile {
    uint32_t bytesRead = 0;
    CarConfigHeader header;
    CarRecord record{};

    bool HasHeader() const { return bytesRead >= CarConfigHeaderSize; }
    bool HasRecord() const { return bytesRead >= CarConfigFileSize; }
};

// False when the file does not open; otherwise `file` holds what was there.
bool ReadCarConfigFile(const std::string& path, CarConfigFile& file);

// The editor's import checks: a whole file, the magic, 0 <= index < the table
// size, and the same identity texts as the loaded record at the index.
bool CanImportCarConfig(const CarConfigFile& file, const CarTable& table);

// The lines shown about a car configuration file: creator, car, description.
std::string CarConfigSummary(const CarConfigFile& file);
