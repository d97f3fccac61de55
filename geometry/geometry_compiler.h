// meshwright's compiler object: what one compile loads and builds, and the few
// settings that outlive a compile. The program has one, `g_compiler`.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/log_window.h"
#include "geometry/config_rows.h"
#include "geometry/geometry_bin.h"
#include "geometry/records.h"

constexpr uint32_t kMaxPartVertices = 65536;
constexpr uint32_t kMirroredMountPointId = 0x0EE87EC4;

class ByteReader;

class GeometryCompiler {
public:
    GeometryCompiler();
    ~GeometryCompiler();
    GeometryCompiler(const GeometryCompiler&) = delete;
    GeometryCompiler& operator=(const GeometryCompiler&) = delete;

    void SetOwnerWindow(WindowHandle owner);  // also clears FlipV
    void SetFlipV(uint8_t value);
    // Frees everything of the last compile; keeps MountPointIds, Owner, FlipV.
    void Reset();

    // The "Compile" button and the compile itself (compile.cpp).
    void OnCompileCommand();
    bool Compile(std::string path);

    // Model readers: append to RawVertices and Objects. The *Bytes forms take
    // the whole file; the path forms open it and hand it over.
    bool ReadObj(std::string path);
    bool ReadObjBytes(const char* data, size_t size);
    bool ReadZ3d(std::string path);
    bool ReadZ3dBytes(const uint8_t* data, size_t size, const std::string& path);

    // Configuration files. The three model-folder loaders take the model path
    // and read their file beside it; mp.txt lies in the program folder.
    bool LoadMaterialList(std::string modelPath);
    bool LoadMountPointPlacements(std::string modelPath);
    bool LoadLinks(std::string modelPath);
    bool LoadMountPointIds();
    // The rows of one file's text, appended to their list.
    void ParseMaterialList(const char* data, size_t size);
    void ParseMountPointPlacements(const char* data, size_t size);
    void ParseLinks(const char* data, size_t size);
    void ParseMountPointIds(const char* data, size_t size);

    // Part building: one ordinary object (counts recomputed) becomes the last
    // entry of Parts.
    void BuildPart(ModelObject& object);
    // The mount point step for one object whose name begins with "_".
    void ProcessMountPointObject(const ModelObject& object);
    bool AddMountPoint(Part* part, std::string name, const float position[3],
                       const float rotation[3]);
    bool Optimize();
    // False, after an "ERROR: " line and before any clone is made, when the
    // rows would pass the bounds of link_limits.h.
    bool LinkParts();

    // Sorts Parts, fills PartOffsets and returns the bytes of geometry.bin.
    std::vector<uint8_t> BuildGeometryBin();
    // BuildGeometryBin written as geometry.bin into the program folder; false
    // (after an "ERROR: " line) when the file cannot be written.
    bool SaveGeometryBin();

    std::vector<Vertex*> RawVertices;
    std::vector<ModelObject> Objects;
    std::vector<Part*> Parts;
    std::vector<MountPointId> MountPointIds;
    WindowHandle Owner = nullptr;
    std::vector<PartOffset> PartOffsets;
    std::vector<MaterialMapEntry> MaterialMap;
    std::vector<MountPointPlacement> MountPointPlacements;
    std::vector<LinkEntry> Links;
    uint8_t FlipV = 0;
};

// Reads one z3d object from `reader`, positioned at the object chunk's payload
// of `size` bytes, with the material names met before it (a reference, not a
// copy per object: a file of many names and many objects stays linear). On
// false it has printed its line and appended nothing to RawVertices.
bool ReadZ3dObject(ByteReader& reader, uint32_t size, ModelObject& object,
                   GeometryCompiler& compiler, const std::vector<std::string>& materialNames);

// Sort order of the writer: ascending unsigned name hash.
bool ComparePartHash(const Part* a, const Part* b);

// The MountPointName of a mount point object's name (_LAMP01 gives LAMP).
std::string GetMountPointName(const std::string& objectName);

// Whole file into `bytes`; false when it does not open.
bool ReadWholeFile(const std::string& path, std::vector<char>& bytes);

extern GeometryCompiler g_compiler;
