// tool_outputs OUTPUT_FOLDER: runs each tool's portable pipeline on the
// project's samples and the tests' fixtures, and writes every file the tools
// make and every text they show into OUTPUT_FOLDER. Two builds of this program
// (i686 and x86_64) must leave the same bytes there.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "carconfig/car_config_file.h"
#include "carconfig/car_form.h"
#include "carconfig/car_table.h"
#include "carconfig/number_text.h"
#include "carconfig/unpack_in_place.h"
#include "common/log_window.h"
#include "common/text.h"
#include "geometry/geometry_compiler.h"
#include "installer/install_flow.h"
#include "installer/memory_files.h"
#include "samples/carbench/sample_globalb.h"
#include "tests/installer/game_folder.h"
#include "texture/texture_compiler.h"

namespace fs = std::filesystem;

namespace {

// g_out is the output root, and g_outShaped is the same path with backslashes and a trailing
// backslash for WithoutBuildFolders. Fail clears g_ok, which decides the exit code.
fs::path g_out;
std::string g_outShaped;
bool g_ok = true;

// Forward slashes become backslashes so the tools get Windows-style paths. For example,
// "a/b/c.dds" becomes "a\\b\\c.dds".
std::string Shaped(const fs::path& path) {
    std::string text = path.string();
    for (char& c : text)
        if (c == '/') c = '\\';
    return text;
}

// The texts name files under the two builds' own folders; those parts differ
// between the builds by design.
std::string WithoutBuildFolders(std::string text) {
    // Both folders end in a backslash, and each occurrence is replaced with "<folder>\\". For
    // example, g_outShaped + "meshwright-work\\turned\\sample.obj" becomes
    // "<folder>\\meshwright-work\\turned\\sample.obj".
    for (const std::string& folder : {g_outShaped, GetModuleDirectory()}) {
        for (size_t at; (at = text.find(folder)) != std::string::npos;)
            text.replace(at, folder.size(), "<folder>\\");
    }
    return text;
}

// The sample GlobalB.lzc as the game ships it (packed once: about 7 MiB).
const std::vector<uint8_t>& PackedSampleGlobalB() {
    // The function-local static packs only once, and EditCars and InstallCars write the same
    // packed bytes.
    static const std::vector<uint8_t> packed = PackJdlz(MakeSampleGlobalB());
    return packed;
}

// Fail reports the problem and marks the run as failed, but the run keeps going so later outputs
// are still written.
void Fail(const std::string& what) {
    std::fprintf(stderr, "tool_outputs: %s\n", what.c_str());
    g_ok = false;
}

// Parent folders are created so a name like "texwright/x.log" makes a subfolder. Truncation
// replaces any earlier file, and a failed write shows up in the stream state.
void WriteOut(const std::string& name, const void* data, size_t size) {
    const fs::path path = g_out / name;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    if (!out) Fail("can't write " + path.string());
}

// Only text output has build folders taken out; binary files are written exactly as the tools made
// them.
void WriteOut(const std::string& name, const std::string& text) {
    const std::string shown = WithoutBuildFolders(text);
    WriteOut(name, shown.data(), shown.size());
}

// A file that cannot be opened yields an empty vector instead of an error.
std::vector<uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An empty source counts as a failure, but an empty file is still written under the name.
void CopyOut(const std::string& name, const fs::path& from) {
    const std::vector<uint8_t> bytes = ReadAll(from);
    if (bytes.empty()) Fail("nothing at " + from.string());
    WriteOut(name, bytes.data(), bytes.size());
}

// The extension is compared in lower case, so the argument must be lower case with its dot.
// Results are sorted because directory_iterator gives no fixed order, and both builds must write
// their outputs in the same order.
std::vector<fs::path> FilesOf(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (entry.is_regular_file() && ext == extension) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct Model {
    fs::path path;
    // When a model with mustCompile false fails to compile, the run still writes its log and does
    // not call Fail.
    bool mustCompile;  // the fuzz seeds include models the compile refuses
};

// meshwright: the Compile of each model, with and without the v flip.
void CompileModels(const fs::path& source) {
    const fs::path samples = source / "samples/meshwright";
    std::vector<Model> models;
    // For each extension the samples come first, then matching files from both fuzz corpus
    // folders.
    for (const char* extension : {".obj", ".z3d"}) {
        for (const fs::path& path : FilesOf(samples, extension)) models.push_back({path, true});
        for (const char* corpus : {"fuzz/corpus/geometry_obj", "fuzz/corpus/geometry_z3d"})
            for (const fs::path& path : FilesOf(source / corpus, extension)) models.push_back({path, false});
    }

    // The sample car with its head light turned about every axis, so that the
    // mount point matrix sums products of unrounded sines and cosines.
    const fs::path turned = g_out / "meshwright-work/turned";
    fs::create_directories(turned);
    for (const char* name : {"sample.obj", "matlist.txt", "link.txt"}) fs::copy_file(samples / name, turned / name);
    // The mount point line is written into the copied folder, so only the turned model gets it.
    std::ofstream(turned / "mpoints.txt", std::ios::binary) << "_LIGHT01 33.3 -47.1 12.9 body\n";
    models.push_back({turned / "sample.obj", true});

    const std::vector<uint8_t> ids = ReadAll(samples / "mp.txt");
    // The compiler writes geometry.bin beside the module. Deleting it before each compile means
    // CopyOut picks up only that compile's file.
    const fs::path bin = fs::path(NativePath(GetModuleDirectory())) / "geometry.bin";
    std::error_code ignored;
    for (const Model& model : models) {
        for (uint8_t flip : {0, 1}) {
            // The name joins the parent folder name and file name, adding "-flipv" for the flipped
            // run. For example, samples/meshwright/sample.obj gives
            // "meshwright/meshwright-sample.obj" and "meshwright/meshwright-sample.obj-flipv".
            const std::string name = "meshwright/" + model.path.parent_path().filename().string() + "-" +
                                     model.path.filename().string() + (flip ? "-flipv" : "");
            GeometryCompiler compiler;
            compiler.ParseMountPointIds(reinterpret_cast<const char*>(ids.data()), ids.size());
            compiler.SetFlipV(flip);
            // The log is cleared per compile, so each .log holds one compile's text.
            g_log.Clear();
            fs::remove(bin, ignored);
            const bool compiled = compiler.Compile(Shaped(model.path));
            WriteOut(name + ".log", g_log.Text);
            if (compiled) CopyOut(name + ".geometry.bin", bin);
            else if (model.mustCompile) Fail("no geometry.bin from " + name);
        }
    }
    fs::remove(bin, ignored);
    fs::remove_all(g_out / "meshwright-work");
}

// texwright: every DDS file of a folder checked, loaded and saved as one pack.
void PackTextures(const fs::path& folder, const std::string& name) {
    const fs::path bin = fs::path(NativePath(GetModuleDirectory())) / "textures.bin";
    std::error_code ignored;
    fs::remove(bin, ignored);
    TextureCompiler compiler;
    g_log.Clear();
    for (const fs::path& file : FilesOf(folder, ".dds"))
        if (compiler.CheckTexture(Shaped(file))) compiler.LoadTexture(Shaped(file));
    if (compiler.SaveTexturesBin()) CopyOut("texwright/" + name + ".textures.bin", bin);
    else Fail("no textures.bin of " + folder.string());
    // The log is written whether or not the save worked.
    WriteOut("texwright/" + name + ".log", g_log.Text);
    fs::remove(bin, ignored);
}

// One line per car: index, name, manufacturer, then every WheelEdits float in table order.
std::string ShownCar(const CarRecord& car, size_t index) {
    std::string text = ToString(int(index)) + " " + FieldText(car.name) + " " + ToString(car.manufacturer);
    for (const WheelEdit& edit : WheelEdits) text += " " + ToString(GetRecordFloat(car, edit.recordOffset));
    return text + "\n";
}

// Vexo-Carbench: unpack, load and show the table, edit a car as typed into
// its form, save, export it, import the sample configuration, save again.
void EditCars(const fs::path& source) {
    const fs::path folder = g_out / "carbench-work";
    fs::create_directories(folder);
    const std::string game = Shaped(folder / "GlobalB.lzc");
    const std::vector<uint8_t>& packed = PackedSampleGlobalB();
    WriteOut("carbench/GlobalB.packed.lzc", packed.data(), packed.size());
    // The packed bytes are written to the work folder and then unpacked there, so the table below
    // loads the unpacked file.
    if (!WriteSampleFile(game, packed.data(), packed.size()) || !UnpackInPlace(game)) Fail("unpack in place");
    CopyOut("carbench/GlobalB.unpacked.lzc", NativePath(game));

    std::string shown;
    CarTable table;
    // At least three cars are required because car index 2 is the one edited.
    if (LoadCarTable(game, table) != CarTableStatus::Ok || table.size() < 3) {
        Fail("load of the car table");
        return;
    }
    for (size_t i = 0; i < table.size(); ++i) shown += ShownCar(*table[i], i);

    // Texts as a user types them, through the form's float reading.
    const char* const typed[] = {"0.1", "-1.2345", "1e-3", "3.14159265", "0.7",  " 2.5e+1", "-0.0", "100.125",
                                 "1.17549435e-38", "0.333333343", "7", "-7.5", "1.5abc", "6.02e23", "0.30000001",
                                 "-2.2", "9.999999", "12", "0.0625", "4.2"};
    CarRecord& car = *table[2];
    for (size_t i = 0; i < std::size(WheelEdits); ++i) {
        // value starts as the record's current float before ParseFloatText reads the typed text.
        // The returned flag picks the " -> " or " (not whole) -> " form of the line.
        float value = GetRecordFloat(car, WheelEdits[i].recordOffset);
        const bool whole = ParseFloatText(typed[i], value);
        shown += std::string(typed[i]) + (whole ? " -> " : " (not whole) -> ") + ToString(value) + "\n";
        SetRecordFloat(car, WheelEdits[i].recordOffset, value);
    }
    // The field is zeroed first, so the bytes after the 12 copied characters are zero.
    std::memset(car.manufacturer, 0, sizeof car.manufacturer);
    std::memcpy(car.manufacturer, "EDITED MAKER", 12);
    shown += ShownCar(car, 2);
    if (SaveCarTable(game, table) != CarTableStatus::Ok) Fail("save of the edited table");
    CopyOut("carbench/GlobalB.edited.lzc", NativePath(game));

    const CarConfigBytes exported = BuildCarConfig(car, 2, "Edited in the form: wheels typed in");
    WriteOut("carbench/car2.zxcfg", exported.data(), exported.size());

    CarConfigFile file;
    if (!ReadCarConfigFile(Shaped(source / "samples/carbench/sample.zxcfg"), file) ||
        !CanImportCarConfig(file, table)) {
        Fail("import of the sample configuration");
        return;
    }
    *table[size_t(file.header.carIndex)] = file.record;
    shown += CarConfigSummary(file) + "\n" + ShownCar(file.record, size_t(file.header.carIndex));
    if (SaveCarTable(game, table) != CarTableStatus::Ok) Fail("save of the imported table");
    CopyOut("carbench/GlobalB.imported.lzc", NativePath(game));
    WriteOut("carbench/shown.txt", shown);
    fs::remove_all(folder);
}

// Vexo-Carfitter: the install flow with its dialogs answered, on a game folder
// of the sample GlobalB.lzc and on the installer tests' packed game folder.
void InstallInto(const std::string& name, const std::string& gameFolder, const std::string& zxcfg) {
    std::string shown;
    bool installed = false;
    InstallDialogs dialogs;
    dialogs.browseForGameFolder = [&] { return gameFolder; };
    dialogs.openCarConfig = [&] { return zxcfg; };
    dialogs.showMessage = [&](const std::string& text) { shown += "message: " + text + "\n"; };
    dialogs.showSummary = [&](const std::string& text) {
        shown += "summary: " + text + "\n";
        installed = true;
    };
    InstallCarConfig(dialogs);
    if (!installed) Fail("no install into the " + name + " game folder");
    WriteOut("carfitter/" + name + ".shown.txt", shown);
    CopyOut("carfitter/" + name + ".GlobalB.lzc", NativePath(GlobalBPath(gameFolder)));
    // The three cache files of the game folder are copied out along with GlobalB.lzc.
    for (int i = 0; i < 3; ++i)
        CopyOut("carfitter/" + name + ".cache" + std::to_string(i) + ".bin", NativePath(CachePath(gameFolder, i)));
}

void InstallCars(const fs::path& source) {
    const fs::path work = g_out / "carfitter-work";

    const std::string sample = Shaped(work / "sample") + "\\";
    GameFolderOptions options;
    // The sample game folder is made without a GlobalB, and the packed sample GlobalB is written
    // in its place.
    options.globalB = false;
    WriteGameFolder(sample, options);
    WriteBytes(GlobalBPath(sample), PackedSampleGlobalB());
    InstallInto("sample", sample, Shaped(source / "samples/carbench/sample.zxcfg"));

    const std::string fixture = Shaped(work / "fixture") + "\\";
    options.globalB = true;
    options.packed = true;
    WriteGameFolder(fixture, options);
    // Car 5 gets two changed wheel values, so the installed fixture differs from the original.
    CarRecord car = MakeCarRecord(5);
    car.frontLeft.x = 12.5f;
    car.rearLeft.diameter = 0.6875f;
    const CarConfigBytes config = BuildCarConfig(car, 5, "Wider stance, lower rear");
    const std::string zxcfg = Shaped(work / "car5.zxcfg");
    WriteBytes(zxcfg, Bytes(config.begin(), config.end()));
    InstallInto("fixture", fixture, zxcfg);
    fs::remove_all(work);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tool_outputs OUTPUT_FOLDER\n");
        return 2;
    }
    g_out = fs::absolute(argv[1]);
    // Earlier contents are wiped, so the folder holds only this run's files.
    fs::remove_all(g_out);
    fs::create_directories(g_out);
    g_outShaped = Shaped(g_out) + "\\";
    const fs::path source = VEXO_SOURCE_DIR;

    CompileModels(source);
    PackTextures(source / "samples/texwright", "samples");
    PackTextures(source / "fuzz/corpus/texture_dds", "fixtures");
    EditCars(source);
    InstallCars(source);
    // The exit code is 0 when nothing called Fail, 1 otherwise, and 2 for a wrong argument count.
    return g_ok ? 0 : 1;
}
