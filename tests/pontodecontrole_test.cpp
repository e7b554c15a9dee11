// The checkpoint's file on its own: its lines, their reading, and every way a damaged file is
// refused.
#include "game/pontodecontrole.h"
#include "platform/cp1252.h"
#include "support/erros.h"
#include "support/graficos.h"
#include "support/tempdrive.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace platform::literals;

namespace {

// Builds a picture path from the person's number, the side and the frame: dapessoa(3, "dir", 2)
// gives c:\velmora\p3dir2.bmp. Each of a person's eight pictures thus has a path of its own, so
// two pictures swapped in writing or reading show up as a difference.
std::string dapessoa(int k, const std::string& lado, int quadro) {
    return "c:\\velmora\\p" + std::to_string(k) + lado + std::to_string(quadro) + ".bmp";
}

// A game some way along: on its third map, a key carried, a knife chosen, strength lost in a
// battle, the map's item already taken.
tpontodecontrole umponto() {
    // Fields not set here keep the defaults of tpontodecontrole, and the expected lines in
    // linhasdeumponto count on them: the persons' facing reads "0", their walking flag "F", the
    // automatic picture flag "F" and the eight saved pictures are blank.
    tpontodecontrole p;
    // Position, experience and pictures are held twice, in jogo and in jogador. The file has them
    // once and reading fills both, so the two must agree here or a checkpoint read back would not
    // equal this one.
    p.jogo.x = p.jogador.x = 160;
    p.jogo.y = p.jogador.y = 10;
    p.jogo.experiencia = p.jogador.experiencia = 101;
    // These are texts beside the numbers, written as they stand: experiencia and exp both read
    // "101" yet take two lines of the file, 5 and 6. The comma in "0,1" and "12,6" is part of the
    // text.
    p.jogo.exp = "101";
    p.jogo.nivel = "0,1";
    p.jogo.hora = "0";
    p.jogo.minuto = "2";
    p.jogo.segundo = "5";
    p.jogo.distancia = "12,6";
    p.jogo.desenhos[1] = {grafico("tras"), grafico("frente"), grafico("dir"), grafico("esq")};
    p.jogo.desenhos[2] = {grafico("tras2"), grafico("frente2"), grafico("dir2"), grafico("esq2")};
    p.jogador.desenhos = p.jogo.desenhos;
    p.jogo.mapa = "c:\\velmora\\fim.rpg";
    p.jogo.itens = {"Mapa velho"};
    p.jogo.itensondeir = {"NENHUM"};
    p.jogo.itensondeusar = {"c:\\velmora\\longe.rpg"};
    p.jogo.itenscoletados = {"Mapa velho", "Faca"};
    p.jogador.forca = 96;
    p.vida = "96";
    p.jogador.nome = "Heitor Vaz";
    p.jogador.atributo1 = 0;
    p.jogador.atributo2 = 2;
    p.jogador.colisao = 3;
    p.jogador.passo = 1;
    p.jogador.largura = 180;
    p.jogador.altura = 180;
    p.jogador.direcao = 3;
    p.jogador.quadro = 2;
    p.jogador.guardaitens = true;
    p.armas = {"Murro e chute", "Faca"};
    p.armaescolhida = 1;
    // Persons are numbered from 1 to 5, and so are the headings "pessoa 1" to "pessoa 5". Any
    // change to the values in this loop must be made in linhasdapessoa too, which spells out the
    // same formulas, such as x = 20 + 40 * 3 = 140 for person 3.
    for (int k = 1; k <= 5; ++k) {
        auto& pessoa = p.pessoas[k];
        pessoa.forca = k == 2 ? -1 : 0;
        pessoa.x = 20 + 40 * k;
        pessoa.y = 220;
        pessoa.fala = "Olá"_cp1252;
        pessoa.nome = "Pessoa " + std::to_string(k);
        for (int quadro = 1; quadro <= 2; ++quadro) {
            // The order for a person is back, right, left, front, while the player's pictures
            // above go back, front, right, left. linhasdapessoa lists the file's lines in this
            // same order, first the four of frame 1, then the four of frame 2.
            pessoa.desenhos[quadro] = {dapessoa(k, "tras", quadro), dapessoa(k, "dir", quadro),
                                       dapessoa(k, "esq", quadro), dapessoa(k, "frente", quadro)};
        }
        pessoa.quadro = 1;
        pessoa.ativo = k <= 2;
    }
    // The file puts the item's picture fourth, after its name and its two places, unlike the order
    // of the fields here. The flag is false, so the item's last line in the file is "F".
    p.itemmapa = {.imagem = "c:\\velmora\\item.bmp",
                  .nome = "Cantil",
                  .ondeusar = "5",
                  .ondeir = "NENHUM",
                  .x = 40,
                  .y = 40,
                  .presente = false};
    return p;
}

// One person takes 18 lines. Counted from the heading at 0: strength 1, facing 2, x 3, y 4, speech
// 5, name 6, pictures 7 to 14, frame 15, walking 16, active 17. The damage tests add these offsets
// to the heading's line. Strength comes from the caller because person 2 differs from the others.
std::vector<std::string> linhasdapessoa(int k, const std::string& forca) {
    std::vector<std::string> linhas = {"pessoa " + std::to_string(k), forca, "0",
                                       std::to_string(20 + 40 * k),   "220", "Olá"_cp1252,
                                       "Pessoa " + std::to_string(k)};
    for (int quadro = 1; quadro <= 2; ++quadro) {
        for (const char* lado : {"tras", "dir", "esq", "frente"}) {
            linhas.push_back(dapessoa(k, lado, quadro));
        }
    }
    // Frame, walking and active close the person. Only the last depends on k: persons 1 and 2 are
    // active, 3 to 5 are not.
    linhas.insert(linhas.end(), {"1", "F", k <= 2 ? "V" : "F"});
    return linhas;
}

// The checkpoint of umponto(), line by line, as version 1 lays it out.
std::vector<std::string> linhasdeumponto() {
    // Written out by hand rather than built from umponto(), so that it checks the writer instead
    // of repeating it. Several tests below name lines by plain number, such as 3 for x, 4 for y
    // and 5 for the experience, so a line added here moves them all.
    std::vector<std::string> linhas = {"Velmora ponto de controle 1",
                                       "jogo",
                                       "160",
                                       "10",
                                       "101",
                                       "101",
                                       "0,1",
                                       "0",
                                       "2",
                                       "5",
                                       "12,6"};
    const auto figuras = figurasdojogadornoarquivo();
    linhas.insert(linhas.end(), figuras.begin(), figuras.end());
    linhas.insert(linhas.end(), {"c:\\velmora\\fim.rpg",
                                 "itens 1",
                                 "Mapa velho",
                                 "itensondeir 1",
                                 "NENHUM",
                                 "itensondeusar 1",
                                 "c:\\velmora\\longe.rpg",
                                 "itenscoletados 2",
                                 "Mapa velho",
                                 "Faca",
                                 "jogador",
                                 "96",
                                 "96",
                                 "Heitor Vaz",
                                 "0",
                                 "2",
                                 "3",
                                 "1",
                                 "180",
                                 "180",
                                 "3",
                                 "2",
                                 "V",
                                 "F",
                                 "armas 2",
                                 "Murro e chute",
                                 "Faca",
                                 "1",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "",
                                 ""});
    for (int k = 1; k <= 5; ++k) {
        const auto pessoa = linhasdapessoa(k, k == 2 ? "-1" : "0");
        linhas.insert(linhas.end(), pessoa.begin(), pessoa.end());
    }
    linhas.insert(linhas.end(), {"item", "Cantil", "5", "NENHUM", "c:\\velmora\\item.bmp", "40",
                                 "40", "F", "fim"});
    return linhas;
}

// Reads from memory, so the damage tests can hand over any bytes, including a cut file or a stray
// control character. A refusal leaves as an exception, which the callers turn into its message
// with erroda.
tpontodecontrole lerbytes(std::string bytes) {
    auto arquivo = platform::TextReader::fromBytes(std::move(bytes));
    return lerpontodecontrole(arquivo);
}

// Gives the whole message expected for a refusal, for instance "(linha 21): o arquivo acaba antes
// do fim" after the opening words. The reason is appended as it comes, so a reason with accents
// must already be in Windows-1252, like the opening.
std::string danificado(std::size_t linha, const std::string& motivo) {
    return "O ponto de controle está danificado (linha "_cp1252 + std::to_string(linha) +
           "): " + motivo;
}

// Iterators move by a signed distance, while line numbers and counts here are std::size_t; the
// cast is kept in this one place.
std::ptrdiff_t aposicao(std::size_t linhas) {
    return static_cast<std::ptrdiff_t>(linhas);
}

// The line number of the first line that reads so.
std::size_t linhade(const std::vector<std::string>& linhas, const std::string& texto) {
    const auto onde = std::find(linhas.begin(), linhas.end(), texto);
    // A text that is not found fails the test but does not stop it, as the ASSERT_ macros need a
    // function that returns void. The number returned is then one past the last line, and the at()
    // calls that use it throw.
    EXPECT_NE(onde, linhas.end()) << texto;
    // Lines count from 1, as in the error messages, so callers take 1 away to index the vector:
    // "jogador" gives 30 and stands at index 29.
    return static_cast<std::size_t>(onde - linhas.begin()) + 1;
}

} // namespace

