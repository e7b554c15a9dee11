#pragma once

#include "platform/hostpath.h"
#include "world/indexedarray.h"
#include "world/rpgeng.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Picture paths of one animation frame of the player, by facing. The order differs from a
// person's: up, down, right, left.
struct desenho1 {
    std::string tras;
    std::string frente;
    std::string dir;
    std::string esq;

    friend bool operator==(const desenho1&, const desenho1&) = default;
};

// A text that the character file could not give back as it was written.
class erropersonagem : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class tpersonagem {
public:
    tpersonagem();

    // One big step: the frame flips, and the player moves passo x 10 pixels in direcao unless the
    // scene's bounds stop him or, with colisao set, the next cell is blocked.
    void mover(const tgrade& grade);

    // The character file: 22 lines, the first 21 scrambled. gravar replaces the file only when
    // everything was written; ler replaces each field as soon as its line is read.
    void gravar(std::string_view caminho) const;
    void ler(std::string_view caminho);
    // The same on a file the player chose, named by the host.
    void gravar(const platform::HostPath& arquivo) const;
    void ler(const platform::HostPath& arquivo);

    std::string codificar(std::string_view texto) const;
    std::string decodificar(std::string_view texto) const;

    std::string nome = "Um";
    std::int32_t forca = 1000;
    std::int32_t experiencia = 10;
    std::int32_t atributo1 = 0;
    std::int32_t atributo2 = 2;
    std::int32_t colisao = 3;
    IndexedArray<desenho1, 1, 2> desenhos;
    std::int32_t passo = 1;
    std::int32_t largura = 50;
    std::int32_t altura = 50;
    std::int32_t x = 1;
    std::int32_t y = 1;
    std::uint8_t direcao = 0;
    std::uint8_t quadro = 1;
    bool guardaitens = true;

    friend bool operator==(const tpersonagem&, const tpersonagem&) = default;

private:
    template <typename Arquivo> void gravarem(const Arquivo& arquivo) const;
    template <typename Arquivo> void lerde(const Arquivo& arquivo);
};
