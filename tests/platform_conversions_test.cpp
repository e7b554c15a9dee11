/*
 * Pins down how text becomes a number and how error codes become messages. The number tests use
 * parseInteger, which answers nullopt for text it refuses, and strToInt, which throws a
 * ConversionError instead. The IoError tests make an error from a code or, through fromErrno, from
 * a host error number, then compare the code and the text it carries. The tables are walked with
 * non-fatal expectations, so one wrong row does not hide the rows after it.
 */
#include "platform/conversions.h"
#include "platform/errors.h"
#include "support/erros.h"

#include <cerrno>
#include <gtest/gtest.h>

TEST(ParseInteger, AcceptsTheWholeNumberForms) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Leading blanks and a plus sign are accepted, and both $ and x introduce hexadecimal. Hex
    // digits fill the 32 bits as they stand, so $FFFFFFFF reads as -1. The lowest value is written
    // -2147483647 - 1 because 2147483648 does not fit an int before the minus applies.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"  7", 7},
        {"+5", 5},
        {"-3", -3},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$1F", 31},
        {"x10", 16},
        {"0X10", 16},
        {"$FFFFFFFF", -1},
        {"007", 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::parseInteger(c.text), c.value) << c.text;
    }
}

TEST(ParseInteger, RefusesEverythingElse) {
    // Only blanks in front are skipped: one at the end, or a tab, spoils the whole text. A sign
    // may not precede $, and values one past either limit are refused rather than wrapped.
    for (const char* text : {"", "   ", "-", "+", "12 ", "1 2", "abc", "12abc", "2147483648",
                             "-2147483649", "$", "$1G", "-$10", "$100000000", "1.5", "\t1"}) {
        EXPECT_EQ(platform::parseInteger(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(StrToInt, ReportsTheTextThatIsNoNumber) {
    EXPECT_EQ(erroda<platform::ConversionError>([&] { platform::strToInt("sete"); }),
              "'sete' is not a valid integer value");
}

TEST(IoError, MessagesFollowTheErrorCodes) {
    struct Case {
        int code;
        const char* message;
    };
    const Case cases[] = {
        {2, "File not found"},
        {3, "Invalid filename"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {100, "Read beyond end of file"},
        {101, "Disk full"},
        {106, "Invalid numeric input"},
        {1117, "I/O error 1117"},
    };
    for (const auto& c : cases) {
        // what() gives a char pointer, so the texts need STREQ; EXPECT_EQ would compare addresses.
        EXPECT_STREQ(platform::IoError(c.code).what(), c.message);
    }
}

TEST(IoError, HostErrorsMapOntoTheGameCodes) {
    EXPECT_EQ(platform::IoError::fromErrno(ENOENT).code(), platform::IoError::fileNotFound);
    EXPECT_EQ(platform::IoError::fromErrno(EACCES).code(), platform::IoError::accessDenied);
    // Several host errors may share one game code: a directory in a file's place counts as access
    // denied too.
    EXPECT_EQ(platform::IoError::fromErrno(EISDIR).code(), platform::IoError::accessDenied);
    EXPECT_EQ(platform::IoError::fromErrno(ENOSPC).code(), platform::IoError::diskFull);
    EXPECT_EQ(platform::IoError::fromErrno(ENOTDIR).code(), platform::IoError::invalidFilename);
    EXPECT_EQ(platform::IoError::fromErrno(EMFILE).code(), platform::IoError::tooManyOpenFiles);
}

// The tests run in the "C" locale, where the host describes its errors in English.
TEST(IoError, HostErrorsReadAsTheGameTextsOrAsTheHostDescribesThem) {
    using platform::IoError;
    struct Case {
        int hostErrno;
        int code;
        const char* text;
    };
    // On Linux EINTR is 4, so fromErrno(EINTR) and IoError(4) have equal codes but different
    // texts. The code alone therefore does not tell which message an error carries.
    const Case cases[] = {
        {ENOENT, IoError::fileNotFound, "File not found"},
        {ENAMETOOLONG, IoError::invalidFilename, "Invalid filename"},
        {EMFILE, IoError::tooManyOpenFiles, "Too many open files"},
        {EACCES, IoError::accessDenied, "File access denied"},
        {EROFS, IoError::accessDenied, "File access denied"},
        {ENOSPC, IoError::diskFull, "Disk full"},
        {EIO, 1117, "I/O error 1117"},
        // Numbers the game has no code for keep their number and the host's words, even where
        // the number equals one of the game's codes.
        {EINTR, EINTR, "Interrupted system call"},
        {ENETDOWN, ENETDOWN, "Network is down"},
        {ENETUNREACH, ENETUNREACH, "Network is unreachable"},
        {EISCONN, EISCONN, "Transport endpoint is already connected"},
        {EEXIST, EEXIST, "File exists"},
    };
    for (const auto& c : cases) {
        const auto error = IoError::fromErrno(c.hostErrno);
        EXPECT_EQ(error.code(), c.code) << "errno " << c.hostErrno;
        EXPECT_STREQ(error.what(), c.text) << "errno " << c.hostErrno;
    }
}
