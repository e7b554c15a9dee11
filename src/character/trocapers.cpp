/*
 * Steps the player across the scene and keeps him in a text file of scrambled lines. The public
 * gravar and ler each take two kinds of path and hand over to one template per direction, gravarem
 * and lerde. Those two must go through the fields in the same order, since nothing in the file
 * says which field a line holds. Saving passes the texts through codificar and loading undoes that
 * with decodificar, except for the last line, guardaitens, which skips both.
 */
#include "character/trocapers.h"

#include "platform/conversions.h"
#include "platform/cp1252.h"
#include "platform/textfile.h"
#include "platform/wrapping.h"

#include <algorithm>
#include <array>

using namespace platform::literals;

namespace {

// Small enough that only control characters land on the line end (13) or the end-of-file mark
// (26): the bytes 2 and 15, which no name or path holds.
constexpr unsigned char deslocamento = 11;

// A letter's position is the direcao value it stands for: 2 is written as L, and L is read back as
// 2. Reordering the letters would turn the players of files already saved.
constexpr std::array<char, 5> letrasdedirecao = {'0', 'N', 'L', 'S', 'O'};

std::string letradedirecao(std::uint8_t direcao) {
    return direcao < letrasdedirecao.size() ? std::string(1, letrasdedirecao[direcao])
                                            : std::string();
}

// Anything but a single known letter leaves direcao as it was. That includes the empty line
// letradedirecao gives for a value above 4.
void aplicarletra(std::string_view letra, std::uint8_t& direcao) {
    for (std::size_t i = 0; i < letrasdedirecao.size(); ++i) {
        if (letra.size() == 1 && letra[0] == letrasdedirecao[i]) {
            direcao = static_cast<std::uint8_t>(i);
        }
    }
}

bool ilegivelnoarquivo(unsigned char codificado) {
    return codificado == '\r' || codificado == 26;
}

} // namespace

tpersonagem::tpersonagem() {
    for (auto& desenho : desenhos) {
        desenho = desenho1{"c:\\meus documentos\\umf.bmp", "c:\\meus documentos\\umt.bmp",
                           "c:\\meus documentos\\umd.bmp", "c:\\meus documentos\\ume.bmp"};
    }
}

void tpersonagem::mover(const tgrade& grade) {
    // The frame changes before either check, so a player stopped by a wall still changes picture.
    quadro = outroquadro(quadro);
    if (!limitepermite(direcao, x, y)) {
        return;
    }
    if (colisao != 0 && celulaadiantebloqueada(grade, direcao, x, y)) {
        return;
    }
    // passo can be whatever number a character file held, so the product wraps instead of
    // overflowing. With passo 1 he moves 10 pixels.
    deslocar(direcao, x, y, platform::wrappingMultiply(passo, 10));
}

std::string tpersonagem::codificar(std::string_view texto) const {
    std::string resultado(texto);
    for (auto& c : resultado) {
        // The sum is cut back to one byte, so high values wrap: 250 + 11 gives 5, and decodificar
        // turns 5 back into 250.
        c = static_cast<char>(static_cast<unsigned char>(c) + deslocamento);
    }
    return resultado;
}

std::string tpersonagem::decodificar(std::string_view texto) const {
    std::string resultado(texto);
    for (auto& c : resultado) {
        c = static_cast<char>(static_cast<unsigned char>(c) - deslocamento);
    }
    return resultado;
}

// Game paths and host paths differ only in how the file is found.
template <typename Arquivo> void tpersonagem::gravarem(const Arquivo& nomedoarquivo) const {
    const std::array<std::string, 21> linhas = {nome,
                                                platform::intToStr(forca),
                                                platform::intToStr(experiencia),
                                                platform::intToStr(atributo1),
                                                platform::intToStr(atributo2),
                                                platform::intToStr(colisao),
                                                desenhos[1].tras,
                                                desenhos[1].frente,
                                                desenhos[1].dir,
                                                desenhos[1].esq,
                                                desenhos[2].tras,
                                                desenhos[2].frente,
                                                desenhos[2].dir,
                                                desenhos[2].esq,
                                                platform::intToStr(passo),
                                                platform::intToStr(largura),
                                                platform::intToStr(altura),
                                                platform::intToStr(x),
                                                platform::intToStr(y),
                                                letradedirecao(direcao),
                                                platform::intToStr(quadro)};

    std::array<std::string, 21> codificadas;
    // Every line is scrambled and checked before the writer is opened, so a refused text leaves
    // the file on disk untouched.
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        codificadas[i] = codificar(linhas[i]);
        if (std::any_of(codificadas[i].begin(), codificadas[i].end(),
                        [](char c) { return ilegivelnoarquivo(static_cast<unsigned char>(c)); })) {
            auto texto = "O personagem não pode ser salvo: a linha # tem um caractere de "
                         "controle que o arquivo não guarda"_cp1252;
            texto.replace(texto.find('#'), 1, std::to_string(i + 1));
            throw erropersonagem(texto);
        }
    }

    platform::TextWriter arquivo(nomedoarquivo);
    for (const auto& linha : codificadas) {
        arquivo.writeLine(linha);
    }
    arquivo.writeLine(guardaitens ? "S" : "N");
    arquivo.close();
}

template <typename Arquivo> void tpersonagem::lerde(const Arquivo& nomedoarquivo) {
    platform::TextReader arquivo(nomedoarquivo);
    // Each call takes the next line, so the order of the statements below is the file's layout.
    const auto proxima = [&] { return decodificar(arquivo.readLine()); };
    const auto proximonumero = [&] { return platform::strToInt(proxima()); };

    nome = proxima();
    forca = proximonumero();
    experiencia = proximonumero();
    atributo1 = proximonumero();
    atributo2 = proximonumero();
    colisao = proximonumero();
    for (auto& desenho : desenhos) {
        desenho.tras = proxima();
        desenho.frente = proxima();
        desenho.dir = proxima();
        desenho.esq = proxima();
    }
    passo = proximonumero();
    largura = proximonumero();
    altura = proximonumero();
    x = proximonumero();
    y = proximonumero();
    aplicarletra(proxima(), direcao);
    // Only the low eight bits are kept: 257 is read as 1.
    quadro = static_cast<std::uint8_t>(proximonumero() & 0xFF);
    // Read without decoding, as it was written; any text other than S gives false.
    guardaitens = arquivo.readLine() == "S";
    arquivo.close();
}

void tpersonagem::gravar(std::string_view caminho) const {
    gravarem(caminho);
}

void tpersonagem::gravar(const platform::HostPath& arquivo) const {
    gravarem(arquivo);
}

void tpersonagem::ler(std::string_view caminho) {
    lerde(caminho);
}

void tpersonagem::ler(const platform::HostPath& arquivo) {
    lerde(arquivo);
}
