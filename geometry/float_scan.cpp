#include "geometry/float_scan.h"

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

inline bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Powers of ten that a double holds exactly.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPower = 22;
constexpr uint64_t kMaxExactSignificand = uint64_t{1} << 53;

enum class Field { Number, End, Unsure };

// One plain decimal number ([sign] digits [. digits] [e [sign] digits]) ending
// at a blank or at the end of the line, converted with one correctly rounded
// double operation. Anything else (hex, inf, nan, long significands, text
// glued to the number, a float midpoint) is Unsure and goes to the runtime.
Field ParseField(const char*& p, float& value) {
    while (IsBlank(*p)) ++p;
    if (*p == '\0') return Field::End;
    const char* s = p;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    uint64_t significand = 0;
    int digits = 0;
    int exponent = 0;
    while (*s >= '0' && *s <= '9') {
        if (digits < 19) {
            significand = significand * 10 + static_cast<uint64_t>(*s - '0');
            if (significand != 0) ++digits;
        } else {
            return Field::Unsure;
        }
        ++s;
    }
    bool anyDigit = s != p + (p[0] == '+' || p[0] == '-');
    if (*s == '.') {
        ++s;
        while (*s >= '0' && *s <= '9') {
            anyDigit = true;
            if (digits >= 19) return Field::Unsure;
            significand = significand * 10 + static_cast<uint64_t>(*s - '0');
            if (significand != 0) ++digits;
            --exponent;
            ++s;
        }
    }
    if (!anyDigit) return Field::Unsure;
    if (*s == 'e' || *s == 'E') {
        ++s;
        bool negativeExponent = false;
        if (*s == '+' || *s == '-') negativeExponent = *s++ == '-';
        if (!(*s >= '0' && *s <= '9')) return Field::Unsure;
        int e = 0;
        while (*s >= '0' && *s <= '9') {
            if (e > 10000) return Field::Unsure;
            e = e * 10 + (*s - '0');
            ++s;
        }
        exponent += negativeExponent ? -e : e;
    }
    if (*s != '\0' && !IsBlank(*s)) return Field::Unsure;
    double magnitude;
    if (significand == 0) {
        magnitude = 0.0;
    } else {
        if (significand > kMaxExactSignificand) return Field::Unsure;
        if (exponent < -kMaxExactPower || exponent > kMaxExactPower) return Field::Unsure;
        magnitude = exponent < 0 ? static_cast<double>(significand) / kPowersOfTen[-exponent]
                                 : static_cast<double>(significand) * kPowersOfTen[exponent];
        // Rounding a double to float is exact to the true value unless the
        // double landed on a point halfway between two floats.
        uint64_t bits;
        std::memcpy(&bits, &magnitude, sizeof bits);
        if ((bits & 0x1FFFFFFFu) == 0x10000000u) return Field::Unsure;
    }
    const float result = static_cast<float>(magnitude);
    value = negative ? -result : result;
    p = s;
    return Field::Number;
}

int RuntimeScan(const char* line, int count, float* out) {
    float f[9];
    const int n = std::sscanf(line, "%f %f %f %f %f %f %f %f %f", &f[0], &f[1], &f[2], &f[3],
                              &f[4], &f[5], &f[6], &f[7], &f[8]);
    const int assigned = n < 0 ? 0 : (n > count ? count : n);
    for (int i = 0; i < assigned; ++i) out[i] = f[i];
    return assigned;
}

}  // namespace

int ScanFloats(const char* line, int count, float* out) {
    float values[9];
    const char* p = line;
    int assigned = 0;
    while (assigned < count) {
        const Field field = ParseField(p, values[assigned]);
        if (field == Field::End) break;
        if (field == Field::Unsure) return RuntimeScan(line, count, out);
        ++assigned;
    }
    for (int i = 0; i < assigned; ++i) out[i] = values[i];
    return assigned;
}
