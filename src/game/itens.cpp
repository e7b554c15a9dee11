// Items: taken from the ground, received from a person, used with "&Usar"; weapons are armed.
#include "game/jogo.h"

#include "platform/conversions.h"
#include "platform/cp1252.h"
#include "platform/wrapping.h"

using namespace platform::literals;

namespace {

constexpr std::string_view mangaespecial = "Manga especial";

// Does nothing for other items, so callers pass the name of whatever was gained. The level is kept
// as the counter's text, and the name must match exactly.
void mostrarprecisaosecreta(tjogo& jogo, const std::string& nome) {
    if (nome == mangaespecial) {
        jogo.caixas.ok("Este item secreto te deu um nível de precisão de 50%!!!"_cp1252);
        jogo.partida.contadores.nivel = "50";
        jogo.vista.mostrarcontadores();
    }
}

// A key opens the way on its own map. The used key leaves the three lists together before the
// next map is read, so that a map or picture that cannot be read leaves them aligned and the game
// where it was. The map it opens is entered like any other, and keeps a checkpoint.
void usarchave(tjogo& jogo, int k, const std::string& nome) {
    auto& partida = jogo.partida;
    // Copied before the rows are erased, because row k would then hold another item's map or none.
    const auto ondeir = linha(partida.itensondeir, k);
    jogo.vista.tocar(efeito::chave);
    jogo.caixas.ok("Você usou o "_cp1252 + nome);
    apagar(partida.itens, k);
    apagar(partida.itensondeusar, k);
    apagar(partida.itensondeir, k);
    jogo.vista.mostrarlistas();
    auto novo = lermapa(*partida.mapa, ondeir);
    // Must come before the new map replaces the current one: a picture that fails to load stops
    // here, with the old map still in place.
    jogo.vista.lerfigurasdomapa(novo);
    *partida.mapa = std::move(novo);
    esconderitemcoletado(partida);
    jogo.vista.mostrarcenario();
    jogo.vista.trocamusica();
    jogo.vista.desenhar();
    // Kept last, so that the checkpoint holds the new map and the lists without the key.
    gravarpontodecontrole(jogo);
}

} // namespace

// The counters are texts of their own and do not follow the player's numbers, so this is called
// after a change to them.
void mostrarforca(tjogo& jogo) {
    auto& partida = jogo.partida;
    partida.contadores.exp = platform::intToStr(partida.jogador->experiencia);
    partida.contadores.vida = platform::intToStr(partida.jogador->forca);
    jogo.vista.mostrarcontadores();
}

// One of three cases applies at most. With guardaitens set, the item is stored whatever it is.
// Without it, a number other than 0 in ondeusar is used on the spot, and a text that is no number
// is stored. An item already collected stays where it is.
void pegaritem(tjogo& jogo) {
    auto& partida = jogo.partida;
    auto& I = partida.mapa->itemmapa;
    if (!pertode(partida.jogador->x, partida.jogador->y, I.x, I.y) || !I.presente) {
        return;
    }
    if (partida.jogador->guardaitens && !jacoletado(partida, I.nome)) {
        jogo.vista.tocar(efeito::pegar);
        jogo.caixas.ok("Você pegou um "_cp1252 + I.nome + "!");
        guardaritem(partida, I);
        jogo.vista.mostrarlistas();
        I.presente = false;
        mostrarprecisaosecreta(jogo, I.nome);
    }
    const auto v = platform::parseInteger(I.ondeusar);
    if (!partida.jogador->guardaitens && v && *v != 0 && !jacoletado(partida, I.nome)) {
        jogo.vista.tocar(efeito::pegar);
        jogo.caixas.ok("Você pegou um "_cp1252 + I.nome + " e o usou!");
        // The item is spent at once, so only its name is recorded as collected and no row is added
        // to the carried lists.
        partida.itenscoletados.push_back(I.nome);
        jogo.vista.mostrarlistas();
        // The number is added with its sign: a strength of 40 becomes 55 with "15" and 25 with
        // "-15". A sum past the integer's end wraps.
        partida.jogador->forca = platform::wrappingAdd(partida.jogador->forca, *v);
        partida.contadores.vida = platform::intToStr(partida.jogador->forca);
        jogo.vista.mostrarcontadores();
        I.presente = false;
    }
    if (!partida.jogador->guardaitens && !v && !jacoletado(partida, I.nome)) {
        jogo.vista.tocar(efeito::pegar);
        jogo.caixas.ok("Você achou um "_cp1252 + I.nome + "!");
        guardaritem(partida, I);
        jogo.vista.mostrarlistas();
        I.presente = false;
    }
}

