#include "platform/errors.h"
#include "platform/textfile.h"
#include "support/tempdrive.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>

using platform::TextReader;
using namespace std::chrono_literals;

namespace {

std::vector<std::string> allLines(TextReader reader, int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back(reader.readLine());
    }
    return lines;
}

std::string errorText(const auto& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

} // namespace

TEST(TextReader, LineEndsFollowTheGameFiles) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"CR LF ends a line", "um\r\ndois\r\n", {"um", "dois", ""}},
        {"CR alone ends a line", "um\rdois", {"um", "dois", ""}},
        {"bare LF belongs to the line", "um\ndois\r\ntres", {"um\ndois", "tres", ""}},
        {"LF after CR LF starts the next line", "um\r\n\ndois", {"um", "\ndois", ""}},
        {"code 26 ends the file", "um\r\ndo\x1Aignored\r\nmore", {"um", "do", ""}},
        {"empty lines stay empty", "\r\n\r\nfim", {"", "", "fim"}},
        {"past the end lines read empty", "", {"", "", ""}},
        {"accents pass as bytes",
         "gr\xE1"
         "ficos\r\n",
         {"gr\xE1"
          "ficos",
          ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(allLines(TextReader::fromBytes(c.bytes), static_cast<int>(c.lines.size())),
                  c.lines)
            << c.name;
    }
}

TEST(TextReader, EndOfFileIsReachedAtTheMarkOrTheLastByte) {
    auto reader = TextReader::fromBytes("a\r\n\x1A"
                                        "b");
    EXPECT_FALSE(reader.eof());
    reader.readLine();
    EXPECT_TRUE(reader.eof());
}

TEST(TextReader, IntegersSkipBlanksAndDropTheRestOfTheLine) {
    struct Case {
        const char* name;
        std::string bytes;
        std::int32_t value;
        std::string nextLine;
    };
    const Case cases[] = {
        {"plain", "12\r\nnext", 12, "next"},
        {"rest of the line ignored", "12 abc\r\nnext", 12, "next"},
        {"empty line before is skipped", "\r\n\r\n  -7\r\nnext", -7, "next"},
        {"tabs and control codes are blanks", "\t\x01 5\r\nnext", 5, "next"},
        {"bare LF is a blank too", "\n9\r\nnext", 9, "next"},
        {"number at the very end", "42", 42, ""},
        {"past the end reads 0", "  \r\n", 0, ""},
        {"code 26 ends before the number",
         "\x1A"
         "12",
         0, ""},
        {"hexadecimal", "$10\r\nnext", 16, "next"},
    };
    for (const auto& c : cases) {
        auto reader = TextReader::fromBytes(c.bytes);
        EXPECT_EQ(reader.readInteger(), c.value) << c.name;
        EXPECT_EQ(reader.readLine(), c.nextLine) << c.name;
    }
}

TEST(TextReader, AnIntegerLineWithoutANumberIsInvalidNumericInput) {
    for (const std::string& bytes :
         std::vector<std::string>{"abc\r\n", "12abc\r\n", "1.5\r\n", std::string(40, '1')}) {
        auto reader = TextReader::fromBytes(bytes);
        try {
            reader.readInteger();
            FAIL() << bytes;
        } catch (const platform::IoError& error) {
            EXPECT_EQ(error.code(), platform::IoError::invalidNumericInput);
            EXPECT_STREQ(error.what(), "Invalid numeric input");
        }
    }
}

TEST(TextReader, OnlyThirtyTwoCharactersFormTheNumber) {
    // The 33rd character is cut off and dropped with the rest of the line.
    auto reader = TextReader::fromBytes(std::string(31, '0') + "12" + "\r\nnext");
    EXPECT_EQ(reader.readInteger(), 1);
    EXPECT_EQ(reader.readLine(), "next");
}

