// The menu "&Opções": the window's zoom, the music's volume and screenshots. These are comforts of
// today's desktops around the game; none of them touches its state.
#include "game/princ.h"

#include "platform/cp1252.h"
#include "platform/screenshot.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

using namespace platform::literals;

void TForm1::criarmenuopcoes() {
    auto* menu = menudabarra("&Opções"_cp1252);
    Maiszoom1 = comando(menu, "Maiszoom1", "&Aumentar a janela",
                        QKeySequence(Qt::CTRL | Qt::Key_Plus), &TForm1::Maiszoom1Click);
    // The plus sits on the "=" key of most keyboards.
    Maiszoom1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    Menoszoom1 = comando(menu, "Menoszoom1", "&Diminuir a janela",
                         QKeySequence(Qt::CTRL | Qt::Key_Minus), &TForm1::Menoszoom1Click);
    Zoomnormal1 = comando(menu, "Zoomnormal1", "&Tamanho original",
                          QKeySequence(Qt::CTRL | Qt::Key_0), &TForm1::Zoomnormal1Click);
    menu->addSeparator();
    Maisvolume1 = comando(menu, "Maisvolume1", "&Mais volume", QKeySequence(Qt::CTRL | Qt::Key_Up),
                          &TForm1::Maisvolume1Click);
    Menosvolume1 = comando(menu, "Menosvolume1", "M&enos volume",
                           QKeySequence(Qt::CTRL | Qt::Key_Down), &TForm1::Menosvolume1Click);
    Semsom1 = comando(menu, "Semsom1", "&Sem som", QKeySequence(Qt::CTRL | Qt::Key_M),
                      &TForm1::Semsom1Click);
    Semsom1->setCheckable(true);
    menu->addSeparator();
    Fotografar1 =
        comando(menu, "Fotografar1", "&Fotografar a tela", Qt::Key_F12, &TForm1::Fotografar1Click);
}

void TForm1::Maiszoom1Click() {
    mudarzoom(std::max(opcoes.zoom, platform::UserSettings::smallestZoom) + 1);
}

void TForm1::Menoszoom1Click() {
    mudarzoom(std::max(opcoes.zoom, platform::UserSettings::smallestZoom) - 1);
}

void TForm1::Zoomnormal1Click() {
    mudarzoom(platform::UserSettings::smallestZoom);
}

// The toolkit takes its scale when the program starts, so a new size waits for the next start.
void TForm1::mudarzoom(int zoom) {
    opcoes.zoom =
        std::clamp(zoom, platform::UserSettings::smallestZoom, platform::UserSettings::largestZoom);
    platform::saveUserSettings(opcoes);
    servicos.caixas.ok("A janela terá o tamanho "_cp1252 + std::to_string(opcoes.zoom) +
                       "x na próxima vez que o jogo começar."_cp1252);
}

void TForm1::Maisvolume1Click() {
    mudarvolume(opcoes.volume + platform::UserSettings::volumeStep);
}

void TForm1::Menosvolume1Click() {
    mudarvolume(opcoes.volume - platform::UserSettings::volumeStep);
}

void TForm1::mudarvolume(int volume) {
    opcoes.volume = std::clamp(volume, 0, 100);
    musica.setVolume(opcoes.volume, opcoes.muted);
    platform::saveUserSettings(opcoes);
}

void TForm1::Semsom1Click() {
    opcoes.muted = !opcoes.muted;
    Semsom1->setChecked(opcoes.muted);
    musica.setVolume(opcoes.volume, opcoes.muted);
    platform::saveUserSettings(opcoes);
}

void TForm1::Fotografar1Click() {
    const auto arquivo = platform::saveScreenshot(*this);
    servicos.caixas.ok("A imagem da janela foi salva em " + arquivo);
}
