#pragma once

// The checkpoint on its own, without the window: the running game as it stood on entering a map,
// its lines, and their reading. The game writes one on every map entry, so that "Continuar de onde
// parei" (F9) finds the player where he last came in, even after the program was killed. The fuzz
// target and the tests use it directly.

#include "character/trocapers.h"
#include "game/jogosalvo.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "world/indexedarray.h"
#include "world/rpgeng.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The game's part and the player agree on his position, experience and pictures. Writing takes
// them from the game's part alone; reading gives them to both, so that a checkpoint read back holds
// the player whole.
struct tpontodecontrole {
    // Everything a saved game holds: position, experience, the six labels, the player's pictures,
    // the map's file and the four item lists.
    tjogosalvo jogo;

    // What a saved game leaves out: the rest of the player, kept here whole, the life label...
    tpersonagem jogador;
    std::string vida;
    // ...whether his picture takes its own size, as it does from the faint on...
    bool figuraautomatica = false;
    // ...the weapons, the one chosen (-1 for none), the pictures a story event put aside...
    std::vector<std::string> armas;
    std::int32_t armaescolhida = -1;
    std::array<std::string, 8> desenhossalvos;
    // ...and the map's persons and item as they stood: a beaten enemy stays beaten, a gift given
    // stays given, an item taken stays taken.
    IndexedArray<tpessoa, 1, 5> pessoas;
    titem itemmapa;

    friend bool operator==(const tpontodecontrole&, const tpontodecontrole&) = default;
};

// The first line of every checkpoint, followed by a space and the version of its layout.
inline constexpr std::string_view assinaturadoponto = "Velmora ponto de controle";
inline constexpr int versaodoponto = 1;

// A checkpoint that cannot be read back as it was written: the text says where and why.
class erropontodecontrole : public platform::GameError {
public:
    erropontodecontrole(int linha, const std::string& motivo);
};

// The lines of the file, each a line of Windows-1252 text. Texts keep every byte: the control
// characters and "%" are written as "%" and two hexadecimal digits.
std::vector<std::string> linhasdoponto(const tpontodecontrole& ponto);

// Reads a whole checkpoint. Anything out of place raises erropontodecontrole: another signature or
// version, a missing line, a number that is no number, a facing outside 0..4, a frame other than 1
// or 2, a flag other than V or F, a chosen weapon beyond the list, lines after the end.
tpontodecontrole lerpontodecontrole(platform::TextReader& arquivo);
