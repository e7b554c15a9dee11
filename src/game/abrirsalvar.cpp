// The game kept and brought back: a saved game of the player's choice, and the checkpoint of every
// map entry that "Continuar de onde parei" (F9) takes him back to.
#include "game/jogo.h"

#include "game/cena.h"
#include "game/jogosalvo.h"
#include "game/pontodecontrole.h"
#include "platform/cp1252.h"

#include <array>
#include <utility>
#include <vector>

using namespace platform::literals;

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

// The new file takes the old one's place only once it is whole.
void gravarlinhas(const platform::HostPath& arquivo, const std::vector<std::string>& linhas) {
    platform::TextWriter escrita(arquivo);
    for (const auto& linha : linhas) {
        escrita.writeLine(linha);
    }
    escrita.close();
}

// The player's picture on screen is left as it is. Whether the map's item still lies there goes by
// the lists the game brings: the map's own file always lays it out.
void porjogo(tjogo& jogo, const tjogosalvo& salvo, tmapa novo) {
    auto& partida = jogo.partida;
    partida.jogador->x = salvo.x;
    partida.jogador->y = salvo.y;
    partida.jogador->experiencia = salvo.experiencia;
    for (const auto& [campo, contador] : contadoressalvos) {
        partida.contadores.*contador = salvo.*campo;
    }
    jogo.vista.mostrarcontadores();
    partida.jogador->desenhos = salvo.desenhos;
    *partida.mapa = std::move(novo);
    for (const auto& [campo, lista] : listassalvas) {
        partida.*lista = salvo.*campo;
    }
    esconderitemcoletado(partida);
    jogo.vista.mostrarlistas();
}

} // namespace

tmapa lermapa(const tmapa& atual, const std::string& arquivo) {
    tmapa novo = atual;
    novo.carregar(arquivo);
    return novo;
}

tpontodecontrole pontoatual(const tpartida& partida) {
    tpontodecontrole ponto;
    ponto.jogo = jogoatual(partida);
    ponto.jogador = *partida.jogador;
    ponto.vida = partida.contadores.vida;
    ponto.figuraautomatica = partida.figuraautomatica;
    ponto.armas = partida.armas;
    ponto.armaescolhida = partida.armaescolhida;
    ponto.desenhossalvos = partida.desenhossalvos;
    ponto.pessoas = partida.mapa->pessoas;
    ponto.itemmapa = partida.mapa->itemmapa;
    return ponto;
}

void mostrarmapa(tjogo& jogo) {
    jogo.vista.mostrarcenario();
    jogo.vista.desenhar();
    jogo.vista.iniciamusica();
}

tjogosalvo jogoatual(const tpartida& partida) {
    tjogosalvo jogo;
    jogo.x = partida.jogador->x;
    jogo.y = partida.jogador->y;
    jogo.experiencia = partida.jogador->experiencia;
    for (const auto& [campo, contador] : contadoressalvos) {
        jogo.*campo = partida.contadores.*contador;
    }
    jogo.desenhos = partida.jogador->desenhos;
    jogo.mapa = partida.mapa->arquivo;
    for (const auto& [campo, lista] : listassalvas) {
        jogo.*campo = partida.*lista;
    }
    return jogo;
}

void salvarjogo(const tpartida& partida, const platform::HostPath& arquivo) {
    gravarlinhas(arquivo, linhasdojogo(jogoatual(partida)));
}

// Everything that can fail is read first: the file, its numbers, its map and the pictures of the
// map's scene. Only a saved game that reads in good order replaces the running one, and then all
// of it. The player's picture on screen changes at his next step. Opening a game enters its map,
// which keeps a checkpoint like any other entry.
void abrirjogo(tjogo& jogo, const platform::HostPath& arquivo) {
    platform::TextReader leitura(arquivo);
    const auto salvo = lerjogosalvo(leitura);
    leitura.close();
    auto novo = lermapa(*jogo.partida.mapa, salvo.mapa);
    jogo.vista.lerfigurasdomapa(novo);

    porjogo(jogo, salvo, std::move(novo));
    mostrarmapa(jogo);
    gravarpontodecontrole(jogo);
}

// Keeping the checkpoint serves the player and never stands in his way: a checkpoint that cannot
// be written is told once in the program's run, and the game goes on as if nothing had happened.
// The new file takes the old one's place only once it is whole, so a failure part way, or the
// program killed meanwhile, leaves the last good checkpoint.
void gravarpontodecontrole(tjogo& jogo) {
    try {
        const auto arquivo = jogo.arquivodoponto();
        if (arquivo.path.empty()) {
            throw platform::GameError("não há uma pasta para os dados do jogo"_cp1252);
        }
        gravarlinhas(arquivo, linhasdoponto(pontoatual(jogo.partida)));
    } catch (const std::exception& erro) {
        if (!jogo.pontonaoguardado) {
            jogo.pontonaoguardado = true;
            jogo.caixas.error("Não foi possível guardar o seu progresso ("_cp1252 + erro.what() +
                              "). O jogo continua, e este aviso não volta a aparecer até você "
                              "fechar o jogo."_cp1252);
        }
    }
}

// The same two steps as opening a saved game: the file, the map it names and every picture the
// scene will show are read first, and the checkpoint is put in place only when all of it read.
// A damaged checkpoint leaves the game exactly as it was.
void continuardoponto(tjogo& jogo) {
    platform::TextReader leitura(jogo.arquivodoponto());
    const auto ponto = lerpontodecontrole(leitura);
    leitura.close();
    auto novo = lermapa(*jogo.partida.mapa, ponto.jogo.mapa);
    novo.pessoas = ponto.pessoas;
    novo.itemmapa = ponto.itemmapa;
    jogo.vista.lerfigurasdomapa(novo);
    jogo.vista.lerfiguradojogador(ponto.jogador);

    auto& partida = jogo.partida;
    porjogo(jogo, ponto.jogo, std::move(novo));
    *partida.jogador = ponto.jogador;
    partida.contadores.vida = ponto.vida;
    jogo.vista.mostrarcontadores();
    partida.armas = ponto.armas;
    escolherarma(partida, ponto.armaescolhida);
    jogo.vista.mostrararmas();
    partida.desenhossalvos = ponto.desenhossalvos;
    partida.figuraautomatica = ponto.figuraautomatica;
    jogo.vista.mostrarjogador(figuradojogador(*partida.jogador));
    mostrarmapa(jogo);
    jogo.vista.tocar(efeito::continuar);
}
