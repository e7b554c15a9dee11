/*
 * Checks how a character is saved to and loaded from its file: 22 lines ended by CR LF, the first
 * 21 scrambled and the last plain. Some tests save heroi() and unscramble the bytes, others build
 * a file from plain lines and load it. The helpers scramble with the class under test, so they
 * check the layout, while the scrambling has tests of its own further down. Each test gets a fresh
 * drive, where c:\p.per is p.per in its root.
 */
#include "character/trocapers.h"
#include "platform/cp1252.h"
#include "platform/errors.h"
#include "support/erros.h"
#include "support/tempdrive.h"

#include <gtest/gtest.h>

using namespace platform::literals;

namespace {

// Holds values unlike the constructor's, such as forca -42 against 1000, so a field that ler
// skipped would show as a difference. It also covers both ends of the 32-bit range, an empty path
// and characters outside ASCII.
tpersonagem heroi() {
    tpersonagem j;
    j.nome = "Heitor Vaz da Conceição"_cp1252;
    j.forca = -42;
    j.experiencia = 100;
    j.atributo1 = 2147483647;
    // Written as a subtraction because 2147483648 does not fit in an int, so the plain literal
    // would have a wider type.
    j.atributo2 = -2147483647 - 1;
    j.colisao = 0;
    j.desenhos[1].tras = "c:\\velmora\\gráficos\\tras.bmp"_cp1252;
    j.desenhos[1].frente = "c:\\velmora\\gráficos\\frente.bmp"_cp1252;
    j.desenhos[1].dir = "c:\\velmora\\gráficos\\dir.bmp"_cp1252;
    j.desenhos[1].esq = "c:\\velmora\\gráficos\\esq.bmp"_cp1252;
    j.desenhos[2].tras = "ÿ€ŠŒ"_cp1252;
    j.desenhos[2].frente = "";
    j.desenhos[2].dir = "\x7F\x80\x81";
    // A line feed may stand in a text: its scrambled form is neither of the two bytes that gravar
    // refuses.
    j.desenhos[2].esq = "a\nb";
    j.passo = 2;
    j.largura = 180;
    j.altura = 181;
    j.x = 160;
    j.y = -10;
    j.direcao = 4;
    j.quadro = 2;
    j.guardaitens = false;
    return j;
}

// The file's lines as the player would unscramble them.
std::vector<std::string> linhasclaras(const std::string& bytes) {
    const tpersonagem decodificador;
    std::vector<std::string> linhas;
    std::size_t start = 0;
    // Text after the last CR LF is dropped, so a file whose last line lacks its ending would come
    // out one line short.
    for (auto end = bytes.find("\r\n"); end != std::string::npos;
         start = end + 2, end = bytes.find("\r\n", start)) {
        linhas.push_back(bytes.substr(start, end - start));
    }
    // Leaves the last line as it is. Written as i + 1 < size() because size() - 1 would wrap
    // around on an empty list.
    for (std::size_t i = 0; i + 1 < linhas.size(); ++i) {
        linhas[i] = decodificador.decodificar(linhas[i]);
    }
    return linhas;
}

// A character file from plain lines, scrambled as the game writes them (line 22 stays plain).
std::string arquivode(std::vector<std::string> linhas) {
    const tpersonagem codificador;
    // Counts to 21 instead of leaving out the last line, so a list cut short, say to 14 lines, is
    // still scrambled whole.
    for (std::size_t i = 0; i < linhas.size() && i < 21; ++i) {
        linhas[i] = codificador.codificar(linhas[i]);
    }
    return crlfLines(linhas);
}

std::vector<std::string> linhasvalidas() {
    return {"Ana", "50", "7",  "1", "2",  "3",  "t1",  "f1",  "d1", "e1", "t2",
            "f2",  "d2", "e2", "1", "60", "60", "100", "110", "S",  "1",  "S"};
}

class CharacterFile : public ::testing::Test {
protected:
    TempDrive drive;
};

TEST_F(CharacterFile, WritingThenReadingGivesBackEveryField) {
    const auto original = heroi();
    original.gravar("c:\\heitor.per");
    tpersonagem lido;
    lido.ler("c:\\heitor.per");
    EXPECT_EQ(lido, original);
}

TEST_F(CharacterFile, LinesHoldTheFieldsInOrderWithOnlyTheLastOnePlain) {
    heroi().gravar("c:\\heitor.per");
    const auto bytes = drive.read("heitor.per");
    const auto linhas = linhasclaras(bytes);
    ASSERT_EQ(linhas.size(), 22u);
    EXPECT_EQ(linhas[0], "Heitor Vaz da Conceição"_cp1252);
    EXPECT_EQ(linhas[1], "-42");
    EXPECT_EQ(linhas[4], "-2147483648");
    EXPECT_EQ(linhas[6], "c:\\velmora\\gráficos\\tras.bmp"_cp1252);
    EXPECT_EQ(linhas[7], "c:\\velmora\\gráficos\\frente.bmp"_cp1252);
    EXPECT_EQ(linhas[14], "2");
    EXPECT_EQ(linhas[19], "O");
    EXPECT_EQ(linhas[20], "2");
    EXPECT_EQ(linhas[21], "N");
    EXPECT_EQ(bytes.find("Heitor"), std::string::npos) << "names cannot be read by eye";
}

TEST_F(CharacterFile, FacingLettersAreCompassInitials) {
    // Facing 7 has no letter and is written as an empty line.
    const std::pair<std::uint8_t, const char*> cases[] = {{0, "0"}, {1, "N"}, {2, "L"},
                                                          {3, "S"}, {4, "O"}, {7, ""}};
    for (const auto& [direcao, letra] : cases) {
        auto j = heroi();
        j.direcao = direcao;
        j.gravar("c:\\d.per");
        EXPECT_EQ(linhasclaras(drive.read("d.per"))[19], letra);
        tpersonagem lido;
        // A known value to start from: the empty line of facing 7 must leave this 3 alone, while
        // "0" must replace it with 0.
        lido.direcao = 3;
        lido.ler("c:\\d.per");
        EXPECT_EQ(lido.direcao, direcao == 7 ? 3 : direcao) << int{direcao};
    }
}

TEST_F(CharacterFile, LineTwentyTwoIsTrueOnlyForACapitalS) {
    const std::pair<const char*, bool> cases[] = {
        {"S", true}, {"s", false}, {"Sim", false}, {"N", false}, {"", false}};
    for (const auto& [linha, esperado] : cases) {
        auto linhas = linhasvalidas();
        linhas[21] = linha;
        drive.write("p.per", arquivode(linhas));
        tpersonagem j;
        j.ler("c:\\p.per");
        EXPECT_EQ(j.guardaitens, esperado) << '"' << linha << '"';
    }
    // A new character has guardaitens true, so false here shows that ler sets the field even when
    // the line is missing.
    auto semUltima = linhasvalidas();
    semUltima.pop_back();
    drive.write("p.per", arquivode(semUltima));
    tpersonagem j;
    j.ler("c:\\p.per");
    EXPECT_FALSE(j.guardaitens) << "a missing line 22";
}

TEST_F(CharacterFile, FrameTakesTheLowEightBits) {
    auto linhas = linhasvalidas();
    // 258 is 256 + 2, so 2 is left in eight bits. A new character has frame 1, so the 2 can only
    // come from the file.
    linhas[20] = "258";
    drive.write("p.per", arquivode(linhas));
    tpersonagem j;
    j.ler("c:\\p.per");
    EXPECT_EQ(j.quadro, 2);
}

TEST_F(CharacterFile, AWordWhereANumberBelongsStopsAfterTheEarlierFields) {
    auto linhas = linhasvalidas();
    linhas[2] = "muito";
    drive.write("p.per", arquivode(linhas));
    tpersonagem j;
    EXPECT_EQ(erroda<platform::ConversionError>([&] { j.ler("c:\\p.per"); }),
              "'muito' is not a valid integer value");
    EXPECT_EQ(j.nome, "Ana");
    EXPECT_EQ(j.forca, 50);
    EXPECT_EQ(j.experiencia, 10) << "the failing field keeps its old value";
    EXPECT_EQ(j.colisao, 3);
}

TEST_F(CharacterFile, NumberLinesTakeLeadingBlanksAndASignButNothingAfter) {
    auto linhas = linhasvalidas();
    linhas[1] = "  -50";
    linhas[2] = "+7";
    drive.write("p.per", arquivode(linhas));
    tpersonagem j;
    j.ler("c:\\p.per");
    EXPECT_EQ(j.forca, -50);
    EXPECT_EQ(j.experiencia, 7);

    // One blank after the digits is enough to refuse the line, though blanks before them are
    // skipped.
    linhas[3] = "1 ";
    drive.write("p.per", arquivode(linhas));
    EXPECT_THROW(j.ler("c:\\p.per"), platform::ConversionError);
}

TEST_F(CharacterFile, AShortFileStopsAtTheFirstMissingNumber) {
    auto linhas = linhasvalidas();
    linhas.resize(14);
    drive.write("p.per", arquivode(linhas));
    tpersonagem j;
    EXPECT_EQ(erroda<platform::ConversionError>([&] { j.ler("c:\\p.per"); }),
              "'' is not a valid integer value");
    EXPECT_EQ(j.desenhos[2].esq, "e2");
}

TEST_F(CharacterFile, MissingFileIsFileNotFound) {
    tpersonagem j;
    EXPECT_EQ(erroda<platform::IoError>([&] { j.ler("c:\\nada.per"); }), "File not found");
    // A file that cannot be opened leaves the character untouched, unlike a bad line halfway
    // through.
    EXPECT_EQ(j, tpersonagem{});
}

TEST_F(CharacterFile, ScramblingIsAShiftThatWrapsAroundAndKeepsTheLength) {
    const tpersonagem j;
    std::string todos;
    // Takes each byte value once, so two values that scrambled to the same byte could not both
    // come back.
    for (int c = 0; c < 256; ++c) {
        todos += static_cast<char>(c);
    }
    const auto codificado = j.codificar(todos);
    EXPECT_EQ(codificado.size(), 256u);
    EXPECT_NE(codificado, todos);
    EXPECT_EQ(j.decodificar(codificado), todos);
    EXPECT_EQ(j.codificar(""), "");
}

TEST_F(CharacterFile, NoPrintableCharacterScramblesIntoALineEndOrTheEndMark) {
    const tpersonagem j;
    // Starts at the blank, because among the control characters below it two do scramble into
    // these bytes; the next test covers them.
    for (int c = 32; c < 256; ++c) {
        const auto codificado = j.codificar(std::string(1, static_cast<char>(c)));
        EXPECT_NE(codificado[0], '\r') << c;
        EXPECT_NE(codificado[0], '\x1A') << c;
    }
}

TEST_F(CharacterFile, ATextThatCouldNotBeReadBackIsRefusedAndTheOldFileStays) {
    // Old content that must survive, which shows that the text is refused before the file is
    // touched.
    drive.write("heitor.per", "antigo");
    auto j = heroi();
    int recusados = 0;
    for (int c = 0; c < 32; ++c) {
        const auto codificado = j.codificar(std::string(1, static_cast<char>(c)));
        // Finds the two forbidden characters by their scrambled form, so the test does not depend
        // on the size of the shift.
        if (codificado != "\r" && codificado != "\x1A") {
            continue;
        }
        j.nome = "Heitor" + std::string(1, static_cast<char>(c));
        EXPECT_THROW(j.gravar("c:\\heitor.per"), erropersonagem) << c;
        EXPECT_EQ(drive.read("heitor.per"), "antigo");
        ++recusados;
    }
    // Also keeps the test from passing when the loop found nothing to refuse.
    EXPECT_EQ(recusados, 2) << "one character for the line end, one for the end mark";
}

TEST_F(CharacterFile, TheRefusalNamesTheLineInOneReadableText) {
    const tpersonagem escrivao;
    std::string quebra;
    for (int c = 0; c < 32; ++c) {
        if (escrivao.codificar(std::string(1, static_cast<char>(c))) == "\r") {
            quebra = std::string(1, static_cast<char>(c));
        }
    }
    // Without a character that scrambles into a line end, the cases below would spoil nothing and
    // no refusal would come.
    ASSERT_FALSE(quebra.empty());
    struct Case {
        const char* campo;
        void (*estragar)(tpersonagem&, const std::string&);
        const char* linha;
    };
    const Case cases[] = {
        {"the name", [](tpersonagem& j, const std::string& c) { j.nome += c; }, "1"},
        {"the left picture of the second set",
         [](tpersonagem& j, const std::string& c) { j.desenhos[2].esq = c; }, "14"},
    };
    for (const auto& c : cases) {
        // A fresh character for each case keeps a single line bad, so the number in the message
        // can only mean that one.
        auto j = heroi();
        c.estragar(j, quebra);
        EXPECT_EQ(erroda<erropersonagem>([&] { j.gravar("c:\\heitor.per"); }),
                  "O personagem não pode ser salvo: a linha "_cp1252 + c.linha +
                      " tem um caractere de controle que o arquivo não guarda"_cp1252)
            << c.campo;
    }
}

TEST_F(CharacterFile, AFailedSaveKeepsTheFileThatWasThere) {
    // A folder standing under the file's name makes the save fail without changing any access
    // rights.
    std::filesystem::create_directories(drive.root() / "pasta.per");
    EXPECT_EQ(erroda<platform::IoError>([&] { heroi().gravar("c:\\pasta.per"); }),
              "File access denied");
    EXPECT_TRUE(std::filesystem::is_directory(drive.root() / "pasta.per"));
}

} // namespace
