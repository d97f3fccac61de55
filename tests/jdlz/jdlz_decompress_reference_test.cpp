#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "jdlz/jdlz_compress.h"
#include "jdlz/jdlz_decompress.h"
#include "tests/jdlz/jdlz_reference_decompress.h"
#include "tests/jdlz/jdlz_samples.h"

namespace {

// Writes a well-formed stream token by token, flag slots set aside as the
// format places them; it also writes what the compressor never does: short
// overlapping near matches of any distance, far matches back to the first
// byte, literals beyond U.
class TokenWriter {
public:
    TokenWriter() : blob_(18, 0) {}

    void Literal(uint8_t b) {
        blob_.push_back(b);
        out_.push_back(b);
        Flags(false, false);
    }

    void Match(uint32_t length, uint32_t distance) {
        const uint32_t l = length - 3;
        if (distance <= 16) {
            blob_.push_back(static_cast<uint8_t>((l >> 8) << 4 | (distance - 1)));
            blob_.push_back(static_cast<uint8_t>(l));
        } else {
            const uint32_t d = distance - 17;
            blob_.push_back(static_cast<uint8_t>((d >> 8) << 5 | l));
            blob_.push_back(static_cast<uint8_t>(d));
        }
        for (uint32_t k = 0; k < length; ++k) out_.push_back(out_[out_.size() - distance]);
        Flags(true, distance <= 16);
    }

    size_t Produced() const { return out_.size(); }

    // The blob with its header: U as given, C the blob's size.
    Bytes Finish(uint32_t unpacked) {
        blob_[matchSlot_] = static_cast<uint8_t>(matchFlags_ | (0xFF << matchBits_));
        blob_[nearSlot_] = static_cast<uint8_t>(nearFlags_ | (0xFF << nearBits_));
        const uint8_t header[8] = {'J', 'D', 'L', 'Z', 2, 16, 0, 0};
        std::copy(header, header + 8, blob_.begin());
        const uint32_t packed = static_cast<uint32_t>(blob_.size());
        for (int k = 0; k < 4; ++k) {
            blob_[8 + k] = static_cast<uint8_t>(unpacked >> (8 * k));
            blob_[12 + k] = static_cast<uint8_t>(packed >> (8 * k));
        }
        return blob_;
    }

private:
    void Flags(bool match, bool near) {
        matchFlags_ |= uint32_t{match} << matchBits_;
        if (++matchBits_ == 8) Reserve(matchSlot_, matchFlags_, matchBits_);
        if (!match) return;
        nearFlags_ |= uint32_t{near} << nearBits_;
        if (++nearBits_ == 8) Reserve(nearSlot_, nearFlags_, nearBits_);
    }

    void Reserve(size_t& slot, uint32_t& flags, uint32_t& bits) {
        blob_[slot] = static_cast<uint8_t>(flags);
        slot = blob_.size();
        blob_.push_back(0);
        flags = 0;
        bits = 0;
    }

