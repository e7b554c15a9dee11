// How the main window shows the game: on the controls the window made, as the rules ask.
#include "game/princ_vista.h"
#include "game/cena.h"

#include "platform/qttext.h"
#include "platform/zoom.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

Vistadajanela::Vistadajanela(const tpartida& emjogo, platform::MediaPlayer& musicadojogo)
    : partida(emjogo), musica(musicadojogo) {}

void Vistadajanela::mostrarem(const Controles& controles) {
    c = controles;
}

// The counters under the scene say what the game holds.
void Vistadajanela::mostrarcontadores() {
    const tcontadores& contadores = partida.contadores;
    platform::setCaption(c.exp, contadores.exp);
    platform::setCaption(c.vida, contadores.vida);
    platform::setCaption(c.nivel, contadores.nivel);
    platform::setCaption(c.hora, contadores.hora);
    platform::setCaption(c.minuto, contadores.minuto);
    platform::setCaption(c.segundo, contadores.segundo);
    platform::setCaption(c.distancia, contadores.distancia);
}

namespace {

// A list shows its entries. One that only grew keeps its selection; any other change shows the
// list anew, with no row selected, so that the next Enter never uses an item the player did not
// choose.
void mostrarlista(QListWidget& lista, const std::vector<std::string>& entradas) {
    const auto mostradas = static_cast<std::size_t>(lista.count());
    bool cresceu = mostradas <= entradas.size();
    for (std::size_t i = 0; cresceu && i < mostradas; ++i) {
        cresceu = platform::fromQString(lista.item(static_cast<int>(i))->text()) == entradas[i];
    }
    if (!cresceu) {
        lista.clear();
    }
    for (auto i = static_cast<std::size_t>(lista.count()); i < entradas.size(); ++i) {
        lista.addItem(platform::toQString(entradas[i]));
    }
}

} // namespace

void Vistadajanela::mostrarlistas() {
    mostrarlista(*c.itens, partida.itens);
    mostrarlista(*c.itensondeusar, partida.itensondeusar);
    mostrarlista(*c.itensondeir, partida.itensondeir);
    mostrarlista(*c.itenscoletados, partida.itenscoletados);
}

// The box shows the weapons and the chosen one, without taking its own showing for the player's
// choice.
void Vistadajanela::mostrararmas() {
    const QSignalBlocker calado(c.arma);
    bool iguais = static_cast<std::size_t>(c.arma->count()) == partida.armas.size();
    for (int i = 0; iguais && i < c.arma->count(); ++i) {
        iguais = platform::fromQString(c.arma->itemText(i)) ==
                 partida.armas[static_cast<std::size_t>(i)];
    }
    if (!iguais) {
        c.arma->clear();
        for (const auto& nome : partida.armas) {
            c.arma->addItem(platform::toQString(nome));
        }
    }
    c.arma->setCurrentIndex(partida.armaescolhida);
}

void Vistadajanela::desenhar() {
    for (int k = 1; k <= 5; ++k) {
        if (const auto* figura = figuradapessoa(partida.mapa->pessoas[k])) {
            c.pessoas[static_cast<std::size_t>(k)]->loadPicture(*figura);
        }
    }
    // The scene is laid out in the game's pixels, and shown at the window's factor.
    const int zoom = platform::drawingZoom();
    const auto centrar = [zoom](QWidget* controle, std::int32_t x, std::int32_t y) {
        controle->move(platform::zoomed(QPoint(cantonatela(x, controle->width() / zoom),
                                               cantonatela(y, controle->height() / zoom))));
    };
    centrar(c.jog1, partida.jogador->x, partida.jogador->y);
    for (int k = 1; k <= 5; ++k) {
        centrar(c.pessoas[static_cast<std::size_t>(k)], partida.mapa->pessoas[k].x,
                partida.mapa->pessoas[k].y);
    }
    centrar(c.item, partida.mapa->itemmapa.x, partida.mapa->itemmapa.y);
    for (int k = 1; k <= 5; ++k) {
        c.pessoas[static_cast<std::size_t>(k)]->setVisible(partida.mapa->pessoas[k].ativo);
    }
    c.item->setVisible(partida.mapa->itemmapa.presente);
}

// At his character's size, or at his picture's own while the story has him lying down.
void Vistadajanela::mostrarjogador(const std::string& figura) {
    const auto& jogador = *partida.jogador;
    c.jog1->setAutoSize(partida.figuraautomatica);
    if (!partida.figuraautomatica) {
        c.jog1->resize(platform::zoomed(QSize(jogador.largura / 6, jogador.altura / 6)));
    }
    c.jog1->loadPicture(figura);
}

// The map's background and the picture of its item.
void Vistadajanela::mostrarcenario() {
    c.fundo->loadPicture(partida.mapa->imgfundo);
    c.item->loadPicture(partida.mapa->itemmapa.imagem);
}

// The background, the item and each person's picture.
void Vistadajanela::lerfigurasdomapa(const tmapa& mapa) {
    platform::loadPicture(mapa.imgfundo);
    platform::loadTransparentPicture(mapa.itemmapa.imagem);
    for (const auto& pessoa : mapa.pessoas) {
        if (const auto* figura = figuradapessoa(pessoa)) {
            platform::loadTransparentPicture(*figura);
        }
    }
}

void Vistadajanela::lerfiguradojogador(const tpersonagem& jogador) {
    platform::loadTransparentPicture(figuradojogador(jogador));
}

void Vistadajanela::congelarandar() {
    for (auto* comando : c.passosgrandes) {
        comando->setEnabled(false);
    }
    c.timerjogo->setEnabled(false);
}

void Vistadajanela::descongelarandar() {
    for (auto* comando : c.passosgrandes) {
        comando->setEnabled(true);
    }
    c.timerjogo->setEnabled(true);
}

void Vistadajanela::trocamusica() {
    if (musica.FileName() == partida.mapa->arqmusica) {
        return;
    }
    if (musica.isOpen()) {
        musica.Stop();
        musica.Close();
    }
    iniciamusica();
}

void Vistadajanela::iniciamusica() {
    musica.setFileName(partida.mapa->arqmusica);
    musica.Open();
    if (musica.isOpen()) {
        musica.Play();
    }
}

void Vistadajanela::tocar(efeito qual) {
    musica.PlayEffect(arquivodoefeito(qual));
}
