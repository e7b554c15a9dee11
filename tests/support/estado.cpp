/*
 * Turns the open window and the running game into plain values that compare and print. fotografar
 * reads the widgets and the partida at one moment, using entradas for both kinds of list, and
 * copies what it finds into an Estado. PrintTo writes such an Estado out through escrever. The
 * order in which entries are pushed matters, since two photographs are compared element by
 * element.
 */
#include "support/estado.h"

#include "platform/qttext.h"
#include "platform/zoom.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <ostream>

std::vector<std::string> entradas(const QListWidget* lista) {
    std::vector<std::string> textos;
    for (int i = 0; i < lista->count(); ++i) {
        textos.push_back(platform::fromQString(lista->item(i)->text()));
    }
    return textos;
}

std::vector<std::string> entradas(const QComboBox* lista) {
    std::vector<std::string> textos;
    for (int i = 0; i < lista->count(); ++i) {
        textos.push_back(platform::fromQString(lista->itemText(i)));
    }
    return textos;
}

// Appends, so whatever the list held before stays in front.
void preencher(std::vector<std::string>& lista, const std::vector<std::string>& textos) {
    lista.insert(lista.end(), textos.begin(), textos.end());
}

Estado fotografar(const TForm1& form, const tpartida& partida) {
    Estado e;
    e.jogo = pontoatual(partida);
    const auto& m = *partida.mapa;
    e.mapa = {m.arquivo,      m.imgfundo,      m.arqmusica,  m.saidacima,
              m.saidadireita, m.saidaesquerda, m.saidabaixo, m.portal};
    e.grade = m.grade;
    for (const auto* label :
         {form.exp, form.vida, form.nivel, form.hora, form.minuto, form.segundo, form.distancia}) {
        e.rotulos.push_back(platform::caption(label));
    }
    for (const auto* lista :
         {form.itens, form.itensondeir, form.itensondeusar, form.itenscoletados}) {
        e.listas.push_back(entradas(lista));
    }
    e.armas = entradas(form.arma);
    e.armaescolhida = form.arma->currentIndex();
    e.figuras = {form.fundo->picturePath(), form.item->picturePath(), form.jog1->picturePath()};
    for (const auto* pessoa : form.pessoasnacena) {
        // Empty places in the scene are skipped, so a person who appears or leaves changes the
        // length of the list too.
        if (pessoa != nullptr) {
            e.figuras.push_back(pessoa->picturePath());
        }
    }
    // In the game's own pixels, which no factor changes.
    const auto lugar = form.jog1->geometry();
    // With a factor of 2, a label at (40, 60) measuring 36 by 36 is recorded at (20, 30) measuring
    // 18 by 18.
    const int zoom = platform::drawingZoom();
    e.lugardojogador = QRect(lugar.topLeft() / zoom, lugar.size() / zoom);
    e.jogadortomatamanho = form.jog1->autoSize();
    return e;
}

namespace {

// The brackets keep an empty entry visible: the entries "a" and "" print as [a] [].
template <typename Lista> void escrever(std::ostream& os, const char* nome, const Lista& lista) {
    os << "\n  " << nome << ":";
    for (const auto& texto : lista) {
        os << " [" << texto << "]";
    }
}

} // namespace

// Stays in Estado's own namespace, where gtest finds it by argument-dependent lookup.
void PrintTo(const Estado& e, std::ostream* os) {
    const auto& jogador = e.jogo.jogador;
    *os << "jogador (" << jogador.x << ", " << jogador.y << ") exp " << jogador.experiencia
        << " forca " << jogador.forca;
    escrever(*os, "mapa", e.mapa);
    escrever(*os, "rotulos", e.rotulos);
    for (const auto& lista : e.listas) {
        escrever(*os, "lista", lista);
    }
    escrever(*os, "armas", e.armas);
    escrever(*os, "figuras", e.figuras);
    escrever(*os, "salvos", e.jogo.desenhossalvos);
}
