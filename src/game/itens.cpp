// Items: taken from the ground, received from a person, used with "&Usar"; weapons join "arma".
#include "game/princ.h"

#include "platform/conversions.h"
#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/pictures.h"
#include "platform/qttext.h"
#include "platform/wrapping.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>

using namespace platform::literals;

namespace {

constexpr std::string_view mangaespecial = "Manga especial";

// The selected row of a list, or -1.
int linhaselecionada(const QListWidget& lista) {
    const auto selecionadas = lista.selectedItems();
    return selecionadas.isEmpty() ? -1 : lista.row(selecionadas.front());
}

// A row that a saved game left out reads like a missing row of a string list.
std::string linha(const QListWidget& lista, int k) {
    const auto* linhadalista = lista.item(k);
    if (linhadalista == nullptr) {
        throw platform::GameError("Índice de lista fora dos limites ("_cp1252 + std::to_string(k) +
                                  ")");
    }
    return platform::fromQString(linhadalista->text());
}

void acrescentar(QListWidget& lista, const std::string& texto) {
    lista.addItem(platform::toQString(texto));
}

// Once a row is gone, the list's own habit would select a neighbour, and the next Enter would use
// an item the player never chose.
void apagar(QListWidget& lista, int k) {
    delete lista.takeItem(k);
    lista.selectionModel()->clear();
}

// The row a selection moves to, one on or one back, round the ends: from no selection it starts at
// the first row going on and at the last going back. -1 when there are no rows.
int vizinha(int atual, int linhas, int passo) {
    if (linhas <= 0) {
        return -1;
    }
    if (atual < 0) {
        return passo > 0 ? 0 : linhas - 1;
    }
    return (atual + passo + linhas) % linhas;
}

} // namespace

bool TForm1::jacoletado(const std::string& nome) const {
    const auto procurado = platform::toQString(nome);
    for (int i = 0; i < itenscoletados->count(); ++i) {
        if (itenscoletados->item(i)->text() == procurado) {
            return true;
        }
    }
    return false;
}

// Into the three lists of carried items, and into the list of everything collected.
void TForm1::guardaritem(const titem& coisa) {
    acrescentar(*itens, coisa.nome);
    acrescentar(*itensondeusar, coisa.ondeusar);
    acrescentar(*itensondeir, coisa.ondeir);
    acrescentar(*itenscoletados, coisa.nome);
}

void TForm1::mostrarprecisaosecreta(const std::string& nome) {
    if (nome == mangaespecial) {
        servicos.caixas.ok("Este item secreto te deu um nível de precisão de 50%!!!"_cp1252);
        partida.contadores.nivel = "50";
        mostrarcontadores();
    }
}

void TForm1::mostrarforca() {
    partida.contadores.exp = platform::intToStr(partida.jogador->experiencia);
    partida.contadores.vida = platform::intToStr(partida.jogador->forca);
    mostrarcontadores();
}

void TForm1::pegaritem() {
    auto& I = partida.mapa->itemmapa;
    if (!pertode(partida.jogador->x, partida.jogador->y, I.x, I.y) || !I.presente) {
        return;
    }
    if (partida.jogador->guardaitens && !jacoletado(I.nome)) {
        servicos.caixas.ok("Você pegou um "_cp1252 + I.nome + "!");
        guardaritem(I);
        I.presente = false;
        mostrarprecisaosecreta(I.nome);
    }
    const auto v = platform::parseInteger(I.ondeusar);
    if (!partida.jogador->guardaitens && v && *v != 0 && !jacoletado(I.nome)) {
        servicos.caixas.ok("Você pegou um "_cp1252 + I.nome + " e o usou!");
        acrescentar(*itenscoletados, I.nome);
        partida.jogador->forca = platform::wrappingAdd(partida.jogador->forca, *v);
        partida.contadores.vida = platform::intToStr(partida.jogador->forca);
        mostrarcontadores();
        I.presente = false;
    }
    if (!partida.jogador->guardaitens && !v && !jacoletado(I.nome)) {
        servicos.caixas.ok("Você achou um "_cp1252 + I.nome + "!");
        guardaritem(I);
        I.presente = false;
    }
}

