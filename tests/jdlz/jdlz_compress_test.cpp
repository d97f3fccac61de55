/*
 * Checks the compressor byte for byte. Hand-traced streams pin down the header and token layout
 * for small inputs. Generated, periodic and large inputs are compared with the reference
 * compressor and then decoded back. Each blob is a 16-byte header followed by a match flag byte, a
 * near flag byte and the tokens, and a new flag byte is opened as each earlier one fills.
 * ExpectExactRoundTrip bundles the checks: the same bytes as the reference, a size within
 * JdlzCompressBound, and a decode that returns U and restores the input.
 */
#include <gtest/gtest.h>

#include <string>

#include "jdlz/jdlz_decompress.h"
#include "tests/jdlz/jdlz_reference.h"
#include "tests/jdlz/jdlz_samples.h"
#include "jdlz/jdlz_compress.h"

namespace {

Bytes Compress(const Bytes& input) {
    // The buffer is sized to the bound first, then cut to the count JdlzCompress returns, so the
    // result holds only the header and the stream.
    Bytes out(JdlzCompressBound(input.size()));
    const uint32_t packed = JdlzCompress(input.data(), static_cast<uint32_t>(input.size()), out.data());
    out.resize(packed);
    return out;
}

Bytes Header(uint32_t unpacked, uint32_t packed) {
    // The header is four tag bytes, then 2, 16 and two zeros, then U and C as little-endian 32-bit
    // words. C counts the 16 header bytes too: 12 bytes packed into a 7-byte stream give C = 23.
    Bytes h = {'J', 'D', 'L', 'Z', 2, 16, 0, 0};
    for (uint32_t v : {unpacked, packed})
        for (int k = 0; k < 4; ++k) h.push_back(static_cast<uint8_t>(v >> (8 * k)));
    return h;
}

Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The product's compressor against the plain one, and the blob back through
// the decoder.
void ExpectExactRoundTrip(const Bytes& input, const std::string& what) {
    const Bytes packed = Compress(input);
    ASSERT_EQ(packed, ReferenceJdlzCompress(input.data(), static_cast<uint32_t>(input.size()))) << what;
    ASSERT_LE(packed.size(), JdlzCompressBound(input.size())) << what;
    // One spare byte past U, filled with 0xCD, gives the decoder slack. It is dropped before the
    // comparison.
    Bytes back(input.size() + 1, 0xCD);
    ASSERT_EQ(JdlzDecompress(packed.data(), packed.size(), back.data()), static_cast<int32_t>(input.size()))
        << what;
    back.pop_back();
    ASSERT_EQ(back, input) << what;
}

TEST(JdlzCompress, WorkedExamples) {
    // Match flags 0xF8 mark three literals and then a match, and the bits above are filler ones.
    // Near flags 0xFF make that match near, so 0x02 0x06 means distance 2+1 = 3 and length 6+3 =
    // 9, giving 3 + 9 = 12 bytes.
    EXPECT_EQ(Compress(Text("abcabcabcabc")),
              Cat(Header(12, 23), {0xF8, 0xFF, 0x61, 0x62, 0x63, 0x02, 0x06}));

    const Bytes digitsLetters = Text("0123456789ABCDEFGHIJ0123456789");
    Bytes expected = Header(30, 42);
    // The first flag byte, 0x00, covers eight literals, and near flags 0xFE mark the single match
    // as far. A fresh 0x00 follows after eight literals, then 0xF0 for four literals plus the
    // match. The far token 0x07 0x03 is length 7+3 = 10 at distance 3+17 = 20, so C =
    // 16+2+8+1+8+1+4+2 = 42.
    expected = Cat(expected, {0x00, 0xFE});
    expected = Cat(expected, Text("01234567"));
    expected.push_back(0x00);
    expected = Cat(expected, Text("89ABCDEF"));
    expected.push_back(0xF0);
    expected = Cat(expected, Text("GHIJ"));
    expected = Cat(expected, {0x07, 0x03});
    EXPECT_EQ(Compress(digitsLetters), expected);
}

TEST(JdlzCompress, EdgeCases) {
    struct Case {
        const char* what;
        Bytes input;
        Bytes stream;  // everything after the header
    };
    Bytes sixteen(16);
    for (int k = 0; k < 16; ++k) sixteen[k] = static_cast<uint8_t>(k);
    Bytes thrice = Cat(Cat(sixteen, sixteen), sixteen);
    Bytes seventeen(17);
    for (int k = 0; k < 17; ++k) seventeen[k] = static_cast<uint8_t>(k);
    Bytes forty(40);
    for (int k = 0; k < 40; ++k) forty[k] = static_cast<uint8_t>(100 + 3 * k);

    // 16 literals fill two match flag bytes; the match then opens a third.
    Bytes nearStream = {0x00, 0xFF};
    nearStream = Cat(nearStream, Bytes(sixteen.begin(), sixteen.begin() + 8));
    nearStream.push_back(0x00);
    nearStream = Cat(nearStream, Bytes(sixteen.begin() + 8, sixteen.end()));
    nearStream = Cat(nearStream, {0xFF, 0x0F, 29});
    Bytes farStream = {0x00, 0xFE};
    farStream = Cat(farStream, Bytes(seventeen.begin(), seventeen.begin() + 8));
    farStream.push_back(0x00);
    farStream = Cat(farStream, Bytes(seventeen.begin() + 8, seventeen.begin() + 16));
    farStream.push_back(0xFE);
    farStream = Cat(farStream, {seventeen[16], 0x0E, 0x00});  // length 17 at distance 17
    // Ten equal bytes give one literal and a near match of distance 1 and length 9 that copies
    // over itself. For 5000 zeros, 0xF0 0xFF is distance 1 with length field 15*256+255 = 4095,
    // which is 4098 bytes. Then 0x30 0x82 is 3*256+130+3 = 901 bytes, so 1+4098+901 = 5000.
    const Case cases[] = {
        {"empty", {}, {0xFF, 0xFF}},
        {"one byte", {0x61}, {0xFE, 0xFF, 0x61}},
        {"two bytes", {0x61, 0x62}, {0xFC, 0xFF, 0x61, 0x62}},
        {"ten equal bytes", Bytes(10, 0x61), {0xFE, 0xFF, 0x61, 0x00, 0x06}},
        {"5000 zero bytes", Bytes(5000, 0), {0xFE, 0xFF, 0x00, 0xF0, 0xFF, 0x30, 0x82}},
        {"distance 16", thrice, nearStream},
        {"distance 17", Cat(seventeen, seventeen), farStream},
    };
    for (const Case& c : cases) {
        const uint32_t n = static_cast<uint32_t>(c.input.size());
        // C is always 16 plus the stream length, so each case lists only what follows the header.
        const Bytes expected = Cat(Header(n, static_cast<uint32_t>(16 + c.stream.size())), c.stream);
        EXPECT_EQ(Compress(c.input), expected) << c.what;
        ExpectExactRoundTrip(c.input, c.what);
    }

    const Bytes repeat = Compress(Cat(forty, forty));
    // Beyond the two initial flag bytes, forty literals open five more match flag bytes, one after
    // each eighth literal, and the last of these holds the two match bits. Add two 2-byte far
    // tokens and the total is 16 + 2 + 40 + 5 + 4.
    ASSERT_EQ(repeat.size(), 16u + 2 + 40 + 5 + 4);
    // Far match of 34 then of 6, both at distance 40: 40 - 17 = 23.
    EXPECT_EQ(Bytes(repeat.end() - 4, repeat.end()), Bytes({0x1F, 23, 0x03, 23}));
    EXPECT_EQ(repeat[17], 0xFC);  // near flags: two far matches, filler above
    ExpectExactRoundTrip(Cat(forty, forty), "40-byte repeat");
}

TEST(JdlzCompress, MatchesPlainCompressorOnGeneratedInputs) {
    // Small alphabets and runs produce many short and overlapping matches. The sizes 0 to 63 step
    // across the eight-token flag-byte boundaries.
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        for (uint32_t alphabet : {2u, 3u, 4u, 16u, 256u})
            ExpectExactRoundTrip(RandomBytes(5000 + seed * 777, seed, alphabet),
                                 "random alphabet " + std::to_string(alphabet));
        for (uint32_t maxRun : {3u, 40u, 5000u})
            ExpectExactRoundTrip(RunBytes(20000, seed, maxRun), "runs " + std::to_string(maxRun));
        ExpectExactRoundTrip(DxtLikeBytes(30000 + seed, seed), "dxt-like");
    }
    for (size_t size = 0; size < 64; ++size) ExpectExactRoundTrip(RandomBytes(size, 99, 3), "small");
}

