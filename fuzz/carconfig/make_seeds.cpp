// make-car-fuzz-seeds CORPUS: writes the seed inputs of the car targets into
// CORPUS/<target>/, made from the sample game files: the sample car table and
// the sample car configuration file, whole and with one rule broken each.
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "carconfig/car_table.h"
#include "samples/carbench/sample_globalb.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Seed {
    const char* name;
    Bytes bytes;
};

void PutU32(Bytes& bytes, size_t at, uint32_t value) { std::memcpy(bytes.data() + at, &value, 4); }

// The chunk of a sample table of `cars` records, from its id to the last record.
Bytes Chunk(uint32_t cars) {
    const std::vector<uint8_t> game = MakeSampleGlobalB(cars);
    return Bytes(game.begin() + CarChunkOffset, game.begin() + long(CarRecordOffset(cars)));
}

std::vector<Seed> TableSeeds() {
    std::vector<Seed> seeds = {{"four_cars", Chunk(4)}, {"one_car", Chunk(1)}, {"no_cars", Chunk(0)}};
    Bytes bytes = Chunk(1);
    PutU32(bytes, 0, CarChunkId + 1);
    seeds.push_back({"wrong_id", bytes});
    bytes = Chunk(1);
    PutU32(bytes, 4, 8 + CarRecordSize + 1);
    seeds.push_back({"size_rule_broken", bytes});
    bytes = Chunk(1);
    bytes.pop_back();
    seeds.push_back({"record_cut_short", bytes});
    bytes = Chunk(0);
    bytes.resize(8);
    seeds.push_back({"ends_after_size", bytes});
    return seeds;
}

Bytes Config(const CarConfigBytes& bytes) { return Bytes(bytes.begin(), bytes.end()); }

std::vector<Seed> ConfigSeeds() {
    const Bytes sample = Config(MakeSampleCarConfig());
    std::vector<Seed> seeds = {{"sample", sample}, {"last_car", Config(BuildCarConfig(SampleCar(3), 3, ""))}};
    Bytes bytes(sample.begin(), sample.begin() + CarConfigHeaderSize);
    seeds.push_back({"header_only", bytes});
    bytes = sample;
    bytes.pop_back();
    seeds.push_back({"record_cut_short", bytes});
    bytes = sample;
    bytes.insert(bytes.end(), 96, 0x5A);
    seeds.push_back({"bytes_after_record", bytes});
    bytes = sample;
    PutU32(bytes, offsetof(CarConfigHeader, magic), CarConfigMagic ^ 1);
    seeds.push_back({"wrong_magic", bytes});
    bytes = sample;
    PutU32(bytes, offsetof(CarConfigHeader, carIndex), 0xFFFFFFFF);
    seeds.push_back({"negative_index", bytes});
    bytes = Config(BuildCarConfig(SampleCar(4), 4, "past the table"));
    seeds.push_back({"index_past_table", bytes});
    bytes = sample;
    PutU32(bytes, offsetof(CarConfigHeader, recordOffset), uint32_t(CarRecordOffset(1)) + 1);
    seeds.push_back({"offset_between_slots", bytes});
    // Same identity texts, other bytes after their NUL: the editor compares
    // texts, the installer all 32 bytes.
    bytes = sample;
    bytes[CarConfigHeaderSize + offsetof(CarRecord, identity1) + 31] ^= 0x01;
    seeds.push_back({"identity_tail_differs", bytes});
    // Files that name a place just outside the table's slots and carry the
    // identity bytes found there, so that only the slot test refuses them.
    const std::vector<uint8_t> game = MakeSampleGlobalB();
    for (const auto& [name, offset] : {std::pair<const char*, uint64_t>{"slot_past_table", CarRecordOffset(4)},
                                       {"slot_before_table", CarRecordOffset(0) - CarRecordSize},
                                       {"slot_between_records", CarRecordOffset(1) + 8}}) {
        bytes = sample;
        PutU32(bytes, offsetof(CarConfigHeader, recordOffset), uint32_t(offset));
        const size_t identity = offsetof(CarRecord, identity1);
        std::memcpy(bytes.data() + CarConfigHeaderSize + identity, game.data() + offset + identity,
                    sizeof CarRecord::identity1 + sizeof CarRecord::identity2);
        seeds.push_back({name, bytes});
    }
    bytes = sample;
    std::memset(bytes.data() + offsetof(CarConfigHeader, description), 'd', sizeof CarConfigHeader::description);
    seeds.push_back({"description_without_end", bytes});
    return seeds;
}

bool WriteSeeds(const std::string& folder, const std::vector<Seed>& seeds) {
    for (const Seed& seed : seeds) {
        const std::string path = folder + "/" + seed.name;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return false;
        const bool ok = std::fwrite(seed.bytes.data(), 1, seed.bytes.size(), f) == seed.bytes.size();
        if (std::fclose(f) != 0 || !ok) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-car-fuzz-seeds CORPUS\n");
        return 2;
    }
    const std::string corpus = argv[1];
    const bool ok = WriteSeeds(corpus + "/car_table_load", TableSeeds()) &&
                    WriteSeeds(corpus + "/car_config_import", ConfigSeeds()) &&
                    WriteSeeds(corpus + "/installer_flow", ConfigSeeds());
    if (!ok) std::fprintf(stderr, "can't write the seeds under %s (do the target folders exist?)\n", argv[1]);
    return ok ? 0 : 1;
}