// Version 1's layout is what every checkpoint already on a player's disk holds.
TEST(PontoDeControle, AVersion1CheckpointIsTheseLinesAndReadsBackWhole) {
    // The writer and the reader are each held to the handwritten lines. A round trip alone would
    // still pass if both changed the layout in the same way, and files written earlier could then
    // no longer be read.
    EXPECT_EQ(linhasdoponto(umponto()), linhasdeumponto());
    EXPECT_EQ(lerbytes(crlfLines(linhasdeumponto())), umponto());
}

TEST(PontoDeControle, EveryStateReadsBackExactlyAsItWasWritten) {
    struct Caso {
        const char* estado;
        std::function<void(tpontodecontrole&)> mudar;
    };
    // Each case alters a fresh umponto(). A change to position, experience or pictures has to be
    // made in jogo and jogador alike, since reading fills both from the same lines.
    const Caso casos[] = {
        {"a game some way along", [](tpontodecontrole&) {}},
        {"a new game: every list empty, bare hands chosen",
         [](tpontodecontrole& p) {
             for (auto* lista : listasdojogo(p.jogo)) {
                 lista->clear();
             }
             p.armas = {"Murro e chute"};
             p.armaescolhida = 0;
         }},
        {"no weapon chosen since the faint, the player's picture taking its own size",
         [](tpontodecontrole& p) {
             // The chosen weapon runs from -1 for none to the list's size less one, so -1 is valid
             // beside a list of one, as here, and beside the empty list of the next case.
             p.armas = {"Murro e chute"};
             p.armaescolhida = -1;
             p.figuraautomatica = true;
             p.desenhossalvos = {grafico("tras"), grafico("frente"), grafico("dir"),
                                 grafico("esq"),  grafico("tras2"),  grafico("frente2"),
                                 grafico("dir2"), grafico("esq2")};
         }},
        {"no weapon at all",
         [](tpontodecontrole& p) {
             p.armas.clear();
             p.armaescolhida = -1;
         }},
        {"Windows-1252 accents and signs in every kind of text",
         [](tpontodecontrole& p) {
             p.jogo.itens = {"Poção"_cp1252, "Revólver"_cp1252};
             p.jogo.itensondeir = {"c:\\velmora\\paiol.rpg", "NENHUM"};
             p.jogo.itensondeusar = {"25", "0"};
             p.armas = {"Murro e chute", "Revólver"_cp1252, "€ — œ"_cp1252};
             p.jogo.desenhos[1].esq = p.jogador.desenhos[1].esq = grafico("helitrás");
             p.pessoas[3].fala = "Você já viu o calabouço? Não? Ótimo!"_cp1252;
             p.itemmapa.nome = "Maçã"_cp1252;
         }},
        {"control characters, percent signs and a leading line feed, as a character file or a "
         "saved game can give them",
         [](tpontodecontrole& p) {
             // Unescaped, the line feed and carriage return would disturb the line ends, "%41"
             // would come back as "A", and character 26 would end the file early. The last two
             // characters are added one by one because a string built from a literal stops at its
             // first zero.
             p.jogador.nome = std::string("\nJo\rão\t%41%") + char(26) + char(0);
             p.vida = "100 %";
             p.jogo.nivel = "50%";
             p.pessoas[1].fala = "%%0D";
             p.jogo.itenscoletados = {"", "-", std::string(1, char(127))};
         }},
        {"lists a saved game cannot keep: a dash among the carried items, empty entries",
         [](tpontodecontrole& p) {
             // The four lists differ in length here, 3, 1, 0 and 1, which works because each one
             // carries its own count. The count also tells a list with one empty entry from an
             // empty list.
             p.jogo.itens = {"-", "", "Chave"};
             p.jogo.itensondeir = {"-"};
             p.jogo.itensondeusar = {};
             p.jogo.itenscoletados = {""};
         }},
        {"the ends of the 32-bit numbers",
         [](tpontodecontrole& p) {
             // Both ends of the range must be accepted, -2147483648 and 2147483647. The tests of
             // damaged files cover the first values outside it, 2147483648 and -2147483649.
             constexpr auto menor = std::numeric_limits<std::int32_t>::min();
             constexpr auto maior = std::numeric_limits<std::int32_t>::max();
             p.jogo.x = p.jogador.x = menor;
             p.jogo.y = p.jogador.y = maior;
             p.jogo.experiencia = p.jogador.experiencia = menor;
             p.jogador.forca = maior;
             p.jogador.passo = menor;
             p.jogador.largura = -6;
             p.jogador.altura = maior;
             p.jogador.colisao = 0;
             p.jogador.atributo1 = menor;
             p.pessoas[5].forca = menor;
             p.pessoas[5].x = maior;
             p.itemmapa.y = menor;
         }},
        {"every facing and frame a person can have",
         [](tpontodecontrole& p) {
             // Facing takes k - 1, so the five persons cover 0 to 4. Frame takes k % 2 + 1, giving
             // 2, 1, 2, 1, 2, and persons 2 and 4 walk.
             for (int k = 1; k <= 5; ++k) {
                 p.pessoas[k].direcao = static_cast<std::uint8_t>(k - 1);
                 p.pessoas[k].quadro = static_cast<std::uint8_t>(k % 2 + 1);
                 p.pessoas[k].anda = k % 2 == 0;
             }
             p.jogador.direcao = 0;
             p.jogador.quadro = 1;
             p.jogador.guardaitens = false;
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.estado);
        auto ponto = umponto();
        caso.mudar(ponto);
        const auto bytes = crlfLines(linhasdoponto(ponto));
        EXPECT_EQ(lerbytes(bytes), ponto);
        // Nothing in the file but text and its line ends.
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Without the cast, an accented Windows-1252 character would be negative wherever char
            // is signed, and would fail the comparison with a space below.
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (byte == '\r') {
                // The at() calls check their bounds: a carriage return as the last byte, or a line
                // feed as the first, throws and fails the test instead of reading outside the
                // string.
                EXPECT_EQ(bytes.at(i + 1), '\n') << "at byte " << i;
            } else if (byte == '\n') {
                EXPECT_EQ(bytes.at(i - 1), '\r') << "at byte " << i;
            } else {
                EXPECT_GE(byte, ' ') << "at byte " << i;
            }
        }
    }
}

