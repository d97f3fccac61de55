// The project's own GlobalB.lzc and *.zxcfg samples: a car table of a few
// cars at the game's fixed offset, every other byte of the file a structured
// non-zero fill, so that a tool that touches a byte it should not is seen.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "carconfig/car_config_file.h"
#include "carconfig/car_record.h"

constexpr uint32_t SampleCarCount = 4;
// Bytes of fill after the car table.
constexpr uint32_t SampleTailSize = 0x10000;

// Car `index` of the sample table (names, identity texts, manufacturer and
// wheel values; the reserved bytes and the bytes after each text's NUL hold
// fill).
CarRecord SampleCar(uint32_t index);

// The plain file: fill, the car table chunk (id, size, 8 fill bytes, the
// records), then SampleTailSize bytes of fill.
std::vector<uint8_t> MakeSampleGlobalB(uint32_t carCount = SampleCarCount);

// `plain` as one JDLZ blob, as the game ships it.
std::vector<uint8_t> PackJdlz(const std::vector<uint8_t>& plain);

// A car configuration file for car 1 of the sample table, its wheels set wider.
CarConfigBytes MakeSampleCarConfig();

// Writes `size` bytes to `path` (Windows-shaped); false when they did not reach it.
bool WriteSampleFile(const std::string& path, const void* data, size_t size);
