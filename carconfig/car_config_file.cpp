/*
 * Builds, writes, reads and checks .zxcfg files as one raw byte image: the packed header, then the
 * CarRecord copied byte for byte. Export runs BuildCarConfig, then OpenExportTarget, then
 * WriteCarConfigFile. Import runs ReadCarConfigFile, then CanImportCarConfig, then
 * CarConfigSummary for the message.
 */
#include "carconfig/car_config_file.h"

#include <fstream>

#include "common/file_helpers.h"
#include "common/text.h"

CarConfigHeader::CarConfigHeader() {
    // Zeroing the whole packed struct first leaves reserved and the unused tails of both text
    // fields NUL, so every header byte written to disk is defined.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    magic = CarConfigMagic;
    recordSize = CarRecordSize;
    // Copies the creator text with its terminating NUL; the 25-character constant fits the 64-byte
    // field.
    std::memcpy(creator, CarConfigCreator, std::strlen(CarConfigCreator) + 1);
}

CarConfigBytes BuildCarConfig(const CarRecord& record, int32_t index, const std::string& description) {
    CarConfigHeader header;
    // Example: index 2 gives FirstCarRecordOffset + 2 * 2192, the record's position in the
    // unpacked GlobalB.lzc.
    header.recordOffset = uint32_t(CarRecordOffset(uint32_t(index)));
    header.carIndex = index;
    description.copy(header.description, CarConfigDescriptionMax);

    CarConfigBytes bytes;
    std::memcpy(bytes.data(), &header, CarConfigHeaderSize);
    std::memcpy(bytes.data() + CarConfigHeaderSize, &record, CarRecordSize);
    return bytes;
}

bool OpenExportTarget(const std::string& path, bool& created) {
    const bool existed = PathExists(path);
    // Append mode creates a missing file without truncating an existing one. Nothing is written,
    // and the stream closes when the function returns.
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::app);
    if (!out) return false;
    created = !existed;
    return true;
}

bool WriteCarConfigFile(const std::string& path, const CarConfigBytes& bytes, bool created) {
    if (WriteFileReplacing(path, bytes.data(), uint32_t(bytes.size()))) return true;
    if (created) DeleteFileIfExists(path);
    return false;
}

bool ReadCarConfigFile(const std::string& path, CarConfigFile& file) {
    std::ifstream in(NativePath(path), std::ios::binary);
    if (!in) return false;
    CarConfigBytes bytes{};
    in.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    // gcount is the number of bytes that actually arrived, and a short file is not an error here;
    // HasHeader and HasRecord decide what is copied. For example, a 1000-byte file fills the
    // header but leaves record zeroed.
    file.bytesRead = uint32_t(in.gcount());
    if (file.HasHeader()) std::memcpy(static_cast<void*>(&file.header), bytes.data(), CarConfigHeaderSize);
    if (file.HasRecord()) std::memcpy(&file.record, bytes.data() + CarConfigHeaderSize, CarRecordSize);
    return true;
}

bool CanImportCarConfig(const CarConfigFile& file, const CarTable& table) {
    // HasRecord implies HasHeader, so the magic tested here came from the file and not from the
    // constructor's default.
    if (!file.HasRecord() || file.header.magic != CarConfigMagic) return false;
    const int32_t index = file.header.carIndex;
    if (index < 0 || uint64_t(index) >= table.size()) return false;
    const CarRecord& loaded = *table[size_t(index)];
    // Matching identity texts stop a configuration made for one car from overwriting a different
    // car that sits at the same index.
    return SameFieldText(file.record.identity1, loaded.identity1) &&
           SameFieldText(file.record.identity2, loaded.identity2);
}

std::string CarConfigSummary(const CarConfigFile& file) {
    return "Car configuration created using: " + FieldText(file.header.creator) + "\r\n" + "Car: " +
           FieldText(file.record.manufacturer) + " (" + FieldText(file.record.name) + ")" + "\r\n" +
           "Description: " + FieldText(file.header.description) + "\r\n";
}