TEST(PontoDeControle, APlayerChangedInEveryFieldReadsBackWhole) {
    auto ponto = umponto();
    auto& jogador = ponto.jogador;
    // Every field away from a new character's, so that none comes back right by chance.
    ponto.jogo.x = jogador.x = 345;
    // The position, experience and pictures are set in the game's part as well, because those are
    // the values that get written; set in the player alone, they would be lost on the way.
    ponto.jogo.y = jogador.y = -20;
    ponto.jogo.experiencia = jogador.experiencia = 7002;
    ponto.jogo.desenhos[1] = jogador.desenhos[1] = {grafico("costas"), grafico("rosto"),
                                                    grafico("direita"), grafico("esquerda")};
    ponto.jogo.desenhos[2] = jogador.desenhos[2] = {grafico("costas2"), grafico("rosto2"),
                                                    grafico("direita2"), grafico("esquerda2")};
    jogador.nome = "Iara Brandão"_cp1252;
    jogador.forca = 12;
    jogador.atributo1 = 7;
    jogador.atributo2 = -3;
    jogador.colisao = 0;
    jogador.passo = 4;
    jogador.largura = 75;
    jogador.altura = 120;
    jogador.direcao = 4;
    jogador.quadro = 2;
    jogador.guardaitens = false;

    const auto lido = lerbytes(crlfLines(linhasdoponto(ponto)));
    EXPECT_EQ(lido.jogador, jogador);
    EXPECT_EQ(lido, ponto);
}

