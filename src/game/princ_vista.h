#pragma once
// How the main window shows the game the rules change: the scene, the counters, the item lists and
// the weapons, the map's music, and the walk standing still while a battle lasts.
#include "game/jogo.h"
#include "platform/mediaplayer.h"
#include "platform/pictures.h"
#include "platform/timer.h"

#include <array>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;

class Vistadajanela final : public tvista {
public:
    // The window's controls that show the game; the window makes them and owns them.
    struct Controles {
        platform::PictureBox* fundo = nullptr;
        platform::PictureBox* item = nullptr;
        platform::PictureBox* jog1 = nullptr;
        // By person number; none at 0.
        std::array<platform::PictureBox*, 6> pessoas{};
        QLabel* exp = nullptr;
        QLabel* vida = nullptr;
        QLabel* nivel = nullptr;
        QLabel* hora = nullptr;
        QLabel* minuto = nullptr;
        QLabel* segundo = nullptr;
        QLabel* distancia = nullptr;
        QListWidget* itens = nullptr;
        QListWidget* itensondeusar = nullptr;
        QListWidget* itensondeir = nullptr;
        QListWidget* itenscoletados = nullptr;
        QComboBox* arma = nullptr;
        // The big steps and the game clock, which stand still while a battle lasts.
        std::array<QAction*, 4> passosgrandes{};
        platform::Timer* timerjogo = nullptr;
    };

    Vistadajanela(const tpartida& partida, platform::MediaPlayer& musica);
    // The controls, once the window has made them all.
    void mostrarem(const Controles& controles);

    void mostrarcontadores() override;
    void mostrarlistas() override;
    void mostrararmas() override;
    void mostrarjogador(const std::string& figura) override;
    void mostrarcenario() override;
    void desenhar() override;
    void trocamusica() override;
    void iniciamusica() override;
    void tocar(efeito qual) override;
    void lerfigurasdomapa(const tmapa& mapa) override;
    void lerfiguradojogador(const tpersonagem& jogador) override;
    void congelarandar() override;
    void descongelarandar() override;

private:
    const tpartida& partida;
    platform::MediaPlayer& musica;
    Controles c;
};
