// The compile pipeline and the Compile command on real files, with the
// platform services recorded by the fakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/hash.h"
#include "common/log_window.h"
#include "common/text.h"
#include "geometry/compile.h"
#include "geometry/geometry_compiler.h"
#include "tests/meshwright/fake_platform.h"
#include "tests/meshwright/geometry_bin_view.h"
#include "tests/meshwright/sample_z3d.h"
#include "tests/meshwright/test_files.h"

namespace {

using testfiles::Lines;

// The model in both formats and the three configuration files that Compile reads from the model's
// folder, as the expected log lines show.
const std::vector<std::string> kSampleFiles = {"sample.obj", "sample.z3d", "matlist.txt",
                                               "mpoints.txt", "link.txt"};
// The last log line of every failed compile, followed by the model path.
const std::string kClosing = "ERROR: Failed to compile geometry.bin from a file: ";

// An arbitrary handle value, only compared against the owner the fakes record.
WindowHandle FakeOwner() { return reinterpret_cast<WindowHandle>(static_cast<uintptr_t>(0x5150)); }

// A triangle with all three numbers per corner, for hand-written models.
const char* const kTriangleData = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0.25\nvn 0 0 1\n";

// Each test gets a fresh folder, cleared fakes and log, and a compiler whose mount point ids come
// from the sample mp.txt. geometry.bin and gc.cmd live in the program folder, shared by all tests,
// so they are removed both before and after each test.
class CompileTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Clear();
        g_log.Clear();
        folder = testfiles::NewFolder("pipeline");
        programFolder = GetModuleDirectory();
        binPath = programFolder + "geometry.bin";
        scriptPath = programFolder + "gc.cmd";
        testfiles::Remove(binPath);
        testfiles::Remove(scriptPath);
        compiler.SetOwnerWindow(FakeOwner());
        compiler.ParseMountPointIds(testfiles::Read(testfiles::SamplePath("mp.txt")).data(),
                                    testfiles::Read(testfiles::SamplePath("mp.txt")).size());
    }
    void TearDown() override {
        testfiles::Remove(binPath);
        testfiles::Remove(scriptPath);
        testfiles::RemoveFolder(folder);
    }

    // The Compile command, with `path` as the dialog's answer.
    std::vector<std::string> RunCommand(const std::string& path) {
        // The fake dialog answers with g_dialogAnswer; an empty answer acts as a cancel.
        fake::g_dialogAnswer = path;
        compiler.OnCompileCommand();
        return Lines(g_log.Text);
    }

    // A parse error is recorded as a failure, but the file is still returned so the test can go on
    // checking.
    bin::File SavedFile() {
        const bin::File file = bin::Parse(bin::ReadFile(NativePath(binPath)));
        EXPECT_EQ(file.error, "");
        return file;
    }

    GeometryCompiler compiler;
    // Paths are joined by plain concatenation, so folder and programFolder end with a separator.
    std::string folder, programFolder, binPath, scriptPath;
};

// Returns null when no part has that name, so callers ASSERT_NE before using the result.
const bin::Part* FindPart(const bin::File& file, const std::string& name) {
    for (const bin::Part& part : file.parts)
        if (part.name == name) return &part;
    return nullptr;
}

template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // Compares raw bytes, so floats match only when bit-identical; the empty check keeps memcmp
    // away from the data pointers of empty vectors.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Fields not listed here, such as the part's offset and bounds, are not compared.
bool SameContent(const bin::Part& a, const bin::Part& b) {
    return a.name == b.name && a.nameHash == b.nameHash && a.vertexCount == b.vertexCount &&
           SameBytes(a.vertices, b.vertices) && a.indices == b.indices && a.valuesA == b.valuesA &&
           a.valuesB == b.valuesB && SameBytes(a.materials, b.materials) &&
           SameBytes(a.mountPoints, b.mountPoints);
}