// A player whose copies of the game's part went stale is written as the game's part says.
TEST(PontoDeControle, ThePositionExperienceAndPicturesAreWrittenFromTheGameAndReadIntoBoth) {
    auto ponto = umponto();
    // Only the player's copies change, so the lines must stay those of umponto(). Read back, x is
    // 160 again and not 999, which is why the result is compared with umponto() and not with
    // ponto.
    ponto.jogador.x = 999;
    ponto.jogador.y = 998;
    ponto.jogador.experiencia = 5;
    ponto.jogador.desenhos = tpersonagem().desenhos;

    EXPECT_EQ(linhasdoponto(ponto), linhasdeumponto());
    EXPECT_EQ(lerbytes(crlfLines(linhasdoponto(ponto))), umponto());
}

TEST(PontoDeControle, TextsAreWindows1252AndOnlyControlsAndPercentAreEscaped) {
    auto ponto = umponto();
    ponto.jogador.nome = "João\r%"_cp1252;
    const auto linhas = linhasdoponto(ponto);
    EXPECT_EQ(linhas.front(), "Velmora ponto de controle 1");
    // The line is looked up in the unchanged lines, since the name it held is gone from the new
    // ones. Carriage return is byte 0D and the percent sign byte 25, hence "%0D%25", while the
    // accented letter stays a single raw byte.
    EXPECT_EQ(linhas.at(linhade(linhasdeumponto(), "Heitor Vaz") - 1), "João%0D%25"_cp1252);
}

