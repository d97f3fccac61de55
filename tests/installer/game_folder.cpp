/*
 * Generates the game folders of the installer tests and the bytes expected in them. MakeGlobalB
 * builds a fixed plain GlobalB.lzc around a car-table chunk of MakeCarRecord records; PlainGlobalB
 * and PackedGlobalB build it once and hand the same bytes to every test, so expected results are
 * computed without reading the disk. WriteGameFolder lays out folders, gate file, caches and game
 * file as GameFolderOptions ask. Every disk access goes through NativePath on the Windows-shaped
 * paths tests pass around.
 */
#include "tests/installer/game_folder.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "carconfig/car_table.h"
#include "common/text.h"
#include "installer/install_flow.h"
#include "installer/memory_files.h"
#include "jdlz/jdlz_compress.h"

namespace fs = std::filesystem;

namespace {

// The whole field is zeroed and at most N - 1 characters copied, so the text always ends in a
// terminator and is cut when too long.
template <size_t N>
void PutText(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

void PutU32(Bytes& bytes, size_t at, uint32_t value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// Turns every "/" into "\", so folders look like Windows paths on any host.
std::string WindowsShaped(const fs::path& path) {
    std::string text = path.string();
    for (char& c : text)
        if (c == '/') c = '\\';
    return text;
}

}  // namespace

const Bytes ResetBlock(MemoryFileResetBlock, MemoryFileResetBlock + 16);
const uint32_t Car5Offset = FirstCarRecordOffset + 5 * CarRecordSize;

GameFolderOptions FolderOptions(bool gate, bool packed, bool cachesExist, bool readOnlyCaches,
                                bool globalB) {
    GameFolderOptions options;
    options.gate = gate;
    options.packed = packed;
    options.cachesExist = cachesExist;
    options.readOnlyCaches = readOnlyCaches;
    options.globalB = globalB;
    return options;
}

CarRecord MakeCarRecord(uint32_t index) {
    CarRecord record;
    auto* raw = reinterpret_cast<uint8_t*>(&record);
    // Byte values depend on position and index, so records differ everywhere; for index 5, byte 0
    // is 0x40 + 145 = 0xD1, and no byte is ever zero.
    for (uint32_t i = 0; i < CarRecordSize; ++i) raw[i] = uint8_t(0x40 + (i * 13 + index * 29) % 181);
    const std::string n = std::to_string(index);
    PutText(record.name, "Duskline " + n);
    PutText(record.identity1, "car_" + n);
    // For index 5 this byte is 0xA5.
    record.identity1[20] = char(0xA0 + index);  // after the terminator: compared raw
    PutText(record.identity2, "body_" + n);
    PutText(record.manufacturer, "MAKER" + n);
    record.frontLeft.x = 0.75f + float(index);
    record.rearRight.y = -1.25f - float(index);
    return record;
}

Bytes RecordBytes(const CarRecord& record) {
    const auto* raw = reinterpret_cast<const uint8_t*>(&record);
    return Bytes(raw, raw + CarRecordSize);
}

Bytes MakeGlobalB(uint32_t carCount) {
    const size_t tail = 4096;
    // The file holds the table's records and a 4096-byte tail after FirstCarRecordOffset.
    Bytes bytes(FirstCarRecordOffset + size_t(carCount) * CarRecordSize + tail);
    for (size_t i = 0; i < CarChunkOffset; ++i) {
        // Blocks of 64 bytes that repeat with small changes, as game data does.
        const size_t block = i / 64;
        // Each value ranges from 1 to 240 (1 + 189 + 6 + 44), so this part holds no zero bytes.
        bytes[i] = uint8_t(1 + (i % 64) * 3 + (block % 7) + ((block / 97) % 5) * 11);
    }
    PutU32(bytes, CarChunkOffset, CarChunkId);
    // The size word counts the two filler words plus the records: 8 + carCount × CarRecordSize.
    PutU32(bytes, CarChunkOffset + 4, 8 + carCount * CarRecordSize);
    PutU32(bytes, CarChunkOffset + 8, 0x7E7E7E7E);
    PutU32(bytes, CarChunkOffset + 12, 0x5A5A5A5A);
    for (uint32_t i = 0; i < carCount; ++i) {
        const CarRecord record = MakeCarRecord(i);
        std::memcpy(bytes.data() + CarRecordOffset(i), &record, CarRecordSize);
    }
    // Tail bytes always have the top bit set.
    for (size_t i = bytes.size() - tail; i < bytes.size(); ++i) bytes[i] = uint8_t(0x80 | (i % 61));
    return bytes;
}

const Bytes& PlainGlobalB() {
    // Built on first use and shared by every caller.
    static const Bytes plain = MakeGlobalB();
    return plain;
}

const Bytes& PackedGlobalB() {
    static const Bytes packed = [] {
        const Bytes& plain = PlainGlobalB();
        Bytes out(JdlzCompressBound(plain.size()));
        // Compresses into a buffer of the bound's size, then shrinks it to the length JdlzCompress
        // returns.
        out.resize(JdlzCompress(plain.data(), uint32_t(plain.size()), out.data()));
        return out;
    }();
    return packed;
}

Bytes ReadBytes(const std::string& path) {
    std::ifstream in(NativePath(path), std::ios::binary);
    // An unopenable file gives no bytes, so a missing file and an empty one read the same.
    if (!in) return {};
    in.seekg(0, std::ios::end);
    Bytes bytes(size_t(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    return bytes;
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    // Checked after close, so a failed write or flush both throw.
    if (!out) throw std::runtime_error("cannot write " + path);
}

bool Exists(const std::string& path) { return fs::exists(fs::path(NativePath(path))); }

void MakeReadOnly(const std::string& path) {
    fs::permissions(fs::path(NativePath(path)),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

std::string MakeCaseFolder(const std::string& name) {
#ifdef _WIN32
    // Beside the test program: a path the dialogs show as it is, without short names.
    const fs::path folder = fs::path(GetModuleDirectory()) / "carfitter-cases" / name;
#else
    const fs::path folder = fs::temp_directory_path() / "vexo-carfitter-tests-native" / name;
#endif
    std::error_code ignored;
    // Owner permissions are restored first so read-only files from an earlier run can be removed.
    if (fs::exists(folder)) {
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder);
    }
    fs::create_directories(folder);
    // The trailing "\" lets callers append file names directly.
    return WindowsShaped(folder) + "\\";
}

Bytes OldCacheBytes(int i) {
    const std::string text = "old cache " + std::to_string(i) + " with some content";
    return Bytes(text.begin(), text.end());
}

std::string GlobalBPath(const std::string& folder) { return folder + GameGlobalBFile; }
std::string CachePath(const std::string& folder, int i) { return folder + GameMemoryFiles[i]; }

void WriteGameFolder(const std::string& folder, const GameFolderOptions& options) {
    const fs::path root(NativePath(folder));
    fs::create_directories(root / "TRACKS");
    fs::create_directories(root / "GLOBAL");
#ifndef _WIN32
    // Windows file names ignore letter case: the game's "Global" and "GLOBAL" are one folder.
    fs::create_directory_symlink("GLOBAL", root / "Global");
#endif
    if (options.gate) WriteBytes(folder + GameGateFile, Bytes{'B', 'U', 'N', 0});
    for (int i = 0; i < 3; ++i) {
        // Without cachesExist none of the three files is written.
        if (!options.cachesExist) continue;
        WriteBytes(CachePath(folder, i), OldCacheBytes(i));
        if (options.readOnlyCaches) MakeReadOnly(CachePath(folder, i));
    }
    // globalB false leaves no game file, for tests that write their own.
    if (options.globalB) WriteBytes(GlobalBPath(folder), options.packed ? PackedGlobalB() : PlainGlobalB());
}

// Works on a copy; offset + CarRecordSize must lie within game.
Bytes WithRecordAt(Bytes game, uint32_t offset, const CarRecord& record) {
    std::memcpy(game.data() + offset, &record, CarRecordSize);
    return game;
}
