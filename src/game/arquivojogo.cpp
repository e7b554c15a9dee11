/*
 * Turns a saved game into lines of text and back. Both directions follow one unlabelled layout:
 * nine values, the pictures, the map and four lists, so a field added or moved on one side must be
 * added or moved on the other. The first three lists are closed by fimdasecao, while the fourth
 * runs to the end of the file.
 */
#include "game/arquivojogo.h"

#include "platform/conversions.h"

namespace {

void acrescentar(std::vector<std::string>& linhas, const std::vector<std::string>& lista) {
    linhas.insert(linhas.end(), lista.begin(), lista.end());
}

// Reads one closed section; false when the file ended before its "-".
bool lersecao(platform::TextReader& arquivo, std::vector<std::string>& lista) {
    while (!arquivo.eof()) {
        auto linha = arquivo.readLine();
        if (linha == fimdasecao) {
            return true;
        }
        lista.push_back(std::move(linha));
    }
    // The items read before the end stay in lista, so a file cut short still gives what it held.
    return false;
}

} // namespace

std::vector<std::string> linhasdojogo(const tjogosalvo& jogo) {
    std::vector<std::string> linhas = {platform::intToStr(jogo.x),
                                       platform::intToStr(jogo.y),
                                       platform::intToStr(jogo.experiencia),
                                       jogo.exp,
                                       jogo.nivel,
                                       jogo.hora,
                                       jogo.minuto,
                                       jogo.segundo,
                                       jogo.distancia};
    for (const auto& desenho : jogo.desenhos) {
        // The order differs from the character file's, which puts frente second; lerjogosalvo
        // reads the pictures in this same order.
        linhas.insert(linhas.end(), {desenho.tras, desenho.dir, desenho.esq, desenho.frente});
    }
    linhas.push_back(jogo.mapa);
    acrescentar(linhas, jogo.itens);
    linhas.emplace_back(fimdasecao);
    acrescentar(linhas, jogo.itensondeir);
    linhas.emplace_back(fimdasecao);
    acrescentar(linhas, jogo.itensondeusar);
    linhas.emplace_back(fimdasecao);
    // No fimdasecao follows: the reader takes all the lines left as collected items.
    acrescentar(linhas, jogo.itenscoletados);
    return linhas;
}

tjogosalvo lerjogosalvo(platform::TextReader& arquivo) {
    tjogosalvo jogo;
    jogo.x = platform::strToInt(arquivo.readLine());
    jogo.y = platform::strToInt(arquivo.readLine());
    jogo.experiencia = platform::strToInt(arquivo.readLine());
    for (auto* rotulo :
         {&jogo.exp, &jogo.nivel, &jogo.hora, &jogo.minuto, &jogo.segundo, &jogo.distancia}) {
        *rotulo = arquivo.readLine();
    }
    for (auto& desenho : jogo.desenhos) {
        for (auto* figura : {&desenho.tras, &desenho.dir, &desenho.esq, &desenho.frente}) {
            *figura = arquivo.readLine();
        }
    }
    jogo.mapa = arquivo.readLine();
    for (auto* lista : {&jogo.itens, &jogo.itensondeir, &jogo.itensondeusar}) {
        if (!lersecao(arquivo, *lista)) {
            // The lists not reached stay empty, itenscoletados included, and what was read so far
            // is returned without an error.
            return jogo;
        }
    }
    // Read once even at the end of the file: a game saved with no collected item comes back with
    // one empty entry, as it always has.
    do {
        jogo.itenscoletados.push_back(arquivo.readLine());
    } while (!arquivo.eof());
    return jogo;
}
