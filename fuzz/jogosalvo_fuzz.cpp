// Feeds arbitrary bytes to the saved-game reader: it may refuse them with the game's errors, but
// must never crash, hang or touch memory it does not own. A game read whole is written again and
// must read back the same.
#include "game/jogosalvo.h"
#include "linhas.h"
#include "platform/errors.h"
#include "platform/textfile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto arquivo =
        platform::TextReader::fromBytes(std::string(reinterpret_cast<const char*>(data), size));
    tjogosalvo jogo;
    try {
        jogo = lerjogosalvo(arquivo);
    } catch (const platform::GameError&) {
        return 0;
    }
    // A file that ended inside a closed section has no collected list; written again it would
    // gain the closing lines, so only whole games must come back unchanged.
    if (jogo.itenscoletados.empty()) {
        return 0;
    }
    auto relido = platform::TextReader::fromBytes(comolinhas(linhasdojogo(jogo)));
    if (!(lerjogosalvo(relido) == jogo)) {
        std::abort();
    }
    return 0;
}