// Periods from 1 to 2100 cross the near/far split between 16 and 17 and go past 2064, the largest
// far distance.
TEST(JdlzCompress, MatchesPlainCompressorOnEveryPeriod) {
    for (size_t period = 1; period <= 2100; ++period)
        ExpectExactRoundTrip(PeriodicBytes(period, 2 * period + 200, static_cast<uint32_t>(period)),
                             "period " + std::to_string(period));
}

TEST(JdlzCompress, LargeInputsRoundTripWithinBound) {
    ExpectExactRoundTrip(DxtLikeBytes(1 << 20, 5), "1 MiB dxt-like");
    // These 3 MiB inputs are checked against the bound and the decoder, not against the reference,
    // and they decode into a buffer of exactly U bytes.
    for (const Bytes& input : {DxtLikeBytes(3 << 20, 11), RandomBytes(3 << 20, 12),
                               RunBytes(3 << 20, 13, 9000)}) {
        const Bytes packed = Compress(input);
        ASSERT_LE(packed.size(), JdlzCompressBound(input.size()));
        Bytes back(input.size());
        ASSERT_EQ(JdlzDecompress(packed.data(), packed.size(), back.data()),
                  static_cast<int32_t>(input.size()));
        ASSERT_EQ(back, input);
    }
}

}  // namespace
