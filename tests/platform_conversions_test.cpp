#include "platform/conversions.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

TEST(ParseInteger, AcceptsTheWholeNumberForms) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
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
    for (const char* text : {"", "   ", "-", "+", "12 ", "1 2", "abc", "12abc", "2147483648",
                             "-2147483649", "$", "$1G", "-$10", "$100000000", "1.5", "\t1"}) {
        EXPECT_EQ(platform::parseInteger(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(StrToInt, ReportsTheTextThatIsNoNumber) {
    try {
        platform::strToInt("sete");
        FAIL() << "no error";
    } catch (const platform::ConversionError& error) {
        EXPECT_STREQ(error.what(), "'sete' is not a valid integer value");
    }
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
        EXPECT_STREQ(platform::IoError(c.code).what(), c.message);
    }
}

TEST(IoError, HostErrorsMapOntoTheGameCodes) {
    EXPECT_EQ(platform::IoError::fromErrno(ENOENT).code(), platform::IoError::fileNotFound);
    EXPECT_EQ(platform::IoError::fromErrno(EACCES).code(), platform::IoError::accessDenied);
    EXPECT_EQ(platform::IoError::fromErrno(EISDIR).code(), platform::IoError::accessDenied);
    EXPECT_EQ(platform::IoError::fromErrno(ENOSPC).code(), platform::IoError::diskFull);
    EXPECT_EQ(platform::IoError::fromErrno(ENOTDIR).code(), platform::IoError::invalidFilename);
    EXPECT_EQ(platform::IoError::fromErrno(EMFILE).code(), platform::IoError::tooManyOpenFiles);
}
