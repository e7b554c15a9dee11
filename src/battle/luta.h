#pragma once

#include "game/princ.h"
#include "platform/modalwindows.h"
#include "platform/pictures.h"
#include "platform/timer.h"

#include <QDialog>
#include <cstdint>

class QGroupBox;
class QLabel;
class QPushButton;

// The battle window: the player's side on the left, the enemy's on the right. Created once, hidden,
// and shown modally for every battle. It fights on the game's state, which the main window shows:
// the enemy is a person of the current map, the player is the game's player. It registers itself
// with the main window, which fights every hostile encounter through it.
class TForm2 : public QDialog, public Luta {
public:
    TForm2(TForm1& Form1, tpartida& partida, platform::MessageBoxes& caixas,
           platform::ModalWindows& janelas);

    void iniciarluta(std::uint8_t i) override;
    void AtacarClick();
    // The window has no way out but victory and defeat: Escape and the window system's close,
    // which a dialog takes as a cancel, would leave the enemy standing and the main window with
    // its move commands off and its clock stopped.
    void reject() override {}
    void Timer1Timer();

    // The player's blow with the weapon selected in the main window.
    std::int32_t dano(const tpessoa& inimigo);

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
    tpessoa& inimigo();
    void prepararjanela(std::uint8_t i);
    void vitoria(tpessoa& E);
    void comecarcontagem();

    TForm1& Form1;
    tpartida& partida;
    platform::MessageBoxes& caixas;
    platform::ModalWindows& janelas;
    bool derrota = false;
};

// The program's battle window, made when the first battle begins: until then the game keeps
// neither it nor the face its texts are set in, and its window comes up that much sooner. Once
// made, the window is the main window's child and takes the battles itself.
class LutaSobDemanda final : public Luta {
public:
    LutaSobDemanda(TForm1& Form1, tpartida& partida, platform::MessageBoxes& caixas,
                   platform::ModalWindows& janelas);

    void iniciarluta(std::uint8_t i) override;

private:
    TForm1& Form1;
    tpartida& partida;
    platform::MessageBoxes& caixas;
    platform::ModalWindows& janelas;
};