TEST(TextReader, OpeningFailuresCarryTheirMessages) {
    TempDrive drive;
    std::filesystem::create_directories(drive.root() / "pasta");
    EXPECT_EQ(errorText([] { TextReader("c:\\nada.rpg"); }), "File not found");
    EXPECT_EQ(errorText([] { TextReader("c:\\pasta"); }), "File access denied");
    EXPECT_EQ(errorText([] { TextReader("e:\\tut1.rpg"); }), "File not found");
}

TEST(TextReader, AnOpenInterruptedByASignalIsTriedAgain) {
    TempDrive drive;
    const auto fifo = drive.root() / "lento.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Without SA_RESTART the signal makes the open that waits for a writer fail with EINTR.
    struct sigaction quiet {};
    struct sigaction previous {};
    quiet.sa_handler = [](int) {};
    sigemptyset(&quiet.sa_mask);
    ::sigaction(SIGUSR1, &quiet, &previous);
    const pthread_t reader = ::pthread_self();
    std::thread writer([&] {
        std::this_thread::sleep_for(200ms);
        ::pthread_kill(reader, SIGUSR1);
        std::this_thread::sleep_for(200ms);
        // Becomes the writer only while the reader still waits; gives up after a while.
        const auto deadline = std::chrono::steady_clock::now() + 3s;
        int descriptor = -1;
        while (descriptor < 0 && std::chrono::steady_clock::now() < deadline) {
            descriptor = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (descriptor < 0) {
                std::this_thread::sleep_for(10ms);
            }
        }
        if (descriptor >= 0) {
            const auto ignored = ::write(descriptor, "linha\r\n", 7);
            static_cast<void>(ignored);
            ::close(descriptor);
        }
    });
    std::string read;
    const auto error = errorText([&] { read = TextReader("c:\\lento.txt").readLine(); });
    writer.join();
    ::sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_EQ(error, "no error");
    EXPECT_EQ(read, "linha");
}

TEST(TextReader, OpensByGamePath) {
    TempDrive drive;
    drive.write("velmora/tut1.rpg", "fundo.bmp\r\n");
    TextReader reader("C:\\VELMORA\\TUT1.RPG");
    EXPECT_EQ(reader.readLine(), "fundo.bmp");
}

TEST(TextWriter, WritesLinesEndingInCrLf) {
    TempDrive drive;
    platform::TextWriter writer("c:\\saida.txt");
    writer.writeLine("um");
    writer.writeLine("");
    writer.writeLine("gr\xE1"
                     "fico");
    writer.close();
    EXPECT_EQ(drive.read("saida.txt"), "um\r\n\r\ngr\xE1"
                                       "fico\r\n");
}

TEST(TextWriter, AWriteThatNeverClosesKeepsTheOldFile) {
    TempDrive drive;
    drive.write("salvo.vlm", "antigo\r\n");
    {
        platform::TextWriter writer("c:\\salvo.vlm");
        writer.writeLine("novo");
    }
    EXPECT_EQ(drive.read("salvo.vlm"), "antigo\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drive.root()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file left behind";
}

TEST(TextWriter, ReplacesAnExistingFile) {
    TempDrive drive;
    drive.write("salvo.vlm", "antigo\r\nmais\r\n");
    platform::TextWriter writer("c:\\salvo.vlm");
    writer.writeLine("novo");
    writer.close();
    EXPECT_EQ(drive.read("salvo.vlm"), "novo\r\n");
}

TEST(TextWriter, FailuresCarryTheirMessages) {
    TempDrive drive;
    std::filesystem::create_directories(drive.root() / "pasta");
    EXPECT_EQ(errorText([] { platform::TextWriter("c:\\semPasta\\x.per"); }), "File not found");
    EXPECT_EQ(errorText([] {
                  platform::TextWriter writer("c:\\pasta");
                  writer.close();
              }),
              "File access denied");
    EXPECT_TRUE(std::filesystem::is_directory(drive.root() / "pasta"));
}
