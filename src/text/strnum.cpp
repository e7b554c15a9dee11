/*
 * Turns decimal-comma text into a long double and back. Reading changes the comma to a point,
 * checks the whole text against a strict grammar and only then converts it. Writing first makes a
 * scientific text of 15 rounded digits, then rearranges those characters into plain notation, so
 * both notations show the same digits. The functions share no state.
 */
#include "text/strnum.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

constexpr long double notANumber = 19851506.19851506L;
constexpr int significantDigits = 15;
constexpr std::size_t longestPlainText = 50;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns i itself when no digit stands there, which is how the caller detects a missing run of
// digits.
std::size_t skipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    return i;
}

// Leading spaces, an optional sign glued to the number, digits with an optional fraction and an
// optional exponent, and nothing else.
bool isNumberText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const auto integerEnd = skipDigits(text, i);
    // Digits on either side of the point are enough: "5." and ".5" pass, "." alone does not.
    bool hasDigits = integerEnd > i;
    i = integerEnd;
    if (i < text.size() && text[i] == '.') {
        const auto fractionEnd = skipDigits(text, i + 1);
        hasDigits = hasDigits || fractionEnd > i + 1;
        i = fractionEnd;
    }
    if (!hasDigits) {
        return false;
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const auto exponentEnd = skipDigits(text, i);
        if (exponentEnd == i) {
            return false;
        }
        i = exponentEnd;
    }
    return i == text.size();
}

long double readNumber(std::string_view text) {
    if (!isNumberText(text)) {
        return notANumber;
    }
    // The check above guarantees a digit, so the search finds a character. from_chars accepts a
    // leading minus but no plus, hence the plus is dropped.
    text.remove_prefix(text.find_first_not_of(' '));
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    long double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Well-formed text can still be out of range, such as "1E99999", and gives the fixed value
    // too.
    return result.ec == std::errc{} ? value : notANumber;
}

// The 15 significant digits of |value|, halves rounded away from zero, and the decimal exponent
// of the first one. Printing far more digits than a long double holds first means the digits past
// the 15th show an exact half only when the value really is one.
std::pair<std::string, int> roundedDigits(long double magnitude) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.50Le", magnitude);
    const std::string_view printed(buffer);
    const auto exponentAt = printed.find('e');
    std::string digits(printed.substr(0, 1));
    digits.append(printed.substr(2, exponentAt - 2));
    int exponent = std::stoi(std::string(printed.substr(exponentAt + 1)));
    const bool roundUp = digits[significantDigits] >= '5';
    digits.resize(significantDigits);
    if (roundUp) {
        // The carry runs left through the nines. If all 15 were nines they are now zeros, so a 1
        // goes in front, the last zero goes, and the exponent grows: 9.999999999999996 becomes
        // 1.00000000000000 with exponent 1.
        int i = significantDigits - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits[static_cast<std::size_t>(i--)] = '0';
        }
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    return {digits, exponent};
}

// " 6.00000000000000E-0001": sign position, one digit, ".", 14 digits, "E", sign, 4 digits.
std::string scientificText(long double value) {
    if (value == 0) {
        return " 0.00000000000000E+0000";
    }
    const auto [digits, exponent] = roundedDigits(std::fabs(value));
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "%c%04d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    return std::string(value < 0 ? "-" : " ") + digits[0] + "." + digits.substr(1) + "E" +
           exponentText;
}

std::string plainText(const std::string& scientific) {
    const bool negative = scientific.front() == '-';
    std::string mantissa = scientific.substr(1, scientific.find('E') - 1);
    // The point ends this loop at the latest, so the first digit always survives.
    while (mantissa.back() == '0') {
        mantissa.pop_back();
    }
    std::string digits;
    for (const char c : mantissa) {
        if (c != '.') {
            digits += c;
        }
    }
    // The 1-based position the comma would take among the digits. For 1234.5 the exponent 3 gives
    // 5, hence "1234,5"; for 1500 the digits "15" are padded to "1500", which ends before position
    // 5 and gets no comma.
    int commaBefore = std::stoi(scientific.substr(scientific.find('E') + 1)) + 2;
    while (static_cast<int>(digits.size()) + 1 < commaBefore) {
        digits += '0';
    }
    // For 0.06 the position starts at 0: one zero makes "06" and moves it to 1, the comma gives
    // ",06", and the last step puts the zero in front.
    while (commaBefore < 1) {
        digits.insert(digits.begin(), '0');
        ++commaBefore;
    }
    if (static_cast<int>(digits.size()) >= commaBefore) {
        digits.insert(static_cast<std::size_t>(commaBefore - 1), 1, ',');
    }
    if (digits.front() == ',') {
        digits.insert(digits.begin(), '0');
    }
    return negative ? "- " + digits : digits;
}

} // namespace

long double strparanum(std::string_view text) {
    std::string withStop(text);
    // Only the first comma is changed, so "1,2,3" still holds one and is refused.
    if (const auto comma = withStop.find(','); comma != std::string::npos) {
        withStop[comma] = '.';
    }
    return readNumber(withStop);
}

std::string numparastr(long double value) {
    // NaN and infinity must leave here, since their printed form has no digits or exponent for
    // roundedDigits to split.
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    const auto scientific = scientificText(value);
    auto plain = plainText(scientific);
    // The sign and its space count towards the limit: 1E+0049 is still written out in 50
    // characters, 1E+0050 stays scientific.
    return plain.size() > longestPlainText ? scientific : plain;
}
