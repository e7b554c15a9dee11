#include "platform/errors.h"
#include "platform/textfile.h"
#include "support/tempdrive.h"

#include <gtest/gtest.h>

namespace {

class ArquivoDoHost : public ::testing::Test {
protected:
    TempDrive drive;
};

} // namespace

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
    try {
        platform::TextReader leitura(platform::HostPath{drive.root() / "nenhum" / "жок.vlm"});
        FAIL() << "opened a file that is not there";
    } catch (const platform::IoError& erro) {
        EXPECT_EQ(std::string(erro.what()), "File not found");
    }
}
