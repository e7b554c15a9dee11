#include "platform/cp1252.h"
#include "platform/errors.h"
#include "support/bytes.h"
#include "support/erros.h"
#include "support/tempdrive.h"
#include "world/rpgeng.h"

#include <gtest/gtest.h>

using namespace platform::literals;

namespace {

// A well-formed map as lines, for cases that change one thing about it.
std::vector<std::string> mapaValido() {
    // The layout is 2 lines of files, 24 grid rows, 5 exits, 5 persons of 15 lines and 7 lines for
    // the item: 113 in all. The line helpers below depend on these counts.
    std::vector<std::string> lines = {"c:\\fundo.bmp", "c:\\musica.wav"};
    for (int r = 1; r <= 24; ++r) {
        // Row 3 is blocked from end to end, so that tests can tell a row that was read from one
        // filled in as free ground.
        lines.push_back(std::string(32, r == 3 ? 'N' : 'A'));
    }
    lines.insert(lines.end(), {"c:\\cima.rpg", "c:\\direita.rpg", "c:\\esquerda.rpg",
                               "c:\\baixo.rpg", "NENHUM"});
    // Every value carries its person's number: person 2 has strength 2, x 20, y 40 and speech
    // "fala2". A block that slipped by a line or a person would show at once.
    for (int k = 1; k <= 5; ++k) {
        const auto n = std::to_string(k);
        lines.insert(lines.end(), {n, std::to_string(10 * k), std::to_string(20 * k), "fala" + n});
        for (int i = 0; i < 8; ++i) {
            lines.push_back("c:\\p" + n + "_" + std::to_string(i) + ".bmp");
        }
        lines.insert(lines.end(), {"V", "V", "nome" + n});
    }
    lines.insert(lines.end(), {"Item", "5", "NENHUM", "c:\\item.bmp", "V", "70", "80"});
    return lines;
}

// Line numbers as in the file, from 1.
constexpr int linhaPessoa(int k, int linhaDoBloco) {
    // Persons count from 1, and 31 lines come before the first. The second line of person 2 is 31
    // + 15 + 2 = 48. Callers take one off to index the vector.
    return 31 + (k - 1) * 15 + linhaDoBloco;
}
constexpr int linhaItem(int linhaDoBloco) {
    return 106 + linhaDoBloco;
}

// Each test gets a fixture of its own, and so a fresh drive.
class MapFile : public ::testing::Test {
protected:
    // Every call writes over the same file; maps loaded earlier keep what they have read.
    tmapa carregado(const std::string& bytes) {
        drive.write("velmora/teste.rpg", bytes);
        return tmapa("c:\\velmora\\teste.rpg");
    }
    tmapa carregado(const std::vector<std::string>& lines) { return carregado(crlfLines(lines)); }

