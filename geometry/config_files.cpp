// The four configuration text files: matlist.txt, mpoints.txt and link.txt
// beside the model, mp.txt beside the program.
#include <cstdio>
#include <cstring>

#include "common/hash.h"
#include "common/text.h"
#include "geometry/geometry_compiler.h"

namespace {

constexpr size_t kMaxLine = 255;  // characters of a line before its line feed
constexpr size_t kMaxWord = 63;   // characters of one word

// Space, tab, line feed, vertical tab, form feed and carriage return, the same set as isspace in
// the C locale.
inline bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Calls `take` with every data line, NUL-terminated, cut to 255 characters and
// with every word cut to 63, so the fixed-size scans below always fit.
template <typename Take>
void ForEachDataLine(const char* data, size_t size, Take take) {
    size_t p = 0;
    while (p < size) {
        const void* feed = std::memchr(data + p, '\n', size - p);
        // A last line without a line feed ends at the end of the data.
        const size_t end = feed ? static_cast<size_t>(static_cast<const char*>(feed) - data) : size;
        const size_t next = feed ? end + 1 : size;
        // Only a '#' in the first column marks a comment. An empty line still reaches `take` as
        // "", and each sscanf below rejects it.
        if (data[p] == '#') {
            p = next;
            continue;
        }
        // Characters past 255 are dropped, not carried into another line.
        const size_t length = end - p < kMaxLine ? end - p : kMaxLine;
        char line[kMaxLine + 1];
        size_t n = 0;
        size_t wordLength = 0;
        for (size_t i = 0; i < length; ++i) {
            const char c = data[p + i];
            // A NUL byte ends the line's text; whatever follows it up to the line feed is dropped.
            if (c == '\0') break;
            if (IsBlank(c)) {
                wordLength = 0;
            } else if (++wordLength > kMaxWord) {
                continue;
            }
            // n stays at most 255, because no more than `length` characters are copied, and this
            // leaves room for the terminator.
            line[n++] = c;
        }
        line[n] = '\0';
        take(line);
        p = next;
    }
}

// A word in the "0x" form is hexadecimal (kept to its low 32 bits), any other
// word is hashed as written.
bool IsHexWord(const char* word) { return word[0] == '0' && word[1] == 'x'; }

// Reads hex digits after "0x" until the first non-digit, so "0x" alone gives 0. Overflow wraps, so
// only the last eight digits count: "0x123456789" gives 0x23456789.
uint32_t HexValue(const char* word) {
    uint32_t value = 0;
    for (const char* s = word + 2;; ++s) {
        int digit;
        if (*s >= '0' && *s <= '9')
            digit = *s - '0';
        else if (*s >= 'a' && *s <= 'f')
            digit = *s - 'a' + 10;
        else if (*s >= 'A' && *s <= 'F')
            digit = *s - 'A' + 10;
        else
            break;
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return value;
}

uint32_t WordValue(const char* word) { return IsHexWord(word) ? HexValue(word) : StringHash(word); }

}  // namespace

void GeometryCompiler::ParseMaterialList(const char* data, size_t size) {
    ForEachDataLine(data, size, [this](const char* line) {
        // Words missing from the line stay "", so ValueB and ValueA become 0 rather than a hash.
        char name[64] = "", b[64] = "", a[64] = "";
        // "%63s" matches the 63-character cut of ForEachDataLine, so a word fills at most 63 bytes
        // of each 64-byte buffer.
        if (std::sscanf(line, "%63s%63s%63s", name, b, a) < 1) return;
        MaterialMapEntry row;
        row.NameHash = StringHash(name);
        row.ValueB = b[0] ? WordValue(b) : 0;
        row.ValueA = a[0] ? WordValue(a) : 0;
        MaterialMap.push_back(row);
    });
}

void GeometryCompiler::ParseMountPointIds(const char* data, size_t size) {
    ForEachDataLine(data, size, [this](const char* line) {
        char id[64] = "", name[64] = "";
        // A line with only an id word still makes a row, with the name hash taken of "".
        if (std::sscanf(line, "%63s %63s", id, name) < 1) return;
        MountPointId row;
        row.NameHash = StringHash(name);
        // An id not in the "0x" form takes the hash of the name word, not a hash of the id word.
        row.Id = IsHexWord(id) ? HexValue(id) : row.NameHash;
        MountPointIds.push_back(row);
    });
}

void GeometryCompiler::ParseMountPointPlacements(const char* data, size_t size) {
    ForEachDataLine(data, size, [this](const char* line) {
        char object[64] = "", target[64] = "";
        MountPointPlacement row;
        // A line with only an object name is still kept, with its rotations at 0 and TargetName
        // empty. A field that fails to scan leaves it and every later field at its default.
        if (std::sscanf(line, "%63s %f %f %f %63s", object, &row.RotationX, &row.RotationY,
                        &row.RotationZ, target) < 1)
            return;
        row.ObjectName = object;
        row.TargetName = target;
        MountPointPlacements.push_back(std::move(row));
    });
}

void GeometryCompiler::ParseLinks(const char* data, size_t size) {
    ForEachDataLine(data, size, [this](const char* line) {
        char newName[64] = "", source[64] = "", flag[64] = "";
        if (std::sscanf(line, "%63s %63s %63s", newName, source, flag) < 1) return;
        LinkEntry row;
        row.NewName = newName;
        row.SourceName = source;
        // Only the exact word "1" sets the flag; "01", "true" or a missing word give 0.
        row.CopyMountPoints = std::strcmp(flag, "1") == 0 ? 1 : 0;
        Links.push_back(std::move(row));
    });
}

// Rows are appended to MaterialMap. A missing matlist.txt gives a warning and false, and Compile
// does not check that result.
bool GeometryCompiler::LoadMaterialList(std::string modelPath) {
    const std::string path = GetDirectory(modelPath) + "matlist.txt";
    std::vector<char> bytes;
    if (!ReadWholeFile(path, bytes)) {
        g_log.Print("WARNING: File not found: " + path);
        return false;
    }
    g_log.Print("Loading materials and textures configuration file: " + path);
    ParseMaterialList(bytes.data(), bytes.size());
    g_log.Print("Done.");
    return true;
}

bool GeometryCompiler::LoadMountPointPlacements(std::string modelPath) {
    const std::string path = GetDirectory(modelPath) + "mpoints.txt";
    std::vector<char> bytes;
    if (!ReadWholeFile(path, bytes)) {
        g_log.Print("WARNING: File not found: " + path);
        return false;
    }
    g_log.Print("Loading mount points configuration file: " + path);
    ParseMountPointPlacements(bytes.data(), bytes.size());
    g_log.Print("Done.");
    return true;
}

bool GeometryCompiler::LoadLinks(std::string modelPath) {
    const std::string path = GetDirectory(modelPath) + "link.txt";
    std::vector<char> bytes;
    if (!ReadWholeFile(path, bytes)) {
        g_log.Print("WARNING: File not found: " + path);
        return false;
    }
    g_log.Print("Loading link data from file: " + path);
    ParseLinks(bytes.data(), bytes.size());
    g_log.Print("Done.");
    return true;
}

// Unlike the three files beside the model, mp.txt is read from the program's directory, and no
// "Done." line follows its rows.
bool GeometryCompiler::LoadMountPointIds() {
    std::vector<char> bytes;
    if (!ReadWholeFile(GetModuleDirectory() + "mp.txt", bytes)) {
        g_log.Print("WARNING: File not found: mp.txt");
        return false;
    }
    g_log.Print("Mount points are loaded from a file: mp.txt");
    ParseMountPointIds(bytes.data(), bytes.size());
    return true;
}
