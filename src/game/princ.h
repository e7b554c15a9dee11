#pragma once

#include "character/trocapers.h"
#include "game/opcoes.h"
#include "game/partida.h"
#include "game/regras.h"
#include "platform/filedialogs.h"
#include "platform/gamepad.h"
#include "platform/guard.h"
#include "platform/mediaplayer.h"
#include "platform/messageboxes.h"
#include "platform/musicdevice.h"
#include "platform/pictures.h"
#include "platform/timer.h"
#include "world/rpgeng.h"

#include <QImage>
#include <QMainWindow>
#include <array>
#include <filesystem>
#include <memory>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QListWidget;
class QPushButton;
struct tjogosalvo;
struct tpontodecontrole;

// The battle window, which lives in its own unit and works on this window's state.
class Luta {
public:
    virtual ~Luta() = default;
    // Fights person i of the current map: shows the battle window and returns when it has closed.
    virtual void iniciarluta(std::uint8_t i) = 0;
};

// What the window uses to talk to the player and the speakers; tests put scripts in their place.
struct Servicos {
    platform::MessageBoxes& caixas;
    platform::FileDialogs& dialogos;
    platform::MusicDevice& som;
};

// The main window: the scene, the labels, the item lists, the menu and the timers, and the
// handlers that run the game.
class TForm1 : public QMainWindow {
public:
    TForm1(Servicos servicos, tpartida& partida);
    ~TForm1() override;

    // Handlers. Each may throw; Qt reaches them only through the guard.
    void FormCreate();
    void FormPaint(QPainter& canvas);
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
    // A button of the gamepad, while no box or dialog is open.
    void botaodocontrole(platform::GamepadButton botao);

    // What a battle does to the walking game: it stands still while the battle lasts, and its
    // labels follow the player's strength and the accuracy that precision attacks hang on.
    void congelarandar();
    void descongelarandar();
    void mostrarforca();
    void mostrarcontadores();
    void mostrarlistas();
    void mostrararmas();
    long double precisao() const;
    void mudarprecisao(long double valor);
    // The weapon chosen in "Arma:", and its end after a victory when it serves for one only.
    std::string armaescolhida() const;
    void gastararma();
    // The battle window makes itself known once it exists; encounters fight through it.
    void registrarluta(Luta& janela);

    void desenhar();
    void conversa();
    void pegaritem();
    void receberitem(std::uint8_t i);
    void eventosdomapa();
    void trocamusica();
    void iniciamusica();

    // Runs a handler the way Qt does: a failure ends it and shows the error box.
    template <typename Handler> void guardado(Handler&& handler) {
        platform::guarded(erros, std::forward<Handler>(handler));
    }

    // The game the window shows, which the program owns.
    tpartida& partida;
    QImage texturafundo;

    // The scene, bottom to top.
    platform::PictureBox* fundo;
    platform::PictureBox* item;
    QLabel* Label1;
    platform::PictureBox* in5;
    platform::PictureBox* in4;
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
    QAction* Itemanterior1;
    QAction* Proximaarma1;
    QAction* Armaanterior1;
    QAction* Teclas1;
    QAction* Sobre1;

    platform::Timer* timerjogo;
    platform::Timer* Timermusica;
    platform::Timer* timervida;

    platform::FileDialog abrir;
    platform::FileDialog salvar;
    platform::FileDialog abrirp;
    platform::FileDialog salvarp;

    Servicos servicos;
    // The menu "&Opções", with the player's choices for his desktop.
    std::unique_ptr<topcoes> opcoes;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    platform::ErrorBox erros;
    platform::MediaPlayer musica;

    struct comandodeandar;

    // Whether the window has been shown once, and placed.
    bool mostrada = false;
    Luta* luta = nullptr;

    void criarcontroles();
    void apertarusar();
    void criarmenu();
    void criarmenuescolher();
    void criarmenuajuda();
    void primeiropasso(bool guardarponto);
    void passograndeabaixo(bool guardarponto);
    void voltaraotutorial();
    void comecardozero(bool guardarponto);
    void zerarcontadores();
    void esvaziaritens();
    void lembrar(platform::FileDialog& dialogo, const std::filesystem::path& arquivo);
    QAction* comando(QMenu* menu, const char* nome, std::string_view texto,
                     const QKeySequence& atalho, void (TForm1::*handler)());
    QMenu* menudabarra(std::string_view texto);
    void criartimers();
    void andarcom(const comandodeandar& comando, bool guardarponto = false);
    void pequenopasso();
    void contardistancia(bool multiplicarpelopasso);
    void trocarmapa(std::uint8_t direcao);
    void avisodragao();
    void passarrelogio();
    void encontrar(std::uint8_t i);
    void apostadoslotericos();
    void roboparatreino();
    void instrucaodotenente();
    void mostrarprecisaosecreta(const std::string& nome);
    void usarchave(int k, const std::string& nome);
    void escolheritem(int passo);
    void escolherarma(int passo);

    // A game from a file, in two steps: everything that can fail is read first (the map, refilled
    // from its file in a copy of the running one, and the pictures its scene will show), and only
    // then does what was read replace the running game. Putting it in place fails at nothing;
    // showing it reads the same pictures again, which only a file removed meanwhile could fail.
    tmapa lermapa(const std::string& arquivo) const;
    void porjogo(const tjogosalvo& jogo, tmapa novo);
    void mostrarcenario();
    void mostrarmapa();
    tjogosalvo jogoatual() const;

    // The checkpoint of every map entry, written after the map's story and before its encounters.
    tpontodecontrole pontoatual() const;
    void gravarpontodecontrole();
    // Whether the player has been told this session that his progress could not be kept.
    bool pontonaoguardado = false;
};
