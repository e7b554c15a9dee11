// The game's clock, the persons' wandering that keeps time with it, and the life that comes back.
#include "game/jogo.h"

#include "platform/conversions.h"
#include "platform/wrapping.h"

void passarsegundo(tjogo& jogo) {
    auto& partida = jogo.partida;
    for (auto& pessoa : partida.mapa->pessoas) {
        andar(pessoa, partida.mapa->grade);
    }
    jogo.vista.desenhar();
    avancarrelogio(partida.contadores);
    jogo.vista.mostrarcontadores();
}

void recuperarvida(tjogo& jogo) {
    auto& partida = jogo.partida;
    if (valordocontador(partida.contadores.vida) < partida.jogador->forca) {
        partida.jogador->forca = platform::wrappingAdd(partida.jogador->forca, 1);
        partida.contadores.vida = platform::intToStr(partida.jogador->forca);
        jogo.vista.mostrarcontadores();
    }
}
