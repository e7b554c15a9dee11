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
#include <optional>

namespace {

// What the windows talk to the player through; it outlives every set of windows, so that a dialog
// opens in the folder used last whatever size the windows had then.
struct Servicosdoprograma {
    platform::QtMessageBoxes caixas;
    platform::QtFileDialogs dialogos;
    platform::QtModalWindows janelas;
    platform::SdlMusicDevice& som;
};

// The windows at one look, from the start of their application's event loop to its end. The first
// ones start the game; the ones made again at another look take it up as the last ones left it.
int jogaremtela(platform::ApplicationAtZoom& tela, Servicosdoprograma& servicos, tpartida& partida,
                std::optional<tretomada>& retomada) {
    auto& application = tela.application();
    application.setOrganizationName(QStringLiteral("Velmora"));
    application.setApplicationName(QStringLiteral("Velmora"));
    application.setDesktopFileName(QStringLiteral(VELMORA_APP_ID));
    platform::installFontFallbacks();
    platform::installPortuguese(application);

    TForm1 Form1({servicos.caixas, servicos.dialogos, servicos.som, servicos.janelas, tela},
                 partida);
    servicos.caixas.setOwner(&Form1);
    servicos.dialogos.setOwner(&Form1);
    LutaSobDemanda batalhas(Form1, Form1.jogo(), servicos.janelas);
    Form1.registrarluta(batalhas);

    if (retomada) {
        Form1.guardado([&] { Form1.retomar(*retomada); });
    } else {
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
    }
    // A plain kill, Ctrl+C in a terminal and logging out end the game as "&Sair" does.
    platform::TerminationSignals sinais(
        [&Form1] { Form1.guardado([&Form1] { Form1.Sair1Click(); }); });
    // A gamepad plays the keys; without one the game is as it ever was.
    platform::Gamepad controle([&Form1](platform::GamepadButton botao) {
        Form1.guardado([&Form1, botao] { Form1.botaodocontrole(botao); });
    });
    // Declared after the window, so that it gives the window back before the window goes.
    std::optional<platform::FullScreenFrame> telacheia;
    if (tela.current().fullScreen) {
        telacheia.emplace(Form1).showOnWholeScreen();
    } else {
        Form1.show();
    }
    const int fim = QApplication::exec();
    retomada = Form1.comoesta();
    servicos.caixas.setOwner(nullptr);
    servicos.dialogos.setOwner(nullptr);
    return fim;
}

} // namespace

int main(int argc, char* argv[]) {
    // The game's few threads allocate little, and seldom at once: sharing one heap spares each
    // the spare memory a heap of its own keeps.
    mallopt(M_ARENA_MAX, 1);
    // Read on the second core while the application connects to the display.
    platform::FontConfigurationReadAhead configuracaodasfontes;
    platform::ApplicationAtZoom tela(argc, argv);
    configuracaodasfontes.wait();
    // The music plays on, in its place, while the windows are made again at another look.
    platform::SdlMusicDevice som(platform::SdlMusicDevice::Start::inBackground);
    Servicosdoprograma servicos{.caixas = {}, .dialogos = {}, .janelas = {}, .som = som};
    // The game being played, which the windows show and the rules change.
    tpartida partida;
    std::optional<tretomada> retomada;
    int fim = 0;
    do {
        fim = jogaremtela(tela, servicos, partida, retomada);
    } while (tela.remakeIfAsked());
    return fim;
}
