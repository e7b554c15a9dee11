#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::datatool {

// The game reads its texts as Windows-1252 bytes while our sources are UTF-8.
// Returns nothing when the text is not valid UTF-8 or holds a character that
// Windows-1252 cannot spell; describeUnencodable() then says which one.
std::optional<std::string> utf8ToCp1252(std::string_view utf8);

// A human-readable reason why utf8ToCp1252() refused the text.
std::string describeUnencodable(std::string_view utf8);

} // namespace velmora::datatool
