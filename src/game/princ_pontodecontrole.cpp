// The checkpoint: kept on every map entry, and "Continuar de onde parei" (F9), which takes the
// player back to it, in this run of the program or in any later one.
#include "game/princ_pontodecontrole.h"
#include "game/cena.h"
#include "game/jogosalvo.h"
#include "game/pontodecontrole.h"
#include "game/princ.h"

#include "platform/cp1252.h"
#include "platform/pictures.h"
#include "platform/qttext.h"

#include <QComboBox>
#include <system_error>

using namespace platform::literals;

namespace {

constexpr std::string_view nomedoponto = "pontodecontrole.txt";

// The player as the checkpoint holds him, whole.
tpersonagem jogadordoponto(const tpontodecontrole& ponto) {
    tpersonagem lido;
    lido.nome = ponto.nome;
    lido.forca = ponto.forca;
    lido.experiencia = ponto.jogo.experiencia;
    lido.atributo1 = ponto.atributo1;
    lido.atributo2 = ponto.atributo2;
    lido.colisao = ponto.colisao;
    lido.desenhos = ponto.jogo.desenhos;
    lido.passo = ponto.passo;
    lido.largura = ponto.largura;
    lido.altura = ponto.altura;
    lido.x = ponto.jogo.x;
    lido.y = ponto.jogo.y;
    lido.direcao = ponto.direcao;
    lido.quadro = ponto.quadro;
    lido.guardaitens = ponto.guardaitens;
    return lido;
}

} // namespace

std::filesystem::path arquivodoponto() {
    const auto pasta = platform::userDataFolder();
    return pasta.empty() ? pasta : pasta / nomedoponto;
}

bool hapontodecontrole() {
    const auto arquivo = arquivodoponto();
    std::error_code semerro;
    return !arquivo.empty() && std::filesystem::exists(arquivo, semerro);
}

tpontodecontrole TForm1::pontoatual() const {
    tpontodecontrole ponto;
    ponto.jogo = jogoatual();
    ponto.forca = partida.jogador->forca;
    ponto.vida = partida.contadores.vida;
    ponto.nome = partida.jogador->nome;
    ponto.atributo1 = partida.jogador->atributo1;
    ponto.atributo2 = partida.jogador->atributo2;
    ponto.colisao = partida.jogador->colisao;
    ponto.passo = partida.jogador->passo;
    ponto.largura = partida.jogador->largura;
    ponto.altura = partida.jogador->altura;
    ponto.direcao = partida.jogador->direcao;
    ponto.quadro = partida.jogador->quadro;
    ponto.guardaitens = partida.jogador->guardaitens;
    ponto.figuraautomatica = jog1->autoSize();
    ponto.armas = partida.armas;
    ponto.armaescolhida = partida.armaescolhida;
    ponto.desenhossalvos = partida.desenhossalvos;
    ponto.pessoas = partida.mapa->pessoas;
    ponto.itemmapa = partida.mapa->itemmapa;
    return ponto;
}

// Keeping the checkpoint serves the player and never stands in his way: a checkpoint that cannot
// be written is told once in the program's run, and the game goes on as if nothing had happened.
// The new file takes the old one's place only once it is whole, so a failure part way, or the
// program killed meanwhile, leaves the last good checkpoint.
void TForm1::gravarpontodecontrole() {
    try {
        const auto arquivo = arquivodoponto();
        if (arquivo.empty()) {
            throw platform::GameError("não há uma pasta para os dados do jogo"_cp1252);
        }
        platform::TextWriter escrita(platform::HostPath{arquivo});
        for (const auto& linha : linhasdoponto(pontoatual())) {
            escrita.writeLine(linha);
        }
        escrita.close();
    } catch (const std::exception& erro) {
        if (!pontonaoguardado) {
            pontonaoguardado = true;
            servicos.caixas.error("Não foi possível guardar o seu progresso ("_cp1252 +
                                  erro.what() +
                                  "). O jogo continua, e este aviso não volta a aparecer até "
                                  "você fechar o jogo."_cp1252);
        }
    }
}

// The same two steps as opening a saved game: the file, the map it names and every picture the
// scene will show are read first, and the checkpoint is put in place only when all of it read.
// A missing or damaged checkpoint leaves the game exactly as it was.
void TForm1::Continuar1Click() {
    if (!hapontodecontrole()) {
        servicos.caixas.ok("Ainda não há um ponto de onde continuar: o jogo guarda um a cada "
                           "mapa em que você entra."_cp1252);
        return;
    }
    platform::TextReader leitor(platform::HostPath{arquivodoponto()});
    const auto ponto = lerpontodecontrole(leitor);
    leitor.close();
    auto novo = lermapa(ponto.jogo.mapa);
    novo.pessoas = ponto.pessoas;
    novo.itemmapa = ponto.itemmapa;
    lerfigurasdomapa(novo);
    auto lido = jogadordoponto(ponto);
    platform::loadTransparentPicture(figuradojogador(lido));

    porjogo(ponto.jogo, std::move(novo));
    *partida.jogador = std::move(lido);
    partida.contadores.vida = ponto.vida;
    mostrarcontadores();
    partida.armas = ponto.armas;
    ::escolherarma(partida, ponto.armaescolhida);
    mostrararmas();
    partida.desenhossalvos = ponto.desenhossalvos;
    jog1->setAutoSize(ponto.figuraautomatica);
    if (!ponto.figuraautomatica) {
        jog1->resize(partida.jogador->largura / 6, partida.jogador->altura / 6);
    }
    jog1->loadPicture(figuradojogador(*partida.jogador));
    mostrarmapa();
}
