#pragma once

#include "platform/guard.h"
#include "platform/mediaplayer.h"
#include "platform/messageboxes.h"
#include "platform/usersettings.h"

#include <string_view>

class QAction;
class QMenu;
class QWidget;

// The menu "&Opções": the window's zoom, the music's and the effects' volumes and screenshots, and
// the player's choices among them as the settings file keeps them between runs. These are comforts
// of today's desktops around the game; none of them touches its state, so they live apart from the
// window that plays it.
class topcoes {
public:
    // Fills the menu with its commands, and takes up the choices of the last run: the volume is
    // heard at once, the zoom waits for the next start.
    topcoes(QMenu& menu, QWidget& janela, platform::MessageBoxes& caixas,
            platform::MediaPlayer& musica, platform::ErrorBox& erros);

    void Maiszoom1Click();
    void Menoszoom1Click();
    void Zoomnormal1Click();
    void Maisvolume1Click();
    void Menosvolume1Click();
    void Maisefeitos1Click();
    void Menosefeitos1Click();
    void Semsom1Click();
    void Fotografar1Click();

    QAction* Maiszoom1;
    QAction* Menoszoom1;
    QAction* Zoomnormal1;
    QAction* Maisvolume1;
    QAction* Menosvolume1;
    QAction* Maisefeitos1;
    QAction* Menosefeitos1;
    QAction* Semsom1;
    QAction* Fotografar1;

private:
    QAction* comando(QMenu& menu, const char* nome, std::string_view texto,
                     void (topcoes::*handler)());
    void mudarzoom(int zoom);
    void mudarvolume(int platform::UserSettings::*volume, int passo);
    void ouvir();

    QWidget& janela;
    platform::MessageBoxes& caixas;
    platform::MediaPlayer& musica;
    platform::ErrorBox& erros;
    platform::UserSettings escolhas;
};