void receberitem(tjogo& jogo, std::uint8_t i) {
    auto& partida = jogo.partida;
    auto& p = partida.mapa->pessoas[i];
    // The gift is the map's own item, the same one pegaritem looks for on the ground, so giving it
    // also clears its presence.
    auto& I = partida.mapa->itemmapa;
    // A gift turns -1 into a neutral 0, and -(n + 1) into an enemy of strength n.
    const auto depoisdodar = [&p] {
        p.forca = platform::wrappingNegate(platform::wrappingAdd(p.forca, 1));
    };
    // Asked once, before anything is stored, so that recording the item in one case cannot change
    // the answer for the next. When it was already collected, nothing is given and the person's
    // strength stays as it was.
    const bool coletado = jacoletado(partida, I.nome);
    if (partida.jogador->guardaitens && !coletado) {
        jogo.vista.tocar(efeito::pegar);
        jogo.caixas.ok("Você recebeu de "_cp1252 + p.nome + " um " + I.nome + "!");
        guardaritem(partida, I);
        jogo.vista.mostrarlistas();
        I.presente = false;
        depoisdodar();
    }
    const auto v = platform::parseInteger(I.ondeusar);
    if (!partida.jogador->guardaitens && !coletado && v && *v != 0) {
        jogo.vista.tocar(efeito::pegar);
        jogo.caixas.ok("Você recebeu de "_cp1252 + p.nome + " um " + I.nome + " e o usou!");
        partida.jogador->forca = platform::wrappingAdd(partida.jogador->forca, *v);
        partida.itenscoletados.push_back(I.nome);
        jogo.vista.mostrarlistas();
        I.presente = false;
        depoisdodar();
        mostrarforca(jogo);
        mostrarprecisaosecreta(jogo, I.nome);
    }
    if (!partida.jogador->guardaitens && !coletado && !v) {
        jogo.vista.tocar(efeito::pegar);
        jogo.caixas.ok("Você recebeu de "_cp1252 + p.nome + " um " + I.nome + "!");
        guardaritem(partida, I);
        jogo.vista.mostrarlistas();
        I.presente = false;
    }
}

// ondeusar decides what the item is: 0 a weapon, another number a change of strength, the current
// map's file a key. Anything else, such as a key for another map, is not used and stays in the
// lists.
void usaritem(tjogo& jogo, int k) {
    auto& partida = jogo.partida;
    // Both texts are copied, since the boxes and the checks below need them after row k is gone.
    const auto nome = linha(partida.itens, k);
    const auto ondeusar = linha(partida.itensondeusar, k);
    const auto v = platform::parseInteger(ondeusar);
    if (v && *v == 0) {
        armar(partida, nome);
        jogo.vista.mostrararmas();
        jogo.vista.tocar(efeito::armar);
        jogo.caixas.ok("Você armou o "_cp1252 + nome);
        apagar(partida.itens, k);
    } else if (v) {
        jogo.vista.tocar(efeito::usar);
        jogo.caixas.ok("Você usou o "_cp1252 + nome);
        mostrarprecisaosecreta(jogo, nome);
        apagar(partida.itens, k);
        jogo.vista.mostrarlistas();
        partida.jogador->forca = platform::wrappingAdd(partida.jogador->forca, *v);
        mostrarforca(jogo);
    } else if (ondeusar == partida.mapa->arquivo) {
        // usarchave has removed the row from all three lists and shown them by itself, so nothing
        // is left to do here.
        usarchave(jogo, k, nome);
        return;
    }
    // The branches above erase only the name. Fewer names than places means that one was used:
    // with three items, 2 against 3, and row k leaves the other two lists as well. An unused item
    // leaves the sizes equal and nothing is erased.
    if (partida.itens.size() < partida.itensondeusar.size()) {
        apagar(partida.itensondeusar, k);
        apagar(partida.itensondeir, k);
    }
    jogo.vista.mostrarlistas();
}
