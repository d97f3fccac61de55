/*
 * Checks a compiled texture pack for the tests, returning the first mismatch as text or "" when
 * the layout holds. ReadTexturePack walks a fixed header, a padding chunk, an info chunk whose
 * size gives the texture count, hash and offset chunks, padding to a 128-byte boundary, then one
 * compressed blob per row, each decoded with JdlzDecompress into pack.unpacked. ExpectedBlob and
 * InfoOf give the unpacked form to compare: pixels followed by the raw info block.
 */
#include "tests/texture/textures_bin_reader.h"

#include <cstring>

#include "jdlz/jdlz_decompress.h"

uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t offset) {
    // Reads past the end return 0xDEADBEEF instead; values are read in host byte order.
    if (offset + 4 > bytes.size()) return 0xDEADBEEF;
    uint32_t v;
    std::memcpy(&v, &bytes[offset], 4);
    return v;
}

std::vector<uint8_t> ExpectedBlob(const TextureRecord& record) {
    std::vector<uint8_t> bytes = record.pixels;
    const auto* info = reinterpret_cast<const uint8_t*>(&record.info);
    bytes.insert(bytes.end(), info, info + sizeof record.info);
    return bytes;
}

TextureInfo InfoOf(const std::vector<uint8_t>& unpacked) {
    TextureInfo info = {};
    if (unpacked.size() >= sizeof info)
        std::memcpy(&info, unpacked.data() + unpacked.size() - sizeof info, sizeof info);
    return info;
}

std::string ReadTexturePack(const std::vector<uint8_t>& bytes, TexturePack& pack) {
    auto expect = [&](size_t at, uint32_t value, const char* what) -> std::string {
        const uint32_t got = GetU32(bytes, at);
        if (got == value) return {};
        return std::string(what) + " at " + std::to_string(at) + ": " + std::to_string(got) +
               ", expected " + std::to_string(value);
    };
    std::string error;
    if (!(error = expect(0, 0xB3300000, "pack id")).empty()) return error;
    if (!(error = expect(4, uint32_t(bytes.size() - 8), "pack size")).empty()) return error;
    if (!(error = expect(8, 0, "first padding id")).empty()) return error;
    // 48 bytes of zero padding after this 8-byte chunk header put the info chunk at 16 + 48 = 64.
    if (!(error = expect(12, 48, "first padding size")).empty()) return error;
    for (size_t i = 16; i < 64; ++i)
        if (bytes[i] != 0) return "first padding not zero";
    const uint32_t infoSize = GetU32(bytes, 68);
    if (infoSize < 148 || (infoSize - 148) % 32 != 0)
        return "info size " + std::to_string(infoSize);
    // Each texture adds 32 bytes, 8 in the hash chunk and 24 in the offset chunk; info size 212
    // means 2 textures.
    const uint32_t n = (infoSize - 148) / 32;
    if (!(error = expect(64, 0xB3310000, "info id")).empty()) return error;
    if (!(error = expect(72, 0x33310001, "header id")).empty()) return error;
    if (!(error = expect(76, 124, "header size")).empty()) return error;
    if (!(error = expect(80, 5, "header version")).empty()) return error;
    static const char kText[] = "Vexo:Zx/Qh Texture Compiler by Brenmoor";
    // Bytes 84 to 203 are zero except for the fixed text from byte 112.
    for (size_t i = 84; i < 204; ++i) {
        const size_t t = i - 112;
        const uint8_t want = i >= 112 && t < sizeof kText ? uint8_t(kText[t]) : 0;
        if (bytes[i] != want) return "pack header byte " + std::to_string(i);
    }
    if (!(error = expect(204, 0x33310002, "hash id")).empty()) return error;
    if (!(error = expect(208, 8 * n, "hash size")).empty()) return error;
    const size_t offsetChunk = 212 + 8 * size_t(n);
    if (!(error = expect(offsetChunk, 0x33310003, "offset id")).empty()) return error;
    if (!(error = expect(offsetChunk + 4, 24 * n, "offset size")).empty()) return error;
    // 212 + 8n + 8 + 24n = 220 + 32n, just after the last offset row.
    const size_t pad = 220 + 32 * size_t(n);
    if (!(error = expect(pad, 0, "second padding id")).empty()) return error;
    pack.padding = GetU32(bytes, pad + 4);
    pack.blobsAt = uint32_t(pad + 8 + pack.padding);
    // For n = 2, pad is 284 and blobs start at the next multiple of 128 after 292, so padding must
    // be 92.
    if (pack.blobsAt % 128 != 0 || pack.padding >= 128) return "second padding size";
    for (size_t i = pad + 8; i < pack.blobsAt; ++i)
        if (bytes[i] != 0) return "second padding not zero";

    pack.hashes.clear();
    pack.rows.clear();
    pack.unpacked.clear();
    uint32_t next = pack.blobsAt;
    for (uint32_t i = 0; i < n; ++i) {
        pack.hashes.push_back(GetU32(bytes, 212 + 8 * i));
        if (GetU32(bytes, 216 + 8 * i) != 0) return "hash row filler";
        TextureOffset row;
        std::memcpy(&row, &bytes[offsetChunk + 8 + 24 * i], sizeof row);
        pack.rows.push_back(row);
        if (row.nameHash != pack.hashes.back()) return "row hash differs from hash chunk";
        if (row.constant16 != 0x100 || row.reserved != 0) return "row constants";
        // Blobs lie back to back in row order, the first at blobsAt.
        if (row.offset != next) return "blob offset " + std::to_string(row.offset);
        if (uint64_t(row.offset) + row.packedSize > bytes.size()) return "blob past end";
        if (GetU32(bytes, row.offset) != 0x5A4C444A) return "blob magic";
        if (GetU32(bytes, row.offset + 8) != row.unpackedSize) return "blob U";
        if (GetU32(bytes, row.offset + 12) != row.packedSize) return "blob C";
        std::vector<uint8_t> out(row.unpackedSize);
        const int32_t got = JdlzDecompress(&bytes[row.offset], row.packedSize, out.data());
        if (got != int32_t(row.unpackedSize)) return "blob does not decode";
        pack.unpacked.push_back(std::move(out));
        next = row.offset + row.packedSize;
    }
    // The last blob must end exactly at the end of the file.
    if (next != bytes.size()) return "bytes after the last blob";
    return {};
}