void TForm1::receberitem(std::uint8_t i) {
    auto& p = partida.mapa->pessoas[i];
    auto& I = partida.mapa->itemmapa;
    // A gift turns -1 into a neutral 0, and -(n + 1) into an enemy of strength n.
    const auto depoisdodar = [&p] {
        p.forca = platform::wrappingNegate(platform::wrappingAdd(p.forca, 1));
    };
    const bool coletado = jacoletado(I.nome);
    if (partida.jogador->guardaitens && !coletado) {
        servicos.caixas.ok("Você recebeu de "_cp1252 + p.nome + " um " + I.nome + "!");
        guardaritem(I);
        I.presente = false;
        depoisdodar();
    }
    const auto v = platform::parseInteger(I.ondeusar);
    if (!partida.jogador->guardaitens && !coletado && v && *v != 0) {
        servicos.caixas.ok("Você recebeu de "_cp1252 + p.nome + " um " + I.nome + " e o usou!");
        partida.jogador->forca = platform::wrappingAdd(partida.jogador->forca, *v);
        acrescentar(*itenscoletados, I.nome);
        I.presente = false;
        depoisdodar();
        mostrarforca();
        mostrarprecisaosecreta(I.nome);
    }
    if (!partida.jogador->guardaitens && !coletado && !v) {
        servicos.caixas.ok("Você recebeu de "_cp1252 + p.nome + " um " + I.nome + "!");
        guardaritem(I);
        I.presente = false;
    }
}

void TForm1::itensClick() {
    const int k = linhaselecionada(*itens);
    if (k < 0) {
        return;
    }
    const auto nome = linha(*itens, k);
    const auto ondeusar = linha(*itensondeusar, k);
    const auto v = platform::parseInteger(ondeusar);
    if (v && *v == 0) {
        arma->addItem(platform::toQString(nome));
        servicos.caixas.ok("Você armou o "_cp1252 + nome);
        apagar(*itens, k);
    } else if (v) {
        servicos.caixas.ok("Você usou o "_cp1252 + nome);
        mostrarprecisaosecreta(nome);
        apagar(*itens, k);
        partida.jogador->forca = platform::wrappingAdd(partida.jogador->forca, *v);
        mostrarforca();
    } else if (ondeusar == partida.mapa->arquivo) {
        usarchave(k, nome);
        return;
    }
    if (itens->count() < itensondeusar->count()) {
        apagar(*itensondeusar, k);
        apagar(*itensondeir, k);
    }
}

// A key opens the way on its own map. The used key leaves the three lists together before the
// next map is read, so that a map or picture that cannot be read leaves them aligned and the game
// where it was. The map it opens is entered like any other, and keeps a checkpoint.
void TForm1::usarchave(int k, const std::string& nome) {
    const auto ondeir = linha(*itensondeir, k);
    servicos.caixas.ok("Você usou o "_cp1252 + nome);
    apagar(*itens, k);
    apagar(*itensondeusar, k);
    apagar(*itensondeir, k);
    tmapa novo = *partida.mapa;
    novo.carregar(ondeir);
    platform::loadPicture(novo.imgfundo);
    platform::loadPicture(novo.itemmapa.imagem);
    *partida.mapa = std::move(novo);
    fundo->loadPicture(partida.mapa->imgfundo);
    item->loadPicture(partida.mapa->itemmapa.imagem);
    trocamusica();
    desenhar();
    gravarpontodecontrole();
}

// Choosing without the mouse: the arrows walk, so the lists take keys of their own.
void TForm1::criarmenuescolher() {
    auto* menu = menudabarra("&Escolher");
    Proximoitem1 = comando(menu, "Proximoitem1", "&Próximo item"_cp1252, Qt::Key_PageDown,
                           &TForm1::Proximoitem1Click);
    Itemanterior1 = comando(menu, "Itemanterior1", "&Item anterior", Qt::Key_PageUp,
                            &TForm1::Itemanterior1Click);
    Proximaarma1 = comando(menu, "Proximaarma1", "Próxima &arma"_cp1252,
                           QKeySequence(Qt::CTRL | Qt::Key_PageDown), &TForm1::Proximaarma1Click);
    Armaanterior1 = comando(menu, "Armaanterior1", "Arma a&nterior",
                            QKeySequence(Qt::CTRL | Qt::Key_PageUp), &TForm1::Armaanterior1Click);
}

void TForm1::Proximoitem1Click() {
    escolheritem(1);
}

void TForm1::Itemanterior1Click() {
    escolheritem(-1);
}

void TForm1::Proximaarma1Click() {
    escolherarma(1);
}

void TForm1::Armaanterior1Click() {
    escolherarma(-1);
}

void TForm1::escolheritem(int passo) {
    const int k = vizinha(linhaselecionada(*itens), itens->count(), passo);
    if (k >= 0) {
        itens->setCurrentRow(k);
        itens->scrollToItem(itens->item(k));
    }
}

void TForm1::escolherarma(int passo) {
    const int k = vizinha(arma->currentIndex(), arma->count(), passo);
    if (k >= 0) {
        arma->setCurrentIndex(k);
    }
}
