// The menu "Ajuda": every key of the game in one box, and what the game is.
#include "game/ajuda.h"

#include "platform/cp1252.h"
#include "platform/qttext.h"

#include <vector>

using namespace platform::literals;

namespace {

// One line of the key box: the keys, and what they do.
struct Linhadeajuda {
    std::vector<QKeySequence> teclas;
    std::string oque;
};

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
    case Qt::Key_PageDown:
        return "Page Down";
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return "Enter";
    default:
        return platform::fromQString(QKeySequence(tecla).toString(QKeySequence::PortableText));
    }
}

std::string juntar(const std::vector<QKeySequence>& teclas) {
    std::string texto;
    for (const auto& tecla : teclas) {
        if (!texto.empty()) {
            texto += ", ";
        }
        texto += nomedatecla(tecla);
    }
    return texto;
}

std::vector<Linhadeajuda> linhasdeajuda() {
    using K = QKeySequence;
    return {
        {{K(Qt::Key_Up), K(Qt::Key_Down), K(Qt::Key_Left), K(Qt::Key_Right)}, "andar um passo"},
        {{K(Qt::SHIFT | Qt::Key_Up), K(Qt::SHIFT | Qt::Key_Down), K(Qt::SHIFT | Qt::Key_Left),
          K(Qt::SHIFT | Qt::Key_Right)},
         "andar um passo sem mexer as pernas"},
        {{K(Qt::Key_Return)}, "usar o item selecionado em \"Itens\"; na batalha, atacar"},
        {{K(Qt::Key_PageDown), K(Qt::Key_PageUp)}, "próximo item, item anterior"_cp1252},
        {{K(Qt::CTRL | Qt::Key_PageDown), K(Qt::CTRL | Qt::Key_PageUp)},
         "próxima arma, arma anterior"_cp1252},
        {{K(Qt::CTRL | Qt::Key_S)}, "salvar o jogo"},
        {{K(Qt::CTRL | Qt::Key_A)}, "abrir um jogo salvo"},
        {{K(Qt::Key_F9)}, "continuar da entrada do último mapa"_cp1252},
        {{K(Qt::Key_F2)},
         "recomeçar; até você entrar em outro mapa, F9 ainda volta para onde você estava"_cp1252},
        {{K(Qt::ALT | Qt::Key_F4)}, "sair"},
        {{K(Qt::CTRL | Qt::Key_Plus), K(Qt::CTRL | Qt::Key_Equal), K(Qt::CTRL | Qt::Key_Minus),
          K(Qt::CTRL | Qt::Key_0)},
         "janela maior, maior, menor, tamanho original"},
        {{K(Qt::Key_F11), K(Qt::ALT | Qt::Key_Return)}, "tela cheia; de novo, a janela"},
        {{K(Qt::CTRL | Qt::Key_Up), K(Qt::CTRL | Qt::Key_Down), K(Qt::CTRL | Qt::Key_M)},
         "mais volume, menos volume, sem som"},
        {{K(Qt::Key_F12)}, "fotografar a tela"},
        {{K(Qt::Key_F1)}, "esta ajuda"},
    };
}

} // namespace

std::string nomedatecla(const QKeySequence& tecla) {
    if (tecla.isEmpty()) {
        return {};
    }
    const auto combinacao = tecla[0];
    const auto modificadores = combinacao.keyboardModifiers();
    std::string nome;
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

std::string textodasteclas() {
    std::string texto = "Teclas do Velmora\n\n";
    for (const auto& linha : linhasdeajuda()) {
        texto += juntar(linha.teclas) + ": " + linha.oque + "\n";
    }
    texto += "\nPara armar uma arma: selecione-a em \"Itens\", aperte Usar (Enter) e depois "
             "escolha-a em \"Arma:\" (Ctrl+Page Down). Ela vale para a próxima batalha.\n"_cp1252;
    texto += "\nAnde até uma pessoa para conversar; o que estiver aos seus pés você pega.\n"_cp1252;
    texto += "\nCom um controle: direcional ou alavanca esquerda andam; A vale Enter (Usar, "
             "Atacar, OK e Sim); B responde Não; LB e RB escolhem o próximo item e a próxima "
             "arma; Start mostra esta ajuda."_cp1252;
    return texto;
}

std::string textodosobre() {
    return "Velmora, versão "_cp1252 + VELMORA_VERSION +
           "\n\nUma pequena aventura com batalhas: o recruta Heitor Vaz treina no quartel e parte "
           "de helicóptero para resgatar um general da Legião Cinzenta.\n\nLicença MIT: pode ser "
           "usado, copiado, modificado e distribuído livremente, sem garantia alguma; veja o "
           "arquivo LICENSE."_cp1252;
}