// A full run on the sample: the exact log, six parts (two compiled, three wheel clones, and
// BODY_DAMAGED from link.txt), then the body's materials, bounds and single mount point.
TEST_F(CompileTest, SampleObjGivesEveryLineAndAWellFormedFile) {
    testfiles::CopySamples(folder, kSampleFiles);
    const std::string model = folder + "sample.obj";
    ASSERT_TRUE(compiler.Compile(model));

    const std::vector<std::string> expected = {
        "Loading materials and textures configuration file: " + folder + "matlist.txt",
        "Done.",
        "Loading mount points configuration file: " + folder + "mpoints.txt",
        "Done.",
        "Loading link data from file: " + folder + "link.txt",
        "Done.",
        "",
        "Loading geometry: " + model,
        "Loaded objects:",
        "body",
        "wheel_fl",
        "_LIGHT01",
        "Done.",
        "",
        "Compiling... ",
        "Compiled part: body (2 materials)",
        "Compiled part: wheel_fl (2 materials)",
        "Mount point processed: LIGHT",
        "Done.",
        "Optimizing...",
        "Optimize result: BODY  67% of original",
        "Optimize result: WHEEL_FL  60% of original",
        "Done.",
        "Linking...",
        "Created part: WHEEL_FR",
        "Created part: WHEEL_RL",
        "Created part: WHEEL_RR",
        "Created part: BODY_DAMAGED mount points copied",
        "Done.",
        "Geometry compiled from file: " + model,
        "",
        "Saving: " + binPath,
        "Done.",
    };
    EXPECT_EQ(Lines(g_log.Text), expected);

    const bin::File file = SavedFile();
    ASSERT_EQ(file.partCount, 6u);
    std::vector<uint32_t> hashes;
    for (const char* name : {"BODY", "WHEEL_FL", "WHEEL_FR", "WHEEL_RL", "WHEEL_RR", "BODY_DAMAGED"})
        hashes.push_back(StringHash(name));
    // The file's hash table is expected in ascending order, whatever order the parts were made in.
    std::sort(hashes.begin(), hashes.end());
    EXPECT_EQ(file.hashTable, hashes);

    const bin::Part* body = FindPart(file, "BODY");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->triangleCount, 12u);
    EXPECT_EQ(body->vertexCount, 24u);
    ASSERT_EQ(body->materials.size(), 2u);  // the paint run (four sides) and then the glass run
    EXPECT_EQ(body->materials[0].firstIndex, 0u);
    // 24 and 12 indices are 8 and 4 triangles, 12 in all, matching triangleCount.
    EXPECT_EQ(body->materials[0].indexCount, 24u);
    EXPECT_EQ(body->materials[1].firstIndex, 24u);
    EXPECT_EQ(body->materials[1].indexCount, 12u);
    EXPECT_EQ(body->valuesB, (std::vector<uint32_t>{StringHash("CARSKIN"), StringHash("WINDOW")}));
    EXPECT_EQ(body->valuesA, (std::vector<uint32_t>{1, 2}));
    // Exact equality holds because these are binary fractions; for example, -0.8984375 is
    // -115/128.
    EXPECT_EQ(body->boundsMin[0], -0.8984375f);
    EXPECT_EQ(body->boundsMin[1], 0.19921875f);
    EXPECT_EQ(body->boundsMax[2], 2.1015625f);
    ASSERT_EQ(body->mountPoints.size(), 1u);
    const bin::MountPoint& light = body->mountPoints[0];
    EXPECT_EQ(light.id, 0x0A1B2C3Du);
    // Turned 90 degrees about Z, placed at the centre of the light's quad.
    EXPECT_NEAR(light.matrix[0], 0.0f, 1e-6f);
    EXPECT_EQ(light.matrix[1], 1.0f);
    EXPECT_EQ(light.matrix[4], -1.0f);
    EXPECT_EQ(light.matrix[10], 1.0f);
    EXPECT_EQ(light.matrix[12], 0.650390625f);
    EXPECT_EQ(light.matrix[13], 0.57421875f);
    EXPECT_EQ(light.matrix[14], 2.1015625f);
    EXPECT_EQ(light.matrix[15], 1.0f);

    const bin::Part* damaged = FindPart(file, "BODY_DAMAGED");
    ASSERT_NE(damaged, nullptr);
    ASSERT_EQ(damaged->mountPoints.size(), 1u);
    // BODY_DAMAGED carries a byte-identical copy of the body's mount point.
    EXPECT_EQ(std::memcmp(&damaged->mountPoints[0], &light, sizeof light), 0);

    const bin::Part* wheel = FindPart(file, "WHEEL_FL");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->vertexCount, 36u);
    EXPECT_EQ(wheel->triangleCount, 20u);
    EXPECT_TRUE(wheel->mountPoints.empty());
    EXPECT_EQ(wheel->valuesA, (std::vector<uint32_t>{3}));
    EXPECT_EQ(wheel->valuesB, (std::vector<uint32_t>{StringHash("TIRE"), 0x1F00AA00u}));
    // The three clones must share the front-left wheel's indices and vertices byte for byte.
    for (const char* clone : {"WHEEL_FR", "WHEEL_RL", "WHEEL_RR"}) {
        const bin::Part* copy = FindPart(file, clone);
        ASSERT_NE(copy, nullptr) << clone;
        EXPECT_EQ(copy->indices, wheel->indices);
        EXPECT_TRUE(SameBytes(copy->vertices, wheel->vertices));
    }
    // Indices are 16-bit, and each one must point inside its own part's vertices.
    for (const bin::Part& part : file.parts)
        for (uint16_t index : part.indices) EXPECT_LT(index, part.vertexCount) << part.name;
    // SetUp removed gc.cmd, so nothing waits and nothing is launched.
    EXPECT_TRUE(fake::g_waits.empty());
    EXPECT_TRUE(fake::g_launches.empty());
}

