/*
 * Plays the game by searching for a way first and walking it afterwards. irpara, falarcom,
 * pegaritem and irate each describe a goal to caminho, which runs a breadth-first search over
 * positions without touching the game. andar then triggers the real commands of the steps found,
 * and semerros turns any error box into a failure. The search foretells each step through
 * mapaalem, so its result holds only while the persons stand still, which is why the constructor
 * stops the timers.
 */
#include "support/jogador.h"

#include "platform/gamepath.h"
#include "platform/qttext.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <queue>

// One kind of step in both its forms: the search reckons with direcao, the walk calls comando on
// the window.
struct JogadorDeTeste::Passo {
    void (TForm1::*comando)();
    std::uint8_t direcao;
};

namespace {

// The arrow keys' commands, which a player uses to walk.
const std::vector<std::pair<void (TForm1::*)(), std::uint8_t>> setas = {
    {&TForm1::Cima1Click, 1},
    {&TForm1::Direita1Click, 2},
    {&TForm1::Baixo1Click, 3},
    {&TForm1::Esquerda1Click, 4},
};

// Where a step from (x, y) leads on this map, and the map it enters there, if any. A step of the
// arrow keys with the player's step of 1 moves as far as a short step.
std::string mapaalem(const tmapa& mapa, std::uint8_t direcao, std::int32_t& x, std::int32_t& y) {
    // A blocked step leaves x and y as they were, but the exits below are still tested from that
    // place.
    if (limitepermite(direcao, x, y) && !celulaadiantebloqueada(mapa.grade, direcao, x, y)) {
        deslocar(direcao, x, y, 10);
    }
    // The side exit is asked before the portal, so it wins where both would apply.
    if (saidaaberta(mapa, direcao, x, y)) {
        return saidapara(mapa, direcao);
    }
    if (noportal(mapa, x, y)) {
        return mapa.portal;
    }
    return {};
}

} // namespace

JogadorDeTeste::JogadorDeTeste() {
    criarjanelas();
    // The timers are stopped and the battle hook is set before FormCreate runs, so nothing in the
    // start-up meets a running timer or a battle without a player.
    form->timerjogo->setEnabled(false);
    form->Timermusica->setEnabled(false);
    form->timervida->setEnabled(false);
    janelas.whileOpen = [this](QDialog&) { lutar(); };
    form->show();
    form->guardado([this] { form->FormCreate(); });
}

std::optional<std::vector<const JogadorDeTeste::Passo*>>
JogadorDeTeste::caminho(const Chegou& chegou, const std::string& mapa,
                        const Chegou& procurado) const {
    // The second search runs only when the first finds nothing, so a longer way round a person is
    // preferred to a short one past him.
    auto passos = caminhoevitando(chegou, mapa, procurado, contornapessoas);
    return passos ? passos : caminhoevitando(chegou, mapa, procurado, false);
}

