// The OBJ reader walks its bytes itself; this compares it with a reader that
// does literally what a file stream with a 128-byte line buffer, ">>" words,
// ignore(128) skips and sscanf scans does, on randomly assembled files.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>
#include <sstream>

#include "test_support.h"

using namespace geometry_test;

namespace {

// The result of one read in a form both readers fill: success, log text, object and material
// markers, and the bits of each vertex's eight floats.
struct Loaded {
    bool ok = false;
    std::string log;
    std::vector<std::string> objects;  // name and first, then material and first of each group
    std::vector<uint32_t> vertexBits;
};

// Stops at end of input or on any stream failure. getline sets failbit on a line of 127 or more
// characters without a line feed, which ends the reading early.
Loaded StreamRead(const std::string& text) {
    Loaded result;
    std::istringstream in(text, std::ios::binary);
    std::vector<std::array<float, 3>> positions, normals, corners;
    std::vector<std::array<float, 2>> uvs;
    bool anyObject = false;
    char line[128];
    // A failure keeps only the message, ended with CRLF, as the log; ok stays false.
    auto fail = [&](const std::string& message) {
        result.log = message + "\r\n";
        return result;
    };
    while (!in.fail() && !in.bad()) {
        const int c = in.peek();
        if (c == EOF) break;
        if (c == 'v') {
            in.get();
            const int next = in.peek();
            // Any other character after v stays in the stream, so the next pass sees it; a tab or
            // p then falls to the last branch, which skips the line.
            if (next == ' ' || next == 'n') {
                in.get();
                in.getline(line, sizeof line);
                std::array<float, 3> e = {0, 0, 0};
                // sscanf leaves missing fields at 0 and ignores extra ones.
                std::sscanf(line, "%f %f %f", &e[0], &e[1], &e[2]);
                (next == ' ' ? positions : normals).push_back(e);
            } else if (next == 't') {
                in.get();
                in.getline(line, sizeof line);
                std::array<float, 2> e = {0, 0};
                std::sscanf(line, "%f %f", &e[0], &e[1]);
                uvs.push_back(e);
            }
        } else if (c == 'f') {
            in.get();
            if (in.peek() == ' ') {
                in.get();
                in.getline(line, sizeof line);
                // Slashes become blanks, so 1/2/3 scans as three numbers. Missing fields stay 0
                // and turn into -1 after the decrement, which the range check rejects.
                for (char* s = line; *s; ++s)
                    if (*s == '/') *s = ' ';
                float n[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
                std::sscanf(line, "%f %f %f  %f %f %f  %f %f %f", &n[0], &n[1], &n[2], &n[3], &n[4], &n[5],
                            &n[6], &n[7], &n[8]);
                for (int k = 0; k < 3; ++k) corners.push_back({n[3 * k] - 1.0f, n[3 * k + 1] - 1.0f, n[3 * k + 2] - 1.0f});
            }
        } else if (c == 'g') {
            in.get();
            std::string word;
            in >> word;
            if (word != "#") {
                // The object records the number of corners so far, which is the index of its first
                // vertex.
                result.objects.push_back("g " + word + " " + std::to_string(corners.size()));
                anyObject = true;
            }
        } else if (c == 'u') {
            std::string word;
            in >> word;
            if (word == "usemtl") {
                // A material before any object fails at once, while every other check waits for
                // the end of the file.
                if (!anyObject) return fail("(OBJ) ERROR: Loaded material is not assigned to the correct part.");
                std::string material;
                in >> material;
                result.objects.push_back("m " + material + " " + std::to_string(corners.size()));
            }
            // ignore discards at most 128 characters, so the rest of a longer line is read as a
            // new statement.
            in.ignore(128, '\n');
        } else {
            in.ignore(128, '\n');
        }
    }
    // The order of these checks decides which error wins when several data kinds are missing.
    if (uvs.empty()) return fail("(OBJ) ERROR: Not found the texture coordinates.");
    if (corners.empty()) return fail("(OBJ) ERROR: Not found the indices.");
    if (positions.empty()) return fail("(OBJ) ERROR: Not found the positions.");
    if (normals.empty()) return fail("(OBJ) ERROR: Not found the normals.");
    for (const auto& corner : corners) {
        const size_t sizes[3] = {positions.size(), uvs.size(), normals.size()};
        const char* names[3] = {"positions", "texture coordinates", "normals"};
        // The negated test also rejects NaN. A corner written as 9 with eight positions is
        // reported as Index 8, because the value is already decremented.
        for (int k = 0; k < 3; ++k)
            if (!(corner[k] >= 0.0f && corner[k] < static_cast<float>(sizes[k])))
                return fail("(OBJ) ERROR: Index " + ToString(corner[k], 0) + " exceeded the range of the " +
                            names[k] + " " + ToString(static_cast<uint32_t>(sizes[k]), 0) + ".");
        const auto& p = positions[static_cast<size_t>(corner[0])];
        const auto& t = uvs[static_cast<size_t>(corner[1])];
        const auto& n = normals[static_cast<size_t>(corner[2])];
        // Position, normal, then U and V, the same order that ReaderRead flattens.
        for (float f : {p[0], p[1], p[2], n[0], n[1], n[2], t[0], t[1]}) result.vertexBits.push_back(Bits(f));
    }
    result.ok = true;
    return result;
}

// Runs the real reader on the same bytes and flattens its objects and their groups into the same
// marker strings.
Loaded ReaderRead(const std::string& text) {
    Loaded result;
    GeometryCompiler compiler;
    g_log.Clear();
    result.ok = compiler.ReadObjBytes(text.data(), text.size());
    result.log = g_log.Text;
    for (const ModelObject& object : compiler.Objects) {
        result.objects.push_back("g " + object.Name + " " + std::to_string(object.First));
        for (const MaterialGroup* group : object.Groups)
            result.objects.push_back("m " + group->Material + " " + std::to_string(group->First));
    }
    // Groups only ever join the latest object, so this order is file order.
    if (result.ok)
        for (const Vertex* v : compiler.RawVertices)
            for (float f : {v->Position[0], v->Position[1], v->Position[2], v->Normal[0], v->Normal[1],
                            v->Normal[2], v->U, v->V})
                result.vertexBits.push_back(Bits(f));
    return result;
}

std::string RandomFile(std::mt19937& random) {
    static const char* const kPieces[] = {
        "v ", "vt ", "vn ", "f ", "g", "g ", "usemtl ", "usemtl", "u", "#", "o x", "s 1", "vp ", "\t", " ",
        "  ", "\n", "\n", "\n", "\r\n", "/", "//", "1", "2", "3", "0", "-1", "0.5", "1e1", "-0", "7.25",
        "1/1/1 ", "2/1/1 ", "1/2/1 ", "body", "Paint", "#x", "nan", "0x10", "1.5e", ".", "+2"};
    std::string text;
    // One to 120 pieces. About one piece in 40 is a run of 100 to 159 blanks or x, which reaches
    // the 128-character limits.
    const int pieces = 1 + static_cast<int>(random() % 120);
    for (int i = 0; i < pieces; ++i) {
        if (random() % 40 == 0) {
            text.append(100 + random() % 60, random() % 2 ? ' ' : 'x');
        } else {
            text += kPieces[random() % (sizeof kPieces / sizeof kPieces[0])];
        }
    }
    return text;
}

}  // namespace

TEST(ObjReaderStream, AgreesWithALiteralStreamReader) {
    std::mt19937 random(17);
    const std::string base = "v 1 2 3\nv 4 5 6\nvt 0.5 0.25\nvn 0 0 1\ng body\nusemtl Paint\n";
    int successes = 0;
    // The fixed seed makes every round repeat across runs. The log is compared even on failure,
    // but objects and vertices only when both loads succeed.
    for (int round = 0; round < 4000; ++round) {
        std::string text = RandomFile(random);
        // Odd rounds wrap the random text in complete data and a face, so that enough rounds load.
        if (round % 2) text = base + text + "\nf 1/1/1 2/1/1 1/1/1\n";
        const Loaded expected = StreamRead(text);
        const Loaded got = ReaderRead(text);
        ASSERT_EQ(got.ok, expected.ok) << text;
        ASSERT_EQ(got.log, expected.log) << text;
        successes += got.ok;
        if (!got.ok) continue;
        ASSERT_EQ(got.objects, expected.objects) << text;
        ASSERT_EQ(got.vertexBits, expected.vertexBits) << text;
    }
    EXPECT_GT(successes, 400);  // the comparison must cover loaded files, not only failures
}
