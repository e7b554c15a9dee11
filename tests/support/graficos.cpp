/*
 * Builds the paths of the player's pictures in Windows-1252, converting the name separately
 * because the folder part is already a converted literal.
 */
#include "support/graficos.h"

#include "platform/cp1252.h"

using namespace platform::literals;

std::string grafico(std::string_view nome) {
    return "c:\\velmora\\gráficos\\"_cp1252 + platform::utf8ToCp1252(std::string(nome)) + ".bmp";
}

std::vector<std::string> figurasdojogadornoarquivo() {
    return {grafico("tras"),  grafico("dir"),  grafico("esq"),  grafico("frente"),
            grafico("tras2"), grafico("dir2"), grafico("esq2"), grafico("frente2")};
}
