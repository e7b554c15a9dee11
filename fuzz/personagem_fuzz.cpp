// Feeds arbitrary bytes to the character-file reader, then writes what it read and reads it back:
// a character that was read and saved must come back the same.
#include "character/trocapers.h"
#include "fuzzdrive.h"
#include "platform/errors.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeInput("p.per", data, size);
    tpersonagem lido;
    try {
        lido.ler("c:\\p.per");
    } catch (const platform::GameError&) {
        return 0;
    }
    try {
        lido.gravar("c:\\q.per");
    } catch (const erropersonagem&) {
        return 0;
    }
    tpersonagem relido;
    relido.direcao = lido.direcao;
    relido.ler("c:\\q.per");
    if (!(relido == lido)) {
        std::abort();
    }
    return 0;
}
