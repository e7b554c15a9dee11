/*
 * Checks the conversion of UTF-8 text to Windows-1252 bytes from two tables: texts that convert,
 * and texts that are refused with a message giving the reason.
 */
#include "cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::datatool {
namespace {

struct Conversion {
    std::string utf8;
    std::string cp1252;
};

class Cp1252_Encodable : public ::testing::TestWithParam<Conversion> {};

TEST_P(Cp1252_Encodable, BecomesSingleBytes) {
    EXPECT_EQ(utf8ToCp1252(GetParam().utf8), GetParam().cp1252);
}

// A hex escape in C++ takes in any hex digits after it, so an expected text with a letter from a
// to f right behind one must be split into two literals.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cp1252_Encodable,
    ::testing::Values(Conversion{"Heitor Vaz", "Heitor Vaz"}, Conversion{"ração", "ra\xE7\xE3o"},
                      Conversion{"Tião, Ótimo, avó", "Ti\xE3o, \xD3timo, av\xF3"},
                      Conversion{"“Olá” – 5 €", "\x93Ol\xE1\x94 \x96 5 \x80"}, Conversion{"", ""}));

struct Refusal {
    std::string utf8;
    std::string reason;
};

class Cp1252_Unencodable : public ::testing::TestWithParam<Refusal> {};

TEST_P(Cp1252_Unencodable, IsRefusedWithTheOffendingCharacter) {
    EXPECT_FALSE(utf8ToCp1252(GetParam().utf8).has_value());
    EXPECT_EQ(describeUnencodable(GetParam().utf8), GetParam().reason);
}

// Bytes are counted from one in the message: "bad " fills the first four, so the lone lead byte is
// byte 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cp1252_Unencodable,
    ::testing::Values(Refusal{"seta →", "character \"→\" (U+2192) is not in Windows-1252"},
                      Refusal{"cão 🐕", "character \"🐕\" (U+1F415) is not in Windows-1252"},
                      Refusal{"tab\there", "character \"\t\" (U+0009) is not in Windows-1252"},
                      Refusal{"bad \xC3", "invalid UTF-8 at byte 5"}));

} // namespace
} // namespace velmora::datatool