// Compiles the OBJ, then the committed Z3D copied as car.Z3D into the same folder, so the same
// configuration files apply, and compares each part field by field.
TEST_F(CompileTest, SampleZ3dCompilesLikeTheObj) {
    testfiles::CopySamples(folder, kSampleFiles);
    ASSERT_TRUE(compiler.Compile(folder + "sample.obj"));
    const bin::File fromObj = SavedFile();
    const std::string z3d = folder + "car.Z3D";  // the extension test ignores case
    testfiles::Write(z3d, testfiles::Read(testfiles::SamplePath("sample.z3d")));
    ASSERT_TRUE(compiler.Compile(z3d));
    const bin::File fromZ3d = SavedFile();
    ASSERT_EQ(fromObj.parts.size(), fromZ3d.parts.size());
    for (size_t i = 0; i < fromObj.parts.size(); ++i)
        EXPECT_TRUE(SameContent(fromObj.parts[i], fromZ3d.parts[i])) << fromObj.parts[i].name;
    const std::vector<std::string> lines = Lines(g_log.Text);
    ASSERT_GT(lines.size(), 9u);
    EXPECT_EQ(lines[0], "Loading materials and textures configuration file: " + folder + "matlist.txt");
    EXPECT_EQ(lines[7], "Loading geometry: " + z3d);
    EXPECT_EQ(lines[8], "(Z3D) Objects found: 3");
}

// Rebuilds the Z3D from sample.obj and requires it to equal the committed file byte for byte, so
// an edit to the OBJ must be followed by rewriting the Z3D.
TEST(SampleFiles, Z3dIsTheObjWrittenByTheZ3dWriter) {
    std::string error;
    const std::vector<uint8_t> made = SampleZ3dFromObj(testfiles::SamplePath("sample.obj"), error);
    EXPECT_EQ(error, "");
    const std::string committed = testfiles::Read(testfiles::SamplePath("sample.z3d"));
    EXPECT_TRUE(!made.empty() && std::string(made.begin(), made.end()) == committed)
        << "samples/meshwright/sample.z3d is out of date: make_sample_z3d writes it";
}

