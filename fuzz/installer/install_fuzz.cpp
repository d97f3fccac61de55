// Any bytes as the *.zxcfg file that Vexo-Carfitter installs into a generated
// game folder, through the whole flow with its dialogs scripted. The game's
// GlobalB.lzc must change in the one car-table slot whose identity the file
// matches, to exactly the file's record, and nowhere else; a refused file
// changes nothing. A wrong write aborts here, not only a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "carconfig/car_config_file.h"
#include "carconfig/car_table.h"
#include "fuzz/fuzz_file.h"
#include "installer/install_flow.h"
#include "installer/memory_files.h"
#include "samples/carbench/sample_globalb.h"

namespace fs = std::filesystem;

namespace {

using Range = std::pair<uint64_t, uint64_t>;  // [first, end)

// The sample game's GlobalB.lzc, cut short after its car table. Only the bytes
// from a page before the table on are written: the 7 MiB in front stay a hole,
// so a check costs the table, yet a write into the hole still shows, as data
// where there was none.
struct GameFolder {
    GameFolder() {
        native = FuzzTempPath("game");
        fs::remove_all(native);
        fs::create_directories(native / "TRACKS");
        fs::create_directories(native / "GLOBAL");
#if !defined(_WIN32)
        fs::create_directory_symlink("GLOBAL", native / "Global");  // one folder to Windows
#endif
        std::ofstream(native / "TRACKS" / "STREAML4RD.BUN", std::ios::binary) << "BUN";
        path = native.string();
        for (char& c : path)
            if (c == '/') c = '\\';
        path += "\\";
        globalB = native / "GLOBAL" / "GlobalB.lzc";

        const std::vector<uint8_t> sample = MakeSampleGlobalB();
        pristine.assign(size_t(CarRecordOffset(SampleCarCount) + 4096), 0);
        std::memcpy(pristine.data() + kWrittenFrom, sample.data() + kWrittenFrom, pristine.size() - kWrittenFrom);
        std::ofstream(globalB, std::ios::binary);
        fs::resize_file(globalB, pristine.size());
        Restore(Range{kWrittenFrom, pristine.size()});
    }
    ~GameFolder() {
        std::error_code ignored;
        fs::remove_all(native, ignored);
    }

    void Restore(Range range) const {
        std::fstream out(globalB, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(std::streamoff(range.first));
        out.write(reinterpret_cast<const char*>(pristine.data() + range.first),
                  std::streamsize(range.second - range.first));
    }

    static constexpr uint64_t kWrittenFrom = CarChunkOffset - 4096;
    fs::path native;
    fs::path globalB;
    std::string path;  // Windows-shaped, ending with "\"
    std::vector<uint8_t> pristine;
};

// The parts of the file that hold data: all of it where the platform cannot
// tell holes apart.
std::vector<Range> DataRanges(const fs::path& file, uint64_t size) {
#if defined(SEEK_DATA)
    (void)size;
    std::vector<Range> ranges;
    const int fd = open(file.c_str(), O_RDONLY);
    if (fd < 0) std::abort();
    for (off_t at = 0;;) {
        const off_t first = lseek(fd, at, SEEK_DATA);
        if (first < 0) break;
        const off_t end = lseek(fd, first, SEEK_HOLE);
        ranges.emplace_back(uint64_t(first), uint64_t(end));
        at = end;
    }
    close(fd);
    return ranges;
#else
    (void)file;
    return {Range{0, size}};
#endif
}

// The file reads as `pristine` outside `slot` and has its length.
bool SameOutside(const GameFolder& game, Range slot) {
    std::error_code error;
    if (fs::file_size(game.globalB, error) != game.pristine.size() || error) return false;
    std::ifstream in(game.globalB, std::ios::binary);
    std::vector<char> bytes;
    for (const Range& range : DataRanges(game.globalB, game.pristine.size())) {
        bytes.resize(size_t(range.second - range.first));
        in.seekg(std::streamoff(range.first));
        if (!in.read(bytes.data(), std::streamsize(bytes.size()))) return false;
        for (const Range& part : {Range{range.first, std::min(range.second, slot.first)},
                                  Range{std::max(range.first, slot.second), range.second}})
            if (part.first < part.second &&
                std::memcmp(bytes.data() + (part.first - range.first), game.pristine.data() + part.first,
                            size_t(part.second - part.first)) != 0)
                return false;
    }
    return true;
}

bool SlotHolds(const GameFolder& game, uint64_t offset, const uint8_t* record) {
    std::ifstream in(game.globalB, std::ios::binary);
    std::vector<char> bytes(CarRecordSize);
    in.seekg(std::streamoff(offset));
    return in.read(bytes.data(), CarRecordSize) && std::memcmp(bytes.data(), record, CarRecordSize) == 0;
}

// The flow's answer to a file of these bytes: the message it must show, or ""
// when it must install the record at `offset`.
std::string ExpectedMessage(const uint8_t* data, size_t size, const GameFolder& game, const std::string& path,
                            uint32_t& offset) {
    CarConfigHeader header;
    if (size >= CarConfigHeaderSize) std::memcpy(static_cast<void*>(&header), data, CarConfigHeaderSize);
    if (size < CarConfigHeaderSize || header.magic != CarConfigMagic) return "Unsupported file: " + path;
    if (header.carIndex < 0) return "Invalid car index: " + path;
    if (size < CarConfigFileSize) return "Unsupported file: " + path;
    offset = header.recordOffset;
    const uint64_t relative = uint64_t(offset) - FirstCarRecordOffset;
    const bool slot = offset >= FirstCarRecordOffset && relative % CarRecordSize == 0 &&
                      relative / CarRecordSize < SampleCarCount;
    const size_t identity = offsetof(CarRecord, identity1);
    const size_t identitySize = sizeof CarRecord::identity1 + sizeof CarRecord::identity2;
    if (!slot || std::memcmp(data + CarConfigHeaderSize + identity, game.pristine.data() + offset + identity,
                             identitySize) != 0)
        return "Unknown Vexo: Duskway 2 version.";
    return "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GameFolder game;
    static FuzzFile file("car.zxcfg");
    file.Write(data, size);

    std::vector<std::string> messages;
    std::vector<std::string> summaries;
    InstallDialogs dialogs;
    dialogs.browseForGameFolder = [] { return game.path; };
    dialogs.openCarConfig = [] { return file.path; };
    dialogs.showMessage = [&](const std::string& text) { messages.push_back(text); };
    dialogs.showSummary = [&](const std::string& text) { summaries.push_back(text); };
    InstallCarConfig(dialogs);

    uint32_t offset = 0;
    const std::string expected = ExpectedMessage(data, size, game, file.path, offset);
    const bool install = expected.empty();
    const Range slot = install ? Range{offset, uint64_t(offset) + CarRecordSize} : Range{0, 0};
    if (!SameOutside(game, slot)) std::abort();
    if (install && !SlotHolds(game, offset, data + CarConfigHeaderSize)) std::abort();
    const bool shown = install ? messages.empty() && summaries.size() == 1
                               : messages.size() == 1 && messages[0] == expected && summaries.empty();
    if (!shown) std::abort();
    if (install) game.Restore(slot);
    return 0;
}
