// Meeting the persons nearby: the scripted conversations, their lines, their gifts and their
// battles, then the item on the ground.
#include "game/jogo.h"

#include "game/roteiro.h"
#include "platform/cp1252.h"

using namespace platform::literals;

namespace {

// A line that begins with this is a mark for a scripted conversation, and encontrar never shows it
// as speech.
constexpr std::string_view prefixoespecial = "FALAESPECIAL";
constexpr std::string_view aposta = "FALAESPECIAL1";
constexpr std::string_view robo = "FALAESPECIAL2";
constexpr std::string_view instrucao = "FALAESPECIAL3";
// The robot of the training field is person 2 of its map: beaten, it stands no longer.
constexpr std::uint8_t numerodorobo = 2;

void apostadoslotericos(tjogo& jogo) {
    auto& caixas = jogo.caixas;
    caixas.ok(fala(marca::A1));
    caixas.ok(fala(marca::A2));
    // A yes ends the conversation at once with its own line; a no goes on through the rest.
    if (caixas.yesNo(fala(marca::A3))) {
        caixas.ok(fala(marca::A10));
        return;
    }
    caixas.ok(fala(marca::A4));
    caixas.ok(fala(marca::A5));
    // The sentence comes in two parts, with the player's name between them.
    caixas.ok(fala(marca::A6) + jogo.partida.jogador->nome + fala(marca::A6pergunta));
    caixas.ok(fala(marca::A7));
    caixas.ok(fala(marca::A8));
    caixas.ok(fala(marca::A9));
}

void roboparatreino(tjogo& jogo) {
    auto& caixas = jogo.caixas;
    // Looks at the person's state when asked, so the talk follows whether the robot still stands
    // on the current map.
    const auto roboempe = [&jogo] { return jogo.partida.mapa->pessoas[numerodorobo].ativo; };
    const auto mostrarorobo = [&] {
        for (const auto linha : {marca::R1, marca::R2, marca::R3, marca::R4}) {
            caixas.ok(fala(linha));
        }
    };
    caixas.ok(fala(marca::B1));
    if (!caixas.yesNo(fala(marca::B2))) {
        caixas.ok(fala(marca::B3));
        return;
    }
    caixas.ok(fala(marca::B4));
    if (!caixas.yesNo(fala(marca::B5))) {
        caixas.ok(fala(marca::B6));
        if (roboempe()) {
            mostrarorobo();
        } else {
            caixas.ok(fala(marca::B7));
        }
        return;
    }
    if (roboempe()) {
        caixas.ok(fala(marca::B8));
        mostrarorobo();
    } else {
        // The answer is not used; either one ends the conversation.
        caixas.yesNo(fala(marca::B9));
    }
}

void instrucaodotenente(tjogo& jogo) {
    for (const auto linha :
         {marca::C1, marca::C2, marca::C3, marca::C4, marca::C5, marca::C6, marca::C7, marca::C8,
          marca::C9, marca::C10, marca::C11, marca::C12, marca::C13, marca::C14, marca::C15}) {
        jogo.caixas.ok(fala(linha));
    }
}

// Everything one person does when the player comes close, in one pass: talk, give, fight.
void encontrar(tjogo& jogo, std::uint8_t i) {
    auto& p = jogo.partida.mapa->pessoas[i];
    const auto& jogador = *jogo.partida.jogador;
    if (!pertode(jogador.x, jogador.y, p.x, p.y) || !p.ativo) {
        return;
    }
    // Each scripted talk runs once: the line is then replaced by an ordinary one, which the box
    // below shows in this same meeting and in later ones.
    if (p.fala == aposta) {
        apostadoslotericos(jogo);
        p.fala = "Então está bem!!"_cp1252;
    }
    if (p.fala == robo) {
        roboparatreino(jogo);
        p.fala = "E pense na guerra que pode haver!!!";
    }
    if (p.fala == instrucao) {
        instrucaodotenente(jogo);
        p.fala = "Vamos logo!!!";
    }
    // A mark with no script of its own stays silent, but the gift and the battle below still
    // follow.
    if (!p.fala.starts_with(prefixoespecial)) {
        jogo.caixas.ok(p.nome + ": " + p.fala);
    }
    if (p.forca < 0) {
        receberitem(jogo, i);
    }
    // Read again after the gift, since receberitem may have changed it: a person at -6 who gives
    // the item can stand at 5 here and fights in the same meeting.
    if (p.forca > 0) {
        jogo.luta->iniciarluta(i);
    }
}

} // namespace

void conversa(tjogo& jogo) {
    for (std::uint8_t i = 1; i <= 5; ++i) {
        encontrar(jogo, i);
    }
    // Comes last, so an item just received from a person is no longer present and is not taken a
    // second time.
    pegaritem(jogo);
}