TEST(PontoDeControle, ADamagedCheckpointIsRefusedSayingWhereAndWhy) {
    const auto boas = linhasdeumponto();
    // Replaces the first line that reads exactly so, which suits headings and other texts whose
    // first occurrence is the one meant. The good lines are copied, so no case sees another's
    // damage.
    const auto trocar = [&boas](const std::string& linha, const std::string& por) {
        auto linhas = boas;
        linhas.at(linhade(boas, linha) - 1) = por;
        return crlfLines(linhas);
    };
    // The player's lines: forca, vida, nome, three attributes, step, size, facing, frame, flags.
    const auto dojogador = [&boas](std::size_t depois) {
        return linhade(boas, "jogador") + depois;
    };
    const auto trocarlinha = [&boas](std::size_t linha, const std::string& por) {
        auto linhas = boas;
        linhas.at(linha - 1) = por;
        return crlfLines(linhas);
    };
    const auto ate = [&boas](std::size_t quantas) {
        return crlfLines(std::vector<std::string>(boas.begin(), boas.begin() + aposicao(quantas)));
    };
    // The end-of-file mark in front of a line: the reader sees the file end there.
    const auto marcaantes = [&boas](std::size_t linha) {
        // The cut falls just before the given line, so the mark, character 26, comes first on it.
        // The lines behind the mark are still in the bytes, yet the error must be that the file
        // ends at that line.
        const auto corte = boas.begin() + aposicao(linha - 1);
        return crlfLines({boas.begin(), corte}) + char(26) + crlfLines({corte, boas.end()});
    };
    const auto fimdoarquivo = boas.size() + 1;
    struct Caso {
        const char* dano;
        std::string bytes;
        std::string erro;
    };
    const Caso casos[] = {
        {"an empty file", "", danificado(1, "o arquivo acaba antes do fim")},
        {"a saved game", crlfLines({"160", "10", "101"}),
         danificado(1, "não é um ponto de controle do Velmora"_cp1252)},
        {"a later version", trocar("Velmora ponto de controle 1", "Velmora ponto de controle 2"),
         danificado(1, "é da versão 2, e este jogo lê a versão 1"_cp1252)},
        {"its line ends turned into bare line feeds",
         [&boas] {
             std::string bytes;
             for (const auto& linha : boas) {
                 bytes += linha + "\n";
             }
             return bytes;
         }(),
         danificado(1, "não é um ponto de controle do Velmora"_cp1252)},
        {"x that is no number", trocarlinha(3, "cento e sessenta"),
         danificado(3, "'cento e sessenta' não é um número inteiro"_cp1252)},
        {"an experience beyond 32 bits", trocarlinha(5, "2147483648"),
         danificado(5, "'2147483648' não é um número inteiro"_cp1252)},
        {"a number line as long as a page", trocarlinha(4, std::string(5000, '7')),
         danificado(4, "'" + std::string(40, '7') + "...' não é um número inteiro"_cp1252)},
        {"cut right after the map", ate(20), danificado(21, "o arquivo acaba antes do fim")},
        {"cut between two lines of a person", ate(linhade(boas, "pessoa 3") + 4),
         danificado(linhade(boas, "pessoa 3") + 5, "o arquivo acaba antes do fim")},
        {"cut by the end-of-file mark", marcaantes(linhade(boas, "item")),
         danificado(linhade(boas, "item"), "o arquivo acaba antes do fim")},
        {"a list that claims one entry more than it has", trocar("itens 1", "itens 2"),
         danificado(linhade(boas, "NENHUM"),
                    "esperava 'itensondeir ' e o número de entradas, e achou 'NENHUM'"_cp1252)},
        {"a list with a negative count", trocar("armas 2", "armas -1"),
         danificado(linhade(boas, "armas 2"),
                    "esperava 'armas ' e o número de entradas, e achou 'armas -1'"_cp1252)},
        {"a list that claims more entries than the file has lines",
         trocar("itenscoletados 2", "itenscoletados 2000000000"),
         danificado(fimdoarquivo, "o arquivo acaba antes do fim")},
        {"the player facing 5", trocarlinha(dojogador(10), "5"),
         danificado(dojogador(10), "5 não é uma direção (0 a 4)"_cp1252)},
        {"the player in frame 0", trocarlinha(dojogador(11), "0"),
         danificado(dojogador(11), "0 não é um quadro (1 ou 2)"_cp1252)},
        {"a person in frame 3", trocarlinha(linhade(boas, "pessoa 4") + 15, "3"),
         danificado(linhade(boas, "pessoa 4") + 15, "3 não é um quadro (1 ou 2)"_cp1252)},
        {"a person facing -1", trocarlinha(linhade(boas, "pessoa 1") + 2, "-1"),
         danificado(linhade(boas, "pessoa 1") + 2, "-1 não é uma direção (0 a 4)"_cp1252)},
        {"a flag that is neither V nor F", trocarlinha(dojogador(12), "S"),
         danificado(dojogador(12), "'S' não é V nem F"_cp1252)},
        {"a chosen weapon beyond the list", trocarlinha(linhade(boas, "armas 2") + 3, "2"),
         danificado(linhade(boas, "armas 2") + 3,
                    "2 não é uma arma da lista de 2 (-1 para nenhuma)"_cp1252)},
        {"a chosen weapon below none", trocarlinha(linhade(boas, "armas 2") + 3, "-2"),
         danificado(linhade(boas, "armas 2") + 3,
                    "-2 não é uma arma da lista de 2 (-1 para nenhuma)"_cp1252)},
        {"a sixth person where the second belongs", trocar("pessoa 2", "pessoa 6"),
         danificado(linhade(boas, "pessoa 2"), "esperava 'pessoa 2' e achou 'pessoa 6'")},
        {"the persons' part without its heading", trocar("pessoa 1", "Pessoa 1"),
         danificado(linhade(boas, "pessoa 1"), "esperava 'pessoa 1' e achou 'Pessoa 1'")},
        {"a percent sign at the end of a text", trocar("Heitor Vaz", "Heitor%"),
         danificado(dojogador(3), "\"%\" sem dois algarismos hexadecimais depois")},
        {"a percent sign before letters that are no hexadecimal digits",
         trocar("Heitor Vaz", "Heitor%G1"),
         danificado(dojogador(3), "\"%\" sem dois algarismos hexadecimais depois")},
        {"a raw tab in a text", trocar("Heitor Vaz", "Heitor\tVaz"),
         danificado(dojogador(3), "a linha tem o caractere de controle 9")},
        {"lines after the end", crlfLines(boas) + "mais\r\n",
         danificado(fimdoarquivo, "há linhas depois do fim"_cp1252)},
        {"the end line missing", ate(boas.size() - 1),
         danificado(boas.size(), "o arquivo acaba antes do fim")},
        {"another line where the end belongs", trocar("fim", "FIM"),
         danificado(boas.size(), "esperava 'fim' e achou 'FIM'")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.dano);
        // The whole message is compared, so line number, reason and Windows-1252 accents must all
        // match. A damaged file that was accepted would give an empty text and fail too.
        EXPECT_EQ(erroda([&] { lerbytes(caso.bytes); }), caso.erro);
    }
}

