#include "platform/errors.h"
#include "platform/textfile.h"
#include "support/erros.h"
#include "support/tempdrive.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string_view>
#include <type_traits>

namespace {

class ArquivoDoHost : public ::testing::Test {
protected:
    TempDrive drive;
};

TEST_F(ArquivoDoHost, FilesInFoldersOfAnyScriptAreWrittenAndReadAsNamed) {
    const auto pasta = drive.root() / "Сохранения 存档 🐉";
    std::filesystem::create_directories(pasta);
    const platform::HostPath arquivo{pasta / "партия.vlm"};
    {
        platform::TextWriter escrita(arquivo);
        escrita.writeLine("primeira");
        escrita.writeLine("\xE7\xE3o");
        escrita.close();
    }
    EXPECT_EQ(drive.read(std::filesystem::path("Сохранения 存档 🐉") / "партия.vlm"),
              "primeira\r\n\xE7\xE3o\r\n");
    platform::TextReader leitura(arquivo);
    EXPECT_EQ(leitura.readLine(), "primeira");
    EXPECT_EQ(leitura.readLine(), "\xE7\xE3o");
    EXPECT_TRUE(leitura.eof());
}

// A host name is never taken for a game path: no drive letter is looked up and no letter case is
// folded, so a file the player named "C:\JOGO" is exactly that file of his folder.
TEST_F(ArquivoDoHost, ANameThatLooksLikeAGamePathIsStillTheHostsName) {
    drive.write("jogo.vlm", "do drive\r\n");
    const auto pasta = drive.root() / "pasta";
    std::filesystem::create_directories(pasta);
    const platform::HostPath arquivo{pasta / "C:\\JOGO.VLM"};
    platform::TextWriter escrita(arquivo);
    escrita.writeLine("do host");
    escrita.close();
    EXPECT_EQ(drive.read("jogo.vlm"), "do drive\r\n");
    EXPECT_EQ(drive.read(std::filesystem::path("pasta") / "C:\\JOGO.VLM"), "do host\r\n");
}

TEST_F(ArquivoDoHost, AMissingHostFileIsNotFound) {
    EXPECT_EQ(erroda<platform::IoError>([&] {
                  platform::TextReader leitura(
                      platform::HostPath{drive.root() / "nenhum" / "жок.vlm"});
              }),
              "File not found")
        << "opened a file that is not there";
}

// A file the player chose and a path written in a game file are kept apart by their types: the
// host's path never passes for game text, and game text never becomes a host path unasked.
static_assert(!std::is_constructible_v<platform::TextReader, std::filesystem::path>);
static_assert(!std::is_constructible_v<platform::TextWriter, std::filesystem::path>);
static_assert(!std::is_convertible_v<platform::HostPath, std::string_view>);
static_assert(!std::is_convertible_v<std::string, platform::HostPath>);
static_assert(!std::is_convertible_v<std::filesystem::path, platform::HostPath>);

// Game text that merely looks like a host path is still game text, and names nothing.
TEST_F(ArquivoDoHost, AHostPathWrittenAsGameTextNamesNothing) {
    const auto arquivo = drive.write("jogo.vlm", "linha\r\n");
    EXPECT_EQ(erroda<platform::IoError>([&] { platform::TextReader leitura(arquivo.string()); }),
              "File not found")
        << "opened " << arquivo;
    EXPECT_EQ(platform::TextReader(platform::HostPath{arquivo}).readLine(), "linha");
}

} // namespace