    Bytes blob_;
    Bytes out_;
    size_t matchSlot_ = 16, nearSlot_ = 17;
    uint32_t matchFlags_ = 0, nearFlags_ = 0, matchBits_ = 0, nearBits_ = 0;
};

// Random tokens; lengths mostly short, now and then up to the format's caps.
Bytes RandomTokenBlob(std::mt19937& rng, uint32_t tokens) {
    TokenWriter w;
    for (uint32_t t = 0; t < tokens; ++t) {
        const uint32_t kind = rng() % 8;
        const size_t produced = w.Produced();
        if (kind < 3 || produced == 0) {
            w.Literal(static_cast<uint8_t>(rng() % 6));
        } else if (kind < 6 || produced < 17) {
            const uint32_t distance = 1 + rng() % std::min<size_t>(16, produced);
            const uint32_t length = rng() % 16 == 0 ? 3 + rng() % 4096 : 3 + rng() % 40;
            w.Match(length, distance);
        } else {
            // Half of them within 40 bytes, where a far match may run over its own bytes.
            const size_t reach = std::min<size_t>(rng() % 2 ? 40 : 2064, produced);
            w.Match(3 + rng() % 32, 17 + rng() % (reach - 16));
        }
    }
    const uint32_t produced = static_cast<uint32_t>(w.Produced());
    for (uint32_t k = rng() % 4 == 0 ? 1 + rng() % 12 : 0; k > 0; --k) w.Literal(0xEE);
    return w.Finish(produced);
}

Bytes Packed(const Bytes& input) {
    Bytes out(JdlzCompressBound(input.size()));
    out.resize(JdlzCompress(input.data(), static_cast<uint32_t>(input.size()), out.data()));
    return out;
}

uint32_t UnpackedSize(const Bytes& blob) {
    return blob[8] | blob[9] << 8 | blob[10] << 16 | uint32_t{blob[11]} << 24;
}

// Both decoders on the same blob, each into its own buffer of exactly U bytes
// filled alike beforehand; the source is handed over in a block of its own
// size, so that a read past it is caught by the sanitizers.
void ExpectSameAsReference(const Bytes& blob, const std::string& what) {
    const uint32_t u = blob.size() >= 12 ? UnpackedSize(blob) : 0;
    const Bytes source = blob;
    Bytes expected(u, 0xCD), actual(u, 0xCD);
    const int32_t want = ReferenceJdlzDecompress(source.data(), source.size(), expected.data());
    const int32_t got = JdlzDecompress(source.data(), source.size(), actual.data());
    ASSERT_EQ(got, want) << what;
    ASSERT_TRUE(actual == expected) << what;
}

std::vector<Bytes> ValidBlobs() {
    std::vector<Bytes> blobs;
    for (size_t n : {0, 1, 2, 3, 7, 8, 9, 15, 16, 17, 31, 100, 1000, 5000}) {
        blobs.push_back(Packed(RandomBytes(n, static_cast<uint32_t>(n), 3)));
        blobs.push_back(Packed(RunBytes(n, static_cast<uint32_t>(n), 30)));
    }
    for (size_t period : {1, 2, 3, 5, 7, 8, 9, 15, 16, 17, 33, 2064, 2065})
        blobs.push_back(Packed(PeriodicBytes(period, 9000, static_cast<uint32_t>(period))));
    blobs.push_back(Packed(DxtLikeBytes(40000, 7)));
    blobs.push_back(Packed(RandomBytes(3000, 9)));
    std::mt19937 rng(14);
    for (uint32_t tokens : {1, 2, 7, 8, 9, 63, 64, 65, 300, 2000})
        for (int k = 0; k < 12; ++k) blobs.push_back(RandomTokenBlob(rng, tokens));
    return blobs;
}

TEST(JdlzDecompressReference, SameOnValidStreams) {
    for (const Bytes& blob : ValidBlobs()) {
        ExpectSameAsReference(blob, "valid blob of " + std::to_string(blob.size()) + " bytes");
        Bytes back(UnpackedSize(blob));
        ASSERT_EQ(JdlzDecompress(blob.data(), blob.size(), back.data()), static_cast<int32_t>(back.size()));
    }
}

TEST(JdlzDecompressReference, SameForEveryKindOfMatchNearTheEnd) {
    // One of each way of copying a match, followed by 0 to 80 literals, so that
    // it ends at every distance from U; the buffers hold exactly U bytes.
    struct Kind {
        uint32_t distance, length;
    };
    const Kind kinds[] = {{2064, 34}, {40, 34}, {33, 34}, {32, 33}, {17, 34}, {20, 10}, {16, 16}, {16, 100},
                          {12, 30}, {9, 9}, {8, 40}, {8, 5}, {5, 20}, {4, 4098}, {2, 7}, {1, 50}};
    std::mt19937 rng(3);
    for (const Kind& kind : kinds) {
        for (uint32_t tail = 0; tail <= 80; ++tail) {
            TokenWriter w;
            for (uint32_t k = 0; k < kind.distance + 5; ++k) w.Literal(static_cast<uint8_t>(rng()));
            w.Match(kind.length, kind.distance);
            for (uint32_t k = 0; k < tail; ++k) w.Literal(static_cast<uint8_t>(rng()));
            const Bytes blob = w.Finish(static_cast<uint32_t>(w.Produced()));
            ExpectSameAsReference(blob, "D " + std::to_string(kind.distance) + ", L " +
                                            std::to_string(kind.length) + ", tail " + std::to_string(tail));
            Bytes back(w.Produced());
            ASSERT_EQ(JdlzDecompress(blob.data(), blob.size(), back.data()), static_cast<int32_t>(back.size()));
        }
    }
}

TEST(JdlzDecompressReference, SameOnDamagedStreams) {
    std::mt19937 rng(41);
    int index = 0;
    for (const Bytes& valid : ValidBlobs()) {
        const std::string name = "blob " + std::to_string(index++);
        for (int round = 0; round < 24; ++round) {
            Bytes blob = valid;
            const size_t streamBytes = blob.size() - 16;
            std::string what;
            switch (round % 6) {
            case 0:  // cut short, C kept
                blob.resize(16 + rng() % (streamBytes + 1));
                what = "truncated";
                break;
            case 1: {  // cut short, C following the cut
                blob.resize(16 + rng() % (streamBytes + 1));
                const uint32_t c = static_cast<uint32_t>(blob.size());
                for (int k = 0; k < 4; ++k) blob[12 + k] = static_cast<uint8_t>(c >> (8 * k));
                what = "truncated with C";
                break;
            }
            case 2:
            case 3:  // bit flips in the stream
                for (int k = 0, n = 1 + round % 3; k < n && streamBytes > 0; ++k)
                    blob[16 + rng() % streamBytes] ^= static_cast<uint8_t>(1u << (rng() % 8));
                what = "bit flips";
                break;
            case 4: {  // U off by a little either way
                const uint32_t u = UnpackedSize(blob) + static_cast<uint32_t>(rng() % 33) - 16;
                if (u < (1u << 24))
                    for (int k = 0; k < 4; ++k) blob[8 + k] = static_cast<uint8_t>(u >> (8 * k));
                what = "U changed";
                break;
            }
            default:  // random bytes over a stretch of the stream
                for (size_t k = 16 + rng() % (streamBytes + 1), end = std::min(blob.size(), k + 1 + rng() % 40);
                     k < end; ++k)
                    blob[k] = static_cast<uint8_t>(rng());
                what = "overwritten";
            }
            ExpectSameAsReference(blob, name + ", " + what + ", round " + std::to_string(round));
        }
    }
}

TEST(JdlzDecompressReference, SameOnRandomStreamsBehindAValidHeader) {
    std::mt19937 rng(5);
    for (int round = 0; round < 3000; ++round) {
        const size_t streamBytes = 2 + rng() % (round % 10 == 0 ? 5000 : 120);
        Bytes blob = {'J', 'D', 'L', 'Z', 2, 16, 0, 0};
        const uint32_t u = rng() % (4 * streamBytes + 1);
        const uint32_t c = static_cast<uint32_t>(16 + streamBytes);
        for (uint32_t v : {u, c})
            for (int k = 0; k < 4; ++k) blob.push_back(static_cast<uint8_t>(v >> (8 * k)));
        // A skew towards set flag bits and small bytes gives long runs of matches.
        for (size_t k = 0; k < streamBytes; ++k)
            blob.push_back(static_cast<uint8_t>(round % 2 ? rng() : rng() | rng() | 0x80 >> (rng() % 8)));
        ExpectSameAsReference(blob, "random stream, round " + std::to_string(round));
    }
}

}  // namespace
