// The menu "Ajuda": every key of the game in one box, and what the game is.
#include "game/ajuda.h"

#include "platform/cp1252.h"
#include "platform/qttext.h"

using namespace platform::literals;

namespace {

// Names a key without its modifiers. Keys not listed here take Qt's portable name, which does not
// change with the system's language: Key_F9 becomes F9.
std::string nomedatecladesozinha(Qt::Key tecla) {
    switch (tecla) {
    case Qt::Key_Up:
        return "Seta acima";
    case Qt::Key_Down:
        return "Seta abaixo";
    case Qt::Key_Left:
        return "Seta à esquerda"_cp1252;
    case Qt::Key_Right:
        return "Seta à direita"_cp1252;
    case Qt::Key_PageUp:
        return "Page Up";
    case Qt::Key_Space:
        return "Espaço"_cp1252;
    case Qt::Key_PageDown:
        return "Page Down";
    // Qt tells the main Enter from the one on the number pad; the player reads one name for both.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return "Enter";
    default:
        return platform::fromQString(QKeySequence(tecla).toString(QKeySequence::PortableText));
    }
}

// A command's keys in brackets after its name, where it has any.
std::string teclasentreparenteses(const tatalhos& atalhos, std::string_view nome) {
    // comandos() and atalhos run in parallel: entry i of atalhos holds the keys of command i, so
    // both must keep the same order and length.
    const auto& todos = comandos();
    for (std::size_t i = 0; i < todos.size(); ++i) {
        if (todos[i].nome == nome && !atalhos[i].teclas.isEmpty()) {
            return " (" + nomesdasteclas(atalhos[i].teclas) + ")";
        }
    }
    // An unknown name and a command without keys both end here, and the sentence around the call
    // reads on without brackets.
    return {};
}

// A player who saved to keep his game must not walk into the next fight bare-handed by surprise.
std::string oquejogosalvoguarda(const tatalhos& atalhos) {
    return "Um jogo salvo"_cp1252 + teclasentreparenteses(atalhos, "Salvarcomo1") +
           " não guarda as armas nem a força: ao abri-lo"_cp1252 +
           teclasentreparenteses(atalhos, "Abrir1") +
           ", você continua com as que tiver na hora. \"Continuar de onde parei\""_cp1252 +
           teclasentreparenteses(atalhos, "Continuar1") +
           " volta à entrada do último mapa com as armas e a força que você tinha lá."_cp1252;
}

} // namespace

std::string nomedatecla(const QKeySequence& tecla) {
    if (tecla.isEmpty()) {
        return {};
    }
    // Only the first combination of a sequence is named. An empty sequence has none to read, which
    // is why it returns above.
    const auto combinacao = tecla[0];
    const auto modificadores = combinacao.keyboardModifiers();
    std::string nome;
    // The modifiers are added in a fixed order, whatever order they were pressed in: Shift, Ctrl
    // and Page Down give "Ctrl+Shift+Page Down".
    if (modificadores.testFlag(Qt::ControlModifier)) {
        nome += "Ctrl+";
    }
    if (modificadores.testFlag(Qt::AltModifier)) {
        nome += "Alt+";
    }
    if (modificadores.testFlag(Qt::ShiftModifier)) {
        nome += "Shift+";
    }
    return nome + nomedatecladesozinha(combinacao.key());
}

std::string textodasteclas(const tatalhos& atalhos) {
    const auto& todos = comandos();
    // Binds atalhos, so the sentences below need only a command's name and show the keys the
    // player has now.
    const auto entre = [&](std::string_view nome) { return teclasentreparenteses(atalhos, nome); };
    std::string texto = "Teclas do Velmora\n\n";
    for (std::size_t i = 0; i < todos.size(); ++i) {
        if (!atalhos[i].teclas.isEmpty()) {
            texto += nomesdasteclas(atalhos[i].teclas) + ": " + todos[i].oque + "\n";
        }
    }
    texto += "\nPara armar uma arma: selecione-a em \"Itens\", aperte Usar"_cp1252 + entre("Usar") +
             " e depois escolha-a em \"Arma:\""_cp1252 + entre("Proximaarma1") +
             ". Ela vale para a próxima batalha. Na batalha, Enter ataca.\n"_cp1252;
    texto += "\nAnde até uma pessoa para conversar; o que estiver aos seus pés você pega.\n"_cp1252;
    texto +=
        "\nDepois de recomeçar, até você entrar em outro mapa, \"Continuar de onde parei\""_cp1252 +
        entre("Continuar1") + " ainda volta para onde você estava.\n"_cp1252;
    texto += "\n" + oquejogosalvoguarda(atalhos) + "\n";
    texto += "\nAs teclas e os botões do controle se escolhem em \"Opções > Teclas e "
             "controle...\".\n"_cp1252;
    texto += "\nCom um controle, a alavanca esquerda vale o direcional:\n"_cp1252;
    // A second pass, for the pad: a command with both keys and a button stands in both lists, and
    // one with neither stands in none.
    for (std::size_t i = 0; i < todos.size(); ++i) {
        if (atalhos[i].botao) {
            texto += nomedobotao(*atalhos[i].botao) + ": " + todos[i].oque + "\n";
        }
    }
    // This text is fixed and does not come from atalhos, so it must be changed by hand if the
    // boxes or the battle treat the pad differently.
    texto += "Nas caixas e na batalha, A vale Enter (OK, Sim, Atacar), B responde Não e o "
             "direcional vale as setas."_cp1252;
    return texto;
}

// Shares its paragraph with the box of keys, so the two cannot tell different things about what a
// save keeps.
std::string textodojogosalvo(const tatalhos& atalhos) {
    return "Jogo salvo.\n\n" + oquejogosalvoguarda(atalhos);
}

std::string textodosobre() {
    // The suffix makes the first literal a std::string, which is what lets + join the version to
    // it.
    return "Velmora, versão "_cp1252 + VELMORA_VERSION +
           "\n\nUma pequena aventura com batalhas: o recruta Heitor Vaz treina no quartel e parte "
           "de helicóptero para resgatar um general da Legião Cinzenta.\n\nLicença MIT: pode ser "
           "usado, copiado, modificado e distribuído livremente, sem garantia alguma; veja o "
           "arquivo LICENSE."_cp1252;
}
