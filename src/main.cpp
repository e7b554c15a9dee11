#include "battle/luta.h"
#include "game/princ.h"
#include "platform/filedialogs.h"
#include "platform/messageboxes.h"
#include "platform/sdlmusicdevice.h"
#include "platform/terminationsignals.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Velmora"));

    platform::QtMessageBoxes caixas;
    platform::QtFileDialogs dialogos;
    platform::SdlMusicDevice som;

    TForm1 Form1({caixas, dialogos, som});
    caixas.setOwner(&Form1);
    dialogos.setOwner(&Form1);
    TForm2 Form2(&Form1);
    Form2.hide();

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
    Form1.show();
    return QApplication::exec();
}
