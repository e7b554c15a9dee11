#pragma once

#include "support/programa.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

// Plays the shipped game through the real windows the way a player does: with the arrow keys'
// commands, "&Usar", the weapon list and "Atacar" — never by writing into the game's state. It
// finds its way with the game's own step rules, and keeps clear of the persons it is not going to
// meet. The timers stand still, so the persons stand where the map puts them.
// Each step says whether it went as meant; a test asserts it, since a story that went astray
// makes every later step fail for a reason that is not its own.
class JogadorDeTeste : public ProgramaDeTeste {
public:
    JogadorDeTeste();

    using Resultado = ::testing::AssertionResult;

    // Walks until a step takes him into that map (the path as the game names it).
    [[nodiscard]] Resultado irpara(const std::string& mapa);
    // Walks up to the person of the current map with that name, who then talks, gives or fights.
    [[nodiscard]] Resultado falarcom(const std::string& nome);
    // Walks up to the place (x, y) of the current map, meeting whoever stands there.
    [[nodiscard]] Resultado irate(std::int32_t x, std::int32_t y);
    bool carrega(const std::string& nome) const;
    // Walks up to the current map's item, which he picks up.
    [[nodiscard]] Resultado pegaritem();
    // Presses "&Usar" on the carried item with that name.
    [[nodiscard]] Resultado usar(const std::string& nome);
    [[nodiscard]] Resultado escolherarma(const std::string& nome);

    // Everything the boxes said since the last call, in order.
    std::vector<std::string> ouvido();
    bool ouviu(const std::string& texto) const;

    int lutas = 0;
    int passosdados = 0;
    // Off, he takes the shortest way and meets whoever stands on it, as a hurried player does.
    bool contornapessoas = true;

private:
    struct Passo;
    using Chegou = std::function<bool(std::int32_t x, std::int32_t y)>;

    // The shortest walk on the current map to a place that chegou accepts, or to a step that
    // enters the map named mapa; nothing when there is none.
    // Nobody else is met on the way, unless there is no way round him: a guard in the only gap
    // of a wall is meant to be met. The one just met is left by stepping straight away from him.
    std::optional<std::vector<const Passo*>> caminho(const Chegou& chegou, const std::string& mapa,
                                                     const Chegou& procurado) const;
    std::optional<std::vector<const Passo*>> caminhoevitando(const Chegou& chegou,
                                                             const std::string& mapa,
                                                             const Chegou& procurado,
                                                             bool evitar) const;
    Resultado andar(const std::vector<const Passo*>& passos);
    // Success while no error box has been shown.
    Resultado semerros() const;
    void lutar();

    std::size_t jaouvidas_ = 0;
};