std::optional<std::vector<const JogadorDeTeste::Passo*>>
JogadorDeTeste::caminhoevitando(const Chegou& chegou, const std::string& mapa,
                                const Chegou& procurado, bool evitar) const {
    // Static because the ways returned hold pointers into this vector, which must outlive the
    // call. It is built once and never changes.
    static const std::vector<Passo> passos = [] {
        std::vector<Passo> todos;
        for (const auto& [comando, direcao] : setas) {
            todos.push_back({comando, direcao});
        }
        return todos;
    }();
    const auto& atual = *partida->mapa;
    using Lugar = std::pair<std::int32_t, std::int32_t>;
    // The larger of the two axis differences: from (100, 100) to a person at (110, 130) it is 30.
    const auto distancia = [](Lugar lugar, const tpessoa& p) {
        return std::max(std::abs(lugar.first - p.x), std::abs(lugar.second - p.y));
    };
    // A step near someone meets him, unless it moves straight away from the one just met.
    const auto encontraalguem = [&](Lugar de, Lugar para) {
        // Only active persons count, and the one sought is exempt. Stepping away must make the
        // distance strictly larger; a sidestep that leaves it equal still counts as a meeting.
        return evitar &&
               std::any_of(atual.pessoas.begin(), atual.pessoas.end(), [&](const tpessoa& p) {
                   const bool seafasta = pertode(de.first, de.second, p.x, p.y) &&
                                         distancia(para, p) > distancia(de, p);
                   return p.ativo && pertode(para.first, para.second, p.x, p.y) && !seafasta &&
                          !(procurado && procurado(p.x, p.y));
               });
    };
    // For each place reached, the place before it and the step between them. It also serves as the
    // record of visited places; the start points to itself with no step.
    std::map<Lugar, std::pair<Lugar, const Passo*>> deonde;
    std::queue<Lugar> fila;
    const Lugar inicio{partida->jogador->x, partida->jogador->y};
    fila.push(inicio);
    deonde[inicio] = {inicio, nullptr};
    // Follows deonde back to the start, putting each step in front of those already gathered. For
    // a way from A to B and a last step out of B, it begins with that last step, then inserts the
    // one from A to B before it.
    const auto refazer = [&](Lugar lugar, const Passo* ultimo) {
        std::vector<const Passo*> feito{ultimo};
        for (auto de = lugar; de != inicio; de = deonde[de].first) {
            feito.insert(feito.begin(), deonde[de].second);
        }
        return feito;
    };
    // Places are taken in order of their number of steps, so the first goal met is reached by as
    // few steps as possible.
    while (!fila.empty()) {
        const auto lugar = fila.front();
        fila.pop();
        for (const auto& passo : passos) {
            auto [x, y] = lugar;
            const auto alem = mapaalem(atual, passo.direcao, x, y);
            // Tested before the visited places, because a step that leaves the map may not move
            // the player, and its position is then already in deonde.
            if (!mapa.empty() && alem == mapa) {
                return refazer(lugar, &passo);
            }
            // Steps into some other map are dropped, which keeps the search on this one. Blocked
            // steps fall out here as well, since they end where they began.
            if (!alem.empty() || deonde.contains({x, y})) {
                continue;
            }
            // Only the end of a step is tested, never the start, so a player already at the goal
            // still takes at least one step. The goal comes before the check for persons and may
            // lie beside one.
            if (chegou && chegou(x, y)) {
                return refazer(lugar, &passo);
            }
            // The place is not marked as visited, since a step from another side may move away
            // from the person and be allowed.
            if (encontraalguem(lugar, {x, y})) {
                continue;
            }
            deonde[{x, y}] = {lugar, &passo};
            fila.push({x, y});
        }
    }
    return std::nullopt;
}

JogadorDeTeste::Resultado JogadorDeTeste::semerros() const {
    const auto erros = caixas.errors();
    if (erros.empty()) {
        return ::testing::AssertionSuccess();
    }
    auto falha = ::testing::AssertionFailure()
                 << "error boxes on " << partida->mapa->arquivo << ":";
    for (const auto& erro : erros) {
        falha << " \"" << erro << "\"";
    }
    return falha;
}

JogadorDeTeste::Resultado JogadorDeTeste::andar(const std::vector<const Passo*>& passos) {
    for (const auto* passo : passos) {
        form->guardado([&] { (form.get()->*passo->comando)(); });
        ++passosdados;
        if (!form->isVisible()) {
            break; // the game has ended
        }
    }
    return semerros();
}

JogadorDeTeste::Resultado JogadorDeTeste::irpara(const std::string& mapa) {
    // The empty functions mean that no place counts as the goal and that no person is exempt from
    // being avoided.
    const auto passos = caminho({}, mapa, {});
    if (!passos) {
        return ::testing::AssertionFailure()
               << "no way from " << partida->mapa->arquivo << " at " << partida->jogador->x << ","
               << partida->jogador->y << " to " << mapa;
    }
    if (auto andou = andar(*passos); !andou) {
        return andou << " (on the way to " << mapa << ")";
    }
    if (partida->mapa->arquivo != mapa) {
        return ::testing::AssertionFailure()
               << "walked towards " << mapa << " but is on " << partida->mapa->arquivo;
    }
    // Each map shows its own background and plays its music, carried over when it is the same.
    const auto aberta = std::find_if(som.calls.rbegin(), som.calls.rend(),
                                     [](const auto& c) { return c.starts_with("open "); });
    // The comparison with rend comes before aberta is dereferenced, as no tune may have been
    // opened yet.
    if (form->fundo->picturePath() != partida->mapa->imgfundo || aberta == som.calls.rend() ||
        *aberta != "open " + partida->mapa->arqmusica || !som.isOpen()) {
        return ::testing::AssertionFailure()
               << mapa << " shows " << form->fundo->picturePath() << " and last opened "
               << (aberta == som.calls.rend() ? std::string("no tune") : *aberta)
               << (som.isOpen() ? "" : ", now closed");
    }
    return ::testing::AssertionSuccess();
}