// Three compiles: plain, flipped, then plain again after SetFlipV(0), which must give the first
// result back.
TEST_F(CompileTest, FlipOptionMirrorsOnlyTheTextureV) {
    testfiles::CopySamples(folder, kSampleFiles);
    ASSERT_TRUE(compiler.Compile(folder + "sample.obj"));
    const bin::File plain = SavedFile();
    compiler.SetFlipV(1);
    ASSERT_TRUE(compiler.Compile(folder + "sample.obj"));
    const bin::File flipped = SavedFile();
    compiler.SetFlipV(0);
    ASSERT_TRUE(compiler.Compile(folder + "sample.obj"));
    const bin::File again = SavedFile();

    ASSERT_EQ(plain.parts.size(), flipped.parts.size());
    size_t quarters = 0;
    for (size_t p = 0; p < plain.parts.size(); ++p) {
        const bin::Part& a = plain.parts[p];
        const bin::Part& b = flipped.parts[p];
        ASSERT_EQ(a.vertices.size(), b.vertices.size());
        for (size_t i = 0; i < a.vertices.size(); ++i) {
            const bin::Vertex& va = a.vertices[i];
            const bin::Vertex& vb = b.vertices[i];
            // The flip maps v to 1 - v; positions and normals must stay bitwise unchanged, and
            // each colour must be white.
            EXPECT_EQ(vb.v, 1.0f - va.v);
            EXPECT_EQ(vb.u, va.u);
            EXPECT_EQ(std::memcmp(va.position, vb.position, sizeof va.position), 0);
            EXPECT_EQ(std::memcmp(va.normal, vb.normal, sizeof va.normal), 0);
            EXPECT_EQ(va.colour, 0xFFFFFFFFu);
            // Counting the sample's 0.25 coordinates makes the test fail if none exist to show the
            // flip to 0.75.
            if (va.v == 0.25f) {
                EXPECT_EQ(vb.v, 0.75f);
                ++quarters;
            }
        }
        EXPECT_TRUE(SameContent(a, again.parts[p])) << "unticking ends the flip: " << a.name;
    }
    EXPECT_GT(quarters, 0u);
}

TEST_F(CompileTest, GcCmdRunsAfterTheSaveWithAPause) {
    testfiles::CopySamples(folder, kSampleFiles);
    testfiles::Write(scriptPath, "@echo off\r\n");
    ASSERT_TRUE(compiler.Compile(folder + "sample.obj"));

    // The fakes record the pause as a wait with a snapshot of the log at that moment.
    ASSERT_EQ(fake::g_waits.size(), 1u);
    EXPECT_EQ(fake::g_waits[0].milliseconds, 500u);
    EXPECT_EQ(Lines(fake::g_waits[0].log).back(), "Done.");  // the save's, before the pause
    ASSERT_EQ(fake::g_launches.size(), 1u);
    const fake::LaunchCall& launch = fake::g_launches[0];
    // The launch is owned by the compiler's window and runs from the program folder.
    EXPECT_EQ(launch.owner, FakeOwner());
    EXPECT_EQ(launch.file, programFolder + "gc.cmd");
    EXPECT_EQ(launch.folder, programFolder);
    EXPECT_EQ(Lines(launch.log).back(), "Executed gc.cmd");  // printed before the launch
    EXPECT_EQ(Lines(g_log.Text).back(), "Executed gc.cmd");
    EXPECT_TRUE(testfiles::Exists(binPath));
}

TEST_F(CompileTest, UnwritableGeometryBinFailsTheCompileAndSkipsGcCmd) {
    testfiles::CopySamples(folder, kSampleFiles);
    testfiles::Write(scriptPath, "@echo off\r\n");
    // A folder of that name cannot be opened as a file, whoever runs the test.
    std::filesystem::create_directories(NativePath(binPath));
    const std::string model = folder + "sample.obj";
    const std::vector<std::string> lines = RunCommand(model);
    ASSERT_GE(lines.size(), 4u);
    // The last four lines are a blank, Saving, the write error and the closing line; no wait or
    // launch follows.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"", "Saving: " + binPath, "ERROR: Can not write file: " + binPath,
                                        kClosing + model}));
    EXPECT_TRUE(fake::g_waits.empty());
    EXPECT_TRUE(fake::g_launches.empty());
}

TEST_F(CompileTest, CommandOffersZ3dFirstAndCancelTouchesNothing) {
    testfiles::CopySamples(folder, kSampleFiles);
    RunCommand(folder + "sample.obj");
    ASSERT_EQ(fake::g_dialogs.size(), 1u);
    const fake::DialogCall& dialog = fake::g_dialogs[0];
    EXPECT_EQ(dialog.owner, FakeOwner());
    // Z3D is offered first and is the default extension; the flags are checked as a raw number.
    EXPECT_EQ(dialog.filters, (std::vector<std::string>{"ZModeler v1.x (z3d)", "*.z3d",
                                                        "Wavefront OBJ (obj)", "*.obj"}));
    EXPECT_EQ(dialog.defaultExtension, "z3d");
    EXPECT_EQ(dialog.flags, 0x00081000u);
    EXPECT_EQ(dialog.initialFolder, "");

    // The second run answers with an empty path, which must leave the log, parts and materials as
    // they were and only add a dialog call.
    const std::string before = g_log.Text;
    const size_t parts = compiler.Parts.size();
    const size_t materials = compiler.MaterialMap.size();
    RunCommand("");
    EXPECT_EQ(g_log.Text, before);
    EXPECT_EQ(compiler.Parts.size(), parts);
    EXPECT_EQ(compiler.MaterialMap.size(), materials);
    EXPECT_EQ(fake::g_dialogs.size(), 2u);
}

