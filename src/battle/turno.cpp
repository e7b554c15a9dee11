/*
 * Holds the rules of a battle, apart from its window. comecarluta must run first, since it fixes
 * the enemy and the prize that the later steps read from the shared partida. Each call of atacar
 * then plays one turn: the player's blow, the victory if it fells the enemy, the enemy's answer
 * and the check for defeat. The result tells the caller whether to close the battle.
 */
#include "battle/turno.h"

#include "platform/conversions.h"
#include "platform/cp1252.h"
#include "platform/wrapping.h"
#include "text/strnum.h"

using namespace platform::literals;

namespace {

constexpr long double precisaomaxima = 100.0L;
constexpr long double ganhodeprecisao = 0.1L;

// The prize fixed at the start goes to both experience and strength. The weapon is spent before
// mostrararmas, so that the list shown no longer has it.
void vitoria(tjogo& jogo, tpessoa& inimigo, tcontagem& contagem) {
    auto& partida = jogo.partida;
    auto& jogador = *partida.jogador;
    jogo.vista.descongelarandar();
    inimigo.ativo = false;
    jogador.experiencia = platform::wrappingAdd(jogador.experiencia, partida.premio);
    jogador.forca = platform::wrappingAdd(jogador.forca, partida.premio);
    gastararma(partida);
    jogo.vista.mostrararmas();
    contagem.parar();
    mostrarforca(jogo);
    const auto nivel = precisao(partida);
    // The gain is added only below the limit: 42.5 becomes 42.6, while 100 stays.
    if (nivel < precisaomaxima) {
        partida.contadores.nivel = numparastr(nivel + ganhodeprecisao);
        jogo.vista.mostrarcontadores();
    }
    jogo.vista.tocar(efeito::vitoria);
    jogo.caixas.ok("Você ganhou "_cp1252 + platform::intToStr(partida.premio) +
                   " de força!"_cp1252);
}

} // namespace

void comecarluta(tpartida& partida, std::uint8_t i) {
    // The prize is reckoned from the enemy's strength before any blow; by the time he is beaten it
    // is 0 or less.
    partida.premio = premiodavitoria(partida.mapa->pessoas[i].forca);
    partida.inimigo = i;
}

long double precisao(const tpartida& partida) {
    return strparanum(partida.contadores.nivel);
}

void gastararma(tpartida& partida) {
    if (!armapermanente(armaescolhida(partida)) && partida.armaescolhida >= 0) {
        apagar(partida.armas, partida.armaescolhida);
        // After the removal the old index would name another weapon or none, so the choice goes
        // back to -1, none.
        partida.armaescolhida = -1;
    }
}

std::int32_t dano(tjogo& jogo, const tpessoa& inimigo) {
    const auto g = golpe(*jogo.partida.jogador, armaescolhida(jogo.partida), precisao(jogo.partida),
                         inimigo.forca);
    if (g.preciso) {
        jogo.vista.tocar(efeito::precisao);
        jogo.caixas.ok("Ataque de precisão!!!"_cp1252);
    }
    return g.dano;
}

tfimdoturno atacar(tjogo& jogo, tcontagem& contagem) {
    auto& inimigo = jogo.partida.mapa->pessoas[jogo.partida.inimigo];
    auto& jogador = *jogo.partida.jogador;
    const auto d = dano(jogo, inimigo);
    if (d > 0) {
        inimigo.forca = platform::wrappingSubtract(inimigo.forca, d);
        contagem.comecar();
    }
    tfimdoturno fim;
    // The prize is added before the enemy answers, so it can save the player: 5 with a prize of 10
    // makes 15, and a last blow of 12 leaves 3. A blow of 15 would leave 0, and the turn would be
    // both won and lost.
    fim.venceu = inimigo.forca <= 0;
    if (fim.venceu) {
        vitoria(jogo, inimigo, contagem);
    }
    // A blow of 0 makes no sound and starts no count-down, but its box is still shown.
    if (d > 0) {
        jogo.vista.tocar(efeito::golpe);
    }
    jogo.caixas.ok("Você retirou "_cp1252 + platform::intToStr(d) + " da força do inimigo"_cp1252);
    // The answer depends on the strength the enemy has left after this turn's blow, not on the one
    // he began it with.
    const auto k = contragolpe(inimigo.forca);
    if (k > 0) {
        jogador.forca = platform::wrappingSubtract(jogador.forca, k);
        contagem.comecar();
    }
    if (jogador.forca <= 0) {
        jogo.vista.tocar(efeito::derrota);
        jogo.caixas.ok("JOGO ACABADO: VOCÊ PERDEU"_cp1252);
        // The checkpoint of this map's entry outlives the program.
        jogo.caixas.ok("Da próxima vez que abrir o jogo, aperte F9 para continuar da entrada "
                       "deste mapa."_cp1252);
        fim.perdeu = true;
        return fim;
    }
    if (k > 0) {
        jogo.vista.tocar(efeito::ferido);
        jogo.caixas.ok("Ele retirou " + platform::intToStr(k) + " da sua força"_cp1252);
    }
    // The victory showed his strength before the beaten enemy's last blow; the walk goes on with
    // what that blow left him.
    if (fim.venceu) {
        mostrarforca(jogo);
    }
    return fim;
}
