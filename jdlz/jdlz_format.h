// The JDLZ packed-data format: a 16-byte header, then one stream of literal
// bytes and two-byte match tokens steered by match and near flag bytes that
// sit in slots among the tokens. Written by the texture compiler, read by the
// car tools.
#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct JdlzHeader {
    char magic[4];          // "JDLZ"
    uint8_t version;        // 2
    uint8_t constant;       // 16, not interpreted by readers
    uint16_t reserved;      // 0
    uint32_t unpackedSize;  // U
    uint32_t packedSize;    // C, this header included
};
#pragma pack(pop)

static_assert(sizeof(JdlzHeader) == 16, "JdlzHeader is 16 bytes");
static_assert(offsetof(JdlzHeader, magic) == 0, "magic at 0");
static_assert(offsetof(JdlzHeader, version) == 4, "version at 4");
static_assert(offsetof(JdlzHeader, constant) == 5, "constant at 5");
static_assert(offsetof(JdlzHeader, reserved) == 6, "reserved at 6");
static_assert(offsetof(JdlzHeader, unpackedSize) == 8, "unpacked size at 8");
static_assert(offsetof(JdlzHeader, packedSize) == 12, "packed size at 12");

constexpr uint32_t kJdlzMagic = 0x5A4C444A;  // "JDLZ" read as a little-endian u32
constexpr uint8_t kJdlzVersion = 2;
constexpr uint8_t kJdlzConstant = 16;
// Header plus the first match flag byte and the first near flag byte.
constexpr uint32_t kJdlzStreamStart = 18;