    TempDrive drive;
};

// The fixture gathers the odd forms a map may have: over-long rows, text after a number, line
// feeds inside a speech, accented letters in code page 1252, negative positions and flags that are
// almost "V".
TEST_F(MapFile, CompleteFixtureLoadsEveryField) {
    const auto mapa = carregado(lerfixture("completo.rpg"));
    EXPECT_EQ(mapa.arquivo, "c:\\velmora\\teste.rpg");
    EXPECT_EQ(mapa.imgfundo, "c:\\velmora\\gráficos\\fundo1.bmp"_cp1252);
    EXPECT_EQ(mapa.arqmusica, "c:\\velmora\\música1.wav"_cp1252);
    EXPECT_EQ(mapa.grade(1, 1), 'N');
    EXPECT_EQ(mapa.grade(32, 1), 'N');
    EXPECT_EQ(mapa.grade(32, 2), 'B') << "a 40-character line keeps its first 32";
    EXPECT_EQ(mapa.grade(16, 13), 'N');
    EXPECT_EQ(mapa.grade(10, 5), 'P');
    EXPECT_EQ(mapa.grade(11, 5), 'A');
    EXPECT_EQ(mapa.saidacima, "C:\\VELMORA\\FASE1.RPG");
    EXPECT_EQ(mapa.saidadireita, "NENHUM");
    EXPECT_EQ(mapa.saidaesquerda, "c:\\velmora\\tut2.rpg");
    EXPECT_EQ(mapa.saidabaixo, "NENHUM");
    EXPECT_EQ(mapa.portal, "c:\\velmora\\porão.rpg"_cp1252);

    const auto& sargento = mapa.pessoas[1];
    EXPECT_EQ(sargento.forca, 12) << "an integer line keeps its number and drops the word";
    EXPECT_EQ(sargento.x, 150);
    EXPECT_EQ(sargento.y, 100);
    EXPECT_EQ(sargento.fala, "Bom dia,\nrecruta!") << "a bare LF does not end the line";
    EXPECT_EQ(sargento.desenhos[1].tras, "c:\\velmora\\gráficos\\sgtt.bmp"_cp1252);
    EXPECT_EQ(sargento.desenhos[1].dir, "c:\\velmora\\gráficos\\sgtd.bmp"_cp1252);
    EXPECT_EQ(sargento.desenhos[1].esq, "c:\\velmora\\gráficos\\sgte.bmp"_cp1252);
    EXPECT_EQ(sargento.desenhos[1].frente, "c:\\velmora\\gráficos\\sgtf.bmp"_cp1252);
    EXPECT_EQ(sargento.desenhos[2].frente, "c:\\velmora\\gráficos\\sgtf2.bmp"_cp1252);
    EXPECT_TRUE(sargento.anda);
    EXPECT_TRUE(sargento.ativo);
    EXPECT_EQ(sargento.nome, "Sargento Lúcio"_cp1252);

    EXPECT_EQ(mapa.pessoas[2].forca, -1);
    EXPECT_FALSE(mapa.pessoas[3].anda) << "\"v\" is no flag";
    EXPECT_FALSE(mapa.pessoas[3].ativo) << "\" V\" is no flag";
    EXPECT_FALSE(mapa.pessoas[4].anda) << "\"V \" is no flag";
    EXPECT_EQ(mapa.pessoas[4].x, -20);
    EXPECT_EQ(mapa.pessoas[5].forca, 16);
    EXPECT_FALSE(mapa.pessoas[5].anda) << "an empty flag line is false";

    EXPECT_EQ(mapa.itemmapa.nome, "Maçã"_cp1252);
    EXPECT_EQ(mapa.itemmapa.ondeusar, "5");
    EXPECT_EQ(mapa.itemmapa.ondeir, "NENHUM");
    EXPECT_EQ(mapa.itemmapa.imagem, "c:\\velmora\\maçã.bmp"_cp1252);
    EXPECT_TRUE(mapa.itemmapa.presente);
    EXPECT_EQ(mapa.itemmapa.x, 120);
    EXPECT_EQ(mapa.itemmapa.y, 90) << "code 26 after the last line ends the file";
}

TEST_F(MapFile, FlagLinesAreTrueOnlyForASingleCapitalV) {
    const std::pair<const char*, bool> cases[] = {{"V", true},   {"v", false}, {" V", false},
                                                  {"V ", false}, {"", false},  {"VV", false},
                                                  {"F", false}};
    for (const auto& [flag, expected] : cases) {
        auto lines = mapaValido();
        lines[linhaPessoa(1, 13) - 1] = flag;
        lines[linhaItem(5) - 1] = flag;
        const auto mapa = carregado(lines);
        EXPECT_EQ(mapa.pessoas[1].anda, expected) << '"' << flag << '"';
        EXPECT_EQ(mapa.itemmapa.presente, expected) << '"' << flag << '"';
    }
}

// Reading an integer passes over empty lines until it finds a number. The extra line is thus used
// up by the first person's strength, and everything after it still lands in its own field, down to
// the item's y.
TEST_F(MapFile, AnEmptyLineBeforeAnIntegerIsSkippedAndLaterFieldsComeOneLineFurtherDown) {
    auto lines = mapaValido();
    lines.insert(lines.begin() + linhaPessoa(1, 1) - 1, "");
    ASSERT_EQ(lines.size(), 114u);
    const auto mapa = carregado(lines);
    const auto esperado = carregado(mapaValido());
    EXPECT_EQ(mapa.pessoas[1].forca, 1);
    EXPECT_EQ(mapa.pessoas, esperado.pessoas);
    EXPECT_EQ(mapa.itemmapa, esperado.itemmapa) << "line 114 holds the item's y";
}

// A load writes straight into the map and undoes nothing when it fails. What came before the bad
// line is new, and what comes after is old.
TEST_F(MapFile, AWordWhereAnIntegerBelongsStopsTheLoad) {
    auto lines = mapaValido();
    lines[linhaPessoa(2, 2) - 1] = "dez";
    auto mapa = carregado(mapaValido());
    drive.write("velmora/ruim.rpg", crlfLines(lines));
    // Marks that no file holds, so that a field read anew can be told from one left alone.
    mapa.pessoas[2].forca = 99;
    mapa.pessoas[2].x = 99;
    mapa.pessoas[3].fala = "antes";
    EXPECT_EQ(erroda<platform::IoError>([&] { mapa.carregar("c:\\velmora\\ruim.rpg"); }),
              "Invalid numeric input");
    EXPECT_EQ(mapa.pessoas[2].forca, 2) << "read before the failure";
    EXPECT_EQ(mapa.pessoas[2].x, 99) << "the failing field keeps its old value";
    EXPECT_EQ(mapa.pessoas[3].fala, "antes") << "later fields keep their old values";
    EXPECT_EQ(mapa.arquivo, "c:\\velmora\\ruim.rpg");
}

// Beyond the end of the file text reads as empty, numbers as 0 and flags as false. These replace
// the defaults of a new tpessoa, which is active and has drawings named.
TEST_F(MapFile, AFileEndingAfterTheExitsLeavesEmptyPersonsAndItem) {
    auto lines = mapaValido();
    // Keeps everything up to the portal, the last of the five exits.
    lines.resize(31);
    const auto mapa = carregado(lines);
    EXPECT_EQ(mapa.portal, "NENHUM");
    for (const auto& p : mapa.pessoas) {
        EXPECT_EQ(p.forca, 0);
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
        EXPECT_EQ(p.fala, "");
        EXPECT_EQ(p.nome, "");
        EXPECT_EQ(p.desenhos[1], bits{});
        EXPECT_FALSE(p.anda);
        EXPECT_FALSE(p.ativo);
    }
    EXPECT_EQ(mapa.itemmapa.nome, "");
    EXPECT_FALSE(mapa.itemmapa.presente);
}

TEST_F(MapFile, AFileWithoutItsLastLineReadsTheItemYAsZero) {
    auto lines = mapaValido();
    lines.pop_back();
    EXPECT_EQ(carregado(lines).itemmapa.y, 0);
}

// A row of three characters fills columns 1 to 3, and the rest of it is 'A'. Rows the file never
// reaches are 'A' throughout, and the exits after them are empty.
TEST_F(MapFile, MissingGridCellsAreFreeGround) {
    auto lines = mapaValido();
    lines[2] = "NNN";
    EXPECT_EQ(carregado(lines).grade(3, 1), 'N');
    EXPECT_EQ(carregado(lines).grade(4, 1), 'A');
    // Two file names and eight rows remain, so row 3 is still read.
    lines.resize(10);
    const auto curto = carregado(lines);
    EXPECT_EQ(curto.grade(1, 3), 'N');
    EXPECT_EQ(curto.grade(1, 24), 'A') << "the file ends inside the grid";
    EXPECT_EQ(curto.saidacima, "");
}

// The path is stored before the file is opened, so after the error arquivo names a file whose
// contents the map does not hold.
TEST_F(MapFile, AMissingFileKeepsTheMapButNamesThePath) {
    auto mapa = carregado(mapaValido());
    const auto antes = mapa.pessoas;
    EXPECT_EQ(erroda<platform::IoError>([&] { mapa.carregar("c:\\velmora\\nada.rpg"); }),
              "File not found");
    EXPECT_EQ(mapa.arquivo, "c:\\velmora\\nada.rpg");
    EXPECT_EQ(mapa.imgfundo, "c:\\fundo.bmp");
    EXPECT_EQ(mapa.pessoas, antes);
}

TEST_F(MapFile, ConstructionFailsWithTheFile) {
    EXPECT_THROW(tmapa("c:\\velmora\\nada.rpg"), platform::IoError);
}

// Position, speech and facing go back to what the first load gave, although the file has no line
// for the facing. Only quadro lives on.
TEST_F(MapFile, LoadingAgainKeepsOnlyEachPersonsFrame) {
    auto mapa = carregado(mapaValido());
    const auto primeiraCarga = mapa.pessoas;
    for (auto& p : mapa.pessoas) {
        andar(p, mapa.grade);
        p.direcao = 2;
        p.fala = "mudou";
    }
    // andar has left all five on frame 2. Different frames here show that each person keeps its
    // own, and that the load does not set one value for all.
    mapa.pessoas[1].quadro = 2;
    mapa.pessoas[2].quadro = 1;
    mapa.carregar(mapa.arquivo);
    for (int k = 1; k <= 5; ++k) {
        auto esperado = primeiraCarga[k];
        // The frame is copied from the map itself so that the comparison covers the other fields;
        // the two checks after the loop cover the frame.
        esperado.quadro = mapa.pessoas[k].quadro;
        EXPECT_EQ(mapa.pessoas[k], esperado) << "person " << k;
        EXPECT_EQ(mapa.pessoas[k].direcao, 0);
    }
    EXPECT_EQ(mapa.pessoas[1].quadro, 2);
    EXPECT_EQ(mapa.pessoas[2].quadro, 1);
}

TEST_F(MapFile, PathCaseIsKeptAsGivenWhileTheFileIsFoundInAnyCase) {
    drive.write("velmora/mapa1.rpg", crlfLines(mapaValido()));
    const tmapa mapa("C:\\VELMORA\\MAPA1.RPG");
    EXPECT_EQ(mapa.arquivo, "C:\\VELMORA\\MAPA1.RPG");
}

// A load fills the existing persons and item in place. Replacing them with new objects would leave
// pointers held elsewhere dangling.
TEST_F(MapFile, ReferencesToPersonsAndItemSurviveAReload) {
    auto mapa = carregado(mapaValido());
    const auto* terceira = &mapa.pessoas[3];
    const auto* item = &mapa.itemmapa;
    auto lines = mapaValido();
    lines[linhaPessoa(3, 15) - 1] = "Outro";
    drive.write("velmora/outro.rpg", crlfLines(lines));
    mapa.carregar("c:\\velmora\\outro.rpg");
    EXPECT_EQ(terceira->nome, "Outro");
    EXPECT_EQ(item, &mapa.itemmapa);
}

// The defaults are not those of an empty file: a new person is active and has drawings, while one
// read past the end has neither.
TEST(Construction, DefaultsBeforeAnyLoad) {
    const tpessoa p;
    EXPECT_EQ(p.forca, 0);
    EXPECT_EQ(p.quadro, 1);
    EXPECT_TRUE(p.ativo);
    EXPECT_FALSE(p.anda);
    EXPECT_EQ(p.desenhos[2].frente, "c:\\cam.bmp");
    const titem item;
    EXPECT_EQ(item.nome, "ITEM");
    EXPECT_FALSE(item.presente);
    const tgrade grade;
    EXPECT_EQ(grade(32, 24), 'A');
}

// Access by reference throws outside columns 1 to 32 and rows 1 to 24, since there is no cell to
// refer to. codigo and bloqueada only answer a question, so they report free ground instead.
TEST(Grid, IndexesOutsideTheGridNeverTouchMemory) {
    tgrade grade;
    EXPECT_THROW(grade(0, 1), std::out_of_range);
    EXPECT_THROW(grade(33, 1), std::out_of_range);
    EXPECT_THROW(grade(1, 25), std::out_of_range);
    EXPECT_EQ(grade.codigo(0, 0), 'A');
    EXPECT_EQ(grade.codigo(-5, 30), 'A');
    EXPECT_FALSE(grade.bloqueada(33, 1));
    IndexedArray<int, 1, 5> pessoas;
    EXPECT_THROW(pessoas[0], std::out_of_range);
    EXPECT_THROW(pessoas[6], std::out_of_range);
}

} // namespace
