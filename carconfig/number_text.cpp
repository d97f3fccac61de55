/*
 * Reads one float in the classic locale, so "." is always the decimal point, and rejects any
 * trailing characters.
 */
#include "carconfig/number_text.h"

#include <locale>
#include <sstream>

bool ParseFloatText(const std::string& text, float& value) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    float number = 0.0f;
    if (!(in >> number)) return false;
    value = number;
    return in.peek() == std::char_traits<char>::eof();
}
