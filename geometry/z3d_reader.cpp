// ZModeler v1.x (.z3d) reader: object names, vertex positions and normals,
// faces with texture coordinates and material, and the material names.
#include <algorithm>

#include "common/text.h"
#include "geometry/byte_reader.h"
#include "geometry/geometry_compiler.h"

namespace {

// The file begins with these header words: the magic, then flags whose bit 0 marks compression.
constexpr uint32_t kZ3dMagic = 0x4D44335A;  // "Z3DM"
constexpr uint32_t kCompressedFlag = 0x1;

// Chunk ids. Each chunk is an 8-byte header (id, then payload size) followed by its payload.
constexpr uint32_t kInfoChunk = 0x101;
constexpr uint32_t kNameChunk = 0x102;
constexpr uint32_t kObjectChunk = 0x110;
constexpr uint32_t kMaterialChunk = 0x161;
constexpr uint32_t kVertexDescriptionChunk = 0x121;
constexpr uint32_t kVertexDataChunk = 0x122;
constexpr uint32_t kFaceDescriptionChunk = 0x131;
constexpr uint32_t kFaceDataChunk = 0x132;

// Fixed payload sizes of the description chunks, and the leading bytes of a vertex record that are
// actually used.
constexpr uint32_t kInfoSize = 28;
constexpr uint32_t kVertexDescriptionSize = 28;
constexpr uint32_t kFaceDescriptionSize = 84;
constexpr uint32_t kVertexRecordMinimum = 24;  // position and normal

// Face flag bits that add a material index, or six texture coordinates, to a face record.
constexpr uint32_t kFaceHasMaterial = 0x800;
constexpr uint32_t kFaceHasUv = 0x1000;

struct ChunkHeader {
    uint32_t Id;
    uint32_t Size;
};

// Returns false when either word ran past the data, which ends the chunk loops that call it.
bool ReadHeader(ByteReader& in, ChunkHeader& header) {
    header.Id = in.U32();
    header.Size = in.U32();
    return in.Ok();
}

// Little-endian: the bytes 01 02 03 04 give 0x04030201.
uint32_t Field32(const uint8_t* bytes, size_t offset) {
    return uint32_t{bytes[offset]} | uint32_t{bytes[offset + 1]} << 8 |
           uint32_t{bytes[offset + 2]} << 16 | uint32_t{bytes[offset + 3]} << 24;
}

// Reinterprets the word's bits as an IEEE float, with no numeric conversion.
float FieldFloat(const uint8_t* bytes, size_t offset) {
    const uint32_t bits = Field32(bytes, offset);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The text of a name payload up to its first NUL (the whole payload when it
// holds none). A size beyond the data reads what is there and fails the reader.
std::string ReadNamePayload(ByteReader& in, uint32_t size) {
    // The NUL search covers only the bytes actually taken, so a short payload still yields the
    // text it does hold.
    const uint64_t available = std::min<uint64_t>(size, in.Remaining());
    const uint8_t* text = in.Take(available);
    if (available < size) in.Read(nullptr, size - available);
    if (!text) return std::string();
    const void* nul = std::memchr(text, 0, static_cast<size_t>(available));
    const size_t length = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - text)
                              : static_cast<size_t>(available);
    return std::string(reinterpret_cast<const char*>(text), length);
}

struct VertexRecord {
    float Position[3];
    float Normal[3];
};

struct Corner {
    uint32_t Index;
    float U;
    float V;
};

// Face indices are as narrow as the vertex count allows: 256 vertices use one byte (0..255), 257
// to 65536 use two bytes, and more use four.
int IndexWidth(uint32_t vertexCount) {
    if (vertexCount <= 256) return 1;
    if (vertexCount <= 65536) return 2;
    return 4;
}

}  // namespace

// Reads one object chunk into `object` and appends one raw vertex per face corner to the compiler.
// Vertex records and face corners are gathered first, because a face refers to records by index.
// The corners are expanded into raw vertices only after the object's chunks end.
bool ReadZ3dObject(ByteReader& in, uint32_t size, ModelObject& object, GeometryCompiler& compiler,
                   const std::vector<std::string>& materialNames) {
    const std::vector<Vertex*>& raw = compiler.RawVertices;
    // First is the index that the object's first raw vertex will have in RawVertices.
    object.First = static_cast<uint32_t>(raw.size());
    const uint64_t objectEnd = in.Tell() + size;

    std::vector<VertexRecord> records;
    uint32_t vertexCount = 0;
    bool haveVertexDescription = false;
    bool haveFaceDescription = false;
    uint32_t faceCount = 0;
    uint32_t defaultMaterial = 0;
    float defaultUv[6] = {0, 0, 0, 0, 0, 0};
    std::vector<Corner> corners;
    bool haveMaterial = false;
    uint32_t currentMaterial = 0;

    do {
        ChunkHeader chunk;
        if (!ReadHeader(in, chunk)) break;
        const uint64_t chunkEnd = in.Tell() + chunk.Size;
        switch (chunk.Id) {
        case kNameChunk:
            object.Name = ReadNamePayload(in, chunk.Size);
            g_log.Print("(Z3D) Loading object: " + object.Name);
            break;
        case 0x113:
        case 0x114:
        case 0x115:
            in.Seek(chunkEnd);
            break;
        case kVertexDescriptionChunk: {
            const uint8_t* d = in.Take(kVertexDescriptionSize);
            if (!d) break;
            vertexCount = Field32(d, 0);
            haveVertexDescription = true;
            break;
        }
        case kVertexDataChunk: {
            if (!haveVertexDescription) {
                g_log.Print("(Z3D) ERROR: Vertexes data before vertexes description.");
                return false;
            }
            if (vertexCount != 0) {
                // The record size comes from the chunk: a 3200-byte chunk for 100 vertices gives
                // 32-byte records, of which only the first 24 (position and normal) are read.
                const uint32_t recordSize = chunk.Size / vertexCount;
                if (recordSize < kVertexRecordMinimum) {
                    g_log.Print("(Z3D) ERROR: Invalid vertexes block.");
                    return false;
                }
                // The reservation is capped by the bytes left, so a large vertex count in a short
                // file does not reserve memory for records that cannot be present.
                records.reserve(records.size() +
                                std::min<uint64_t>(vertexCount, in.Remaining() / recordSize));
                for (uint32_t i = 0; i < vertexCount; ++i) {
                    const uint8_t* r = in.Take(recordSize);
                    if (!r) break;
                    VertexRecord record;
                    for (int k = 0; k < 3; ++k) {
                        record.Position[k] = FieldFloat(r, 4 * k);
                        record.Normal[k] = FieldFloat(r, 12 + 4 * k);
                    }
                    records.push_back(record);
                }
            }
            // Seeking to chunkEnd skips any part of the chunk the record loop did not read.
            in.Seek(chunkEnd);
            break;
        }
        case kFaceDescriptionChunk: {
            const uint8_t* d = in.Take(kFaceDescriptionSize);
            if (!d) break;
            faceCount = Field32(d, 0);
            // These defaults apply to faces whose flags lack the material bit or the UV bit; the
            // six floats are three u values followed by three v values.
            defaultMaterial = Field32(d, 28);
            for (int k = 0; k < 6; ++k) defaultUv[k] = FieldFloat(d, 32 + 4 * k);
            haveFaceDescription = true;
            break;
        }
        case kFaceDataChunk: {
            if (!haveFaceDescription) {
                g_log.Print("(Z3D) ERROR: Faces data before faces description.");
                return false;
            }
            const int width = IndexWidth(vertexCount);
            for (uint32_t face = 0; face < faceCount; ++face) {
                const uint32_t i0 = in.Unsigned(width);
                const uint32_t i1 = in.Unsigned(width);
                const uint32_t i2 = in.Unsigned(width);
                if (!in.Ok()) break;
                if (i0 >= records.size() || i1 >= records.size() || i2 >= records.size()) {
                    g_log.Print("(Z3D) ERROR: Invalid " + ToString(face, 0) + " index, value: " +
                                ToString(i0, 0) + "," + ToString(i1, 0) + "," + ToString(i2, 0));
                    return false;
                }
                const uint32_t flags = in.U32();
                // Bits 0x1 through 0x10 each add a four-byte field, which is skipped.
                for (uint32_t bit = 0x1; bit <= 0x10; bit <<= 1)
                    if (flags & bit) in.Skip(4);
                const uint32_t material = (flags & kFaceHasMaterial) ? in.U32() : defaultMaterial;
                if (!in.Ok()) break;
                if (material >= materialNames.size()) {
                    g_log.Print("(Z3D) ERROR: Invalid material index.");
                    return false;
                }
                in.Skip((flags & 0x4000 ? 12 : 0) + (flags & 0x2000 ? 4 : 0) + (flags & 0x8000 ? 12 : 0));
                float uv[6];
                if (flags & kFaceHasUv)
                    for (float& value : uv) value = in.F32();
                else
                    std::copy(defaultUv, defaultUv + 6, uv);
                if (!in.Ok()) break;
                // A new group starts at each change of material, so faces with materials 0, 0, 1,
                // 0 give three groups (0, 1, 0); repeated groups of one material are merged later,
                // when the part is built.
                if (!haveMaterial || material != currentMaterial) {
                    MaterialGroup* group = new MaterialGroup;
                    group->Material = materialNames[material];
                    // Corners become raw vertices, in order, after the raw vertices already
                    // present, so this is the absolute RawVertices index of the group's first
                    // corner.
                    group->First = static_cast<uint32_t>(raw.size() + corners.size());
                    object.Groups.push_back(group);
                    haveMaterial = true;
                    currentMaterial = material;
                }
                corners.push_back({i0, uv[0], uv[3]});
                corners.push_back({i1, uv[1], uv[4]});
                corners.push_back({i2, uv[2], uv[5]});
            }
            // The face records must fill the chunk exactly; any size mismatch rejects the object.
            if (in.Tell() != chunkEnd) {
                g_log.Print("(Z3D) ERROR: Invalid faces block.");
                return false;
            }
            break;
        }
        default:
            in.Seek(in.Tell() - 4);
            break;
        }
    } while (in.Ok() && in.Tell() < objectEnd);
    in.Seek(objectEnd);

    if (corners.empty()) {
        g_log.Print("(Z3D) ERROR: Indices count is 0.");
        return false;
    }
    compiler.ReserveRawVertices(corners.size());
    // Each triangle is emitted as corners 0, 2, 1, which reverses its winding: corners a, b, c
    // become a, c, b.
    static const int kWinding[3] = {0, 2, 1};
    for (size_t face = 0; face < corners.size(); face += 3) {
        for (int k : kWinding) {
            const Corner& corner = corners[face + static_cast<size_t>(k)];
            const VertexRecord& record = records[corner.Index];
            const float uv[2] = {corner.U, corner.V};
            compiler.AddRawVertex(record.Position, record.Normal, uv);
        }
    }
    // Count is the number of corners, three raw vertices per face.
    object.Count = static_cast<uint32_t>(corners.size());
    return true;
}

bool GeometryCompiler::ReadZ3d(std::string path) {
    std::vector<char> bytes;
    if (!ReadWholeFile(path, bytes)) {
        g_log.Print("(Z3D) ERROR: Can not open file: " + path);
        return false;
    }
    return ReadZ3dBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), path);
}

