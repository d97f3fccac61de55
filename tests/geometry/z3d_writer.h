// Builds z3d files for the reader's tests: chunks appended in any order, with
// the sizes written or forced as a test needs.
#pragma once
#include <cstdint>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace geometry_test {

// Every member is static and builds bytes little-endian; each chunk helper wraps a finished
// payload in an id word and a size word, so nested chunks such as Object and Materials are made by
// appending complete chunks into a payload before that payload is wrapped.
class Z3dWriter {
public:
    using Bytes = std::vector<uint8_t>;

    static void Put32(Bytes& out, uint32_t value) {
        // Lowest byte first: 0x00000122 goes out as 22 01 00 00.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    static void PutFloat(Bytes& out, float value) {
        // The float's stored bits are copied into an integer, so Put32 writes exactly the four
        // bytes the float holds.
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        Put32(out, bits);
    }
    static void PutIndex(Bytes& out, uint32_t value, int width) {
        // Only the low `width` bytes are written, so width 2 turns 0x00012345 into 45 23 and drops
        // the rest.
        for (int i = 0; i < width; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    static Bytes Chunk(uint32_t id, const Bytes& payload) {
        Bytes out;
        Put32(out, id);
        // The size counts the payload alone, not the 8 header bytes: a 10-byte payload makes an
        // 18-byte chunk.
        Put32(out, static_cast<uint32_t>(payload.size()));
        out.insert(out.end(), payload.begin(), payload.end());
        return out;
    }
    static Bytes Name(const std::string& text) {
        Bytes payload(text.begin(), text.end());
        // A zero terminator follows the text, so "abc" gives a 4-byte payload.
        payload.push_back(0);
        return Chunk(0x102, payload);
    }
    static Bytes Info(uint32_t objects) {
        Bytes payload(28, 0);
        // memcpy stores the count in host byte order, which matches Put32 only on little-endian
        // hosts; the other 24 bytes stay zero.
        std::memcpy(payload.data(), &objects, 4);
        return Chunk(0x101, payload);
    }
    static Bytes Materials(const std::vector<std::string>& names) {
        Bytes payload;
        // Each name becomes a whole name chunk nested in this one; an empty list gives a chunk
        // whose size is 0.
        for (const std::string& name : names) Append(payload, Name(name));
        return Chunk(0x161, payload);
    }
    static Bytes VertexDescription(uint32_t count) {
        Bytes payload(28, 0);
        std::memcpy(payload.data(), &count, 4);
        return Chunk(0x121, payload);
    }
    // Records of 24 bytes or more: position, normal, then zero bytes.
    static Bytes VertexData(const std::vector<std::array<float, 6>>& vertices, uint32_t recordSize = 24) {
        Bytes payload;
        for (const auto& v : vertices) {
            for (float f : v) PutFloat(payload, f);
            // Pads each record past its six floats: recordSize 32 adds 8 zero bytes after the 24
            // float bytes.
            payload.resize(payload.size() + (recordSize - 24), 0);
        }
        return Chunk(0x122, payload);
    }
    static Bytes FaceDescription(uint32_t faces, uint32_t defaultMaterial = 0,
                                 const float defaultUv[6] = nullptr) {
        // Face count at byte 0 and default material at byte 28; the six default UV floats fill
        // bytes 32 to 55 only when given, else zeros stay.
        Bytes payload(84, 0);
        std::memcpy(payload.data(), &faces, 4);
        std::memcpy(payload.data() + 28, &defaultMaterial, 4);
        if (defaultUv) std::memcpy(payload.data() + 32, defaultUv, 24);
        return Chunk(0x131, payload);
    }

    struct Face {
        uint32_t I0, I1, I2;
        uint32_t Material;
        float Uv[6];  // u of corners 0, 1, 2, then v of corners 0, 1, 2
        // These default bits make FaceRecords write the material word and the six UV floats.
        uint32_t Flags = 0x800 | 0x1000;
    };
    // Returns the bare payload without a chunk header, so a test can wrap it or cut it. With width
    // 2 and the default flags, one face takes 6 index bytes, 4 flag bytes, 4 material bytes and 24
    // UV bytes: 38 bytes.
    static Bytes FaceRecords(const std::vector<Face>& faces, int width) {
        Bytes payload;
        for (const Face& f : faces) {
            PutIndex(payload, f.I0, width);
            PutIndex(payload, f.I1, width);
            PutIndex(payload, f.I2, width);
            Put32(payload, f.Flags);
            // Checks the five bits 0x1 to 0x10 and writes one filler word for each one set.
            for (uint32_t bit = 0x1; bit <= 0x10; bit <<= 1)
                if (f.Flags & bit) Put32(payload, 0xDEADBEEF);
            if (f.Flags & 0x800) Put32(payload, f.Material);
            // Flags 0x4000 | 0x8000, for example, add 24 bytes of 0xAB before the UVs.
            const int extra = (f.Flags & 0x4000 ? 12 : 0) + (f.Flags & 0x2000 ? 4 : 0) +
                              (f.Flags & 0x8000 ? 12 : 0);
            payload.resize(payload.size() + static_cast<size_t>(extra), 0xAB);
            if (f.Flags & 0x1000)
                for (float value : f.Uv) PutFloat(payload, value);
        }
        return payload;
    }
    static Bytes FaceData(const std::vector<Face>& faces, int width) {
        return Chunk(0x132, FaceRecords(faces, width));
    }
    static Bytes Object(const std::vector<Bytes>& subChunks) {
        Bytes payload;
        for (const Bytes& sub : subChunks) Append(payload, sub);
        return Chunk(0x110, payload);
    }
    static Bytes File(const std::vector<Bytes>& chunks, uint32_t flags = 0) {
        Bytes out;
        // The 12-byte header is three words: a fixed first word, the flags, and a zero word; the
        // chunks follow in the order given, unchecked.
        Put32(out, 0x4D44335A);
        Put32(out, flags);
        Put32(out, 0);
        for (const Bytes& chunk : chunks) Append(out, chunk);
        return out;
    }
    static void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }
};

}  // namespace geometry_test
