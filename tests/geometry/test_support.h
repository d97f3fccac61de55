// Helpers of the geometry tests: fixture files in a folder beside the test
// program, little-endian reads of byte buffers, and short-hand vertex builds.
#pragma once
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/log_window.h"
#include "common/text.h"
#include "geometry/geometry_compiler.h"

namespace geometry_test {

// A fresh folder for one test's files, with a trailing "\".
inline std::string FixtureFolder(const std::string& name) {
    const std::string folder = GetModuleDirectory() + "geometry_fixtures\\" + name + "\\";
    std::filesystem::remove_all(NativePath(folder));
    std::filesystem::create_directories(NativePath(folder));
    return folder;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(NativePath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline uint32_t U32At(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t value;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

inline float FloatAt(const void* bytes, size_t offset) {
    float value;
    std::memcpy(&value, static_cast<const uint8_t*>(bytes) + offset, 4);
    return value;
}

inline uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

inline Vertex MakeVertex(float x, float y, float z, float u = 0.0f, float v = 0.0f,
                         float nx = 0.0f, float ny = 1.0f, float nz = 0.0f) {
    const float position[3] = {x, y, z};
    const float normal[3] = {nx, ny, nz};
    const float uv[2] = {u, v};
    return Vertex(position, normal, uv);
}

// The log lines printed since the last Clear, without their "\r\n".
inline std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    const std::string& text = g_log.Text;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

}  // namespace geometry_test
