// Builds one of the game's chunked files (geometry.bin, textures.bin) in
// memory, little-endian: 8-byte chunk headers (u32 id, u32 payload size),
// sizes not known yet patched in afterwards, and padding chunks (id 0) whose
// zero bytes end on a boundary.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class ChunkWriter {
public:
    static constexpr uint32_t kPaddingChunk = 0;

    void Reserve(size_t size) { bytes_.reserve(size); }
    uint32_t Offset() const { return static_cast<uint32_t>(bytes_.size()); }

    void Put32(uint32_t value);
    void PutBytes(const void* data, size_t size);
    void Fill(uint8_t value, size_t count) { bytes_.insert(bytes_.end(), count, value); }
    void Header(uint32_t id, uint32_t payloadSize) {
        Put32(id);
        Put32(payloadSize);
    }
    // A padding chunk whose payload ends at the next multiple of `alignment`;
    // its own header stays before the boundary.
    void PaddingChunk(uint32_t alignment);

    void Patch32(uint32_t at, uint32_t value);
    void Patch(uint32_t at, const void* data, size_t size);

    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};
