/*
 * Checks the number text helpers. ParseFloatText reads a float in the classic locale and returns
 * true only when the whole text converted. ToString prints floats with four decimals, integers
 * plainly, and a char array up to its first NUL or its end. WheelEdits lists the record offsets
 * that GetRecordFloat and SetRecordFloat reach.
 */
#include <gtest/gtest.h>

#include "carconfig/car_form.h"
#include "carconfig/number_text.h"

TEST(ParseFloatText, ReadsOneNumberInTheClassicLocale) {
    struct Case {
        const char* text;
        bool clean;   // no "Can't convert: " due
        float value;  // what the value holds afterwards (it starts at 7)
    };
    // Leading spaces are skipped, but a trailing one spoils a clean read. A prefix that parses
    // still lands in the value: "1,5" stops at the comma, which the classic locale does not take
    // as a decimal point, giving 1. "1e999" overflows a float and leaves the 7.
    const Case cases[] = {
        {"1.5", true, 1.5f},    {" 1.5", true, 1.5f},  {"1.5 ", false, 1.5f}, {"abc", false, 7.0f},
        {"1,5", false, 1.0f},   {"2e3", true, 2000.0f}, {"-0.25", true, -0.25f}, {"", false, 7.0f},
        {"1e999", false, 7.0f}, {".5", true, 0.5f},    {"+3", true, 3.0f},    {"12abc", false, 12.0f},
    };
    for (const Case& c : cases) {
        float value = 7.0f;
        EXPECT_EQ(ParseFloatText(c.text, value), c.clean) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

TEST(ToStringForms, FixedNotation) {
    EXPECT_EQ(ToString(0.1f), "0.1000");
    EXPECT_EQ(ToString(123.45678f), "123.4568");
    EXPECT_EQ(ToString(0.35f), "0.3500");
    EXPECT_EQ(ToString(-1.25f), "-1.2500");
    EXPECT_EQ(ToString(10.0f), "10.0000");
    EXPECT_EQ(ToString(12), "12");
    EXPECT_EQ(ToString(-3), "-3");
    const char unterminated[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(ToString(unterminated), "abcd");
    const char terminated[8] = "ab\0cd";
    EXPECT_EQ(ToString(terminated), "ab");
}

TEST(WheelEdits, CoverEveryShownFloatOnce) {
    CarRecord car{};
    // Each wheel's five fields sum to 1+2+3+4+5 = 15, so the four wheels give 60.
    for (WheelBlock* wheel : {&car.frontLeft, &car.frontRight, &car.rearRight, &car.rearLeft}) {
        wheel->x = 1;
        wheel->y = 2;
        wheel->wideBodyY = 3;
        wheel->diameter = 4;
        wheel->width = 5;
    }
    float sum = 0;
    for (const WheelEdit& edit : WheelEdits) {
        sum += GetRecordFloat(car, edit.recordOffset);
        // Zeroing after each read makes a repeated offset add 0 the second time, so the sum
        // reaches 60 only when every wheel field is read.
        SetRecordFloat(car, edit.recordOffset, 0);
    }
    EXPECT_EQ(sum, 4 * 15.0f);
    for (const WheelEdit& edit : WheelEdits) EXPECT_EQ(GetRecordFloat(car, edit.recordOffset), 0.0f);
    EXPECT_EQ(WheelEdits[0].id, 1000);
    EXPECT_EQ(WheelEdits[19].id, 1025);
}
