// textures.bin: a chunked pack of JDLZ blobs, one per texture, each holding the
// texture's pixels followed by its TextureInfo.
#include <algorithm>
#include <cstring>

#include "common/chunk_writer.h"
#include "common/file_helpers.h"
#include "common/log_window.h"
#include "common/text.h"
#include "jdlz/jdlz_compress.h"
#include "texture/texture_compiler.h"

namespace {

// Chunk identifiers, in the order written: the pack container, the info container, then the info
// container's header, hash and offset sub-chunks.
constexpr uint32_t kTexturePackChunk = 0xB3300000;
constexpr uint32_t kTexturePackInfoChunk = 0xB3310000;
constexpr uint32_t kTexturePackHeaderChunk = 0x33310001;
constexpr uint32_t kTextureHashChunk = 0x33310002;
constexpr uint32_t kTextureOffsetChunk = 0x33310003;

constexpr uint32_t kPackHeaderSize = 124;
constexpr uint32_t kPackHeaderVersion = 5;
constexpr size_t kPackHeaderTextAt = 32;
constexpr char kPackHeaderText[] = "Vexo:Zx/Qh Texture Compiler by Brenmoor";
static_assert(kPackHeaderTextAt + sizeof kPackHeaderText <= kPackHeaderSize);

constexpr uint32_t kFirstPadAlignment = 64;
constexpr uint32_t kSecondPadAlignment = 128;

}  // namespace

std::vector<uint8_t> TextureCompiler::BuildTexturesBin() {
    const uint32_t n = uint32_t(textures.size());
    rows.clear();

    ChunkWriter out;
    out.Header(kTexturePackChunk, 0);  // patched once the blobs are in
    out.PaddingChunk(kFirstPadAlignment);

    // Info chunk length: the 124-byte pack header plus three 8-byte sub-chunk headers is 148, plus
    // 8 bytes of hash row and 24 of offset row per texture; n = 2 gives 212.
    out.Header(kTexturePackInfoChunk, 32 * n + 148);
    out.Header(kTexturePackHeaderChunk, kPackHeaderSize);
    uint8_t packHeader[kPackHeaderSize] = {};
    packHeader[0] = kPackHeaderVersion;
    std::memcpy(packHeader + kPackHeaderTextAt, kPackHeaderText, sizeof kPackHeaderText);
    out.PutBytes(packHeader, sizeof packHeader);

    out.Header(kTextureHashChunk, 8 * n);
    for (const TextureRecord* record : textures) {
        out.Put32(record->info.nameHash);
        out.Put32(0);
    }

    out.Header(kTextureOffsetChunk, uint32_t(sizeof(TextureOffset)) * n);
    // Rows go out as placeholders first and are patched once each blob's offset and sizes are
    // known.
    const uint32_t rowsAt = out.Offset();
    const TextureOffset placeholder = {0, 0, 0, 0, 0x100, 0};
    for (uint32_t i = 0; i < n; ++i) out.PutBytes(&placeholder, sizeof placeholder);
    out.PaddingChunk(kSecondPadAlignment);

    std::vector<uint8_t> unpacked;
    std::vector<uint8_t> packed;
    for (const TextureRecord* record : textures) {
        const uint32_t offset = out.Offset();
        unpacked.assign(record->pixels.begin(), record->pixels.end());
        const auto* info = reinterpret_cast<const uint8_t*>(&record->info);
        unpacked.insert(unpacked.end(), info, info + sizeof(TextureInfo));
        const uint32_t unpackedSize = uint32_t(unpacked.size());
        // The compressor is given an output buffer of twice the input length.
        packed.resize(size_t(unpackedSize) * 2);
        const uint32_t packedSize = JdlzCompress(unpacked.data(), unpackedSize, packed.data());
        // A zero length counts as failure and the whole build comes back empty, which
        // SaveTexturesBin reports as a write error.
        if (packedSize == 0) return {};
        out.PutBytes(packed.data(), packedSize);
        rows.push_back({record->info.nameHash, offset, packedSize, unpackedSize, 0x100, 0});
    }
    // Skipped when there are no textures, where rows.data() may be null.
    if (n > 0) out.Patch(rowsAt, rows.data(), rows.size() * sizeof(TextureOffset));
    // The pack chunk's size field at byte 4 covers everything after its own 8-byte header.
    out.Patch32(4, out.Offset() - 8);
    return out.Take();
}

bool TextureCompiler::SaveTexturesBin() {
    // Sorting here fixes both the order of the pack and each record's data offsets;
    // BuildTexturesBin keeps the list order as given.
    std::sort(textures.begin(), textures.end(), CompareTextureHash);
    for (TextureRecord* record : textures) {
        const uint32_t levelSize = record->info.levelSize;
        // Offsets accumulate over the level sizes in sorted order: levels of 32768 and 65536 get 0
        // to 32768 and 32768 to 98304; runningOffset starts at 0 because Compile calls Reset
        // first.
        record->info.dataOffset = runningOffset;
        record->info.dataEnd = runningOffset + levelSize;
        runningOffset += levelSize;
    }

    const std::string path = GetModuleDirectory() + "textures.bin";
    g_log.Print("Saving: " + path);
    if (textures.empty()) {
        g_log.Print("ERROR: 0 textures to save.");
        return false;
    }

    // Built whole before the file is touched, so a failure leaves an existing
    // textures.bin as it was.
    const std::vector<uint8_t> bytes = BuildTexturesBin();
    if (bytes.empty() || !WriteFileReplacing(path, bytes.data(), uint32_t(bytes.size()))) {
        g_log.Print("ERROR: Can not write file: " + path);
        return false;
    }
    g_log.Print("Done.");
    return true;
}
