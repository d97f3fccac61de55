// textures.bin: a chunked pack of JDLZ blobs, one per texture, each holding the
// texture's pixels followed by its TextureInfo.
#include <algorithm>
#include <cstring>

#include "common/file_helpers.h"
#include "common/log_window.h"
#include "common/text.h"
#include "jdlz/jdlz_compress.h"
#include "texture/texture_compiler.h"

namespace {

constexpr uint32_t kTexturePackChunk = 0xB3300000;
constexpr uint32_t kPaddingChunk = 0;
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

class ByteStream {
public:
    void U32(uint32_t v) {
        const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        Bytes(b, 4);
    }
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
    }
    void Zeros(size_t count) { bytes_.resize(bytes_.size() + count, 0); }
    void PatchU32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes_[at + i] = uint8_t(v >> (8 * i));
    }
    void Patch(size_t at, const void* data, size_t size) { std::memcpy(&bytes_[at], data, size); }
    size_t Size() const { return bytes_.size(); }
    std::vector<uint8_t>& Data() { return bytes_; }

    // Id 0, then zero bytes up to the next multiple of `alignment`; the chunk's
    // own header stays before the boundary.
    void Padding(uint32_t alignment) {
        U32(kPaddingChunk);
        const size_t sizeAt = Size();
        U32(0);
        const uint32_t count = uint32_t((alignment - Size() % alignment) % alignment);
        Zeros(count);
        PatchU32(sizeAt, count);
    }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace

std::vector<uint8_t> TextureCompiler::BuildTexturesBin() {
    const uint32_t n = uint32_t(textures.size());
    rows.clear();

    ByteStream out;
    out.U32(kTexturePackChunk);
    out.U32(0);
    out.Padding(kFirstPadAlignment);

    out.U32(kTexturePackInfoChunk);
    out.U32(32 * n + 148);
    out.U32(kTexturePackHeaderChunk);
    out.U32(kPackHeaderSize);
    uint8_t packHeader[kPackHeaderSize] = {};
    packHeader[0] = kPackHeaderVersion;
    std::memcpy(packHeader + kPackHeaderTextAt, kPackHeaderText, sizeof kPackHeaderText);
    out.Bytes(packHeader, sizeof packHeader);

    out.U32(kTextureHashChunk);
    out.U32(8 * n);
    for (const TextureRecord* record : textures) {
        out.U32(record->info.nameHash);
        out.U32(0);
    }

    out.U32(kTextureOffsetChunk);
    out.U32(uint32_t(sizeof(TextureOffset)) * n);
    const size_t rowsAt = out.Size();
    const TextureOffset placeholder = {0, 0, 0, 0, 0x100, 0};
    for (uint32_t i = 0; i < n; ++i) out.Bytes(&placeholder, sizeof placeholder);
    out.Padding(kSecondPadAlignment);

    std::vector<uint8_t> unpacked;
    std::vector<uint8_t> packed;
    for (const TextureRecord* record : textures) {
        const uint32_t offset = uint32_t(out.Size());
        unpacked.assign(record->pixels.begin(), record->pixels.end());
        const auto* info = reinterpret_cast<const uint8_t*>(&record->info);
        unpacked.insert(unpacked.end(), info, info + sizeof(TextureInfo));
        const uint32_t unpackedSize = uint32_t(unpacked.size());
        packed.resize(size_t(unpackedSize) * 2);
        const uint32_t packedSize = JdlzCompress(unpacked.data(), unpackedSize, packed.data());
        if (packedSize == 0) return {};
        out.Bytes(packed.data(), packedSize);
        rows.push_back({record->info.nameHash, offset, packedSize, unpackedSize, 0x100, 0});
    }
    if (n > 0) out.Patch(rowsAt, rows.data(), rows.size() * sizeof(TextureOffset));
    out.PatchU32(4, uint32_t(out.Size() - 8));
    return std::move(out.Data());
}

bool TextureCompiler::SaveTexturesBin() {
    std::sort(textures.begin(), textures.end(), CompareTextureHash);
    for (TextureRecord* record : textures) {
        const uint32_t levelSize = record->info.levelSize;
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
