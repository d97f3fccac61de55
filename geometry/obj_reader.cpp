// Wavefront OBJ reader: positions, texture coordinates, normals, triangular
// faces with all three numbers per corner, groups and material use. The text
// is walked the way a file stream with a 128-byte line buffer walks it.
#include <cstring>
#include <vector>

#include "common/text.h"
#include "geometry/float_scan.h"
#include "geometry/geometry_compiler.h"

namespace {

constexpr size_t kLineBuffer = 128;  // at most 127 characters and a NUL
constexpr size_t kSkipLength = 128;  // one skip consumes at most this much

inline bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Input stream over the file's bytes with the stream's sticky failure.
class ObjStream {
public:
    ObjStream(const char* data, size_t size) : p_(data), end_(data + size) {}

    bool Good() const { return !failed_; }
    int Peek() const { return p_ < end_ ? static_cast<unsigned char>(*p_) : -1; }
    void Consume() { ++p_; }

    // The rest of the line into `line`: stops at a line feed (consumed, not
    // stored) or after 127 characters, when a line that is longer fails.
    void ReadLine(char (&line)[kLineBuffer]) {
        size_t n = 0;
        while (n + 1 < kLineBuffer && p_ < end_ && *p_ != '\n') line[n++] = *p_++;
        line[n] = '\0';
        if (p_ >= end_) {
            if (n == 0) failed_ = true;
        } else if (*p_ == '\n') {
            ++p_;
        } else {
            failed_ = true;
        }
    }

    // A blank-separated word, line ends crossed; empty and failed when only
    // blanks are left.
    std::string ReadWord() {
        while (p_ < end_ && IsBlank(*p_)) ++p_;
        const char* start = p_;
        while (p_ < end_ && !IsBlank(*p_)) ++p_;
        if (start == p_) failed_ = true;
        return std::string(start, p_);
    }

    void SkipLine() {
        if (failed_) return;
        const char* stop = end_ - p_ > static_cast<ptrdiff_t>(kSkipLength) ? p_ + kSkipLength : end_;
        const void* feed = std::memchr(p_, '\n', static_cast<size_t>(stop - p_));
        p_ = feed ? static_cast<const char*>(feed) + 1 : stop;
    }

private:
    const char* p_;
    const char* end_;
    bool failed_ = false;
};

struct Float3 {
    float v[3];
};
struct Float2 {
    float v[2];
};

// A list that grows in fixed blocks: what it holds is written once and never
// moved, so a file of a million corners costs no copies and touches no
// memory twice while the list grows.
template <typename T>
class BlockList {
public:
    void push_back(const T& value) {
        if (blocks_.empty() || blocks_.back().size() == kBlockSize) {
            blocks_.emplace_back();
            blocks_.back().reserve(kBlockSize);
        }
        blocks_.back().push_back(value);
        ++size_;
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const std::vector<std::vector<T>>& Blocks() const { return blocks_; }

private:
    static constexpr size_t kBlockSize = 16384;
    std::vector<std::vector<T>> blocks_;
    size_t size_ = 0;
};

void ReportOutOfRange(float number, size_t size, const char* what) {
    g_log.Print("(OBJ) ERROR: Index " + ToString(number, 0) + " exceeded the range of the " + what +
                " " + ToString(static_cast<uint32_t>(size), 0) + ".");
}

inline bool CornerInRange(float number, size_t size, const char* what) {
    if (number >= 0.0f && number < static_cast<float>(size)) return true;
    ReportOutOfRange(number, size, what);
    return false;
}

}  // namespace

bool GeometryCompiler::ReadObj(std::string path) {
    std::vector<char> bytes;
    if (!ReadWholeFile(path, bytes)) {
        g_log.Print("(OBJ) ERROR: Can not open file: " + path);
        return false;
    }
    return ReadObjBytes(bytes.data(), bytes.size());
}

bool GeometryCompiler::ReadObjBytes(const char* data, size_t size) {
    std::vector<Float3> positions;
    std::vector<Float2> uvs;
    std::vector<Float3> normals;
    BlockList<Float3> corners;  // position, texture coordinate, normal number - 1

    ObjStream in(data, size);
    char line[kLineBuffer];
    while (in.Good()) {
        const int c = in.Peek();
        if (c < 0) break;
        if (c == 'v') {
            in.Consume();
            const int next = in.Peek();
            if (next == ' ' || next == 'n') {
                in.Consume();
                in.ReadLine(line);
                Float3 entry = {{0, 0, 0}};
                ScanFloats(line, 3, entry.v);
                (next == ' ' ? positions : normals).push_back(entry);
            } else if (next == 't') {
                in.Consume();
                in.ReadLine(line);
                Float2 entry = {{0, 0}};
                ScanFloats(line, 2, entry.v);
                uvs.push_back(entry);
            }
        } else if (c == 'f') {
            in.Consume();
            if (in.Peek() == ' ') {
                in.Consume();
                in.ReadLine(line);
                for (char* s = line; *s; ++s)
                    if (*s == '/') *s = ' ';
                float numbers[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
                ScanFloats(line, 9, numbers);
                for (int corner = 0; corner < 3; ++corner) {
                    Float3 entry;
                    for (int k = 0; k < 3; ++k) entry.v[k] = numbers[3 * corner + k] - 1.0f;
                    corners.push_back(entry);
                }
            }
        } else if (c == 'g') {
            in.Consume();
            std::string name = in.ReadWord();
            if (name != "#") {
                ModelObject object;
                object.Name = std::move(name);
                object.First = static_cast<uint32_t>(corners.size());
                Objects.push_back(std::move(object));
            }
        } else if (c == 'u') {
            if (in.ReadWord() == "usemtl") {
                if (Objects.empty()) {
                    g_log.Print("(OBJ) ERROR: Loaded material is not assigned to the correct part.");
                    return false;
                }
                MaterialGroup* group = new MaterialGroup;
                group->Material = in.ReadWord();
                group->First = static_cast<uint32_t>(corners.size());
                Objects.back().Groups.push_back(group);
            }
            in.SkipLine();
        } else {
            in.SkipLine();
        }
    }

    if (uvs.empty()) {
        g_log.Print("(OBJ) ERROR: Not found the texture coordinates.");
        return false;
    }
    if (corners.empty()) {
        g_log.Print("(OBJ) ERROR: Not found the indices.");
        return false;
    }
    if (positions.empty()) {
        g_log.Print("(OBJ) ERROR: Not found the positions.");
        return false;
    }
    if (normals.empty()) {
        g_log.Print("(OBJ) ERROR: Not found the normals.");
        return false;
    }

    ReserveRawVertices(corners.size());
    for (const std::vector<Float3>& block : corners.Blocks())
        for (const Float3& corner : block) {
            if (!CornerInRange(corner.v[0], positions.size(), "positions") ||
                !CornerInRange(corner.v[1], uvs.size(), "texture coordinates") ||
                !CornerInRange(corner.v[2], normals.size(), "normals"))
                return false;
            const size_t p = static_cast<size_t>(corner.v[0]);
            const size_t t = static_cast<size_t>(corner.v[1]);
            const size_t n = static_cast<size_t>(corner.v[2]);
            AddRawVertex(positions[p].v, normals[n].v, uvs[t].v);
        }
    return true;
}
