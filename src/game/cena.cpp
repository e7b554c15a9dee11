#include "game/cena.h"

#include "platform/wrapping.h"

#include <algorithm>

int cantonatela(std::int32_t centro, int tamanho) {
    return std::clamp(platform::wrappingSubtract(centro, tamanho / 2), -alcancedatela,
                      alcancedatela);
}

namespace {

// The picture for a facing among a frame's four, whichever order the record keeps them in; none
// for a facing nobody can have.
template <typename Desenho>
const std::string* figuradafrente(const Desenho& desenho, std::uint8_t direcao) {
    switch (direcao) {
    case 0:
    case 1:
        return &desenho.tras;
    case 2:
        return &desenho.dir;
    case 3:
        return &desenho.frente;
    case 4:
        return &desenho.esq;
    default:
        return nullptr;
    }
}

} // namespace

const std::string* figuradapessoa(const tpessoa& pessoa) {
    return figuradafrente(pessoa.desenhos[pessoa.quadro], pessoa.direcao);
}

const std::string& figuradojogador(const tpersonagem& jogador) {
    const auto& desenho = jogador.desenhos[jogador.quadro];
    const auto* figura = figuradafrente(desenho, jogador.direcao);
    return figura != nullptr ? *figura : desenho.tras;
}
