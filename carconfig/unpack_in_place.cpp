#include "carconfig/unpack_in_place.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <new>

#include "jdlz/jdlz_decompress.h"
#include "common/file_helpers.h"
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
    return WriteFileReplacing(path, unpacked.get(), unpackedSize);
}
