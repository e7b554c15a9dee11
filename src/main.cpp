#include "battle/luta.h"
#include "game/princ.h"
#include "platform/filedialogs.h"
#include "platform/fonts.h"
#include "platform/gamepad.h"
#include "platform/messageboxes.h"
#include "platform/modalwindows.h"
#include "platform/sdlmusicdevice.h"
#include "platform/terminationsignals.h"
#include "platform/translations.h"
#include "platform/zoom.h"

#include <QApplication>
#include <malloc.h>

int main(int argc, char* argv[]) {
    // The game's few threads allocate little, and seldom at once: sharing one heap spares each
    // the spare memory a heap of its own keeps.
    mallopt(M_ARENA_MAX, 1);
    // Read on the second core while the application connects to the display.
    platform::FontConfigurationReadAhead configuracaodasfontes;
    platform::ApplicationAtZoom tela(argc, argv);
    configuracaodasfontes.wait();
    auto& application = tela.application();
    application.setOrganizationName(QStringLiteral("Velmora"));
    application.setApplicationName(QStringLiteral("Velmora"));
    application.setDesktopFileName(QStringLiteral(VELMORA_APP_ID));
    platform::installFontFallbacks();
    platform::installPortuguese(application);

    platform::SdlMusicDevice som(platform::SdlMusicDevice::Start::inBackground);
    platform::QtMessageBoxes caixas;
    platform::QtFileDialogs dialogos;
    platform::QtModalWindows janelas;
    // The game being played, which the window shows and the rules change.
    tpartida partida;
    TForm1 Form1({caixas, dialogos, som, janelas, tela}, partida);
    caixas.setOwner(&Form1);
    dialogos.setOwner(&Form1);
    LutaSobDemanda batalhas(Form1, Form1.jogo(), janelas);
    Form1.registrarluta(batalhas);

    // The game cannot run without its first map and its player: when the start-up fails, the
    // player reads why and the program ends.
    bool comecou = false;
    Form1.guardado([&] {
        Form1.FormCreate();
        comecou = true;
    });
    if (!comecou) {
        return 1;
    }
    // A plain kill, Ctrl+C in a terminal and logging out end the game as "&Sair" does.
    platform::TerminationSignals sinais(
        [&Form1] { Form1.guardado([&Form1] { Form1.Sair1Click(); }); });
    // A gamepad plays the keys; without one the game is as it ever was.
    platform::Gamepad controle([&Form1](platform::GamepadButton botao) {
        Form1.guardado([&Form1, botao] { Form1.botaodocontrole(botao); });
    });
    tela.showWindow(Form1);
    return QApplication::exec();
}