TEST(PontoDeControle, EachLineOfThePlayersPartIsCheckedAtItsOwnNumber) {
    const auto boas = linhasdeumponto();
    const auto cabecalho = linhade(boas, "jogador");
    struct Caso {
        const char* campo;
        std::size_t depois;
        std::string linha;
        std::string motivo;
    };
    // One case for each of the 14 lines from the heading to the automatic picture flag, with
    // offsets 0 to 13. The life label is a text, not a number, so "96%" is refused for its lone
    // percent sign; flags must be a capital V or F, so "v" is refused.
    const Caso casos[] = {
        {"the heading", 0, "Jogador", "esperava 'jogador' e achou 'Jogador'"},
        {"strength", 1, "noventa e seis", "'noventa e seis' não é um número inteiro"_cp1252},
        {"the life label", 2, "96%", "\"%\" sem dois algarismos hexadecimais depois"},
        {"the name", 3, "Heitor\x01Vaz", "a linha tem o caractere de controle 1"},
        {"the first attribute", 4, "1.5", "'1.5' não é um número inteiro"_cp1252},
        {"the second attribute", 5, "", "'' não é um número inteiro"_cp1252},
        {"the collision", 6, "3x", "'3x' não é um número inteiro"_cp1252},
        {"the step", 7, "2147483648", "'2147483648' não é um número inteiro"_cp1252},
        {"the width", 8, "-2147483649", "'-2147483649' não é um número inteiro"_cp1252},
        {"the height", 9, "cento e oitenta", "'cento e oitenta' não é um número inteiro"_cp1252},
        {"the facing", 10, "-1", "-1 não é uma direção (0 a 4)"_cp1252},
        {"the frame", 11, "3", "3 não é um quadro (1 ou 2)"_cp1252},
        {"whether he keeps his items", 12, "v", "'v' não é V nem F"_cp1252},
        {"whether his picture takes its own size", 13, "Verdadeiro",
         "'Verdadeiro' não é V nem F"_cp1252},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.campo);
        auto linhas = boas;
        const auto numero = cabecalho + caso.depois;
        linhas.at(numero - 1) = caso.linha;
        EXPECT_EQ(erroda([&] { lerbytes(crlfLines(linhas)); }), danificado(numero, caso.motivo));
    }
}
