/*
 * Loads the car records from their chunk in an unpacked GlobalB.lzc and writes them back. Both
 * load and save first check the chunk id and size at CarChunkOffset through ReadChunkHeader. Save
 * then reads the whole file into memory, overlays each record at its CarRecordOffset, and replaces
 * the file in one write.
 */
#include "carconfig/car_table.h"

#include <cstring>
#include <fstream>

#include "common/file_helpers.h"
#include "common/text.h"

bool CarCountFromChunkSize(uint32_t size, uint32_t& count) {
    // Example: a size of 8 + 3 * 2192 = 6584 gives a payload of 6576 and a count of 3; a payload
    // of 6577 is rejected.
    const uint32_t payload = size - 8;
    if (payload % CarRecordSize != 0) return false;
    count = payload / CarRecordSize;
    return true;
}

namespace {

// Chunk id and size at the fixed offset; InvalidFile when either is missing.
CarTableStatus ReadChunkHeader(std::istream& in, uint32_t& count) {
    uint32_t id = 0;
    uint32_t size = 0;
    // A file shorter than CarChunkOffset + 8 makes one of the reads below fail, and the result is
    // InvalidFile.
    in.seekg(CarChunkOffset);
    if (!in.read(reinterpret_cast<char*>(&id), sizeof id) || id != CarChunkId)
        return CarTableStatus::InvalidFile;
    if (!in.read(reinterpret_cast<char*>(&size), sizeof size)) return CarTableStatus::InvalidFile;
    if (!CarCountFromChunkSize(size, count)) return CarTableStatus::BadSize;
    return CarTableStatus::Ok;
}

}  // namespace

CarTableStatus LoadCarTable(const std::string& path, CarTable& table) {
    table.clear();
    std::ifstream in(NativePath(path), std::ios::binary);
    if (!in) return CarTableStatus::CantOpen;
    // The length is taken first so the record count from the chunk can be checked against the file
    // before any record is allocated.
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    uint32_t count = 0;
    const CarTableStatus status = ReadChunkHeader(in, count);
    if (status != CarTableStatus::Ok) return status;
    // Example: a count of 3 needs at least CarRecordOffset(3) bytes, which is where the third
    // record ends.
    if (length < 0 || uint64_t(length) < CarRecordOffset(count)) return CarTableStatus::InvalidFile;

    in.seekg(FirstCarRecordOffset);
    CarTable loaded;
    loaded.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        auto record = std::make_unique<CarRecord>();
        // A short read returns before the assignment below, so table stays empty and the records
        // read so far are freed along with loaded.
        if (!in.read(reinterpret_cast<char*>(record.get()), CarRecordSize)) return CarTableStatus::InvalidFile;
        loaded.push_back(std::move(record));
    }
    table = std::move(loaded);
    return CarTableStatus::Ok;
}

CarTableStatus SaveCarTable(const std::string& path, const CarTable& table) {
    if (table.empty()) return CarTableStatus::EmptyTable;
    std::vector<char> bytes;
    {
        // Opening for both input and output makes a missing or unwritable file fail here as
        // CantOpen. The enclosing scope closes this stream before WriteFileReplacing puts the new
        // file in place.
        std::fstream file(NativePath(path), std::ios::binary | std::ios::in | std::ios::out);
        if (!file) return CarTableStatus::CantOpen;
        uint32_t count = 0;
        const CarTableStatus status = ReadChunkHeader(file, count);
        if (status != CarTableStatus::Ok) return status;
        file.clear();
        file.seekg(0, std::ios::end);
        const std::streamoff length = file.tellg();
        if (length < 0) return CarTableStatus::InvalidFile;
        bytes.resize(size_t(length));
        file.seekg(0);
        if (!file.read(bytes.data(), length)) return CarTableStatus::InvalidFile;
    }

    // Records past the end of the file extend it, as writes there would.
    const uint64_t end = CarRecordOffset(uint32_t(table.size()));
    if (end > bytes.size()) bytes.resize(size_t(end));
    for (size_t i = 0; i < table.size(); ++i)
        std::memcpy(bytes.data() + CarRecordOffset(uint32_t(i)), table[i].get(), CarRecordSize);

    const uint64_t size = bytes.size();
    // WriteFileReplacing takes a 32-bit size, so content larger than UINT32_MAX bytes is reported
    // as CantWrite and not truncated.
    if (size > UINT32_MAX || !WriteFileReplacing(path, bytes.data(), uint32_t(size)))
        return CarTableStatus::CantWrite;
    return CarTableStatus::Ok;
}

std::string CarTableMessage(CarTableStatus status, const std::string& path) {
    switch (status) {
        case CarTableStatus::CantOpen: return "Can't open: " + path;
        case CarTableStatus::InvalidFile: return "Invalid file: " + path;
        case CarTableStatus::CantWrite: return "Can't write: " + path;
        // Ok, BadSize and EmptyTable land here, and callers show nothing for the empty text.
        default: return std::string();
    }
}
