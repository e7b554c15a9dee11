#include "game/opcoes.h"

#include "platform/cp1252.h"
#include "platform/menucommand.h"
#include "platform/qttext.h"
#include "platform/screenshot.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

using namespace platform::literals;

topcoes::topcoes(QMenu& menu, QWidget& janelaprincipal, platform::MessageBoxes& caixasdajanela,
                 platform::MediaPlayer& musicadajanela, platform::ErrorBox& errosdajanela,
                 platform::WindowLook& teladojogo)
    : janela(janelaprincipal), caixas(caixasdajanela), musica(musicadajanela), erros(errosdajanela),
      tela(teladojogo), escolhas(platform::loadUserSettings()) {
    Maiszoom1 = comando(menu, "Maiszoom1", "&Aumentar a janela", &topcoes::Maiszoom1Click);
    Menoszoom1 = comando(menu, "Menoszoom1", "&Diminuir a janela", &topcoes::Menoszoom1Click);
    Zoomnormal1 = comando(menu, "Zoomnormal1", "&Tamanho original", &topcoes::Zoomnormal1Click);
    Telacheia1 = comando(menu, "Telacheia1", "Tela &cheia", &topcoes::Telacheia1Click);
    Telacheia1->setCheckable(true);
    menu.addSeparator();
    Maisvolume1 = comando(menu, "Maisvolume1", "&Mais volume", &topcoes::Maisvolume1Click);
    Menosvolume1 = comando(menu, "Menosvolume1", "M&enos volume", &topcoes::Menosvolume1Click);
    Maisefeitos1 =
        comando(menu, "Maisefeitos1", "Mais volume dos efeitos", &topcoes::Maisefeitos1Click);
    Menosefeitos1 =
        comando(menu, "Menosefeitos1", "Menos volume dos efeitos", &topcoes::Menosefeitos1Click);
    Semsom1 = comando(menu, "Semsom1", "&Sem som", &topcoes::Semsom1Click);
    Semsom1->setCheckable(true);
    menu.addSeparator();
    Fotografar1 = comando(menu, "Fotografar1", "&Fotografar a tela", &topcoes::Fotografar1Click);

    ouvir();
    Semsom1->setChecked(escolhas.muted);
    mostrarem(tela.current().fullScreen);
}

// Like the window's own commands: the keys the player chose for it work while the window has the
// focus (the window gives them), and a failure shows the error box.
QAction* topcoes::comando(QMenu& menu, const char* nome, std::string_view texto,
                          void (topcoes::*handler)()) {
    auto* acao = platform::addMenuCommand(menu, nome, texto, {});
    QObject::connect(acao, &QAction::triggered, &janela,
                     [this, handler] { platform::guarded(erros, [&] { (this->*handler)(); }); });
    return acao;
}

// A step from the size the window has, which a small screen may have made smaller than the chosen.
void topcoes::Maiszoom1Click() {
    mudarzoom(tela.current().zoom + 1);
}

void topcoes::Menoszoom1Click() {
    mudarzoom(tela.current().zoom - 1);
}

void topcoes::Zoomnormal1Click() {
    mudarzoom(platform::UserSettings::smallestZoom);
}

// The window at its new size at once. A size the screen cannot take whole is kept for a larger
// screen, and the window stays as it is.
void topcoes::mudarzoom(int zoom) {
    escolhas.zoom =
        std::clamp(zoom, platform::UserSettings::smallestZoom, platform::UserSettings::largestZoom);
    platform::saveUserSettings(escolhas);
    tela.followSettings();
}

// The game on the whole screen, or back in its window as it was; kept for the next start.
void topcoes::Telacheia1Click() {
    escolhas.fullScreen = !escolhas.fullScreen;
    platform::saveUserSettings(escolhas);
    mostrarem(escolhas.fullScreen);
    tela.followSettings();
}

// The window's sizes mean nothing while the game fills the screen.
void topcoes::mostrarem(bool telacheia) {
    Telacheia1->setChecked(telacheia);
    for (auto* tamanho : {Maiszoom1, Menoszoom1, Zoomnormal1}) {
        tamanho->setEnabled(!telacheia);
    }
}

void topcoes::Maisvolume1Click() {
    mudarvolume(&platform::UserSettings::volume, platform::UserSettings::volumeStep);
}

void topcoes::Menosvolume1Click() {
    mudarvolume(&platform::UserSettings::volume, -platform::UserSettings::volumeStep);
}

void topcoes::Maisefeitos1Click() {
    mudarvolume(&platform::UserSettings::effectsVolume, platform::UserSettings::volumeStep);
}

void topcoes::Menosefeitos1Click() {
    mudarvolume(&platform::UserSettings::effectsVolume, -platform::UserSettings::volumeStep);
}

// The music's or the effects' volume a step up or down, within 0 to 100 %, heard at once and kept.
void topcoes::mudarvolume(int platform::UserSettings::*volume, int passo) {
    escolhas.*volume = std::clamp(escolhas.*volume + passo, 0, 100);
    ouvir();
    platform::saveUserSettings(escolhas);
}

void topcoes::Semsom1Click() {
    escolhas.muted = !escolhas.muted;
    Semsom1->setChecked(escolhas.muted);
    ouvir();
    platform::saveUserSettings(escolhas);
}

// The music and the effects at the chosen volumes, or both silent.
void topcoes::ouvir() {
    musica.setVolume(escolhas.volume, escolhas.muted);
    musica.setEffectsVolume(escolhas.effectsVolume, escolhas.muted);
}

void topcoes::Fotografar1Click() {
    const auto arquivo = platform::saveScreenshot(janela);
    caixas.ok("A imagem da janela foi salva em " + arquivo);
}
