#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "support/erros.h"
#include "support/tempdrive.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using platform::TextReader;
using namespace platform::literals;
using namespace std::chrono_literals;

namespace {

// Reads exactly count lines without asking for the end of the file, so a caller can also see what
// reads past the end give.
std::vector<std::string> allLines(TextReader reader, int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back(reader.readLine());
    }
    return lines;
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order; sorting lets the names be compared with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

// Permission bits the way chmod spells them.
std::string modeOf(const std::filesystem::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    char text[8];
    // The mask drops the file type and keeps the permission and set-id bits: a regular file of
    // mode 0100644 gives "0644".
    std::snprintf(text, sizeof text, "%04o", status.st_mode & 07777u);
    return text;
}

// Root may write any file, so a read-only file means something only to an ordinary user: the
// action runs in a child process that gives up root where it has it, and its error text comes
// back through a pipe.
std::string errorTextAsOrdinaryUser(const auto& action) {
    constexpr uid_t nobody = 65534;
    int channel[2];
    if (::pipe(channel) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string text;
        // The order matters: groups go first and the user last, since after setuid the process no
        // longer has the right to change its groups.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)) {
            text = "cannot give up root";
        } else {
            // Whatever it throws comes back as text: nothing may escape the child.
            text = erroda<std::exception>(action);
        }
        // The child leaves through _exit, so the test's objects, which fork copied, are not
        // destroyed a second time and the test run does not go on twice.
        const auto written = ::write(channel[1], text.data(), text.size());
        ::_exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[256];
    // read returns 0 only when every write end is closed. That is why the parent closes its own
    // first; otherwise this loop would wait forever.
    for (ssize_t count; (count = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(channel[0]);
    // The child is waited for after the pipe is drained, so it can't hang on a full pipe while the
    // parent waits for it.
    int status = 0;
    ::waitpid(child, &status, 0);
    return text;
}

} // namespace

TEST(TextReader, LineEndsFollowTheGameFiles) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // CR ends a line and takes at most one LF with it. In "um\r\n\ndois" the first LF goes with
    // the CR, and the second opens the next line, "\ndois".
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
        // The number of expected lines sets how many are read, so a trailing "" in a case checks a
        // read at or past the end.
        EXPECT_EQ(allLines(TextReader::fromBytes(c.bytes), static_cast<int>(c.lines.size())),
                  c.lines)
            << c.name;
    }
}

TEST(TextReader, EndOfFileIsReachedAtTheMarkOrTheLastByte) {
    // The literal is split because a hex escape takes every hex digit after it: "\x1Ab" would be
    // one escape, not code 26 and a b.
    auto reader = TextReader::fromBytes("a\r\n\x1A"
                                        "b");
    EXPECT_FALSE(reader.eof());
    reader.readLine();
    // The b is still unread, but the mark comes next, and that already counts as the end.
    EXPECT_TRUE(reader.eof());
}

TEST(TextReader, IntegersSkipBlanksAndDropTheRestOfTheLine) {
    struct Case {
        const char* name;
        std::string bytes;
        std::int32_t value;
        std::string nextLine;
    };
    // Line ends count as blanks before the number but end the line after it. In "\r\n\r\n
    // -7\r\nnext" both empty lines and the spaces are skipped, -7 is read, and the CR LF behind it
    // is consumed.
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
        // The next line shows where the reader was left: behind the whole line of the number, not
        // just behind its digits.
        EXPECT_EQ(reader.readLine(), c.nextLine) << c.name;
    }
}

TEST(TextReader, AnIntegerLineWithoutANumberIsInvalidNumericInput) {
    // The number runs up to the next blank and must be valid as a whole, so "12abc" fails where
    // "12 abc" gives 12. Forty ones are too large for 32 bits even when cut to 32 characters.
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
    // The 31 zeros and the 1 fill the 32 characters; had the 2 counted as well, the value would be
    // 12.
    EXPECT_EQ(reader.readInteger(), 1);
    EXPECT_EQ(reader.readLine(), "next");
}

TEST(TextReader, OpeningFailuresCarryTheirMessages) {
    TempDrive drive;
    std::filesystem::create_directories(drive.root() / "pasta");
    EXPECT_EQ(erroda([] { TextReader("c:\\nada.rpg"); }), "File not found");
    // A folder exists but can't be read as text, so it gets a message of its own with the reason
    // added.
    EXPECT_EQ(erroda([] { TextReader("c:\\pasta"); }),
              "File access denied: não é um arquivo comum"_cp1252);
    EXPECT_EQ(erroda([] { TextReader("e:\\tut1.rpg"); }), "File not found");
}

TEST(TextReader, OpensByGamePath) {
    TempDrive drive;
    drive.write("velmora/tut1.rpg", "fundo.bmp\r\n");
    // The file was written in lower case under a host folder; the upper-case path with backslashes
    // must still find it.
    TextReader reader("C:\\VELMORA\\TUT1.RPG");
    EXPECT_EQ(reader.readLine(), "fundo.bmp");
}

TEST(TextWriter, WritesLinesEndingInCrLf) {
    TempDrive drive;
    platform::TextWriter writer("c:\\saida.txt");
    writer.writeLine("um");
    writer.writeLine("");
    // Split for the same reason as above: f is a hex digit and would join the escape.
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
        // The inner block destroys the writer without a close, which must discard the new text
        // before the checks run.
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
    // The old text is longer than the new, 14 bytes against 6, so any of it left behind would
    // show.
    drive.write("salvo.vlm", "antigo\r\nmais\r\n");
    platform::TextWriter writer("c:\\salvo.vlm");
    writer.writeLine("novo");
    writer.close();
    EXPECT_EQ(drive.read("salvo.vlm"), "novo\r\n");
}

