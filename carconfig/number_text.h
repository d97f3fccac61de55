// Number texts of the car tools: "." as the decimal point whatever the locale.
#pragma once
#include <cstddef>
#include <string>

#include "common/text.h"

// Reads one float in the classic locale (leading blanks skipped). Returns
// false when the text is not exactly one number: then "Can't convert: " is
// due. `value` changes only when a number was read, even one followed by
// other characters.
bool ParseFloatText(const std::string& text, float& value);

constexpr const char* CantConvertMessage = "Can't convert: ";

// Fixed notation: integers as plain numbers, floats with 4 decimals, text
// fields up to their NUL.
inline std::string ToString(int value) { return ToString(value, 0); }
inline std::string ToString(float value) { return ToString(value, 4); }
template <size_t N>
std::string ToString(const char (&field)[N]) {
    return ToString(field, 0);
}
