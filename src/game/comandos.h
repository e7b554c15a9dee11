#pragma once
// The commands the player reaches by a key or a pad button, and the keys and buttons he chose.
#include "platform/gamepad.h"

#include <QKeySequence>
#include <QList>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAction;

// A command of the window: the name of its QAction, which is also the name the settings keep its
// choice by; what it does, as "Ajuda > Teclas" says it; its keys and its pad button until the
// player chooses others.
struct tcomando {
    const char* nome;
    std::string oque;
    QList<QKeySequence> teclas;
    std::optional<platform::GamepadButton> botao;
};

// Every command, in the order the help and "Teclas e controle" list them. Where two commands want
// one key, the one listed first keeps it.
const std::vector<tcomando>& comandos();

// The keys and the pad button of one command.
struct tatalho {
    QList<QKeySequence> teclas;
    std::optional<platform::GamepadButton> botao;
    bool operator==(const tatalho&) const = default;
};
// One for each command, in the order of comandos().
using tatalhos = std::vector<tatalho>;

tatalhos atalhospadrao();

// The player's choices as the settings keep them. An entry that cannot be read, or that names a key
// or a button a command listed before already has, gives its command the default; a default taken
// the same way is left out.
tatalhos leratalhos();
// Only what differs from the defaults is written, so that a command left alone follows the game.
void gravaratalhos(const tatalhos& atalhos);

// Which command has a key or a button.
std::optional<std::size_t> donodatecla(const tatalhos& atalhos, const QKeySequence& tecla);
std::optional<std::size_t> donodobotao(const tatalhos& atalhos, platform::GamepadButton botao);

// Makes the key the command's only one, or the button its button. When another command has it,
// nothing changes and the sentence that tells the player so comes back.
std::optional<std::string> mudartecla(tatalhos& atalhos, std::size_t comando,
                                      const QKeySequence& tecla);
std::optional<std::string> mudarbotao(tatalhos& atalhos, std::size_t comando,
                                      platform::GamepadButton botao);
// W, A, S and D walk, with Shift a short step, before the keys the walking commands already have.
// When another command has one of these letters, nothing changes and the sentences that say which
// come back.
std::optional<std::string> andarcomwasd(tatalhos& atalhos);

// A key the player can give a command: not Escape, which stops the waiting for one, and not a
// modifier alone.
bool teclaquesepodeescolher(const QKeySequence& tecla);

// Gives a command its keys. Its menu entry names the first as the help does, where the toolkit
// would name it in words of its own ("Ctrl+Acima" for the help's "Ctrl+Seta acima").
void darteclas(QAction& comando, const QList<QKeySequence>& teclas);

// Names as the player reads them, in Portuguese: "Ctrl+S, F2"; "LB", "Direcional para cima".
std::string nomesdasteclas(const QList<QKeySequence>& teclas);
std::string nomedobotao(platform::GamepadButton botao);
