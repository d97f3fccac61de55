// Any bytes as the car table chunk of a GlobalB.lzc: the file is the game's
// bytes up to the chunk's fixed offset (a hole, read as zeros), then the input
// from the chunk id on. An empty input is a file that ends before the chunk.
// The loader must agree with the chunk rules: the id, the size rule, records
// that the file holds whole, and the "Invalid file: " refusals.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "carconfig/car_table.h"
#include "fuzz/fuzz_file.h"

namespace {

uint32_t U32At(const uint8_t* data) {
    uint32_t value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

// What the loader must answer for a chunk of these bytes.
CarTableStatus ExpectedStatus(const uint8_t* data, size_t size, uint32_t& count) {
    if (size < 4 || U32At(data) != CarChunkId) return CarTableStatus::InvalidFile;
    if (size < 8) return CarTableStatus::InvalidFile;
    const uint32_t payload = U32At(data + 4) - 8;
    if (payload % CarRecordSize != 0) return CarTableStatus::BadSize;
    count = payload / CarRecordSize;
    if (CarChunkOffset + uint64_t(size) < CarRecordOffset(count)) return CarTableStatus::InvalidFile;
    return CarTableStatus::Ok;
}

// Rewrites the file past the chunk offset only: the bytes before it stay one
// hole, so an input costs its own size, not the 7 MiB in front of the table.
void WriteGameFile(const FuzzFile& file, const uint8_t* data, size_t size) {
    if (!std::filesystem::exists(file.native)) std::ofstream(file.native, std::ios::binary);
    std::filesystem::resize_file(file.native, CarChunkOffset);
    std::fstream out(file.native, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(CarChunkOffset);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzFile file("GlobalB.lzc");
    WriteGameFile(file, data, size);

    CarTable table;
    table.push_back(std::make_unique<CarRecord>());  // a load empties the table first
    uint32_t count = 0;
    const CarTableStatus expected = ExpectedStatus(data, size, count);
    const CarTableStatus status = LoadCarTable(file.path, table);
    if (status != expected) std::abort();

    if (status != CarTableStatus::Ok) {
        if (!table.empty()) std::abort();
    } else {
        if (table.size() != count) std::abort();
        for (uint32_t i = 0; i < count; ++i)
            if (std::memcmp(table[i].get(), data + 16 + size_t(i) * CarRecordSize, CarRecordSize) != 0)
                std::abort();
    }

    const std::string message = CarTableMessage(status, file.path);
    const bool invalid = status == CarTableStatus::InvalidFile;
    if (message != (invalid ? "Invalid file: " + file.path : std::string())) std::abort();
    return 0;
}
