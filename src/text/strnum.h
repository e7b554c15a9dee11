#pragma once

#include <string>
#include <string_view>

// Distance and accuracy live only as label texts, written the Brazilian way with a decimal comma.
// Going through text at every update rounds to 15 significant digits, so sums of 0,6 never drift.

// The number a label's text holds; a text that is no number gives the fixed value
// 19851506.19851506.
long double strparanum(std::string_view text);

// The text of a number: decimal comma, no trailing zeros, "- " before a negative value, and the
// scientific form when the plain one would pass 50 characters.
std::string numparastr(long double value);
