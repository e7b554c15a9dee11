/*
 * Checks the conversion between Windows-1252 bytes and UTF-8 both ways, the _cp1252 literal, and
 * the comparison that ignores case. The expected characters stand directly in the string literals,
 * so the tests rely on their source being compiled as UTF-8.
 */
#include "platform/cp1252.h"

#include <gtest/gtest.h>

using namespace platform::literals;

TEST(Cp1252, EveryByteSurvivesTheRoundTripThroughUtf8) {
    std::string all;
    // The counter is an int because an unsigned char would wrap before reaching 256 and never end
    // the loop.
    for (int c = 0; c < 256; ++c) {
        all += static_cast<char>(c);
    }
    EXPECT_EQ(platform::utf8ToCp1252(platform::cp1252ToUtf8(all)), all);
    EXPECT_EQ(platform::utf8ToCp1252Exact(platform::cp1252ToUtf8(all)), all);
}

TEST(Cp1252, HighBlockMapsToItsTypographicCharacters) {
    struct Case {
        unsigned char byte;
        const char* utf8;
    };
    // 0x81 and 0x9D have no character in the code page; they become the control codes of the same
    // number, U+0081 being C2 81, so the round trip loses nothing.
    const Case cases[] = {
        {0x80, "€"}, {0x85, "…"},        {0x8A, "Š"},        {0x93, "“"}, {0x96, "–"}, {0x99, "™"},
        {0x9F, "Ÿ"}, {0x81, "\xC2\x81"}, {0x9D, "\xC2\x9D"}, {0xE1, "á"}, {0xE7, "ç"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::cp1252ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8)
            << "byte " << int{c.byte};
    }
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarksOrNothing) {
    EXPECT_EQ(platform::utf8ToCp1252("a→b"), "a?b");
    EXPECT_EQ(platform::utf8ToCp1252Exact("a→b"), std::nullopt);
    // 0xC3 announces a two-byte character whose second byte never comes.
    EXPECT_EQ(platform::utf8ToCp1252Exact("\xC3"), std::nullopt) << "truncated sequence";
}

TEST(Cp1252, LiteralIsConvertedWhileCompiling) {
    EXPECT_EQ("Você já é"_cp1252, "Voc\xEA j\xE1 \xE9");
    EXPECT_EQ("gráficos"_cp1252, platform::utf8ToCp1252("gráficos"));
}

TEST(Cp1252, FoldsLettersLikeTheWindowsFileSystem) {
    EXPECT_TRUE(platform::equalsIgnoringCase("C:\\VELMORA\\GRÁFICOS"_cp1252,
                                             "c:\\velmora\\gráficos"_cp1252));
    // The literals are split because F is a hex digit: unsplit, \xC1F would be read as one escape.
    EXPECT_TRUE(platform::equalsIgnoringCase("GR\xC1"
                                             "FICOS",
                                             "gr\xE1"
                                             "ficos"));
    EXPECT_TRUE(platform::equalsIgnoringCase("\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF"));
    // These two signs lie 0x20 apart, just as \xC1 and \xE1 do, so folding by that distance alone
    // would wrongly join them.
    EXPECT_FALSE(platform::equalsIgnoringCase("\xD7", "\xF7"))
        << "multiplication and division signs";
    EXPECT_FALSE(platform::equalsIgnoringCase("tut1", "tut10"));
}