TEST(TextWriter, FailuresCarryTheirMessages) {
    TempDrive drive;
    std::filesystem::create_directories(drive.root() / "pasta");
    // A missing folder is reported by the constructor itself, before anything is written or
    // closed.
    EXPECT_EQ(erroda([] { platform::TextWriter("c:\\semPasta\\x.per"); }), "File not found");
    // Opening and closing are both inside the action, so the test holds whichever of them refuses
    // the folder.
    EXPECT_EQ(erroda([] {
                  platform::TextWriter writer("c:\\pasta");
                  writer.close();
              }),
              "File access denied");
    EXPECT_TRUE(std::filesystem::is_directory(drive.root() / "pasta"));
}

TEST(TextWriter, AFileThePlayerCannotWriteIsRefusedAndKept) {
    TempDrive drive;
    drive.write("salvo.vlm", "antigo\r\n");
    std::filesystem::permissions(drive.root() / "salvo.vlm",
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    // The folder itself lets anyone create and rename files: only the file says no.
    std::filesystem::permissions(drive.root(), std::filesystem::perms::all);
    // The save runs in the child process, but both processes see the same files, so the parent can
    // check the result afterwards.
    const auto error = errorTextAsOrdinaryUser([] {
        platform::TextWriter writer("c:\\salvo.vlm");
        writer.writeLine("novo");
        writer.close();
    });
    EXPECT_EQ(error, "File access denied");
    EXPECT_EQ(drive.read("salvo.vlm"), "antigo\r\n");
    // Mode and names together show that the file was not swapped for another and that the refused
    // save left nothing beside it.
    EXPECT_EQ(modeOf(drive.root() / "salvo.vlm"), "0444");
    EXPECT_EQ(namesIn(drive.root()), std::vector<std::string>{"salvo.vlm"});
}

TEST(TextWriter, AReplacedFileKeepsItsPermissions) {
    // None of these is 0644, the usual mode of a new file under umask 022, so permissions that
    // were not carried over would show.
    for (const char* mode : {"0600", "0640", "0664", "0755"}) {
        TempDrive drive;
        drive.write("salvo.vlm", "antigo\r\n");
        ::chmod((drive.root() / "salvo.vlm").c_str(),
                static_cast<mode_t>(std::strtoul(mode, nullptr, 8)));
        platform::TextWriter writer("c:\\salvo.vlm");
        writer.writeLine("novo");
        writer.close();
        EXPECT_EQ(drive.read("salvo.vlm"), "novo\r\n");
        EXPECT_EQ(modeOf(drive.root() / "salvo.vlm"), mode);
    }
}

TEST(TextWriter, ANewFileGetsTheRightsOfAnyNewFile) {
    TempDrive drive;
    // What any program that creates a file gets here.
    const auto reference = drive.write("referencia.txt", "");
    platform::TextWriter writer("c:\\novo.vlm");
    writer.writeLine("novo");
    writer.close();
    // Compared with a file created here and now, because the umask of whoever runs the tests
    // decides the mode.
    EXPECT_EQ(modeOf(drive.root() / "novo.vlm"), modeOf(reference));
}

TEST(TextWriter, AFileNamedLikeATemporaryIsNeverTouched) {
    TempDrive drive;
    drive.write("salvo.vlm.velmora-tmp", "alheio");
    {
        // One save is abandoned and one completed, since cleaning up and replacing could each hit
        // the other file.
        platform::TextWriter abandoned("c:\\salvo.vlm");
        abandoned.writeLine("abandonado");
    }
    platform::TextWriter writer("c:\\salvo.vlm");
    writer.writeLine("novo");
    writer.close();
    EXPECT_EQ(drive.read("salvo.vlm"), "novo\r\n");
    EXPECT_EQ(drive.read("salvo.vlm.velmora-tmp"), "alheio");
    EXPECT_EQ(namesIn(drive.root()),
              (std::vector<std::string>{"salvo.vlm", "salvo.vlm.velmora-tmp"}));
}

TEST(TextWriter, TwoSavesToOneNameEachWriteTheirOwnFile) {
    TempDrive drive;
    // Both writers are open on one name at once. Each must keep its text apart, and the last to
    // close decides what the file holds.
    platform::TextWriter first("c:\\salvo.vlm");
    platform::TextWriter second("c:\\salvo.vlm");
    first.writeLine("primeiro");
    second.writeLine("segundo");
    first.close();
    EXPECT_EQ(drive.read("salvo.vlm"), "primeiro\r\n");
    second.close();
    EXPECT_EQ(drive.read("salvo.vlm"), "segundo\r\n");
    EXPECT_EQ(namesIn(drive.root()), std::vector<std::string>{"salvo.vlm"});
}

TEST(TextWriter, AFailedSaveLeavesNoTemporaryFile) {
    TempDrive drive;
    // The target turns into a folder between the start of the save and its end.
    platform::TextWriter writer("c:\\salvo.vlm");
    writer.writeLine("novo");
    // This works because the open writer has put nothing under its final name yet, so a folder of
    // that name can still be made.
    drive.write("salvo.vlm/dentro.txt", "");
    EXPECT_EQ(erroda([&] { writer.close(); }), "File access denied");
    // The writer is still alive here, so it is the failed close that must have removed the
    // temporary file, not the destructor.
    EXPECT_EQ(namesIn(drive.root()), std::vector<std::string>{"salvo.vlm"});
    EXPECT_TRUE(std::filesystem::is_directory(drive.root() / "salvo.vlm"));
}
