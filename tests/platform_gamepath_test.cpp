/*
 * Checks how game paths such as "c:\velmora\tut1.rpg" become host paths under a temporary drive
 * folder, and what happens when they cannot. The tests lay out real files, folders, links and
 * FIFOs, then compare the resolved path, the text of the IoError, or the bytes read through the
 * path. The expected results depend on the host telling "tut1.rpg" from "TUT1.RPG" and on its
 * support for symbolic links.
 */
#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/gamepath.h"
#include "support/erros.h"
#include "support/tempdrive.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform::literals;

class GamePath : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so files written by one test are not
    // carried in this member to the next.
    TempDrive drive;
};

TEST_F(GamePath, LettersOfAnyCaseReachTheSameFiles) {
    drive.write("velmora/tut1.rpg", "x");
    // One name is stored in lower case and the other in upper case, so folding the whole request
    // to a single case could not find both.
    drive.write("velmora/FASE1.RPG", "y");
    const auto tut1 = drive.root() / "velmora" / "tut1.rpg";
    const auto fase1 = drive.root() / "velmora" / "FASE1.RPG";
    struct Case {
        std::string_view gamePath;
        std::filesystem::path host;
    };
    const Case cases[] = {
        {"c:\\velmora\\tut1.rpg", tut1},      {"C:\\VELMORA\\TUT1.RPG", tut1},
        {"C:\\Velmora\\Tut1.Rpg", tut1},      {"C:\\VELMORA\\FASE1.RPG", fase1},
        {"c:\\velmora\\fase1.rpg", fase1},    {"c:/velmora/tut1.rpg", tut1},
        {"c:\\\\velmora\\.\\tut1.rpg", tut1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::resolveGamePath(c.gamePath), c.host) << c.gamePath;
    }
}

TEST_F(GamePath, AccentedFolderNamesAreStoredAsUtf8OnTheHost) {
    drive.write("velmora/gráficos/frente.bmp", "x");
    const auto expected = drive.root() / "velmora" / "gráficos" / "frente.bmp";
    // In CP1252 "á" is the single byte 0xE1, while the host name holds the UTF-8 pair 0xC3 0xA1.
    // The next check asks with "Á", 0xC1, so letters beyond ASCII must match without regard to
    // case too.
    EXPECT_EQ(platform::resolveGamePath("c:\\velmora\\gráficos\\frente.bmp"_cp1252), expected);
    EXPECT_EQ(platform::resolveGamePath("C:\\VELMORA\\GRÁFICOS\\FRENTE.BMP"_cp1252), expected);
}

TEST_F(GamePath, DotDotNeverClimbsAboveTheDrive) {
    drive.write("cam.bmp", "x");
    const auto cam = drive.root() / "cam.bmp";
    // A ".." at the root stays there: in "c:\velmora\..\..\cam.bmp" the first one cancels
    // "velmora", which does not even exist here, and the second has nothing left to remove.
    for (std::string_view path : {"c:\\..\\cam.bmp", "c:\\..\\..\\..\\cam.bmp",
                                  "c:\\velmora\\..\\..\\cam.bmp", "c:..\\cam.bmp"}) {
        EXPECT_EQ(platform::resolveGamePath(path), cam) << path;
    }
    EXPECT_EQ(platform::resolveGamePath("c:\\.."), drive.root());
}

TEST_F(GamePath, MissingNamesKeepTheirOwnSpellingSoTheyCanBeCreated) {
    std::filesystem::create_directories(drive.root() / "Salvos");
    // The existing folder is matched as "Salvos" although asked for as "salvos"; the absent file
    // is no error and keeps its capital N.
    EXPECT_EQ(platform::resolveGamePath("c:\\salvos\\Novo.vlm"),
              drive.root() / "Salvos" / "Novo.vlm");
}

TEST_F(GamePath, OtherDrivesNameNothing) {
    for (std::string_view path : {"d:\\velmora\\tut1.rpg", "Z:\\x"}) {
        EXPECT_EQ(erroda<platform::IoError>([&] { platform::resolveGamePath(path); }),
                  "File not found")
            << path;
    }
}

