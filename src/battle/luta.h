#pragma once

#include "battle/contagem.h"
#include "battle/turno.h"
#include "platform/guard.h"
#include "platform/modalwindows.h"
#include "platform/pictures.h"
#include "platform/timer.h"

#include <QDialog>
#include <cstdint>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;

// The battle window: the player's side on the left, the enemy's on the right. Created once, hidden,
// and shown modally for every battle over the main window, its parent. It fights on the game's
// state, which the main window shows: the enemy is a person of the current map, the player is the
// game's player.
class TForm2 : public QDialog, public Luta {
public:
    TForm2(QWidget& Form1, tjogo& jogo, platform::ModalWindows& janelas);

    void iniciarluta(std::uint8_t i) override;
    void AtacarClick();
    // The window has no way out but victory and defeat: Escape and the window system's close,
    // which a dialog takes as a cancel, would leave the enemy standing and the main window with
    // its move commands off and its clock stopped.
    void reject() override {}
    void Timer1Timer();

    QGroupBox* jogs1;
    platform::PictureBox* im1;
    QLabel* Label1;
    QLabel* forca1;
    QPushButton* Atacar;
    QGroupBox* jogs2;
    platform::PictureBox* im2;
    QLabel* Label3;
    QLabel* forca2;
    platform::Timer* Timer1;

    // The strengths as the window shows them while they count down to the real ones.
    std::int32_t forcaexibida1 = 0;
    std::int32_t forcaexibida2 = 0;

private:
    template <typename Handler> void guardado(Handler&& handler) {
        platform::guarded(erros, std::forward<Handler>(handler));
    }
    tpessoa& inimigo();
    void prepararjanela(std::uint8_t i);

    QWidget& Form1;
    tjogo& jogo;
    platform::ModalWindows& janelas;
    platform::ErrorBox erros;
    std::unique_ptr<Contagemdaluta> contagem;
    bool derrota = false;
};

// The program's battle window, made when the first battle begins: until then the game keeps
// neither it nor the face its texts are set in, and its window comes up that much sooner. Once
// made, the window is the main window's child, which owns it.
class LutaSobDemanda final : public Luta {
public:
    LutaSobDemanda(QWidget& Form1, tjogo& jogo, platform::ModalWindows& janelas);

    void iniciarluta(std::uint8_t i) override;

private:
    QWidget& Form1;
    tjogo& jogo;
    platform::ModalWindows& janelas;
    TForm2* janela = nullptr;
};
