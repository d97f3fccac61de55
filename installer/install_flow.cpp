/*
 * Performs the car-config install against the game's GlobalB.lzc. It resets the cache files,
 * unpacks the target and opens it for reading and writing before it asks for a config file. It
 * then checks the config's header, car index and record, and confirms that the config's offset is
 * a slot of the game's car table holding a record with the same identity. Only then is the record
 * written over that slot. Any failure shows one message and ends the flow, while a cancelled
 * dialog ends it without a message.
 */
#include "installer/install_flow.h"

#include <cstring>
#include <fstream>

#include "carconfig/unpack_in_place.h"
#include "common/text.h"
#include "installer/memory_files.h"

namespace {

constexpr const char* FailedToOpenMessage = "Failed to open file: ";
constexpr const char* FailedToWriteMessage = "Failed to write file: ";
constexpr const char* UnsupportedFileMessage = "Unsupported file: ";
constexpr const char* InvalidCarIndexMessage = "Invalid car index: ";
constexpr const char* UnknownVersionMessage = "Unknown Vexo: Duskway 2 version.";

// clear() comes first because an earlier short read leaves eof/fail set, which would make the seek
// and read fail. True only when all `size` bytes arrived.
bool ReadAt(std::istream& in, uint64_t offset, void* data, uint32_t size) {
    in.clear();
    in.seekg(std::streamoff(offset));
    in.read(static_cast<char*>(data), size);
    return in.gcount() == std::streamsize(size);
}

// Writes the record and closes the file; false unless every byte reached it.
bool WriteRecordAndClose(std::fstream& game, uint32_t offset, const CarRecord& record) {
    // Clears any flags left by the reads; otherwise the write would not happen.
    game.clear();
    game.seekp(std::streamoff(offset));
    game.write(reinterpret_cast<const char*>(&record), CarRecordSize);
    // close() flushes and sets failbit if that fails, so the check below also covers the flush.
    game.close();
    return !game.fail();
}

}  // namespace

bool IsCarRecordSlot(std::istream& game, uint32_t offset) {
    uint32_t chunk[2] = {};
    // Two native-order words at the chunk's fixed place: its id, then its size.
    if (!ReadAt(game, CarChunkOffset, chunk, sizeof chunk) || chunk[0] != CarChunkId) return false;
    uint32_t count = 0;
    if (!CarCountFromChunkSize(chunk[1], count)) return false;
    // The lower bound is tested before subtracting so the unsigned difference cannot wrap. For
    // example, first record + 2 x 2192 is index 2 and passes only when count is at least 3.
    if (offset < FirstCarRecordOffset || (offset - FirstCarRecordOffset) % CarRecordSize != 0) return false;
    return (offset - FirstCarRecordOffset) / CarRecordSize < count;
}

bool SameCarIdentity(const CarRecord& a, const CarRecord& b) {
    return std::memcmp(a.identity1, b.identity1, sizeof a.identity1) == 0 &&
           std::memcmp(a.identity2, b.identity2, sizeof a.identity2) == 0;
}

std::string InstallSummary(const CarConfigFile& file) {
    return CarConfigSummary(file) + "\r\nConfiguration installed.\r\n";
}

void InstallCarConfig(const InstallDialogs& dialogs) {
    const std::string folder = dialogs.browseForGameFolder();
    // An empty folder means cancelled.
    if (folder.empty()) return;

    // Installing over stale caches is what the reset exists to prevent, so a
    // cache file that cannot be rewritten ends the flow before GlobalB.lzc.
    const std::string cacheFailed = ResetGameMemoryFiles(folder);
    if (!cacheFailed.empty()) {
        dialogs.showMessage(FailedToWriteMessage + cacheFailed);
        return;
    }

    const std::string target = folder + GameGlobalBFile;
    UnpackInPlace(target);
    std::fstream game(NativePath(target), std::ios::in | std::ios::out | std::ios::binary);
    if (!game.is_open()) {
        dialogs.showMessage(FailedToOpenMessage + target);
        return;
    }

    // Cancelling here leaves the caches already reset, and `game` closes with the scope.
    const std::string path = dialogs.openCarConfig();
    if (path.empty()) return;
    CarConfigFile file;
    if (!ReadCarConfigFile(path, file)) {
        dialogs.showMessage(FailedToOpenMessage + path);
        return;
    }
    // HasHeader guards the reads of the header fields that follow.
    if (!file.HasHeader() || file.header.magic != CarConfigMagic) {
        dialogs.showMessage(UnsupportedFileMessage + path);
        return;
    }
    if (file.header.carIndex < 0) {
        dialogs.showMessage(InvalidCarIndexMessage + path);
        return;
    }
    if (!file.HasRecord()) {
        dialogs.showMessage(UnsupportedFileMessage + path);
        return;
    }

    // The offset comes from the file: only a slot of this game's car table is
    // trusted with 2192 bytes of it.
    const uint32_t offset = file.header.recordOffset;
    CarRecord old{};
    // The slot check runs first, so the read of `old` only reaches a record inside the table.
    if (!IsCarRecordSlot(game, offset) || !ReadAt(game, offset, &old, CarRecordSize) ||
        !SameCarIdentity(file.record, old)) {
        dialogs.showMessage(UnknownVersionMessage);
        return;
    }
    if (!WriteRecordAndClose(game, offset, file.record)) {
        dialogs.showMessage(FailedToWriteMessage + target);
        return;
    }
    dialogs.showSummary(InstallSummary(file));
}
