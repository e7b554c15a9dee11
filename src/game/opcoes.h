#pragma once

#include "platform/guard.h"
#include "platform/mediaplayer.h"
#include "platform/messageboxes.h"
#include "platform/usersettings.h"
#include "platform/zoom.h"

#include <string_view>

class QAction;
class QMenu;
class QWidget;

// The menu "&Opções": the window's zoom and the whole screen, the music's and the effects' volumes
// and screenshots, and the player's choices among them as the settings file keeps them between
// runs. These are comforts of today's desktops around the game; none of them touches its state, so
// they live apart from the window that plays it.
class topcoes {
public:
    // Fills the menu with its commands, and takes up the choices of the last run: the volume is
    // heard at once; the look the windows were made at is the program's.
    topcoes(QMenu& menu, QWidget& janela, platform::MessageBoxes& caixas,
            platform::MediaPlayer& musica, platform::ErrorBox& erros, platform::WindowLook& tela);

    void Maiszoom1Click();
    void Menoszoom1Click();
    void Zoomnormal1Click();
    void Telacheia1Click();
    void Maisvolume1Click();
    void Menosvolume1Click();
    void Maisefeitos1Click();
    void Menosefeitos1Click();
    void Semsom1Click();
    void Fotografar1Click();

    QAction* Maiszoom1;
    QAction* Menoszoom1;
    QAction* Zoomnormal1;
    QAction* Telacheia1;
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
    void mostrarem(bool telacheia);
    void mudarvolume(int platform::UserSettings::*volume, int passo);
    void ouvir();

    QWidget& janela;
    platform::MessageBoxes& caixas;
    platform::MediaPlayer& musica;
    platform::ErrorBox& erros;
    platform::WindowLook& tela;
    platform::UserSettings escolhas;
};
