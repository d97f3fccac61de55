// Replays fuzz inputs without libFuzzer: every file of the target's seed folder
// and every file named on the command line goes once through the target.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dirent.h>
#endif

// The target linked in beside this main; each input reaches it through a direct call, with no
// process or libFuzzer around it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Reads the whole file in 64 KiB pieces, then calls the target once. Returns false only when the
// file cannot be opened, so main counts only opened files. An empty file reaches the target as a
// null pointer with size 0.
bool RunFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    LLVMFuzzerTestOneInput(bytes.empty() ? nullptr : bytes.data(), bytes.size());
    return true;
}

// Gives full paths of plain files in the order the system lists them; an unreadable folder gives
// an empty list. On POSIX every name starting with a dot is skipped, "." and ".." included; on
// Windows only directories are skipped.
std::vector<std::string> ListFolder(std::string folder) {
    std::vector<std::string> files;
#if defined(_WIN32)
    if (!folder.empty() && folder[0] == '/') folder = "Z:" + folder;  // Wine's view of /
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return files;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(folder + "\\" + found.cFileName);
    } while (FindNextFileA(h, &found));
    FindClose(h);
#else
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.') files.push_back(folder + "/" + entry->d_name);
        closedir(dir);
    }
#endif
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    // The empty input always runs first, even with no folder and no arguments, and is left out of
    // the printed count.
    LLVMFuzzerTestOneInput(nullptr, 0);
    size_t count = 0;
    if (const char* dir = std::getenv("VEXO_CORPUS_DIR"))
        for (const std::string& file : ListFolder(dir)) count += RunFile(file);
    for (int i = 1; i < argc; ++i) count += RunFile(argv[i]);
    std::printf("%s: replayed %zu inputs\n", VEXO_CORPUS_NAME, count);
    return 0;
}