// A second compile in another folder must drop the first compile's parts, vertices, materials and
// links. It must keep the settings: the mount point ids from SetUp, the flip flag and the owner.
TEST_F(CompileTest, SecondCompileStartsFromAnEmptyCompiler) {
    testfiles::CopySamples(folder, kSampleFiles);
    compiler.SetFlipV(1);
    ASSERT_TRUE(compiler.Compile(folder + "sample.obj"));
    const size_t ids = compiler.MountPointIds.size();

    const std::string other = testfiles::NewFolder("second");
    testfiles::Write(other + "one.obj", std::string(kTriangleData) + "g solo\nusemtl m\nf 1/1/1 2/1/1 3/1/1\n");
    ASSERT_TRUE(compiler.Compile(other + "one.obj"));
    testfiles::RemoveFolder(other);

    // The new folder has no matlist.txt, so its warning comes first and MaterialMap stays empty.
    EXPECT_EQ(Lines(g_log.Text).front(), "WARNING: File not found: " + other + "matlist.txt");
    EXPECT_EQ(compiler.Parts.size(), 1u);
    EXPECT_EQ(compiler.RawVertices.size(), 3u);
    EXPECT_TRUE(compiler.MaterialMap.empty());
    EXPECT_TRUE(compiler.Links.empty());
    EXPECT_EQ(compiler.MountPointIds.size(), ids);
    EXPECT_EQ(compiler.FlipV, 1);
    EXPECT_EQ(compiler.Owner, FakeOwner());
    const bin::File file = SavedFile();
    ASSERT_EQ(file.parts.size(), 1u);
    // The face uses kTriangleData's vt 0 0.25, which the kept flip turns into 0.75.
    EXPECT_EQ(file.parts[0].vertices[0].v, 0.75f);
}

// One model that fails to compile, written into a folder with no configuration files, so three
// "File not found" warnings come first.
struct FailureCase {
    const char* name;
    const char* fileName;
    std::string content;  // not written when empty
    // The lines after "Loading geometry: " up to the closing line; a final "@"
    // stands for the model path.
    std::vector<std::string> tail;
};

// Each face adds 3 indices, so 21845 faces give 65535 and 21846 give 65538.
std::string Faces(const char* group, int count) {
    std::string text = std::string(kTriangleData) + "g " + group + "\nusemtl m\n";
    for (int i = 0; i < count; ++i) text += "f 1/1/1 2/1/1 3/1/1\n";
    return text;
}

class CompileFailure : public CompileTest, public ::testing::WithParamInterface<FailureCase> {};

// Besides the log, a failed compile must leave the earlier geometry.bin untouched and must not
// launch gc.cmd.
TEST_P(CompileFailure, EndsWithItsErrorAndTheClosingLine) {
    const FailureCase& c = GetParam();
    const std::string model = folder + c.fileName;
    if (!c.content.empty()) testfiles::Write(model, c.content);
    testfiles::Write(binPath, "earlier geometry.bin");
    testfiles::Write(scriptPath, "@echo off\r\n");

    std::vector<std::string> expected = {"WARNING: File not found: " + folder + "matlist.txt",
                                         "WARNING: File not found: " + folder + "mpoints.txt",
                                         "WARNING: File not found: " + folder + "link.txt", "",
                                         "Loading geometry: " + model};
    // line is a copy, so replacing the @ leaves the parameter unchanged.
    for (std::string line : c.tail) {
        if (!line.empty() && line.back() == '@') line.replace(line.size() - 1, 1, model);
        expected.push_back(line);
    }
    expected.push_back(kClosing + model);

    EXPECT_EQ(RunCommand(model), expected);
    EXPECT_EQ(testfiles::Read(binPath), "earlier geometry.bin");
    EXPECT_TRUE(fake::g_launches.empty());
}