JogadorDeTeste::Resultado JogadorDeTeste::falarcom(const std::string& nome) {
    const auto& pessoas = partida->mapa->pessoas;
    const auto achada = std::find_if(pessoas.begin(), pessoas.end(),
                                     [&](const tpessoa& p) { return p.nome == nome && p.ativo; });
    if (achada == pessoas.end()) {
        return ::testing::AssertionFailure() << nome << " is not on " << partida->mapa->arquivo;
    }
    const tpessoa* pessoa = &*achada;
    const auto ele = [&](std::int32_t x, std::int32_t y) {
        return pertode(x, y, pessoa->x, pessoa->y);
    };
    // The goal is to come near him, but the exemption asks for his exact place, so others standing
    // close by are still avoided.
    const auto passos = caminho(
        ele, {}, [&](std::int32_t x, std::int32_t y) { return x == pessoa->x && y == pessoa->y; });
    if (!passos) {
        return ::testing::AssertionFailure()
               << "no way to " << nome << " on " << partida->mapa->arquivo;
    }
    if (auto andou = andar(*passos); !andou) {
        return andou << " (meeting " << nome << ")";
    }
    return ::testing::AssertionSuccess();
}

JogadorDeTeste::Resultado JogadorDeTeste::pegaritem() {
    const auto& item = partida->mapa->itemmapa;
    // Put together before the walk, so the messages name the item and map as they were at the
    // start.
    const std::string onde = item.nome + " on " + partida->mapa->arquivo;
    if (!item.presente) {
        return ::testing::AssertionFailure() << "no " << onde;
    }
    const auto passos = caminho(
        [&](std::int32_t x, std::int32_t y) { return pertode(x, y, item.x, item.y); }, {}, nullptr);
    if (!passos) {
        return ::testing::AssertionFailure() << "no way to " << onde;
    }
    if (auto andou = andar(*passos); !andou) {
        return andou << " (picking up " << onde << ")";
    }
    // item is a reference into the map, so this reads the state the walk has left.
    if (item.presente) {
        return ::testing::AssertionFailure() << "walked up to " << onde << " but it is still there";
    }
    return ::testing::AssertionSuccess();
}

JogadorDeTeste::Resultado JogadorDeTeste::irate(std::int32_t x, std::int32_t y) {
    const auto ali = [&](std::int32_t px, std::int32_t py) { return pertode(px, py, x, y); };
    // The same test is goal and exemption: whoever stands near the place may be met, unlike in
    // falarcom, which spares one person only.
    const auto passos = caminho(ali, {}, ali);
    if (!passos) {
        return ::testing::AssertionFailure()
               << "no way to " << x << "," << y << " on " << partida->mapa->arquivo;
    }
    return andar(*passos);
}

bool JogadorDeTeste::carrega(const std::string& nome) const {
    return !form->itens->findItems(platform::toQString(nome), Qt::MatchExactly).isEmpty();
}

JogadorDeTeste::Resultado JogadorDeTeste::usar(const std::string& nome) {
    const auto linhas = form->itens->findItems(platform::toQString(nome), Qt::MatchExactly);
    if (linhas.isEmpty()) {
        return ::testing::AssertionFailure() << nome << " is not carried";
    }
    form->itens->setCurrentItem(linhas.front());
    form->Usar->click();
    return semerros();
}

JogadorDeTeste::Resultado JogadorDeTeste::escolherarma(const std::string& nome) {
    const int indice = form->arma->findText(platform::toQString(nome));
    if (indice < 0) {
        return ::testing::AssertionFailure() << nome << " is not among the weapons";
    }
    form->arma->setCurrentIndex(indice);
    return ::testing::AssertionSuccess();
}

// Presses "Atacar" whenever it is enabled, letting the count-down's own timer tick in between as
// the window system would, until the battle window closes. The button off with no count-down
// running to bring it back is a battle that could never end.
void JogadorDeTeste::lutar() {
    ++lutas;
    // The main window is watched too, since a battle may end the game.
    while (luta->isVisible() && form->isVisible()) {
        if (luta->Atacar->isEnabled()) {
            luta->Atacar->click();
        } else if (luta->Timer1->Enabled()) {
            luta->Timer1->tick();
        } else {
            ADD_FAILURE() << "Atacar stays off and the count-down does not run";
            return;
        }
    }
}

std::vector<std::string> JogadorDeTeste::ouvido() {
    const auto todas = caixas.texts();
    // If three texts were already handed out and there are now five, the last two are returned and
    // the mark moves to five.
    std::vector<std::string> novas(todas.begin() + static_cast<std::ptrdiff_t>(jaouvidas_),
                                   todas.end());
    jaouvidas_ = todas.size();
    return novas;
}

bool JogadorDeTeste::ouviu(const std::string& texto) const {
    // Searches everything said so far and leaves the mark of ouvido where it is.
    const auto todas = caixas.texts();
    return std::find(todas.begin(), todas.end(), texto) != todas.end();
}
