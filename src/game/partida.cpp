#include "game/partida.h"

#include "platform/conversions.h"
#include "platform/wrapping.h"

namespace {

constexpr std::int32_t ultimosegundo = 59;

} // namespace

std::int32_t valordocontador(const std::string& texto) {
    return platform::parseInteger(texto).value_or(0);
}

void avancarrelogio(tcontadores& contadores) {
    const auto segundo = valordocontador(contadores.segundo);
    if (segundo < ultimosegundo) {
        contadores.segundo = platform::intToStr(segundo + 1);
        return;
    }
    contadores.segundo = "0";
    const auto minuto = valordocontador(contadores.minuto);
    if (minuto < ultimosegundo) {
        contadores.minuto = platform::intToStr(minuto + 1);
        return;
    }
    contadores.minuto = "0";
    contadores.hora =
        platform::intToStr(platform::wrappingAdd(valordocontador(contadores.hora), 1));
}
