// The Compile command and the compile: one model file through configuration
// files, reader, limits, part building, mount points, welding, links, the
// geometry.bin save and the user's gc.cmd.
#include <fstream>
#include <string>
#include <vector>

#include "common/file_helpers.h"
#include "common/log_window.h"
#include "common/text.h"
#include "geometry/compile.h"
#include "geometry/compile_platform.h"
#include "geometry/geometry_compiler.h"

namespace {

// OFN_EXPLORER | OFN_FILEMUSTEXIST
constexpr uint32_t kModelDialogFlags = 0x00081000;
// Pause between saving geometry.bin and starting gc.cmd.
constexpr uint32_t kScriptDelayMs = 500;
// Looked for in the program's own directory, not beside the model.
const char* const kScriptName = "gc.cmd";

// An object named with a leading underscore is a mount point: no part is built from it, and it
// goes to ProcessMountPointObject once every part exists.
bool IsMountPointObject(const ModelObject& object) {
    return !object.Name.empty() && object.Name[0] == '_';
}

}  // namespace

// Objects and their groups must be ordered by First; each count is the distance to the next start.
// For example, objects starting at 0 and 36 with 60 vertices get counts 36 and 24.
void RecountVertices(std::vector<ModelObject>& objects, uint32_t vertexCount) {
    for (size_t i = 0; i < objects.size(); ++i) {
        ModelObject& object = objects[i];
        const uint32_t end = i + 1 < objects.size() ? objects[i + 1].First : vertexCount;
        object.Count = end - object.First;
        std::vector<MaterialGroup*>& groups = object.Groups;
        for (size_t j = 0; j < groups.size(); ++j) {
            const uint32_t groupEnd =
                j + 1 < groups.size() ? groups[j + 1]->First : object.First + object.Count;
            groups[j]->Count = groupEnd - groups[j]->First;
        }
    }
}

// Stops at the first offending object, so at most one error line is printed.
bool CheckVertexLimits(const std::vector<ModelObject>& objects) {
    for (const ModelObject& object : objects) {
        if (object.Count > kMaxPartVertices) {
            g_log.Print("ERROR: Indices count for " + object.Name + " exceeded " +
                        ToString(kMaxPartVertices, 0) + ".");
            return false;
        }
        // A count of 0 passes here; the build loop below skips such objects with a warning.
        if (object.Count % 3 != 0) {
            g_log.Print("ERROR: Vertices count for " + object.Name + " is not a multiple 3.");
            return false;
        }
    }
    return true;
}

// An empty path means the dialog was cancelled, and nothing is logged then.
void GeometryCompiler::OnCompileCommand() {
    const std::vector<std::string> filters = {"ZModeler v1.x (z3d)", "*.z3d",
                                              "Wavefront OBJ (obj)", "*.obj"};
    const std::string path = AskForModelFile(Owner, filters, "z3d", kModelDialogFlags, "");
    if (path.empty()) return;
    if (!Compile(path)) g_log.Print("ERROR: Failed to compile geometry.bin from a file: " + path);
}

bool GeometryCompiler::Compile(std::string path) {
    g_log.Clear();
    // Clears the log and the previous compile's rows and parts before anything is loaded.
    Reset();

    // Held open, unread, until the compile returns; the readers open the file again.
    std::ifstream model(NativePath(path), std::ios::binary);
    if (!model.is_open()) {
        g_log.Print("ERROR: Can not open file: " + path);
        return false;
    }

    // Each of these three loads only warns when its file is missing, and the compile goes on
    // without those rows.
    LoadMaterialList(path);
    LoadMountPointPlacements(path);
    LoadLinks(path);

    g_log.Print("\r\nLoading geometry: " + path);
    const std::string extension = ToUpper(GetExtension(path));
    // Any other extension reads nothing, so Objects stays empty and the check below fails the
    // compile.
    if (extension == "OBJ") {
        if (!ReadObj(path)) return false;
    } else if (extension == "Z3D") {
        if (!ReadZ3d(path)) return false;
    }
    if (Objects.empty()) {
        g_log.Print("ERROR: No valid geometry parts found.");
        return false;
    }

    // Only the value 1 flips; V becomes 1 - V, so 0.25 turns into 0.75.
    if (FlipV == 1)
        for (Vertex* vertex : RawVertices) vertex->V = 1.0f - vertex->V;

    // The counts must be set here, because CheckVertexLimits and the build loop read them.
    RecountVertices(Objects, static_cast<uint32_t>(RawVertices.size()));
    if (!CheckVertexLimits(Objects)) return false;

    g_log.Print("Loaded objects:");
    for (const ModelObject& object : Objects) g_log.Print(object.Name);
    g_log.Print("Done.\r\n");
    g_log.Print("Compiling... ");

    for (ModelObject& object : Objects) {
        if (IsMountPointObject(object)) continue;
        if (object.Count == 0) {
            g_log.Print("WARNING: Skipped geometry part do not have any vertices: " + object.Name);
            continue;
        }
        BuildPart(object);
    }
    if (Parts.empty()) {
        g_log.Print("ERROR: There is no compiled parts.");
        return false;
    }

    // Mount point objects are processed only after every part has been built.
    for (const ModelObject& object : Objects)
        if (IsMountPointObject(object)) ProcessMountPointObject(object);
    g_log.Print("Done.");

    Optimize();
    // A failed link returns before anything is saved, so no geometry.bin is written and gc.cmd is
    // not started.
    if (!LinkParts()) return false;

    g_log.Print("Geometry compiled from file: " + path);
    // A geometry.bin that could not be written is no success, and gc.cmd would
    // only ship the stale file.
    if (!SaveGeometryBin()) return false;

    const std::string script = GetModuleDirectory() + kScriptName;
    // gc.cmd is optional, and without it the compile still succeeds. The pause comes after the
    // save and before the launch, and the launch does not wait for the script.
    if (FileExists(script)) {
        WaitMilliseconds(kScriptDelayMs);
        g_log.Print("Executed gc.cmd");
        LaunchScript(Owner, script, GetModuleDirectory());
    }
    return true;
}
