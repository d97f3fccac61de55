// One car of the game's car table, carried through byte for byte. Only the
// named fields mean anything to the car tools; the reserved blocks are kept
// exactly as they came from the file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#pragma pack(push, 1)

// Twelve floats per wheel; the editor shows five of them.
struct WheelBlock {
    float x;            // 0
    float unknown1[3];  // 4
    float diameter;     // 16 (not the visual size of the wheel)
    float width;        // 20 (custom wheels only)
    float unknown6;     // 24
    float y;            // 28
    float wideBodyY;    // 32
    float unknown9[3];  // 36
};

struct CarRecord {
    char name[64];              // 0
    char identity1[32];         // 64
    char identity2[32];         // 96
    uint8_t reserved128[64];    // 128
    char manufacturer[16];      // 192
    uint8_t reserved208[80];    // 208
    WheelBlock frontLeft;       // 288
    WheelBlock frontRight;      // 336
    WheelBlock rearRight;       // 384
    WheelBlock rearLeft;        // 432
    uint8_t reserved480[1712];  // 480
};

#pragma pack(pop)

constexpr uint32_t CarRecordSize = 2192;

static_assert(sizeof(WheelBlock) == 48);
static_assert(offsetof(WheelBlock, x) == 0);
static_assert(offsetof(WheelBlock, diameter) == 16);
static_assert(offsetof(WheelBlock, width) == 20);
static_assert(offsetof(WheelBlock, y) == 28);
static_assert(offsetof(WheelBlock, wideBodyY) == 32);

static_assert(sizeof(CarRecord) == CarRecordSize);
static_assert(offsetof(CarRecord, name) == 0);
static_assert(offsetof(CarRecord, identity1) == 64);
static_assert(offsetof(CarRecord, identity2) == 96);
static_assert(offsetof(CarRecord, reserved128) == 128);
static_assert(offsetof(CarRecord, manufacturer) == 192);
static_assert(offsetof(CarRecord, reserved208) == 208);
static_assert(offsetof(CarRecord, frontLeft) == 288);
static_assert(offsetof(CarRecord, frontRight) == 336);
static_assert(offsetof(CarRecord, rearRight) == 384);
static_assert(offsetof(CarRecord, rearLeft) == 432);
static_assert(offsetof(CarRecord, reserved480) == 480);

// A text field up to its first NUL, never past the end of the field.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

// Two text fields compared as texts (up to their NUL within the field).
template <size_t N>
bool SameFieldText(const char (&a)[N], const char (&b)[N]) {
    return FieldText(a) == FieldText(b);
}

// The float at a byte offset of the record (offsets of the wheel edits).
float GetRecordFloat(const CarRecord& record, uint32_t offset);
void SetRecordFloat(CarRecord& record, uint32_t offset, float value);