// A single object whose name starts with an underscore; like _LIGHT01 in the sample, it yields a
// mount point and no part.
const char* const kMountPointOnly = "g _LAMP01\nf 1/1/1 2/1/1 3/1/1\n";
// The log lines between the object list and the first compile message.
const std::vector<std::string> kObjectsThenCompiling = {"Done.", "", "Compiling... "};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The cases cover other extensions or none, OBJ files with only o objects or without vt lines, a
// wrong Z3D header, 21846 faces (65538 indices), and files whose only objects are a mount point or
// empty. Each ends in its own error; the lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Models, CompileFailure,
    ::testing::Values(
        FailureCase{"OtherExtension", "model.txt", Faces("body", 1),
                    {"ERROR: No valid geometry parts found."}},
        FailureCase{"NoExtension", "model", Faces("body", 1), {"ERROR: No valid geometry parts found."}},
        FailureCase{"ObjectsOnlyNamedWithO", "model.obj",
                    std::string(kTriangleData) + "o body\nf 1/1/1 2/1/1 3/1/1\n",
                    {"ERROR: No valid geometry parts found."}},
        FailureCase{"ObjWithoutTextureCoordinates", "model.obj",
                    "v 0 0 0\nvn 0 0 1\ng a\nf 1/1/1 1/1/1 1/1/1\n",
                    {"(OBJ) ERROR: Not found the texture coordinates."}},
        FailureCase{"NotAZ3dFile", "model.z3d", "Z3DX and more bytes",
                    {"(Z3D) ERROR: File is not ZModeler .z3d file: @"}},
        FailureCase{"OverTheVertexLimit", "big.obj", Faces("big", 21846),
                    {"ERROR: Indices count for big exceeded 65536."}},
        FailureCase{"OnlyMountPointObjects", "lamp.obj", std::string(kTriangleData) + kMountPointOnly,
                    Join(Join({"Loaded objects:", "_LAMP01"}, kObjectsThenCompiling),
                         {"ERROR: There is no compiled parts."})},
        FailureCase{"OnlyEmptyObjects", "empty.obj",
                    std::string(kTriangleData) + "f 1/1/1 2/1/1 3/1/1\ng empty\n",
                    Join(Join({"Loaded objects:", "empty"}, kObjectsThenCompiling),
                         {"WARNING: Skipped geometry part do not have any vertices: empty",
                          "ERROR: There is no compiled parts."})}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// If each row doubles the parts, 17 rows reach 2^17 = 131072, past 65536. The count is refused
// before any clone is kept, so Parts stays at 1 and the old geometry.bin survives.
TEST_F(CompileTest, LinkRowsThatDoubleTheirSourceEndTheCompileBeforeCloning) {
    const std::string model = folder + "model.obj";
    testfiles::Write(model, Faces("body", 1));
    std::string rows;
    for (int i = 0; i < 17; ++i) rows += i % 2 ? "body BODY 1\n" : "BODY body 0\n";
    testfiles::Write(folder + "link.txt", rows);
    testfiles::Write(binPath, "earlier geometry.bin");
    testfiles::Write(scriptPath, "@echo off\r\n");

    const std::vector<std::string> lines = RunCommand(model);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"Linking...", "ERROR: link.txt makes more than 65536 parts.",
                                        kClosing + model}));
    EXPECT_EQ(compiler.Parts.size(), 1u);
    EXPECT_EQ(testfiles::Read(binPath), "earlier geometry.bin");
    EXPECT_TRUE(fake::g_launches.empty());
}

// A missing model fails first, with only two lines, and no configuration file is read, so
// MaterialMap stays empty.
TEST_F(CompileTest, ModelThatDoesNotOpenStopsBeforeTheConfigurationFiles) {
    testfiles::CopySamples(folder, kSampleFiles);
    const std::string model = folder + "missing.obj";
    EXPECT_EQ(RunCommand(model),
              (std::vector<std::string>{"ERROR: Can not open file: " + model, kClosing + model}));
    EXPECT_TRUE(compiler.MaterialMap.empty());
}