namespace {

// The host file a game path names, or the text of the error it raises.
std::string resolved(std::string_view gamePath, const std::filesystem::path& root) {
    try {
        // The comparison is purely textual, so links stay visible in the result, the root itself
        // becomes "." and a path beside the root would begin with "..". Exceptions other than
        // IoError pass through and fail the test.
        return platform::resolveGamePath(gamePath).lexically_relative(root).string();
    } catch (const platform::IoError& error) {
        return std::string("error: ") + error.what();
    }
}

std::string repeated(std::string_view part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

} // namespace

// Game paths come out of maps, saved games and character files that anyone may have written:
// whatever they say, they name a file inside the drive folder or nothing at all.
TEST_F(GamePath, NoGamePathLeadsOutOfTheDrive) {
    using namespace std::string_view_literals;
    drive.write("velmora/tut1.rpg", "x");
    drive.write("velmora/TUT1.RPG", "y");
    // The sibling's name begins with the drive's own full name: beside "/tmp/x" it is
    // "/tmp/x-fora". A bare string prefix comparison would wrongly count it as inside.
    const auto outside = drive.root().parent_path() / (drive.root().filename().string() + "-fora");
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "segredo.txt") << "z";
    std::filesystem::create_directory_symlink(outside, drive.root() / "velmora" / "fora");
    std::filesystem::create_symlink("/etc/passwd", drive.root() / "velmora" / "senha.txt");
    // An absolute link is acceptable when its target lies inside the drive; the result keeps the
    // link's name, not the target's.
    std::filesystem::create_symlink(drive.root() / "velmora" / "tut1.rpg",
                                    drive.root() / "velmora" / "atalho.rpg");
    // Relative to "velmora", this link leads to the drive root itself, which still counts as
    // inside.
    std::filesystem::create_directory_symlink("..", drive.root() / "velmora" / "acima");
    // The link names itself, so following it never ends at a file.
    std::filesystem::create_symlink("laco", drive.root() / "velmora" / "laco");
    const std::string notFound = "error: File not found";
    const std::string denied = "error: File access denied";
    const std::string longName(300, 'a');
    // The sv suffix keeps the bytes around an embedded NUL. Without it the view would stop there,
    // and "c:\velmora\tut1.rpg\0.exe" would shrink to the name of an existing file.
    const std::pair<std::string_view, std::string> cases[] = {
        {"c:\\velmora\\tut1.rpg", "velmora/tut1.rpg"},
        {"c:\\..\\velmora\\tut1.rpg", "velmora/tut1.rpg"},
        {"c:\\velmora\\..\\..\\..\\etc\\passwd", "etc/passwd"},
        {"c:\\...\\tut1.rpg", ".../tut1.rpg"},
        {"c:/velmora\\..//velmora\\/tut1.rpg", "velmora/tut1.rpg"},
        {"c:velmora\\tut1.rpg", "velmora/tut1.rpg"},
        {"c:..\\..\\tut1.rpg", "tut1.rpg"},
        {"c:", "."},
        // Both spellings exist: the exact one wins, otherwise the first in the host's order.
        {"c:\\velmora\\TUT1.RPG", "velmora/TUT1.RPG"},
        {"c:\\velmora\\Tut1.Rpg", "velmora/TUT1.RPG"},
        {"c:\\velmora\\atalho.rpg", "velmora/atalho.rpg"},
        {"c:\\velmora\\acima\\velmora\\tut1.rpg", "velmora/acima/velmora/tut1.rpg"},
        {"c:\\velmora\\fora\\segredo.txt", denied},
        {"c:\\velmora\\FORA\\..\\fora\\segredo.txt", denied},
        {"c:\\velmora\\senha.txt", denied},
        {"c:\\velmora\\laco", "error: Invalid filename"},
        {"c:\\velmora\\laco\\x", "error: Invalid filename"},
        {"/etc/passwd", notFound},
        {"../../etc/passwd", notFound},
        {"velmora\\tut1.rpg", notFound},
        {"\\velmora\\tut1.rpg", notFound},
        {"\\\\servidor\\velmora\\tut1.rpg", notFound},
        {"//servidor/velmora/tut1.rpg", notFound},
        {"\\\\?\\c:\\velmora\\tut1.rpg", notFound},
        {"d:\\velmora\\tut1.rpg", notFound},
        {"1:\\velmora\\tut1.rpg", notFound},
        {"c", notFound},
        {"", notFound},
        {"c:\\velmora\\tut1.rpg\0.exe"sv, notFound},
        {"\0c:\\velmora\\tut1.rpg"sv, notFound},
    };
    for (const auto& [gamePath, expected] : cases) {
        EXPECT_EQ(resolved(gamePath, drive.root()), expected) << gamePath;
    }
    const auto tooLongName = "c:\\velmora\\" + longName;
    EXPECT_EQ(resolved(tooLongName, drive.root()), "error: Invalid filename");
    // Each name has 200 bytes, within the usual limit of 255, but the whole comes to 2 + 30 * 201
    // = 6032 bytes, beyond Linux's path limit of 4096.
    const auto tooLongPath = "c:" + repeated("\\" + std::string(200, 'b'), 30);
    EXPECT_EQ(resolved(tooLongPath, drive.root()), "error: Invalid filename");
    // This folder lies beside the drive, not in it, so it needs its own removal. EXPECT failures
    // do not end the test, so a mismatch above still reaches this line.
    std::filesystem::remove_all(outside);
}

