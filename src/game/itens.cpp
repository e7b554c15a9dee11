// Items: taken from the ground, received from a person, used with "&Usar"; weapons join "arma".
#include "game/cena.h"
#include "game/princ.h"

#include "platform/conversions.h"
#include "platform/cp1252.h"
#include "platform/wrapping.h"

#include <QAction>
#include <QListWidget>

using namespace platform::literals;

namespace {

constexpr std::string_view mangaespecial = "Manga especial";

// The selected row of a list, or -1.
int linhaselecionada(const QListWidget& lista) {
    const auto selecionadas = lista.selectedItems();
    return selecionadas.isEmpty() ? -1 : lista.row(selecionadas.front());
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
    if (partida.jogador->guardaitens && !jacoletado(partida, I.nome)) {
        servicos.caixas.ok("Você pegou um "_cp1252 + I.nome + "!");
        guardaritem(partida, I);
        mostrarlistas();
        I.presente = false;
        mostrarprecisaosecreta(I.nome);
    }
    const auto v = platform::parseInteger(I.ondeusar);
    if (!partida.jogador->guardaitens && v && *v != 0 && !jacoletado(partida, I.nome)) {
        servicos.caixas.ok("Você pegou um "_cp1252 + I.nome + " e o usou!");
        partida.itenscoletados.push_back(I.nome);
        mostrarlistas();
        partida.jogador->forca = platform::wrappingAdd(partida.jogador->forca, *v);
        partida.contadores.vida = platform::intToStr(partida.jogador->forca);
        mostrarcontadores();
        I.presente = false;
    }
    if (!partida.jogador->guardaitens && !v && !jacoletado(partida, I.nome)) {
        servicos.caixas.ok("Você achou um "_cp1252 + I.nome + "!");
        guardaritem(partida, I);
        mostrarlistas();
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
    const bool coletado = jacoletado(partida, I.nome);
    if (partida.jogador->guardaitens && !coletado) {
        servicos.caixas.ok("Você recebeu de "_cp1252 + p.nome + " um " + I.nome + "!");
        guardaritem(partida, I);
        mostrarlistas();
        I.presente = false;
        depoisdodar();
    }
    const auto v = platform::parseInteger(I.ondeusar);
    if (!partida.jogador->guardaitens && !coletado && v && *v != 0) {
        servicos.caixas.ok("Você recebeu de "_cp1252 + p.nome + " um " + I.nome + " e o usou!");
        partida.jogador->forca = platform::wrappingAdd(partida.jogador->forca, *v);
        partida.itenscoletados.push_back(I.nome);
        mostrarlistas();
        I.presente = false;
        depoisdodar();
        mostrarforca();
        mostrarprecisaosecreta(I.nome);
    }
    if (!partida.jogador->guardaitens && !coletado && !v) {
        servicos.caixas.ok("Você recebeu de "_cp1252 + p.nome + " um " + I.nome + "!");
        guardaritem(partida, I);
        mostrarlistas();
        I.presente = false;
    }
}

void TForm1::itensClick() {
    const int k = linhaselecionada(*itens);
    if (k < 0) {
        return;
    }
    const auto nome = linha(partida.itens, k);
    const auto ondeusar = linha(partida.itensondeusar, k);
    const auto v = platform::parseInteger(ondeusar);
    if (v && *v == 0) {
        armar(partida, nome);
        mostrararmas();
        servicos.caixas.ok("Você armou o "_cp1252 + nome);
        apagar(partida.itens, k);
    } else if (v) {
        servicos.caixas.ok("Você usou o "_cp1252 + nome);
        mostrarprecisaosecreta(nome);
        apagar(partida.itens, k);
        mostrarlistas();
        partida.jogador->forca = platform::wrappingAdd(partida.jogador->forca, *v);
        mostrarforca();
    } else if (ondeusar == partida.mapa->arquivo) {
        usarchave(k, nome);
        return;
    }
    if (partida.itens.size() < partida.itensondeusar.size()) {
        apagar(partida.itensondeusar, k);
        apagar(partida.itensondeir, k);
    }
    mostrarlistas();
}

// A key opens the way on its own map. The used key leaves the three lists together before the
// next map is read, so that a map or picture that cannot be read leaves them aligned and the game
// where it was. The map it opens is entered like any other, and keeps a checkpoint.
void TForm1::usarchave(int k, const std::string& nome) {
    const auto ondeir = linha(partida.itensondeir, k);
    servicos.caixas.ok("Você usou o "_cp1252 + nome);
    apagar(partida.itens, k);
    apagar(partida.itensondeusar, k);
    apagar(partida.itensondeir, k);
    mostrarlistas();
    auto novo = lermapa(ondeir);
    lerfigurasdomapa(novo);
    *partida.mapa = std::move(novo);
    mostrarcenario();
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
    const int k = vizinha(partida.armaescolhida, static_cast<int>(partida.armas.size()), passo);
    if (k >= 0) {
        ::escolherarma(partida, k);
        mostrararmas();
    }
}