// 21845 faces give 65535 indices, just under the limit that OverTheVertexLimit crosses.
TEST_F(CompileTest, LargestObjectCompiles) {
    const std::string model = folder + "largest.obj";
    testfiles::Write(model, Faces("largest", 21845));
    ASSERT_TRUE(compiler.Compile(model));
    const bin::File file = SavedFile();
    ASSERT_EQ(file.parts.size(), 1u);
    EXPECT_EQ(file.parts[0].triangleCount, 21845u);
    EXPECT_EQ(file.parts[0].vertexCount, 3u);  // every triangle is the same one
}

// Flips bit 0x40 in four header fields and separately cuts the last byte; bin::Parse must report
// an error for each, showing that the checks the other tests rely on can fail.
TEST_F(CompileTest, FileReaderOfTheTestsRejectsDamagedFiles) {
    testfiles::CopySamples(folder, kSampleFiles);
    ASSERT_TRUE(compiler.Compile(folder + "sample.obj"));
    const std::vector<uint8_t> good = bin::ReadFile(NativePath(binPath));
    ASSERT_EQ(bin::Parse(good).error, "");
    const uint32_t firstPart = bin::Parse(good).parts[0].offset;
    struct Damage {
        size_t at;
        const char* what;
    };
    for (const Damage& d : {Damage{4, "root size"}, Damage{192 + 8 * 6 + 4, "table offset"},
                            Damage{firstPart + 4, "part size"},
                            Damage{firstPart + 16 + 12, "part header flags"}}) {
        std::vector<uint8_t> bad = good;
        bad[d.at] ^= 0x40;
        EXPECT_NE(bin::Parse(bad).error, "") << d.what;
    }
    std::vector<uint8_t> cut(good.begin(), good.end() - 1);
    EXPECT_NE(bin::Parse(cut).error, "");
}

// Within an object, the limit (more than 65536) is checked before divisibility by 3. So 65539
// reports the limit, while 65536 passes the limit and fails on divisibility. The first failing
// object ends the check: {4, 65538} reports only o0, as a single line ending in CRLF.
TEST(VertexLimits, ObjectByObjectInLoadOrder) {
    struct Case {
        std::vector<uint32_t> counts;
        std::string line;  // "" when the limits hold
    };
    const std::vector<Case> cases = {
        {{65535, 3, 0}, ""},
        {{3, 65536}, "ERROR: Vertices count for o1 is not a multiple 3."},
        {{65538}, "ERROR: Indices count for o0 exceeded 65536."},
        {{4, 65538}, "ERROR: Vertices count for o0 is not a multiple 3."},
        {{6, 65539}, "ERROR: Indices count for o1 exceeded 65536."},
    };
    for (const Case& c : cases) {
        std::vector<ModelObject> objects(c.counts.size());
        for (size_t i = 0; i < objects.size(); ++i) {
            objects[i].Name = "o" + std::to_string(i);
            objects[i].Count = c.counts[i];
        }
        g_log.Clear();
        EXPECT_EQ(CheckVertexLimits(objects), c.line.empty());
        EXPECT_EQ(g_log.Text, c.line.empty() ? "" : c.line + "\r\n");
    }
}

// Each object runs from its First to the next object's First, and the last one runs to the total
// of 24. Each group runs to the next group's start, or to its object's end: a covers 3 to 9, b 9
// to 12, c 12 to 18, late 18 to 24.
TEST(RecountVertices, CountsRunToTheNextStart) {
    MaterialGroup a{"A", 3, 0}, b{"B", 9, 0}, c{"C", 12, 0}, late{"D", 18, 0};
    std::vector<ModelObject> objects(3);
    objects[0].First = 3;  // vertices 0 to 2 lie in no object
    objects[0].Groups = {&a, &b};
    objects[1].First = 12;
    objects[1].Groups = {&c};
    objects[2].First = 18;
    objects[2].Groups = {&late};
    RecountVertices(objects, 24);
    EXPECT_EQ(objects[0].Count, 9u);
    EXPECT_EQ(objects[1].Count, 6u);
    EXPECT_EQ(objects[2].Count, 6u);
    EXPECT_EQ(a.Count, 6u);
    EXPECT_EQ(b.Count, 3u);
    EXPECT_EQ(c.Count, 6u);
    EXPECT_EQ(late.Count, 6u);
}

}  // namespace
