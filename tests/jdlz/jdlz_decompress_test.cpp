/*
 * Drives JdlzDecompress with hand-built blobs and with damaged compressor output. Blob lays out
 * the 16-byte header, with C defaulting to the blob's own size. Decode reads U from bytes 8 to 11
 * and decodes into exactly U bytes pre-filled with 0xCD. Valid streams must return U and the
 * original bytes, while bad headers, matches reaching before the start or past U, and streams cut
 * by C must return 0 with every output byte zero. Literals past U and source bytes past C are
 * ignored.
 */
#include <gtest/gtest.h>

#include <string>

#include "jdlz/jdlz_decompress.h"
#include "tests/jdlz/jdlz_samples.h"
#include "jdlz/jdlz_compress.h"

namespace {

// A header and `stream`; C is the blob's own size unless given.
Bytes Blob(uint32_t unpacked, const Bytes& stream, int64_t packedSize = -1) {
    Bytes b = {'J', 'D', 'L', 'Z', 2, 16, 0, 0};
    // A negative packedSize means 16 plus the stream length. An explicit value lets a case write a
    // C that disagrees with the actual source.
    const uint32_t packed =
        static_cast<uint32_t>(packedSize < 0 ? static_cast<int64_t>(16 + stream.size()) : packedSize);
    for (uint32_t v : {unpacked, packed})
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
    b.insert(b.end(), stream.begin(), stream.end());
    return b;
}

struct Decoded {
    int32_t result;
    Bytes bytes;
};

// Decodes into a buffer of exactly U bytes, the way callers size it.
Decoded Decode(const Bytes& blob) {
    uint32_t u = 0;
    // Blobs shorter than 12 bytes carry no U, so they get an empty buffer.
    if (blob.size() >= 12) u = blob[8] | blob[9] << 8 | blob[10] << 16 | uint32_t{blob[11]} << 24;
    // The 0xCD filler lets the corrupt-stream cases prove that a failure overwrites all U bytes
    // with zero.
    Bytes out(u, 0xCD);
    const int32_t r = JdlzDecompress(blob.data(), blob.size(), out.data());
    return {r, out};
}

TEST(JdlzDecompress, DecodesValidStreams) {
    const Decoded abc = Decode(Blob(12, {0xF8, 0xFF, 'a', 'b', 'c', 0x02, 0x06}));
    EXPECT_EQ(abc.result, 12);
    EXPECT_EQ(abc.bytes, Bytes({'a', 'b', 'c', 'a', 'b', 'c', 'a', 'b', 'c', 'a', 'b', 'c'}));

    // One literal, then a near match of distance 1 and length 9 that reads the bytes it is
    // writing.
    const Decoded overlap = Decode(Blob(10, {0xFE, 0xFF, 0x61, 0x00, 0x06}));
    EXPECT_EQ(overlap.result, 10);
    EXPECT_EQ(overlap.bytes, Bytes(10, 0x61));

    // Far match at the largest distance, 2064, and a near match of 4098 bytes.
    Bytes input = RandomBytes(2064, 3);
    // Repeating the first 34 bytes needs distance 2064 = 17 + 2047 and length 34 = 3 + 31, the far
    // token's limits. The run after it needs a near length field of 4095.
    input.insert(input.end(), input.begin(), input.begin() + 34);
    input.insert(input.end(), 4098, input.back());
    Bytes packed(JdlzCompressBound(input.size()));
    packed.resize(JdlzCompress(input.data(), static_cast<uint32_t>(input.size()), packed.data()));
    const Decoded far = Decode(packed);
    EXPECT_EQ(far.result, static_cast<int32_t>(input.size()));
    EXPECT_EQ(far.bytes, input);
}

TEST(JdlzDecompress, DropsLiteralsPastTheUnpackedSize) {
    // U = 2, three literals: the third consumes its byte and stores nothing.
    const Decoded d = Decode(Blob(2, {0xF8, 0xFF, 'x', 'y', 'z'}));
    EXPECT_EQ(d.result, 2);
    EXPECT_EQ(d.bytes, Bytes({'x', 'y'}));
    // Trailing source bytes beyond C are not part of the stream.
    Bytes blob = Blob(1, {0xFE, 0xFF, 'q'});
    blob.push_back(0x77);
    EXPECT_EQ(Decode(blob).result, 1);
}

TEST(JdlzDecompress, RefusesUnusableHeaders) {
    Bytes version3 = Blob(12, {0xF8, 0xFF, 'a', 'b', 'c', 0x02, 0x06});
    version3[4] = 3;
    Bytes badMagic = Blob(1, {0xFE, 0xFF, 'q'});
    badMagic[0] = 'X';
    // Version byte 3, a wrong first tag byte and a five-byte blob too short to hold U all return
    // 0, and so does a null source of length 0.
    for (const Bytes& blob : {version3, badMagic, Bytes({'J', 'D', 'L', 'Z', 2})})
        EXPECT_EQ(Decode(blob).result, 0);
    EXPECT_EQ(JdlzDecompress(nullptr, 0, nullptr), 0);
}

TEST(JdlzDecompress, CorruptStreamsGiveZeroAndNoLeftoverBytes) {
    struct Case {
        const char* what;
        Bytes blob;
    };
    // The first case opens with a match before any byte exists, and the second asks for distance 2
    // after one byte. The third's length 9 after one literal makes 10 bytes against U = 5, whereas
    // literals past U are simply dropped. A C of 17 leaves no room for the second flag byte. In
    // the flag-slot case the eight literals already reach U = 8, yet the stream stops where the
    // next match flag byte belongs.
    const Case cases[] = {
        {"match before the start", Blob(10, {0xFF, 0xFF, 0x00, 0x06})},
        {"distance beyond the output", Blob(10, {0xFE, 0xFF, 'a', 0x01, 0x06})},
        {"match past U", Blob(5, {0xFE, 0xFF, 'a', 0x00, 0x06})},
        {"stream ends short of U", Blob(4, {0xFE, 0xFF, 'a'})},
        {"empty stream for U bytes", Blob(4, {0xFF, 0xFF})},
        {"C beyond the source", Blob(1, {0xFE, 0xFF, 'a'}, 40)},
        {"C below the flag bytes", Blob(0, {0xFE, 0xFF, 'a'}, 17)},
        {"C of zero", Blob(3, {0xFE, 0xFF, 'a'}, 0)},
        {"match token cut by C", Blob(10, {0xFE, 0xFF, 'a', 0x00}, 20)},
        {"flag slot cut by C", Blob(8, {0x00, 0xFF, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'})},
        {"near flag slot cut by C",
         Blob(25, {0xFE, 0xFF, 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0, 0})},
    };
    for (const Case& c : cases) {
        const Decoded d = Decode(c.blob);
        EXPECT_EQ(d.result, 0) << c.what;
        EXPECT_EQ(d.bytes, Bytes(d.bytes.size(), 0)) << c.what;
    }
}

TEST(JdlzDecompress, SurvivesDamagedBlobs) {
    const Bytes input = DxtLikeBytes(20000, 4);
    Bytes packed(JdlzCompressBound(input.size()));
    packed.resize(JdlzCompress(input.data(), static_cast<uint32_t>(input.size()), packed.data()));
    std::mt19937 rng(8);
    for (int round = 0; round < 300; ++round) {
        Bytes blob = packed;
        // Four random bytes land anywhere after the header. Every third round also cuts the blob
        // short while C keeps its old value.
        for (int k = 0; k < 4; ++k) blob[16 + rng() % (blob.size() - 16)] = static_cast<uint8_t>(rng());
        if (round % 3 == 0) blob.resize(16 + rng() % (blob.size() - 16));
        const Decoded d = Decode(blob);
        // Damage must either be caught, with the buffer zeroed, or decode to the full 20000 bytes.
        if (d.result == 0)
            EXPECT_EQ(d.bytes, Bytes(d.bytes.size(), 0));
        else
            EXPECT_EQ(d.result, 20000);
    }
}

}  // namespace
