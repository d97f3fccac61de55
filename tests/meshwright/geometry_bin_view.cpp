/*
 * Parses a geometry.bin byte image into a File for tests, using one Walker that moves a cursor
 * through the bytes in the order the format lays them out. Parse reads the file and info chunks,
 * the info record, the hash and offset tables and the first padding, then calls ReadPart for each
 * table row. ReadPart reads one part chunk and the padding after it. The first failed check stores
 * its message and offset and makes every later read a no-op, so Parse returns whatever it read so
 * far with File::error set.
 */
#include "tests/meshwright/geometry_bin_view.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace bin {
namespace {

// Chunk ids are compared as raw 32-bit words, memcpy'd in host byte order; Walker::Chunk takes
// them as the id it expects.
constexpr uint32_t kFileChunk = 0x80134000;
constexpr uint32_t kInfoChunk = 0x80134001;
constexpr uint32_t kInfoRecord = 0x00134002;
constexpr uint32_t kHashTable = 0x00134003;
constexpr uint32_t kOffsetTable = 0x00134004;
constexpr uint32_t kEmptyInfo = 0x80134008;
constexpr uint32_t kPart = 0x80134010;
constexpr uint32_t kPartHeader = 0x00134011;
constexpr uint32_t kValuesA = 0x00134012;
constexpr uint32_t kValuesB = 0x00134013;
constexpr uint32_t kMountPoints = 0x0013401A;
constexpr uint32_t kMesh = 0x80134100;
constexpr uint32_t kMeshHeader = 0x00134900;
constexpr uint32_t kVertices = 0x00134B01;
constexpr uint32_t kMaterials = 0x00134B02;
constexpr uint32_t kIndices = 0x00134B03;

// Counts the fill bytes that bring offset up to the next multiple of n, or zero when offset is
// already aligned; offset 200 with n 128 leaves 72, so 56 bytes.
uint32_t FillTo(size_t offset, uint32_t n) {
    const uint32_t rest = static_cast<uint32_t>(offset % n);
    return rest ? n - rest : 0;
}

// A cursor over a borrowed byte vector, which must outlive it; pos is the next byte to read and
// error holds only the first failure.
class Walker {
public:
    explicit Walker(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    size_t pos = 0;
    std::string error;

    // Keeps only the first message, with the offset at the moment of failing, and always returns
    // false so that callers can write return Fail(...).
    bool Fail(const std::string& what) {
        if (error.empty()) error = what + " at offset " + std::to_string(pos);
        return false;
    }
    // False once any error is set, which makes every later read fail and return zero or null; the
    // subtraction runs only after pos <= size holds, so it cannot wrap.
    bool Has(size_t n) const { return error.empty() && pos <= bytes_.size() && n <= bytes_.size() - pos; }
    uint32_t U32() {
        if (!Has(4)) {
            Fail("file ends");
            return 0;
        }
        uint32_t v;
        std::memcpy(&v, &bytes_[pos], 4);
        pos += 4;
        return v;
    }
    float F32() {
        const uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    uint16_t U16() {
        if (!Has(2)) {
            Fail("file ends");
            return 0;
        }
        uint16_t v;
        std::memcpy(&v, &bytes_[pos], 2);
        pos += 2;
        return v;
    }
    const uint8_t* Take(size_t n) {
        if (!Has(n)) {
            Fail("file ends");
            return nullptr;
        }
        const uint8_t* p = &bytes_[pos];
        pos += n;
        return p;
    }
    // A chunk header with this id; its size goes to *size.
    bool Chunk(uint32_t id, uint32_t* size) {
        const size_t at = pos;
        const uint32_t actual = U32();
        *size = U32();
        if (!error.empty()) return false;
        if (actual != id) {
            pos = at;
            return Fail("chunk id " + std::to_string(actual) + " where " + std::to_string(id) +
                        " belongs");
        }
        return true;
    }
    // Reads the next word without moving; gives 0xFFFFFFFF when fewer than four bytes are left or
    // an error is set, a value none of the ids above has.
    uint32_t PeekId() const {
        if (!Has(4)) return 0xFFFFFFFF;
        uint32_t v;
        std::memcpy(&v, &bytes_[pos], 4);
        return v;
    }
    // Consumes n bytes and requires each of them to equal value.
    bool Fill(uint32_t n, uint8_t value, const char* what) {
        const uint8_t* p = Take(n);
        if (!p) return false;
        for (uint32_t i = 0; i < n; ++i)
            if (p[i] != value) return Fail(std::string("fill byte of ") + what);
        return true;
    }
    // A chunk whose data is `count` records of `record` bytes, aligned to n by
    // fill bytes (`fillValue`, or any value below 255 when it is negative).
    bool AlignedChunk(uint32_t id, uint32_t n, int fillValue, uint32_t record, uint32_t* count,
                      bool countKnown, const char* what) {
        uint32_t size;
        if (!Chunk(id, &size)) return false;
        // Fill is measured from the position after the 8-byte header. A header ending at 520 with
        // n 16 needs 8 fill bytes, and a mount point chunk of size 168 then holds (168 - 8) / 80 =
        // 2 records.
        const uint32_t fill = FillTo(pos, n);
        if (size < fill) return Fail(std::string(what) + " shorter than its fill");
        // With a known count the size must be exact; otherwise it only has to be whole records,
        // and the count is derived from it.
        if (countKnown ? size != fill + record * *count : (size - fill) % record != 0)
            return Fail(std::string("size of ") + what);
        if (!countKnown) *count = (size - fill) / record;
        // Only the fill is consumed here; the caller reads the records that follow.
        if (fillValue >= 0) return Fill(fill, static_cast<uint8_t>(fillValue), what);
        // A negative fillValue accepts any byte except 255.
        const uint8_t* p = Take(fill);
        for (uint32_t i = 0; p && i < fill; ++i)
            if (p[i] > 254) return Fail(std::string("random fill of ") + what);
        return p != nullptr;
    }
    // A chunk with id 0 whose zero bytes carry pos from the end of its header to the next multiple
    // of 128.
    bool Padding() {
        uint32_t size;
        if (!Chunk(0, &size)) return false;
        if (size != FillTo(pos, 128)) return Fail("padding size");
        return Fill(size, 0, "padding");
    }

private:
    const std::vector<uint8_t>& bytes_;
};

// Reads the part chunk at pos into part, whose offset and length already come from the offset
// table, and checks both against where the chunk really lies.
bool ReadPart(Walker& w, Part& part) {
    uint32_t size;
    const size_t start = w.pos;
    if (!w.Chunk(kPart, &size)) return false;
    const size_t end = w.pos + size;
    // The table length includes the chunk's 8-byte header.
    if (part.length != size + 8) return w.Fail("part table length");

    if (!w.Chunk(kPartHeader, &size)) return false;
    if (size != 192) return w.Fail("part header size");
    const uint8_t* h = w.Take(192);
    if (!h) return false;
    auto u32 = [h](size_t at) {
        uint32_t v;
        std::memcpy(&v, h + at, 4);
        return v;
    };
    auto f32 = [h](size_t at) {
        float v;
        std::memcpy(&v, h + at, 4);
        return v;
    };
    // Fixed words in the 192-byte header must match exactly; the 1.0 at 148 and the triangle count
    // at 152 are compared as floats.
    if (u32(12) != 0x00400016 || u32(136) != 0x000EE580 || u32(140) != 0x000EE580 ||
        f32(148) != 1.0f)
        return w.Fail("part header constants");
    // The 16 floats at 64 must form an identity matrix: i % 5 == 0 picks 0, 5, 10 and 15, the
    // diagonal of a 4 by 4 matrix.
    for (int i = 0; i < 16; ++i)
        if (f32(64 + 4 * i) != (i % 5 == 0 ? 1.0f : 0.0f)) return w.Fail("part transform");
    // The 28-byte name field at 164 ends at 191, so a zero there keeps strnlen inside the header.
    if (h[191] != 0) return w.Fail("part name not ended by NUL");
    part.nameHash = u32(16);
    part.triangleCount = u32(20);
    if (f32(152) != static_cast<float>(part.triangleCount)) return w.Fail("triangle count float");
    for (int i = 0; i < 3; ++i) {
        part.boundsMin[i] = f32(32 + 4 * i);
        part.boundsMax[i] = f32(48 + 4 * i);
    }
    part.name.assign(reinterpret_cast<const char*>(h + 164), strnlen(reinterpret_cast<const char*>(h + 164), 28));
    // Entry counts for the two value lists that follow.
    const uint32_t k = h[25], m = h[26];

    auto values = [&w](uint32_t id, uint32_t count, std::vector<uint32_t>& out) {
        // An empty list has no chunk at all, and finding the chunk anyway is an error.
        if (count == 0) return w.PeekId() != id || w.Fail("value list chunk of no entries");
        uint32_t size;
        if (!w.Chunk(id, &size)) return false;
        // Each entry is an 8-byte pair whose second word must be zero.
        if (size != 8 * count) return w.Fail("value list size");
        for (uint32_t i = 0; i < count; ++i) {
            out.push_back(w.U32());
            if (w.U32() != 0) return w.Fail("value list pair");
        }
        return w.error.empty();
    };
    if (!values(kValuesA, k, part.valuesA) || !values(kValuesB, m, part.valuesB)) return false;

    // Mount points are optional and read only when their chunk id comes next. The chunk then needs
    // at least one 80-byte record: an id, 12 zero bytes and a 16-float matrix.
    if (w.PeekId() == kMountPoints) {
        uint32_t j = 0;
        if (!w.AlignedChunk(kMountPoints, 16, 0x11, 80, &j, false, "mount point chunk")) return false;
        if (j == 0) return w.Fail("mount point chunk of no records");
        for (uint32_t i = 0; i < j; ++i) {
            MountPoint mp;
            mp.id = w.U32();
            if (!w.Fill(12, 0, "mount point reserved bytes")) return false;
            for (float& e : mp.matrix) e = w.F32();
            part.mountPoints.push_back(mp);
        }
    }

    if (!w.Chunk(kMesh, &size)) return false;
    // The mesh chunk has to end exactly where the part chunk does.
    if (w.pos + size != end) return w.Fail("mesh chunk size");
    uint32_t one = 1;
    // The mesh header chunk holds exactly one 68-byte record after its fill; the material,
    // triangle and vertex counts come from offsets 16, 36 and 52.
    if (!w.AlignedChunk(kMeshHeader, 16, 0x11, 68, &one, true, "mesh header chunk")) return false;
    const uint8_t* mh = w.Take(68);
    if (!mh) return false;
    auto mu32 = [mh](size_t at) {
        uint32_t v;
        std::memcpy(&v, mh + at, 4);
        return v;
    };
    if (mu32(8) != 16 || mu32(12) != 0x4180) return w.Fail("mesh header constants");
    uint32_t g = mu32(16), t = mu32(36);
    part.vertexCount = mu32(52);
    if (t != part.triangleCount) return w.Fail("mesh triangle count");

    // Vertex records are 36 bytes: position, normal, a colour word, then u and v. The fill before
    // them aligns to 128 and may hold any byte but 255.
    if (!w.AlignedChunk(kVertices, 128, -1, 36, &part.vertexCount, true, "vertex chunk")) return false;
    for (uint32_t i = 0; i < part.vertexCount; ++i) {
        Vertex v;
        for (float& c : v.position) c = w.F32();
        for (float& c : v.normal) c = w.F32();
        v.colour = w.U32();
        v.u = w.F32();
        v.v = w.F32();
        part.vertices.push_back(v);
    }
    // Each 60-byte material record must hold 0x4180 at offset 56, the same value the mesh header
    // holds at 12.
    if (!w.AlignedChunk(kMaterials, 16, 0x11, 60, &g, true, "material chunk")) return false;
    for (uint32_t i = 0; i < g; ++i) {
        const uint8_t* r = w.Take(60);
        if (!r) return false;
        Material mat;
        std::memcpy(&mat.indexCount, r + 12, 4);
        std::memcpy(&mat.valueAPosition, r + 28, 4);
        std::memcpy(&mat.valueBPosition, r + 32, 4);
        std::memcpy(&mat.firstIndex, r + 52, 4);
        uint32_t constant;
        std::memcpy(&constant, r + 56, 4);
        if (constant != 0x4180) return w.Fail("material constant");
        part.materials.push_back(mat);
    }
    uint32_t triangles = t;
    // Six bytes per triangle, three 16-bit indices each, so 3 * t indices are read.
    if (!w.AlignedChunk(kIndices, 16, 0x11, 6, &triangles, true, "index chunk")) return false;
    for (uint32_t i = 0; i < 3 * t; ++i) part.indices.push_back(w.U16());
    if (w.pos != end) return w.Fail("part chunk size");
    // The offset from the table must equal the position where this part chunk's header began.
    if (part.offset != start) return w.Fail("part table offset");
    // Each part is followed by padding to a 128-byte boundary, so the next part starts aligned.
    return w.Padding();
}

}  // namespace

// Checks run in file order. Once one fails, reads return zeros and Chunk fails at once, so the
// later checks do nothing.
File Parse(const std::vector<uint8_t>& bytes) {
    File file;
    Walker w(bytes);
    uint32_t size;
    // The file chunk covers everything after its own 8-byte header.
    if (w.Chunk(kFileChunk, &size) && size != bytes.size() - 8) w.Fail("file chunk size");
    if (w.error.empty() && (w.U32() != 0 || w.U32() != 0)) w.Fail("empty padding chunk at 8");
    w.Chunk(kInfoChunk, &size);
    const uint32_t infoSize = size;
    if (w.Chunk(kInfoRecord, &size) && size != 144) w.Fail("info record size");
    const uint8_t* info = w.Take(144);
    if (info) {
        uint32_t words[4];
        std::memcpy(words, info, 16);
        file.partCount = words[3];
        // Both arrays are zero-padded past their text, so memcmp over the full length also
        // requires zeros after the text in the record.
        char creator[56] = "Vexo:Zx Geometry Compiler by Brenmoor";
        char kind[40] = "DEFAULT";
        uint32_t constant;
        std::memcpy(&constant, info + 112, 4);
        bool zeros = true;
        for (int i = 116; i < 144; ++i) zeros = zeros && info[i] == 0;
        if (words[0] != 0 || words[1] != 0 || words[2] != 29 || std::memcmp(info + 16, creator, 56) ||
            std::memcmp(info + 72, kind, 40) || constant != 128 || !zeros)
            w.Fail("info record");
    }
    const uint32_t n = file.partCount;
    // 176 + 32n is the sum of the chunks read next with their 8-byte headers: info record 152,
    // hash table 8 + 8n, offset table 8 + 24n and empty info 8.
    if (w.error.empty() && infoSize != 176 + 32 * n) w.Fail("info chunk size");
    if (w.Chunk(kHashTable, &size) && size != 8 * n) w.Fail("hash table size");
    for (uint32_t i = 0; i < n && w.error.empty(); ++i) {
        file.hashTable.push_back(w.U32());
        if (w.U32() != 0) w.Fail("hash table pair");
    }
    if (w.Chunk(kOffsetTable, &size) && size != 24 * n) w.Fail("offset table size");
    // Parts are allocated only when everything read so far is valid.
    file.parts.resize(w.error.empty() ? n : 0);
    for (uint32_t i = 0; i < n && w.error.empty(); ++i) {
        Part& part = file.parts[i];
        const uint32_t hash = w.U32();
        part.offset = w.U32();
        part.length = w.U32();
        const uint32_t length2 = w.U32();
        // Each 24-byte row is hash, offset, length, the length again and two zero words.
        if (w.U32() != 0 || w.U32() != 0 || length2 != part.length) w.Fail("offset table row");
        // Kept here for now so that the hash from ReadPart's header can be compared with it.
        part.nameHash = hash;
    }
    if (w.Chunk(kEmptyInfo, &size) && size != 0) w.Fail("empty info chunk size");
    // With six parts the head ends at 392 and the padding header at 400; 112 zero bytes then bring
    // the first part to 512.
    if (w.error.empty()) w.Padding();
    for (uint32_t i = 0; i < n && w.error.empty(); ++i) {
        Part& part = file.parts[i];
        const uint32_t rowHash = part.nameHash;
        if (ReadPart(w, part) && (part.nameHash != rowHash || file.hashTable[i] != rowHash))
            w.Fail("part hash differs between the tables and the header");
    }
    if (w.error.empty() && w.pos != bytes.size()) w.Fail("bytes after the last part");
    // Hashes must not decrease in file order.
    for (size_t i = 1; w.error.empty() && i < file.hashTable.size(); ++i)
        if (file.hashTable[i - 1] > file.hashTable[i]) w.Fail("part hashes out of order");
    file.error = w.error;
    return file;
}

// A failed open yields an empty vector, which Parse reports as "file ends" at offset 0.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace bin
