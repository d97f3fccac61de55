/*
 * Builds the carbench sample data: a GlobalB.lzc image whose bytes all start as a fill derived
 * from their file offset, with the car chunk id, its size and the sample car records laid over it
 * at their fixed offsets. SampleCar fills a record with the same fill the file holds at that
 * record's offset and then sets only the texts and wheel values, so any byte a tool should not
 * touch still equals the plain fill. PackJdlz wraps the compressor, MakeSampleCarConfig derives a
 * configuration file from car 1, and WriteSampleFile stores any of these byte blocks on disk.
 */
#include "samples/carbench/sample_globalb.h"

#include <cstring>
#include <fstream>

#include "carconfig/car_table.h"
#include "common/text.h"
#include "jdlz/jdlz_compress.h"

namespace {

// Non-zero bytes with some repetition, like the game's own data.
uint8_t Fill(uint64_t offset) {
    // The page counts 4 KiB blocks, and the final value is 1 plus a remainder of 251, so it lies
    // in 1..251. Example: offset 0x1005 gives page 1, low part 5, 0x1005 >> 5 = 128 and 128 % 3 =
    // 2, so (35 + 13 + 2) % 251 = 50 and the byte is 51.
    const uint64_t page = offset >> 12;
    return uint8_t(1 + ((offset & 0xFFF) * 7 + page * 13 + (offset >> 5) % 3) % 251);
}

// Each byte is filled by its absolute offset, so a block filled on its own matches the same range
// of the whole file.
void FillBytes(uint8_t* bytes, size_t size, uint64_t offset) {
    for (size_t i = 0; i < size; ++i) bytes[i] = Fill(offset + i);
}

template <size_t N>
void SetText(char (&field)[N], const char* text) {
    // Copies the text with its NUL and leaves the bytes after it as they were, which keeps the
    // fill there.
    std::memcpy(field, text, std::strlen(text) + 1);
}

struct SampleCarText {
    const char* name;
    const char* identity1;
    const char* identity2;
    const char* manufacturer;
};

// Car indexes past the end of this table wrap round to its entries; SampleCar adds the index to
// the name so that such names stay distinct.
constexpr SampleCarText SampleCars[] = {
    {"Kestrel GT", "CAR_KESTREL_GT", "kestrel_gt_body", "KESTREL"},
    {"Marlin S 2.0", "CAR_MARLIN_S", "marlin_s_body", "MARLIN"},
    {"Vantor RS", "CAR_VANTOR_RS", "vantor_rs_body", "VANTOR"},
    {"Ostra Nine", "CAR_OSTRA_9", "ostra_9_body", "OSTRA"},
};

void SetWheel(WheelBlock& wheel, float x, float y, uint32_t index) {
    // Every value depends on the car index, so the wheels of one car never hold the same numbers
    // as another car's.
    for (float& value : wheel.unknown1) value = 1.5f + float(index);
    wheel.unknown6 = -2.25f;
    for (float& value : wheel.unknown9) value = 0.125f * float(index + 1);
    wheel.x = x;
    wheel.y = y;
    // wideBodyY moves y 0.05 further from zero on its own side; for example y = -1.22 gives -1.27.
    wheel.wideBodyY = y + (y < 0 ? -0.05f : 0.05f);
    wheel.diameter = 0.66f + 0.01f * float(index);
    wheel.width = 0.24f + 0.02f * float(index);
}

}  // namespace

CarRecord SampleCar(uint32_t index) {
    CarRecord car;
    // The record starts as the fill found at its own file offset, so once it is copied into
    // MakeSampleGlobalB's image its untouched bytes equal the plain fill.
    FillBytes(reinterpret_cast<uint8_t*>(&car), sizeof car, CarRecordOffset(index));
    const SampleCarText& text = SampleCars[index % (sizeof SampleCars / sizeof SampleCars[0])];
    std::string name = text.name;
    // Index 7, for example, takes entry 7 % 4 = 3 and is named "Ostra Nine 7".
    if (index >= sizeof SampleCars / sizeof SampleCars[0]) name += " " + std::to_string(index);
    SetText(car.name, name.c_str());
    SetText(car.identity1, text.identity1);
    SetText(car.identity2, text.identity2);
    SetText(car.manufacturer, text.manufacturer);
    const float spread = 0.01f * float(index);
    // Car 0's front-left x is 0.35 rather than 0.8, a value the tests look for; for the other cars
    // the spread grows by 0.01 per index, so car 2 gets x 0.82.
    SetWheel(car.frontLeft, index == 0 ? 0.35f : 0.8f + spread, 1.31f + spread, index);
    SetWheel(car.frontRight, -0.8f - spread, 1.31f + spread, index);
    SetWheel(car.rearRight, -0.82f - spread, -1.22f - spread, index);
    SetWheel(car.rearLeft, 0.82f + spread, -1.22f - spread, index);
    return car;
}

std::vector<uint8_t> MakeSampleGlobalB(uint32_t carCount) {
    const uint64_t tableEnd = CarRecordOffset(carCount);
    // The image ends SampleTailSize bytes after the last record.
    std::vector<uint8_t> bytes(size_t(tableEnd + SampleTailSize));
    FillBytes(bytes.data(), bytes.size(), 0);
    // The chunk size counts the 8 bytes of id and size plus every record; with 4 cars of 2192
    // bytes it is 8 + 8768 = 8776.
    const uint32_t size = 8 + carCount * CarRecordSize;
    // The id and size are copied in host byte order.
    std::memcpy(bytes.data() + CarChunkOffset, &CarChunkId, 4);
    std::memcpy(bytes.data() + CarChunkOffset + 4, &size, 4);
    for (uint32_t i = 0; i < carCount; ++i) {
        const CarRecord car = SampleCar(i);
        std::memcpy(bytes.data() + CarRecordOffset(i), &car, CarRecordSize);
    }
    return bytes;
}

std::vector<uint8_t> PackJdlz(const std::vector<uint8_t>& plain) {
    // The buffer is sized by JdlzCompressBound and then cut to the byte count JdlzCompress
    // returns; a zero return leaves it empty.
    std::vector<uint8_t> packed(JdlzCompressBound(plain.size()));
    packed.resize(JdlzCompress(plain.data(), uint32_t(plain.size()), packed.data()));
    return packed;
}

CarConfigBytes MakeSampleCarConfig() {
    // Car 1's four wheels get x scaled by 5% and width 0.3. The index passed with it must be the
    // car's place in the sample table, so the file can be imported back into that table.
    CarRecord car = SampleCar(1);
    for (WheelBlock* wheel : {&car.frontLeft, &car.frontRight, &car.rearRight, &car.rearLeft}) {
        wheel->x *= 1.05f;
        wheel->width = 0.3f;
    }
    return BuildCarConfig(car, 1, "Wider track and wheels for the Marlin S");
}

bool WriteSampleFile(const std::string& path, const void* data, size_t size) {
    // NativePath maps the Windows-shaped path for the host, and trunc replaces any earlier
    // content.
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    out.close();
    // Checking after close also catches a failed flush, besides a failed open or write.
    return !out.fail();
}
