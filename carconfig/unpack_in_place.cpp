#include "carconfig/unpack_in_place.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>

#include "carconfig/jdlz_decompress.h"
#include "carconfig/replace_file.h"
#include "common/text.h"

namespace {

// Reads the whole packed file; null when it is not a JDLZ blob worth decoding.
std::unique_ptr<uint8_t[]> ReadPackedFile(const std::string& path, size_t& length,
                                          uint32_t& unpackedSize) {
    std::ifstream in(NativePath(path), std::ios::binary);
    if (!in) return nullptr;
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    if (end <= 0) return nullptr;
    JdlzHeader header;
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return nullptr;
    uint32_t magic;
    std::memcpy(&magic, header.magic, sizeof magic);
    if (magic != kJdlzMagic || header.unpackedSize == 0 || header.packedSize == 0) return nullptr;
    length = static_cast<size_t>(end);
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[length]);
    if (!bytes) return nullptr;
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.get()), static_cast<std::streamsize>(length)))
        return nullptr;
    unpackedSize = header.unpackedSize;
    return bytes;
}

// Writes a new file whole; a file that was begun but not completed is removed.
bool WriteWholeFile(const std::string& path, const uint8_t* bytes, size_t length) {
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(length));
    out.close();
    if (out.fail()) {
        std::remove(NativePath(path).c_str());
        return false;
    }
    return true;
}

}  // namespace

bool UnpackInPlace(std::string path) {
    if (ToUpper(GetFileName(path)) != "GLOBALB.LZC") return false;
    size_t length = 0;
    uint32_t unpackedSize = 0;
    std::unique_ptr<uint8_t[]> packed = ReadPackedFile(path, length, unpackedSize);
    if (!packed) return false;
    std::unique_ptr<uint8_t[]> unpacked(new (std::nothrow) uint8_t[unpackedSize]);
    if (!unpacked) return false;
    if (JdlzDecompress(packed.get(), length, unpacked.get()) == 0) return false;
    packed.reset();
    // The packed file is the modder's only copy: it is replaced only by a
    // complete, checked write of its unpacked form.
    const std::string tempPath = path + ".tmp";
    if (!WriteWholeFile(tempPath, unpacked.get(), unpackedSize)) return false;
    if (!ReplaceFileWith(tempPath, path)) {
        std::remove(NativePath(tempPath).c_str());
        return false;
    }
    return true;
}
