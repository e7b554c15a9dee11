#include "game/jogosalvo.h"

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
    return false;
}

} // namespace

std::vector<std::string> linhasdojogo(const tjogosalvo& jogo) {
    std::vector<std::string> linhas;
    for (const auto* numero : numerosdojogo(jogo)) {
        linhas.push_back(platform::intToStr(*numero));
    }
    for (const auto* texto : textosdojogo(jogo)) {
        linhas.push_back(*texto);
    }
    const auto listas = listasdojogo(jogo);
    for (std::size_t i = 0; i < listas.size(); ++i) {
        acrescentar(linhas, *listas[i]);
        if (i + 1 < listas.size()) {
            linhas.emplace_back(fimdasecao);
        }
    }
    return linhas;
}

tjogosalvo lerjogosalvo(platform::TextReader& arquivo) {
    tjogosalvo jogo;
    for (auto* numero : numerosdojogo(jogo)) {
        *numero = platform::strToInt(arquivo.readLine());
    }
    for (auto* texto : textosdojogo(jogo)) {
        *texto = arquivo.readLine();
    }
    const auto listas = listasdojogo(jogo);
    for (auto* lista : {listas[0], listas[1], listas[2]}) {
        if (!lersecao(arquivo, *lista)) {
            return jogo;
        }
    }
    // Read once even at the end of the file: a game saved with no collected item comes back with
    // one empty entry, as it always has.
    do {
        listas[3]->push_back(arquivo.readLine());
    } while (!arquivo.eof());
    return jogo;
}
