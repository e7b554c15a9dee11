// Feeds arbitrary bytes to the checkpoint reader: it may refuse them with the game's errors, but
// must never crash, hang or touch memory it does not own. A checkpoint read whole is written again
// and must read back the same, and its lines must be what it was written as.
#include "game/pontodecontrole.h"
#include "linhas.h"
#include "platform/errors.h"
#include "platform/textfile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto arquivo =
        platform::TextReader::fromBytes(std::string(reinterpret_cast<const char*>(data), size));
    tpontodecontrole ponto;
    try {
        ponto = lerpontodecontrole(arquivo);
    } catch (const platform::GameError&) {
        return 0;
    }
    const auto escrito = comolinhas(linhasdoponto(ponto));
    auto relido = platform::TextReader::fromBytes(escrito);
    const auto lido = lerpontodecontrole(relido);
    if (!(lido == ponto) || comolinhas(linhasdoponto(lido)) != escrito) {
        std::abort();
    }
    return 0;
}
