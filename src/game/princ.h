#pragma once

#include "game/comandos.h"
#include "game/jogo.h"
#include "game/opcoes.h"
#include "game/princ_vista.h"
#include "platform/filedialogs.h"
#include "platform/gamepad.h"
#include "platform/guard.h"
#include "platform/mediaplayer.h"
#include "platform/messageboxes.h"
#include "platform/modalwindows.h"
#include "platform/musicdevice.h"
#include "platform/pictures.h"
#include "platform/timer.h"
#include "platform/zoom.h"
#include "world/rpgeng.h"

#include <QImage>
#include <QMainWindow>
#include <array>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QListWidget;
class QPushButton;

// What the window uses to talk to the player and the speakers; tests put scripts in their place.
struct Servicos {
    platform::MessageBoxes& caixas;
    platform::FileDialogs& dialogos;
    platform::MusicDevice& som;
    platform::ModalWindows& janelas;
    platform::WindowLook& tela;
};

// The main window: the scene, the labels, the item lists, the menu and the timers. Its handlers
// apply the game's rules, and its view shows the game as the rules ask.
class TForm1 : public QMainWindow {
public:
    TForm1(Servicos servicos, tpartida& partida);
    ~TForm1() override;

    // Handlers. Each may throw; Qt reaches them only through the guard.
    void FormCreate();
    // Paints the window's texture over what a repaint uncovered, in the client area's pixels.
    void FormPaint(QPainter& canvas, const QRegion& descoberto);
    void timerjogoTimer();
    void TimermusicaTimer();
    void timervidaTimer();
    void Baixo1Click();
    void Cima1Click();
    void Direita1Click();
    void Esquerda1Click();
    void Baixo2Click();
    void Cima2Click();
    void Direita2Click();
    void Esquerda2Click();
    void Sair1Click();
    void Salvarcomo1Click();
    void Abrir1Click();
    void Continuar1Click();
    void Recomear1Click();
    void AbRiR2Click();
    void SaLvAr1Click();
    void itensClick();
    void Proximoitem1Click();
    void Itemanterior1Click();
    void Proximaarma1Click();
    void Armaanterior1Click();
    void Teclas1Click();
    void Sobre1Click();
    void Teclasecontrole1Click();
    // A button of the gamepad, while no box or dialog is open: the command the player gave it.
    void botaodocontrole(platform::GamepadButton botao);

    // Each command's keys and pad button as the player chose them; the menus follow them.
    const tatalhos& atalhos() const { return atalhos_; }

    // The game being played, and what its rules talk through.
    tjogo& jogo() { return jogo_; }
    // Encounters fight through the battle window, which the program makes.
    void registrarluta(Luta& janela);

    // What shows the game on this window's controls, as the rules ask.
    Vistadajanela& vista() { return vista_; }

    // Runs a handler the way Qt does: a failure ends it and shows the error box.
    template <typename Handler> void guardado(Handler&& handler) {
        platform::guarded(erros, std::forward<Handler>(handler));
    }

    QImage texturafundo;

    // The scene, bottom to top.
    platform::PictureBox* fundo;
    platform::PictureBox* item;
    QLabel* Label1;
    platform::PictureBox* in5;
    platform::PictureBox* in3;
    platform::PictureBox* in2;
    platform::PictureBox* in1;
    platform::PictureBox* jog1;
    // The person controls by person number.
    std::array<platform::PictureBox*, 6> pessoasnacena{};

    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* exp;
    QLabel* Label5;
    QLabel* vida;
    QLabel* Label6;
    QLabel* nivel;
    QLabel* Label8;
    QLabel* Label7;
    QLabel* hora;
    QLabel* Label9;
    QLabel* minuto;
    QLabel* Label10;
    QLabel* segundo;
    QLabel* Label11;
    QLabel* distancia;
    QLabel* Label13;
    platform::PictureBox* simbolo;
    QListWidget* itens;
    QListWidget* itensondeusar;
    QListWidget* itensondeir;
    QPushButton* Usar;
    QListWidget* itenscoletados;
    QComboBox* arma;

    QAction* Recomear1;
    QAction* Abrir1;
    QAction* Continuar1;
    QAction* Salvarcomo1;
    QAction* Sair1;
    QAction* Baixo1;
    QAction* Cima1;
    QAction* Direita1;
    QAction* Esquerda1;
    QAction* Baixo2;
    QAction* Cima2;
    QAction* Direita2;
    QAction* Esquerda2;
    QAction* AbRiR2;
    QAction* SaLvAr1;
    QAction* Proximoitem1;
    QAction* Proximaarma1;
    QAction* Teclas1;
    QAction* Sobre1;
    QAction* Teclasecontrole1;

    platform::Timer* timerjogo;
    platform::Timer* Timermusica;
    platform::Timer* timervida;

    platform::FileDialog abrir;
    platform::FileDialog salvar;
    platform::FileDialog abrirp;
    platform::FileDialog salvarp;

    // The menu "&Opções", with the player's choices for his desktop.
    std::unique_ptr<topcoes> opcoes;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    // Nothing outside the window needs these by name: the fourth person of the scene is reached
    // through pessoasnacena, and the commands that go back through the items and the weapons
    // through their keys.
    platform::PictureBox* in4;
    QAction* Itemanterior1;
    QAction* Armaanterior1;

    Servicos servicos;
    // The command running first, then those the player gave meanwhile, in the order he gave them.
    std::deque<void (TForm1::*)()> comandosemfila;
    // The boxes as the rules and the failures show them, which take in the keys pressed before
    // they open.
    std::unique_ptr<platform::MessageBoxes> caixasdoscomandos;
    platform::ErrorBox erros;
    platform::MediaPlayer musica;
    Vistadajanela vista_;
    tjogo jogo_;
    tatalhos atalhos_;

    // Whether the window has been shown once, and placed.
    bool mostrada = false;

    void criarcontroles();
    void apertarusar();
    void criarmenu();
    void criarmenuescolher();
    void criarmenuajuda();
    void criartimers();
    void executar(void (TForm1::*handler)());
    void andarcom(QAction* itemdomenu, const tpasso& passo);
    void lembrar(platform::FileDialog& dialogo, const std::filesystem::path& arquivo);
    QAction* comando(QMenu* menu, const char* nome, std::string_view texto,
                     void (TForm1::*handler)());
    void aplicaratalhos();
    QMenu* menudabarra(std::string_view texto);
    void passaritem(int passo);
    void passararma(int passo);
    void prepararcena();
    void mostraremescala();
};
