/*
 * Loads a map from its text file and moves persons over its grid. The file has no field names, so
 * the order of the read calls is the format, and a read added or moved shifts everything after it.
 * A step in andar passes two tests, the border and the cell ahead, before the position changes.
 * Positions are in units of which ten make a cell, while grid cells are numbered from 1.
 */
#include "world/rpgeng.h"

#include "platform/gamepath.h"
#include "platform/random.h"
#include "platform/textfile.h"
#include "platform/wrapping.h"

namespace {

constexpr std::string_view quadropadrao = "c:\\cam.bmp";
constexpr std::int32_t passodapessoa = 10;

// Only a line that is exactly "V" counts as true; an empty line or a lower-case letter is false.
bool lerflag(platform::TextReader& arquivo) {
    return arquivo.readLine() == "V";
}

void lerbits(platform::TextReader& arquivo, bits& desenho) {
    desenho.tras = arquivo.readLine();
    desenho.dir = arquivo.readLine();
    desenho.esq = arquivo.readLine();
    desenho.frente = arquivo.readLine();
}

void lerpessoa(platform::TextReader& arquivo, tpessoa& p) {
    // The direction is not in the file and starts at 0, outside the 1 to 4 that andar draws. The
    // frame in quadro is left as it was.
    p.direcao = 0;
    p.forca = arquivo.readInteger();
    p.x = arquivo.readInteger();
    p.y = arquivo.readInteger();
    p.fala = arquivo.readLine();
    lerbits(arquivo, p.desenhos[1]);
    lerbits(arquivo, p.desenhos[2]);
    p.anda = lerflag(arquivo);
    p.ativo = lerflag(arquivo);
    p.nome = arquivo.readLine();
}

void leritem(platform::TextReader& arquivo, titem& item) {
    item.nome = arquivo.readLine();
    item.ondeusar = arquivo.readLine();
    item.ondeir = arquivo.readLine();
    item.imagem = arquivo.readLine();
    item.presente = lerflag(arquivo);
    item.x = arquivo.readInteger();
    item.y = arquivo.readInteger();
}

// A short line, or a file that ends inside the grid, leaves free ground where cells are missing.
void lergrade(platform::TextReader& arquivo, tgrade& grade) {
    // The file holds one row per line, so rows are the outer loop although the cells are stored
    // column by column. Characters past the last column are ignored.
    for (int linha = 1; linha <= tgrade::linhas; ++linha) {
        const auto texto = arquivo.readLine();
        for (int coluna = 1; coluna <= tgrade::colunas; ++coluna) {
            const auto i = static_cast<std::size_t>(coluna - 1);
            grade(coluna, linha) = i < texto.size() ? texto[i] : celulalivre;
        }
    }
}

} // namespace

std::size_t tgrade::indice(int coluna, int linha) {
    if (!dentro(coluna, linha)) {
        throw std::out_of_range("grid cell [" + std::to_string(coluna) + ", " +
                                std::to_string(linha) + "] outside 32 x 24");
    }
    // Columns lie one after another: with 24 rows, cell (1, 24) is at 23 and cell (2, 1) at 24.
    return static_cast<std::size_t>((coluna - 1) * linhas + (linha - 1));
}

char& tgrade::operator()(int coluna, int linha) {
    return celulas_[indice(coluna, linha)];
}

char tgrade::operator()(int coluna, int linha) const {
    return celulas_[indice(coluna, linha)];
}

// Unlike the call operators, which throw outside the grid, this answers with free ground there.
char tgrade::codigo(int coluna, int linha) const {
    return dentro(coluna, linha) ? (*this)(coluna, linha) : celulalivre;
}

tpessoa::tpessoa() {
    for (auto& desenho : desenhos) {
        desenho = bits{std::string(quadropadrao), std::string(quadropadrao),
                       std::string(quadropadrao), std::string(quadropadrao)};
    }
}

tmapa::tmapa(std::string_view caminho) {
    carregar(caminho);
}

void tmapa::carregar(std::string_view caminho) {
    // Entering a map is when the game looks at its files anew: a picture replaced on disk while
    // the player walked the last map shows from this one on.
    platform::lookAtGameFilesAgain();
    // The path is copied before any field is read and caminho is not used again, so it may be a
    // view of one of this map's own exit names, which the reads below overwrite.
    arquivo = std::string(caminho);
    platform::TextReader texto(arquivo);
    imgfundo = texto.readLine();
    arqmusica = texto.readLine();
    lergrade(texto, grade);
    saidacima = texto.readLine();
    saidadireita = texto.readLine();
    saidaesquerda = texto.readLine();
    saidabaixo = texto.readLine();
    portal = texto.readLine();
    for (auto& pessoa : pessoas) {
        lerpessoa(texto, pessoa);
    }
    leritem(texto, itemmapa);
    texto.close();
}

// Tests only the border the person is heading for, and the position before the step. From exactly
// bordadireita a step right is still allowed and ends beyond it; the next one is refused. An
// unknown direction is refused.
bool limitepermite(std::uint8_t direcao, std::int32_t x, std::int32_t y) {
    switch (direcao) {
    case paracima:
        return y >= bordaminima;
    case paradireita:
        return x <= bordadireita;
    case parabaixo:
        return y <= bordadebaixo;
    case paraesquerda:
        return x >= bordaminima;
    default:
        return false;
    }
}

bool celulaadiantebloqueada(const tgrade& grade, std::uint8_t direcao, std::int32_t x,
                            std::int32_t y) {
    // Whole division finds the cell: x 125 and y 80 give column 12, row 8, so heading right looks
    // at column 13. An unknown direction reports nothing blocked; it is limitepermite that stops
    // it.
    const int coluna = x / 10;
    const int linha = y / 10;
    switch (direcao) {
    case paracima:
        return grade.bloqueada(coluna, linha - 1);
    case paradireita:
        return grade.bloqueada(coluna + 1, linha);
    case parabaixo:
        return grade.bloqueada(coluna, linha + 1);
    case paraesquerda:
        return grade.bloqueada(coluna - 1, linha);
    default:
        return false;
    }
}

// Moves without testing anything, so callers check the border and the cell first. y grows
// downwards, and an unknown direction leaves the position alone.
void deslocar(std::uint8_t direcao, std::int32_t& x, std::int32_t& y, std::int32_t distancia) {
    switch (direcao) {
    case paracima:
        y = platform::wrappingSubtract(y, distancia);
        break;
    case paradireita:
        x = platform::wrappingAdd(x, distancia);
        break;
    case parabaixo:
        y = platform::wrappingAdd(y, distancia);
        break;
    case paraesquerda:
        x = platform::wrappingSubtract(x, distancia);
        break;
    default:
        break;
    }
}

void andar(tpessoa& p, const tgrade& grade) {
    // The frame changes even when the step is then refused, so a blocked person still moves its
    // legs on the spot.
    p.quadro = outroquadro(p.quadro);
    if (p.anda) {
        // Only persons with anda set draw a new direction at each call; others keep the one they
        // were given.
        p.direcao = static_cast<std::uint8_t>(platform::randomBelow(4) + 1);
    }
    // Both tests must see the old position. The step of 10 equals the cell size used in
    // celulaadiantebloqueada, so the cell tested is the one entered.
    if (limitepermite(p.direcao, p.x, p.y) && !celulaadiantebloqueada(grade, p.direcao, p.x, p.y)) {
        deslocar(p.direcao, p.x, p.y, passodapessoa);
    }
}
