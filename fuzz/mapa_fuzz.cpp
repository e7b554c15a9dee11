// Feeds arbitrary bytes to the map reader: it may refuse them with the game's errors, but must
// never crash, hang or touch memory outside the map.
#include "fuzzdrive.h"
#include "platform/errors.h"
#include "world/rpgeng.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeInput("mapa.rpg", data, size);
    try {
        tmapa mapa("c:\\mapa.rpg");
        for (auto& pessoa : mapa.pessoas) {
            andar(pessoa, mapa.grade);
        }
    } catch (const platform::GameError&) {
    }
    return 0;
}