// A drive folder named with a slash at its end, as one may set it by hand, names the same files.
TEST_F(GamePath, ADriveFolderEndingInASlashNamesTheSameFiles) {
    drive.write("velmora/tut1.rpg", "x");
    // Must come after the fixture is built, since it replaces the drive folder setting that the
    // lookups below use.
    platform::setDriveFolder(drive.root().string() + "/");
    EXPECT_EQ(platform::resolveGamePath("c:\\VELMORA\\tut1.rpg"),
              drive.root() / "velmora" / "tut1.rpg");
    EXPECT_EQ(platform::readFileAtGamePath("c:\\velmora\\TUT1.RPG"), "x");
}

// What resolving the path found of a plain name stands for the file's status by name; a link,
// which tells nothing of what it leads to, is looked at again before anything is opened.
TEST_F(GamePath, AGameFileIsReadOnlyWhenItIsAnOrdinaryFileInsideTheDrive) {
    drive.write("velmora/tut1.rpg", "mapa");
    std::filesystem::create_symlink("tut1.rpg", drive.root() / "velmora" / "atalho.rpg");
    // Opening a FIFO for blocking reading waits for a writer, and none comes here: a reader that
    // opened first and checked the type later would hang the test.
    ASSERT_EQ(::mkfifo((drive.root() / "velmora" / "fila.rpg").c_str(), 0600), 0);
    // The directory entry says only that this is a link, so the refusal has to come from examining
    // its target.
    std::filesystem::create_symlink("fila.rpg", drive.root() / "velmora" / "atalho-fila.rpg");
    const std::pair<std::string_view, std::string> cases[] = {
        {"c:\\velmora\\tut1.rpg", "mapa"},
        {"c:\\velmora\\atalho.rpg", "mapa"},
        {"c:\\velmora\\fila.rpg", "error: File access denied: não é um arquivo comum"},
        {"c:\\velmora\\atalho-fila.rpg", "error: File access denied: não é um arquivo comum"},
        {"c:\\velmora", "error: File access denied: não é um arquivo comum"},
        {"c:\\velmora\\nada.rpg", "error: File not found"},
    };
    for (const auto& [gamePath, expected] : cases) {
        std::string read;
        try {
            read = platform::readFileAtGamePath(gamePath);
        } catch (const platform::IoError& error) {
            read = std::string("error: ") + error.what();
        }
        // The table is written in UTF-8 but the error text arrives in CP1252, where "não" takes
        // three bytes instead of four; plain ASCII such as "mapa" is unchanged by the conversion.
        EXPECT_EQ(read, platform::utf8ToCp1252(expected)) << gamePath;
    }
}
