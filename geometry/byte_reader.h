// Bounds-checked little-endian reading of untrusted bytes. The first read that
// the data cannot satisfy fails the reader for good, as a file stream does.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

class ByteReader {
public:
    static constexpr uint64_t kFailed = ~uint64_t{0};

    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Ok() const { return ok_; }
    uint64_t Tell() const { return ok_ ? pos_ : kFailed; }
    uint64_t Remaining() const { return ok_ && pos_ < size_ ? size_ - pos_ : 0; }
    // Any position, also one past the end: the next read there fails.
    void Seek(uint64_t pos) {
        if (ok_) pos_ = pos;
    }
    void Skip(uint64_t count) { Seek(pos_ + count); }

    bool Read(void* out, uint64_t count) {
        if (!ok_ || pos_ > size_ || count > size_ - pos_) {
            ok_ = false;
            return false;
        }
        if (count && out) std::memcpy(out, data_ + pos_, static_cast<size_t>(count));
        pos_ += count;
        return true;
    }
    uint32_t U32() {
        uint8_t b[4] = {0, 0, 0, 0};
        Read(b, 4);
        return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
    }
    float F32() {
        const uint32_t bits = U32();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // An unsigned integer of 1, 2 or 4 bytes.
    uint32_t Unsigned(int width) {
        uint8_t b[4] = {0, 0, 0, 0};
        Read(b, static_cast<uint64_t>(width));
        uint32_t value = 0;
        for (int i = width - 1; i >= 0; --i) value = value << 8 | b[i];
        return value;
    }
    // Pointer to the next `count` bytes (null when fewer are left), advancing.
    const uint8_t* Take(uint64_t count) {
        const uint8_t* at = ok_ && pos_ <= size_ ? data_ + pos_ : nullptr;
        return Read(nullptr, count) ? at : nullptr;
    }

private:
    const uint8_t* data_;
    size_t size_;
    uint64_t pos_ = 0;
    bool ok_ = true;
};