// Parses a whole file held in memory: a 12-byte header (magic, flags, one ignored word) followed
// by top-level chunks, read until no complete header remains. Material names must come before the
// objects that use them, because a face's material index is checked against the names read so far.
bool GeometryCompiler::ReadZ3dBytes(const uint8_t* data, size_t size, const std::string& path) {
    ByteReader in(data, size);
    const uint32_t magic = in.U32();
    const uint32_t flags = in.U32();
    in.U32();
    if (!in.Ok() || magic != kZ3dMagic) {
        g_log.Print("(Z3D) ERROR: File is not ZModeler .z3d file: " + path);
        return false;
    }
    if (flags & kCompressedFlag) {
        g_log.Print("(Z3D) ERROR: Compressed .z3d file is not supported: " + path);
        return false;
    }

    std::vector<std::string> materialNames;
    ChunkHeader chunk;
    while (ReadHeader(in, chunk)) {
        const uint64_t chunkEnd = in.Tell() + chunk.Size;
        switch (chunk.Id) {
        case kInfoChunk: {
            const uint8_t* info = in.Take(kInfoSize);
            if (!info) break;
            g_log.Print("(Z3D) Objects found: " + ToString(Field32(info, 0), 0));
            // Info payloads longer than 28 bytes have their extra bytes skipped.
            if (chunk.Size > kInfoSize) in.Skip(chunk.Size - kInfoSize);
            break;
        }
        case kObjectChunk: {
            ModelObject object;
            // A rejected object is not kept, and the groups it had already created are deleted
            // here.
            if (ReadZ3dObject(in, chunk.Size, object, *this, materialNames)) {
                Objects.push_back(std::move(object));
            } else {
                for (MaterialGroup* group : object.Groups) delete group;
            }
            // Parsing resumes after the object chunk, however much ReadZ3dObject consumed.
            in.Seek(chunkEnd);
            break;
        }
        case kMaterialChunk: {
            // Only name sub-chunks are kept, in file order, so a material's index is its position
            // among the names read so far.
            do {
                ChunkHeader sub;
                if (!ReadHeader(in, sub)) break;
                if (sub.Id == kNameChunk)
                    materialNames.push_back(ReadNamePayload(in, sub.Size));
                else
                    in.Skip(sub.Size);
            } while (in.Ok() && in.Tell() < chunkEnd);
            in.Seek(chunkEnd);
            break;
        }
        case 0x150:
        case 0x160:
        case 0x203:
            in.Seek(chunkEnd);
            break;
        // An unknown id consumes only its eight header bytes, so its payload is then read as the
        // next chunk header.
        default:
            break;
        }
    }
    return true;
}
