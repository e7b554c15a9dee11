#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/gamepath.h"
#include "support/tempdrive.h"

#include <gtest/gtest.h>

using namespace platform::literals;

class GamePath : public ::testing::Test {
protected:
    TempDrive drive;
};

TEST_F(GamePath, LettersOfAnyCaseReachTheSameFiles) {
    drive.write("velmora/tut1.rpg", "x");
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
    EXPECT_EQ(platform::resolveGamePath("c:\\velmora\\gráficos\\frente.bmp"_cp1252), expected);
    EXPECT_EQ(platform::resolveGamePath("C:\\VELMORA\\GRÁFICOS\\FRENTE.BMP"_cp1252), expected);
}

TEST_F(GamePath, DotDotNeverClimbsAboveTheDrive) {
    drive.write("cam.bmp", "x");
    const auto cam = drive.root() / "cam.bmp";
    for (std::string_view path : {"c:\\..\\cam.bmp", "c:\\..\\..\\..\\cam.bmp",
                                  "c:\\velmora\\..\\..\\cam.bmp", "c:..\\cam.bmp"}) {
        EXPECT_EQ(platform::resolveGamePath(path), cam) << path;
    }
    EXPECT_EQ(platform::resolveGamePath("c:\\.."), drive.root());
}

TEST_F(GamePath, MissingNamesKeepTheirOwnSpellingSoTheyCanBeCreated) {
    std::filesystem::create_directories(drive.root() / "Salvos");
    EXPECT_EQ(platform::resolveGamePath("c:\\salvos\\Novo.vlm"),
              drive.root() / "Salvos" / "Novo.vlm");
}

TEST_F(GamePath, OtherDrivesNameNothing) {
    for (std::string_view path : {"d:\\velmora\\tut1.rpg", "Z:\\x"}) {
        try {
            platform::resolveGamePath(path);
            FAIL() << path;
        } catch (const platform::IoError& error) {
            EXPECT_STREQ(error.what(), "File not found");
        }
    }
}

TEST_F(GamePath, HostPathsAreUsedAsTheyStand) {
    EXPECT_EQ(platform::resolveGamePath("/tmp/jogo.vlm"), std::filesystem::path("/tmp/jogo.vlm"));
    EXPECT_EQ(platform::resolveGamePath("/tmp/caç.vlm"_cp1252),
              std::filesystem::path("/tmp/caç.vlm"));
}

TEST_F(GamePath, EmbeddedNulIsAnInvalidFilename) {
    using namespace std::string_view_literals;
    EXPECT_THROW(platform::resolveGamePath("c:\\a\0b"sv), platform::IoError);
}
