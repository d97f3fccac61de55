/*
 * Packs a buffer into a JDLZ stream: a 16-byte header, two flag bytes, then tokens.
 * ReferenceJdlzCompress walks the input once and looks up each position's three-byte hash in
 * JdlzWindow, whose chains link the last 2064 inserted positions newest first. At each position it
 * emits either a literal byte or a two-byte match. Each token adds one bit to the match flag
 * register, and each match also adds one to the near register. A full register is stored in its
 * reserved slot, and a fresh zero slot is reserved after the current token, where a reader expects
 * the next flag byte.
 */
#include "tests/jdlz/jdlz_reference.h"

#include <cstring>

namespace {

constexpr int kRingSize = 2064;
constexpr int kChainHeads = 8192;

struct JdlzNode {
    int32_t position;
    const uint8_t* data;
    JdlzNode* newer;
    JdlzNode* older;
};

struct JdlzWindow {
    std::vector<JdlzNode> nodes = std::vector<JdlzNode>(kRingSize);
    std::vector<JdlzNode*> heads = std::vector<JdlzNode*>(kChainHeads);
    const uint8_t* end;

    // Bytes past the input are taken as 0; such positions never match anyway.
    uint32_t Hash(const uint8_t* p) const {
        const uint32_t b0 = p[0];
        const uint32_t b1 = p + 1 < end ? p[1] : 0;
        const uint32_t b2 = p + 2 < end ? p[2] : 0;
        // Mixes up to three bytes and keeps 13 bits, giving one index into the 8192 heads.
        return (((b2 << 8) ^ (b1 << 4) ^ b0) * 0xFFFFFE5Fu) & 0x1FFF;
    }

    // Reuses the ring slot last held by position p-2064: it first unlinks that node from its old
    // chain, moving that chain's head to the next older node if needed, then pushes p at the front
    // of its own chain, so a candidate is at most 2064 back.
    void Insert(const uint8_t* source, int32_t p) {
        JdlzNode& node = nodes[p % kRingSize];
        if (node.data) {
            if (node.older) node.older->newer = node.newer;
            if (node.newer) node.newer->older = node.older;
            JdlzNode*& oldHead = heads[Hash(node.data)];
            if (oldHead == &node) oldHead = node.older;
        }
        JdlzNode*& head = heads[Hash(source + p)];
        node.position = p;
        node.data = source + p;
        node.newer = nullptr;
        node.older = head;
        if (head) head->newer = &node;
        head = &node;
    }
};

struct Flags {
    size_t slot;
    // Bits enter at 0x80 and move down, so the 0xFF00 start drops below 0x100 after exactly eight
    // AddBit calls, with the first token's bit at bit 0.
    uint32_t bits = 0xFF00;
};

void AddBit(Flags& flags, bool bit) {
    flags.bits >>= 1;
    if (!bit) flags.bits &= ~0x80u;
}

}  // namespace

std::vector<uint8_t> ReferenceJdlzCompress(const uint8_t* source, uint32_t length) {
    JdlzWindow window;
    window.end = source + length;
    std::vector<uint8_t> out = {'J', 'D', 'L', 'Z', 2, 16, 0, 0};
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(length >> (8 * k)));
    for (int k = 0; k < 4; ++k) out.push_back(0);
    out.push_back(0);
    out.push_back(0);
    Flags match{16};
    Flags near{17};

    int32_t i = 0;
    uint32_t left = length;
    while (left > 0) {
        const uint32_t cap = left < 4098 ? left : 4098;
        uint32_t best = 2;
        const JdlzNode* chosen = nullptr;
        for (const JdlzNode* c = window.heads[window.Hash(source + i)]; c && best < 4098; c = c->older) {
            uint32_t n = 0;
            while (n < cap && c->data[n] == source[i + n]) ++n;
            // best starts at 2, so only runs of three or more bytes count, and on ties the newer,
            // nearer candidate is kept. A run over 34 bytes replaces an earlier choice only from a
            // distance under 16 or while best is still at most 34.
            if (n > best && (n <= 34 || i - c->position < 16 || best <= 34)) {
                best = n;
                chosen = c;
            }
        }
        if (!chosen) {
            window.Insert(source, i);
            out.push_back(source[i]);
            AddBit(match, false);
            i += 1;
            left -= 1;
        } else {
            const uint32_t d = static_cast<uint32_t>(i - chosen->position);
            AddBit(match, true);
            uint32_t n = best;
            if (d <= 16) {
                out.push_back(static_cast<uint8_t>((((n - 3) >> 8) << 4) | (d - 1)));
                out.push_back(static_cast<uint8_t>((n - 3) & 0xFF));
                AddBit(near, true);
            } else {
                // The far form keeps 5 bits of length and 11 of distance, so it can hold lengths 3
                // to 34 and distances 17 to 2064.
                if (n > 34) n = 34;
                out.push_back(static_cast<uint8_t>((((d - 17) >> 8) << 5) | (n - 3)));
                out.push_back(static_cast<uint8_t>((d - 17) & 0xFF));
                AddBit(near, false);
            }
            left -= n;
            for (uint32_t k = 0; k < n; ++k) window.Insert(source, i + static_cast<int32_t>(k));
            i += static_cast<int32_t>(n);
        }
        if (match.bits < 0x100) {
            out[match.slot] = static_cast<uint8_t>(match.bits);
            match = Flags{out.size()};
            out.push_back(0);
        }
        if (near.bits < 0x100) {
            out[near.slot] = static_cast<uint8_t>(near.bits);
            near = Flags{out.size()};
            out.push_back(0);
        }
    }
    for (Flags* f : {&match, &near}) {
        while (f->bits >= 0x100) f->bits >>= 1;
        out[f->slot] = static_cast<uint8_t>(f->bits);
    }
    const uint32_t packed = static_cast<uint32_t>(out.size());
    for (int k = 0; k < 4; ++k) out[12 + k] = static_cast<uint8_t>(packed >> (8 * k));
    return out;
}
