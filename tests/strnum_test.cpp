/*
 * Checks the two conversions between numbers and text, numparastr and strparanum, and then both in
 * a loop. Writing uses a decimal comma; reading takes a comma or a stop. They are not full
 * inverses, since a negative text cannot be read back.
 */
#include "text/strnum.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// What strparanum returns for text it cannot read, in place of an error.
constexpr long double notANumber = 19851506.19851506L;

} // namespace

// Fifteen significant digits are kept, so 100000000000000.5 rounds up to end in 1. From 1e50 up,
// and at 1e-49, the exponent form takes over, with a stop.
TEST(Numparastr, WritesTheBrazilianForm) {
    struct Case {
        long double value;
        std::string text;
    };
    const Case cases[] = {
        {0.0L, "0"},
        {0.6L, "0,6"},
        {12.5L, "12,5"},
        {100.0L, "100"},
        {36000.0L, "36000"},
        {36000.6L, "36000,6"},
        {0.0015L, "0,0015"},
        {1.0L / 3.0L, "0,333333333333333"},
        {-0.6L, "- 0,6"},
        {1e49L, "1" + std::string(49, '0')},
        {1e50L, " 1.00000000000000E+0050"},
        {1e-49L, " 1.00000000000000E-0049"},
        {-1e50L, "-1.00000000000000E+0050"},
        {2.0L / 3.0L, "0,666666666666667"},
        {0.99999999999999999L, "1"},
        {100000000000000.5L, "100000000000001"},
        {-2.5e-7L, "- 0,00000025"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numparastr(c.value), c.text) << static_cast<double>(c.value);
    }
}

TEST(Numparastr, NonFiniteValuesGetShortWords) {
    EXPECT_EQ(numparastr(INFINITY), "INF");
    EXPECT_EQ(numparastr(-INFINITY), "-INF");
    EXPECT_EQ(numparastr(NAN), "NAN");
}

TEST(Strparanum, ReadsNumbersWithACommaOrAStop) {
    struct Case {
        const char* text;
        long double value;
    };
    const Case cases[] = {
        {"0,6", 0.6L}, {"12.5", 12.5L}, {"  7", 7.0L}, {"-3,5", -3.5L}, {"2E3", 2000.0L},
        {"+4", 4.0L},  {"1e-2", 0.01L}, {"0", 0.0L},   {",5", 0.5L},    {"5,", 5.0L},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(strparanum(c.text), c.value) << c.text;
    }
}

// Leading spaces pass, but trailing ones do not.
TEST(Strparanum, AnythingElseGivesTheFixedValue) {
    for (const char* text : {"", "   ", "abc", "0,6 ", "1,2,3", "1.2.3", "- 0,6", "+", "-", "1E",
                             "1E+", ",", "\t1", "0x10", "1e99999"}) {
        EXPECT_EQ(strparanum(text), notANumber) << '"' << text << '"';
    }
}

// The text is "- 0,6", and the space after the sign makes it unreadable.
TEST(Strparanum, DoesNotReadBackANegativeText) {
    EXPECT_EQ(strparanum(numparastr(-0.6L)), notANumber);
}

// Binary cannot hold 0.6 exactly, but each pass through the text rounds the error away before it
// can add up.
TEST(DistanceThroughText, AddingSixTenthsTenTimesNeverDrifts) {
    const char* expected[] = {"0,6", "1,2", "1,8", "2,4", "3", "3,6", "4,2", "4,8", "5,4", "6"};
    std::string label = "0";
    for (const char* step : expected) {
        label = numparastr(strparanum(label) + 0.6L);
        EXPECT_EQ(label, step);
    }
}
