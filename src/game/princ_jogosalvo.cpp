// Saving the running game to a file of the player's choice and opening it again.
#include "game/cena.h"
#include "game/jogosalvo.h"
#include "game/princ.h"

#include "platform/pictures.h"
#include "platform/qttext.h"

#include <QListWidget>
#include <array>
#include <utility>
#include <vector>

namespace {

// What a saved game keeps of the game, each in its place in the file's record and in the state;
// saving and opening go through the same lists, one way and the other.
constexpr std::array<std::pair<std::string tjogosalvo::*, std::string tcontadores::*>, 6>
    contadoressalvos = {{{&tjogosalvo::exp, &tcontadores::exp},
                         {&tjogosalvo::nivel, &tcontadores::nivel},
                         {&tjogosalvo::hora, &tcontadores::hora},
                         {&tjogosalvo::minuto, &tcontadores::minuto},
                         {&tjogosalvo::segundo, &tcontadores::segundo},
                         {&tjogosalvo::distancia, &tcontadores::distancia}}};

using Lista = std::vector<std::string>;
constexpr std::array<std::pair<Lista tjogosalvo::*, Lista tpartida::*>, 4> listassalvas = {
    {{&tjogosalvo::itens, &tpartida::itens},
     {&tjogosalvo::itensondeir, &tpartida::itensondeir},
     {&tjogosalvo::itensondeusar, &tpartida::itensondeusar},
     {&tjogosalvo::itenscoletados, &tpartida::itenscoletados}}};

} // namespace

tjogosalvo TForm1::jogoatual() const {
    tjogosalvo jogo;
    jogo.x = partida.jogador->x;
    jogo.y = partida.jogador->y;
    jogo.experiencia = partida.jogador->experiencia;
    for (const auto& [salvo, contador] : contadoressalvos) {
        jogo.*salvo = partida.contadores.*contador;
    }
    jogo.desenhos = partida.jogador->desenhos;
    jogo.mapa = partida.mapa->arquivo;
    for (const auto& [salva, lista] : listassalvas) {
        jogo.*salva = partida.*lista;
    }
    return jogo;
}

void TForm1::Salvarcomo1Click() {
    const auto escolhido = servicos.dialogos.execute(salvar);
    if (!escolhido) {
        return;
    }
    const auto arquivodojogo = platform::withExtension(*escolhido, ".vlm");

    // The new file takes the old one's place only once it is whole.
    platform::TextWriter arquivo(platform::HostPath{arquivodojogo});
    for (const auto& linha : linhasdojogo(jogoatual())) {
        arquivo.writeLine(linha);
    }
    arquivo.close();
    lembrar(salvar, arquivodojogo);
}

// Only a file that was saved or opened is offered again.
void TForm1::lembrar(platform::FileDialog& dialogo, const std::filesystem::path& arquivo) {
    dialogo.fileName = arquivo;
    servicos.dialogos.used(arquivo);
}

// A copy refilled from the file, so that the map ends up exactly as a refill in place leaves it.
tmapa TForm1::lermapa(const std::string& arquivo) const {
    tmapa novo = *partida.mapa;
    novo.carregar(arquivo);
    return novo;
}

// The player's picture on screen is left as it is.
void TForm1::porjogo(const tjogosalvo& jogo, tmapa novo) {
    partida.jogador->x = jogo.x;
    partida.jogador->y = jogo.y;
    partida.jogador->experiencia = jogo.experiencia;
    for (const auto& [salvo, contador] : contadoressalvos) {
        partida.contadores.*contador = jogo.*salvo;
    }
    mostrarcontadores();
    partida.jogador->desenhos = jogo.desenhos;
    *partida.mapa = std::move(novo);
    for (const auto& [salva, lista] : listassalvas) {
        partida.*lista = jogo.*salva;
    }
    mostrarlistas();
}

// The map's background and the picture of its item.
void TForm1::mostrarcenario() {
    fundo->loadPicture(partida.mapa->imgfundo);
    item->loadPicture(partida.mapa->itemmapa.imagem);
}

// The scene of the map now in place, and its music from the beginning.
void TForm1::mostrarmapa() {
    mostrarcenario();
    desenhar();
    iniciamusica();
}

// Everything that can fail is read first: the file, its numbers, its map and the pictures of the
// map's scene. Only a saved game that reads in good order replaces the running one, and then all
// of it. The player's picture on screen changes at his next step. Opening a game enters its map,
// which keeps a checkpoint like any other entry.
void TForm1::Abrir1Click() {
    const auto escolhido = servicos.dialogos.execute(abrir);
    if (!escolhido) {
        return;
    }
    platform::TextReader arquivo(platform::HostPath{*escolhido});
    const auto jogo = lerjogosalvo(arquivo);
    arquivo.close();
    auto novo = lermapa(jogo.mapa);
    lerfigurasdomapa(novo);

    porjogo(jogo, std::move(novo));
    mostrarmapa();
    lembrar(abrir, *escolhido);
    gravarpontodecontrole();
}
