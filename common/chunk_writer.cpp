/*
 * Appends little-endian words and raw bytes to a growing buffer and writes padding chunks that end
 * on a boundary. It can also overwrite earlier bytes in place once a size becomes known.
 */
#include "common/chunk_writer.h"

#include <cstring>

void ChunkWriter::Put32(uint32_t value) {
    const uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                          static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    PutBytes(b, 4);
}

void ChunkWriter::PutBytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
}

void ChunkWriter::PaddingChunk(uint32_t alignment) {
    // The 8 header bytes count before the fill. At offset 100 with alignment 16, 108 % 16 = 12, so
    // 4 zero bytes follow the header and the payload ends at 112.
    const uint32_t rest = (Offset() + 8) % alignment;
    const uint32_t fill = rest == 0 ? 0 : alignment - rest;
    Header(kPaddingChunk, fill);
    Fill(0, fill);
}

void ChunkWriter::Patch32(uint32_t at, uint32_t value) {
    // Byte i takes bits 8*i upward, low byte first; at+3 must already lie inside the buffer.
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void ChunkWriter::Patch(uint32_t at, const void* data, size_t size) {
    std::memcpy(&bytes_[at], data, size);
}
