// Any bytes as a *.zxcfg file, read and imported by the editor into the sample
// car table. The reader takes the first 2404 bytes at most; an import needs a
// whole file, the magic, an index inside the table and the same identity
// texts, and then changes that one car only; an imported car exports to a file
// that imports again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "carconfig/car_config_file.h"
#include "fuzz/fuzz_file.h"
#include "samples/carbench/sample_globalb.h"

namespace {

CarTable SampleTable() {
    CarTable table;
    for (uint32_t i = 0; i < SampleCarCount; ++i) table.push_back(std::make_unique<CarRecord>(SampleCar(i)));
    return table;
}

CarTable Copy(const CarTable& table) {
    CarTable copy;
    for (const auto& record : table) copy.push_back(std::make_unique<CarRecord>(*record));
    return copy;
}

bool SameTexts(const char* a, const char* b, size_t n) {
    return strnlen(a, n) == strnlen(b, n) && std::memcmp(a, b, strnlen(a, n)) == 0;
}

bool ExpectImport(const uint8_t* data, size_t size, const CarTable& table) {
    if (size < CarConfigFileSize) return false;
    CarConfigHeader header;
    CarRecord record;
    std::memcpy(static_cast<void*>(&header), data, CarConfigHeaderSize);
    std::memcpy(&record, data + CarConfigHeaderSize, CarRecordSize);
    if (header.magic != CarConfigMagic || header.carIndex < 0 || uint32_t(header.carIndex) >= table.size())
        return false;
    const CarRecord& loaded = *table[size_t(header.carIndex)];
    return SameTexts(record.identity1, loaded.identity1, sizeof record.identity1) &&
           SameTexts(record.identity2, loaded.identity2, sizeof record.identity2);
}

// The summary shows field texts only, each cut at its field's end.
constexpr size_t SummaryMax = 100 + 64 + 16 + 64 + 128;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzFile file("car.zxcfg");
    static const CarTable pristine = SampleTable();
    file.Write(data, size);

    CarConfigFile config;
    if (!ReadCarConfigFile(file.path, config)) std::abort();
    const size_t kept = size < CarConfigFileSize ? size : CarConfigFileSize;
    if (config.bytesRead != kept) std::abort();
    if (config.HasHeader() && std::memcmp(&config.header, data, CarConfigHeaderSize) != 0) std::abort();
    if (config.HasRecord() && std::memcmp(&config.record, data + CarConfigHeaderSize, CarRecordSize) != 0)
        std::abort();

    CarTable table = Copy(pristine);
    const bool imported = CanImportCarConfig(config, table);
    if (imported != ExpectImport(data, size, table)) std::abort();
    if (!imported) return 0;

    const size_t index = size_t(config.header.carIndex);
    *table[index] = config.record;
    for (size_t i = 0; i < table.size(); ++i) {
        const CarRecord& expected = i == index ? config.record : *pristine[i];
        if (std::memcmp(table[i].get(), &expected, CarRecordSize) != 0) std::abort();
    }
    const std::string summary = CarConfigSummary(config);
    if (summary.size() > SummaryMax || summary.find('\0') != std::string::npos) std::abort();

    const std::string description = FieldText(config.header.description).substr(0, CarConfigDescriptionMax);
    const CarConfigBytes exported = BuildCarConfig(*table[index], int32_t(index), description);
    CarConfigFile again;
    again.bytesRead = CarConfigFileSize;
    std::memcpy(static_cast<void*>(&again.header), exported.data(), CarConfigHeaderSize);
    std::memcpy(&again.record, exported.data() + CarConfigHeaderSize, CarRecordSize);
    if (!CanImportCarConfig(again, pristine) || std::memcmp(&again.record, &config.record, CarRecordSize) != 0 ||
        FieldText(again.header.description) != description)
        std::abort();
    return 0;
}
