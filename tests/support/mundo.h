#pragma once

#include "game/cena.h"
#include "support/tempdrive.h"

#include <QColor>
#include <array>
#include <string>
#include <vector>

// A person line block of a test map.
struct PessoaDeTeste {
    int forca = 0;
    int x = 0;
    int y = 0;
    std::string fala;
    // tras, dir, esq, frente of frame 1, then of frame 2.
    std::array<std::string, 8> figuras;
    bool anda = false;
    bool ativo = false;
    std::string nome;
};

// A map file for tests, free ground everywhere unless a test says otherwise.
struct MapaDeTeste {
    MapaDeTeste();

    void celula(int coluna, int linha, char codigo);
    std::string bytes() const;

    std::string imgfundo = "c:\\velmora\\fundo.bmp";
    std::string arqmusica = "c:\\velmora\\musica.wav";
    std::vector<std::string> grade;
    std::string saidacima = "NENHUM";
    std::string saidadireita = "NENHUM";
    std::string saidaesquerda = "NENHUM";
    std::string saidabaixo = "NENHUM";
    std::string portal = "NENHUM";
    std::array<PessoaDeTeste, 5> pessoas;
    std::string itemnome = "Cantil";
    std::string itemondeusar = "5";
    std::string itemondeir = "NENHUM";
    std::string itemimagem = "c:\\velmora\\item.bmp";
    bool itempresente = true;
    int itemx = 40;
    int itemy = 40;
};

// A drive folder holding a small world: the window texture, the player's eight pictures (each of
// its own colour), the fainted and helicopter pictures of the story, a background, an item, person
// pictures and, as a test asks, maps.
class MundoDeTeste : public TempDrive {
public:
    MundoDeTeste();

    void mapa(const std::string& nome, const MapaDeTeste& mapa) const;
    void figura(const std::string& caminho, int largura, int altura, QColor cor) const;
};

// Path of the picture a person of a test map shows, e.g. pessoa(2, "dir", 1).
std::string figuradapessoa(int k, const std::string& lado, int quadro);
