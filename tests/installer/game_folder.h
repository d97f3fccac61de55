// Generated game folders for the installer's tests: a synthetic GlobalB.lzc
// (plain or JDLZ-packed) with a small car table, the gate file and the three
// cache files. Paths are Windows-shaped, with a trailing "\" on folders.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "carconfig/car_record.h"

using Bytes = std::vector<uint8_t>;

constexpr uint32_t TestCarCount = 8;

// Car `index` of the generated table: name, identity texts (with bytes after
// their terminators), manufacturer and wheel values of its own.
CarRecord MakeCarRecord(uint32_t index);

// A plain GlobalB.lzc: structured non-zero bytes up to the car table chunk,
// the chunk with `carCount` records, then a tail.
Bytes MakeGlobalB(uint32_t carCount = TestCarCount);
// The generated GlobalB.lzc of TestCarCount cars, packed (made once).
const Bytes& PackedGlobalB();
const Bytes& PlainGlobalB();

// The bytes of a record as they sit in a file.
Bytes RecordBytes(const CarRecord& record);

Bytes ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const Bytes& bytes);
bool Exists(const std::string& path);
void MakeReadOnly(const std::string& path);

// A fresh, empty folder for one test case under the system's temp folder.
std::string MakeCaseFolder(const std::string& name);

struct GameFolderOptions {
    bool gate = true;
    bool packed = false;
    bool cachesExist = true;
    bool readOnlyCaches = false;
    bool globalB = true;
};

GameFolderOptions FolderOptions(bool gate = true, bool packed = false, bool cachesExist = true,
                                bool readOnlyCaches = false, bool globalB = true);

// Original content of cache file `i` in a generated folder.
Bytes OldCacheBytes(int i);

// Writes a game folder into `folder`: TRACKS\STREAML4RD.BUN when asked, the
// cache files under Global\ and GLOBAL\GlobalB.lzc.
void WriteGameFolder(const std::string& folder, const GameFolderOptions& options);

std::string GlobalBPath(const std::string& folder);
std::string CachePath(const std::string& folder, int i);

// What every cache file holds after the installer's reset.
extern const Bytes ResetBlock;
// Where car 5's record starts in a generated GlobalB.lzc.
extern const uint32_t Car5Offset;

// GlobalB.lzc after installing `record` at `offset` into the plain file.
Bytes WithRecordAt(Bytes game, uint32_t offset, const CarRecord& record);
