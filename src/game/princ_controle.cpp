// The gamepad plays the keys: each of its buttons runs what its key runs, and only when that key
// could run it.
#include "game/princ.h"

#include <QAction>

namespace {

// A command reached by its button, as its shortcut reaches it: not while it is off.
void acionar(QAction* comando) {
    if (comando->isEnabled()) {
        comando->trigger();
    }
}

} // namespace

void TForm1::botaodocontrole(platform::GamepadButton botao) {
    // A pad serves the whole desktop: while the player is in another program, its presses are
    // not the game's.
    if (!isActiveWindow()) {
        return;
    }
    using enum platform::GamepadButton;
    switch (botao) {
    case up:
        acionar(Cima1);
        break;
    case down:
        acionar(Baixo1);
        break;
    case right:
        acionar(Direita1);
        break;
    case left:
        acionar(Esquerda1);
        break;
    case accept:
        apertarusar();
        break;
    case nextItem:
        acionar(Proximoitem1);
        break;
    case nextWeapon:
        acionar(Proximaarma1);
        break;
    case help:
        acionar(Teclas1);
        break;
    // "Não" answers boxes; the window itself asks nothing.
    case decline:
        break;
    }
}
