// Plays the shipped world through the real windows with a long seeded stream of random commands
// (walking, items, weapons, battles, timers, restarts, saved games, checkpoints and characters,
// damaged files among them) and checks after every command that the game is still whole.
//
// VELMORA_SEMENTE picks the stream and VELMORA_COMANDOS its length; a failure prints the one line
// that replays it.
#include "battle/luta.h"
#include "game/jogosalvo.h"
#include "game/lugardoponto.h"
#include "game/pontodecontrole.h"
#include "game/princ.h"
#include "platform/conversions.h"
#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/gamepath.h"
#include "platform/qttext.h"
#include "platform/random.h"
#include "support/arquivos.h"
#include "support/programa.h"
#include "support/tempdrive.h"
#include "text/strnum.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <deque>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <typeinfo>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

using namespace platform::literals;

namespace {

constexpr std::uint64_t sementepadrao = 1;
constexpr std::uint64_t comandospadrao = 20000;
constexpr std::size_t comandoslembrados = 20;
// A battle can outlast any session (a character file's huge life against an enemy his blows barely
// touch); a player gives up after this many commands in one battle, and the program starts again.
// One in which neither strength moved in all of them does not end at all, and fails.
constexpr std::uint64_t comandosdeumaluta = 4000;
// The shown strengths count down one point a tick, never more than a blow took.
constexpr int contagemmaislonga = 10'000'000;

std::uint64_t doambiente(const char* nome, std::uint64_t padrao) {
    const char* texto = std::getenv(nome);
    if (texto == nullptr || *texto == '\0') {
        return padrao;
    }
    return std::strtoull(texto, nullptr, 10);
}

std::vector<std::string> linhasde(const std::string& bytes) {
    std::vector<std::string> linhas;
    std::size_t inicio = 0;
    while (inicio < bytes.size()) {
        const auto fim = bytes.find("\r\n", inicio);
        if (fim == std::string::npos) {
            linhas.push_back(bytes.substr(inicio));
            break;
        }
        linhas.push_back(bytes.substr(inicio, fim - inicio));
        inicio = fim + 2;
    }
    return linhas;
}

std::string nomedotipo(const std::type_info& tipo) {
    int estado = 0;
    std::unique_ptr<char, void (*)(void*)> nome(
        abi::__cxa_demangle(tipo.name(), nullptr, nullptr, &estado), std::free);
    return estado == 0 && nome ? nome.get() : tipo.name();
}

std::filesystem::path nohospedeiro(const std::string& caminhodojogo) {
    std::error_code erro;
    const auto caminho =
        std::filesystem::weakly_canonical(platform::resolveGamePath(caminhodojogo), erro);
    return erro ? std::filesystem::path() : caminho;
}

// The world's maps as the game names them: the first map, and every exit, portal and key
// destination that the drive's map files name.
std::set<std::string> mapasdomundo() {
    std::set<std::string> nomes{std::string(primeiromapa)};
    const auto pasta = platform::driveFolder() / "velmora";
    for (const auto& entrada : std::filesystem::directory_iterator(pasta)) {
        if (entrada.path().extension() != ".rpg") {
            continue;
        }
        const tmapa mapa("c:\\velmora\\" + entrada.path().filename().string());
        for (const auto* saida : {&mapa.saidacima, &mapa.saidadireita, &mapa.saidaesquerda,
                                  &mapa.saidabaixo, &mapa.portal, &mapa.itemmapa.ondeir}) {
            if (*saida != "NENHUM") {
                nomes.insert(*saida);
            }
        }
    }
    return nomes;
}

// The same maps as the host files the game reads.
std::set<std::filesystem::path> arquivosdomundo(const std::set<std::string>& nomes) {
    std::set<std::filesystem::path> arquivos;
    for (const auto& nome : nomes) {
        const auto arquivo = nohospedeiro(nome);
        EXPECT_TRUE(std::filesystem::is_regular_file(arquivo)) << "the data names " << nome;
        arquivos.insert(arquivo);
    }
    return arquivos;
}

// A saved game of a new player standing in the middle of that map, so that the random player
// reaches the whole world and not only the maps around the first one.
std::string jogonovoem(const std::string& mapa) {
    tjogosalvo jogo;
    jogo.x = 160;
    jogo.y = 120;
    jogo.experiencia = 100;
    jogo.exp = "100";
    jogo.nivel = "0";
    jogo.hora = "0";
    jogo.minuto = "0";
    jogo.segundo = "0";
    jogo.distancia = "0";
    jogo.desenhos = jogadorinicial()->desenhos;
    jogo.mapa = mapa;
    return crlfLines(linhasdojogo(jogo));
}

// How a player gives up a battle that cannot end, or leaves one when his time is up: he stops the
// program. It is no game error, so the guard it passes through shows it as an unknown one; the box
// check below knows it.
struct Desistencia {};

// The labels that the rules read as numbers, and how each is written.
struct Rotulo {
    const char* nome;
    QLabel* TForm1::*controle;
    bool inteiro;
};
const std::array<Rotulo, 7> rotulosnumericos = {{
    {"exp", &TForm1::exp, true},
    {"vida", &TForm1::vida, true},
    {"hora", &TForm1::hora, true},
    {"minuto", &TForm1::minuto, true},
    {"segundo", &TForm1::segundo, true},
    {"nivel", &TForm1::nivel, false},
    {"distancia", &TForm1::distancia, false},
}};

bool inteiro(const std::string& texto) {
    return platform::parseInteger(texto).has_value();
}

// A decimal label holds what numparastr writes: the text comes back unchanged through its number,
// or it is the negative form, "- " before such a text, which strparanum does not read.
bool decimal(const std::string& texto) {
    if (texto.starts_with("- ")) {
        return numparastr(-strparanum(texto.substr(2))) == texto;
    }
    return numparastr(strparanum(texto)) == texto;
}

bool numero(const Rotulo& rotulo, const std::string& texto) {
    return rotulo.inteiro ? inteiro(texto) : decimal(texto);
}

std::string numerotexto(std::int32_t valor) {
    return platform::intToStr(valor);
}

const std::string derrota = "JOGO ACABADO: VOCÊ PERDEU"_cp1252;

// Texts that a damaged file puts where a map or a picture is named.
const std::vector<std::string> caminhosruins = {
    "c:\\velmora\\nada.rpg", "c:\\..\\..\\..\\..\\etc\\passwd", "/etc/passwd",
    "d:\\velmora\\tut1.rpg", "c:\\velmora\\tut1.bmp",           "",
    "c:\\velmora",           "c:\\velmora\\tut1.rpg\\x",        "..\\..\\velmora\\tut1.rpg",
    "c:\\VELMORA\\TUT2.RPG",
};

const std::vector<std::string> numerosenormes = {
    "2147483647", "-2147483648", "2147483648", "99999999999999999999", "-0",
    "$7FFFFFFF",  "0x80000000",  "1e9999",     "1000000000",           "-1000000000",
};

// The arrow keys' and Shift+arrow keys' commands.
const std::array<std::pair<const char*, QAction * TForm1::*>, 8> comandosdeandar = {{
    {"Baixo1 (Down)", &TForm1::Baixo1},
    {"Cima1 (Up)", &TForm1::Cima1},
    {"Direita1 (Right)", &TForm1::Direita1},
    {"Esquerda1 (Left)", &TForm1::Esquerda1},
    {"Baixo2 (Shift+Down)", &TForm1::Baixo2},
    {"Cima2 (Shift+Up)", &TForm1::Cima2},
    {"Direita2 (Shift+Right)", &TForm1::Direita2},
    {"Esquerda2 (Shift+Left)", &TForm1::Esquerda2},
}};

// Plays one long random session: the commands, the player's answers, and the checks.
class JogadorAleatorio {
public:
    JogadorAleatorio(std::uint64_t semente, std::uint64_t total)
        : semente_(semente), total_(total), gerador_(semente),
          pasta_(QFile::encodeName(arquivos_.path()).toStdString()) {
        const auto nomes = mapasdomundo();
        mundo_ = arquivosdomundo(nomes);
        int k = 0;
        for (const auto& mapa : nomes) {
            const auto arquivo = pasta_ / ("mundo" + std::to_string(k++) + ".vlm");
            escrever(arquivo, jogonovoem(mapa));
            feitos_.push_back(arquivo);
        }
    }

    // Runs the whole stream; the failure's report, or nothing.
    std::optional<std::string> jogar();
    std::string relatorio(const std::string& motivo) const;
    std::string resumo() const;

private:
    using Acao = void (JogadorAleatorio::*)();
    struct Opcao {
        int peso;
        Acao acao;
    };

    std::uint64_t sortear(std::uint64_t n) {
        return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(gerador_);
    }
    bool moeda() { return sortear(2) == 1; }
    template <typename Lista> const auto& escolher(const Lista& lista) {
        return lista[static_cast<std::size_t>(sortear(lista.size()))];
    }
    void escolherentre(const std::vector<Opcao>& opcoes);

    TForm1& form() { return *programa_->form; }
    tpartida& partida() { return *programa_->partida; }
    TForm2& luta() { return *programa_->luta; }

    void novoprograma();
    void caixaaberta(const ScriptedMessageBoxes::Shown& caixa);
    std::optional<std::string> excecaoescapada();
    void comando(const std::string& descricao, const std::function<void()>& executar);
    void reprovar(const std::string& motivo);

    void verificar();
    void verificarjanela(bool naluta);
    void verificarlistas();
    void verificarrotulos(bool naluta);
    void verificarmapa();
    void verificarluta();
    bool podeandar();

    void andar();
    void usar();
    void escolherarma();
    void tiquetaquear();
    void recomecar();
    void salvarjogo();
    void abrirjogo();
    void salvarpersonagem();
    void abrirpersonagem();
    void continuar();
    void salvar(QAction* TForm1::*acao, std::string descricao, const char* prefixo,
                const char* extensao);
    void acionarcomdialogo(QAction* TForm1::*acao,
                           const std::optional<std::filesystem::path>& escolhido);

    void lutar();
    std::pair<std::int32_t, std::int32_t> forcasdaluta();
    void atacar();
    void contagemdaluta();
    void relogiosnaluta();
    void fecharluta();

    std::filesystem::path nomepara(const char* prefixo, const char* extensao);
    std::optional<std::filesystem::path> salvarcomo(const char* prefixo, const char* extensao,
                                                    std::string& descricao);
    std::optional<std::filesystem::path> arquivoparaabrir(std::string& descricao);
    std::filesystem::path danificar(const std::filesystem::path& original, std::string& descricao);
    void lembrarfeito(const std::filesystem::path& arquivo);
    void lembrarjogoaberto(const std::filesystem::path& arquivo);
    void lembrardoarquivo(const tjogosalvo& jogo);

    std::uint64_t semente_;
    std::uint64_t total_;
    std::mt19937_64 gerador_;
    std::uint64_t iniciados_ = 0;
    std::uint64_t atual_ = 0;
    std::deque<std::string> ultimos_;
    std::optional<std::string> falha_;

    QTemporaryDir arquivos_;
    std::filesystem::path pasta_;
    std::vector<std::filesystem::path> feitos_;
    int danificados_ = 0;

    std::set<std::filesystem::path> mundo_;
    std::map<std::string, bool> mapadomundo_;

    std::unique_ptr<ProgramaDeTeste> programa_;
    // What an opened saved game put into the window as the file had it, which the rules take
    // without a check: label texts that are no numbers (or an experience label that is not the
    // experience), and carried-item sections of different lengths. Each is spared the checks only
    // while it stays as the file gave it.
    std::map<std::string, std::string> rotulosdoarquivo_;
    bool listasdoarquivo_ = false;
    bool perdeu_ = false;
    bool desistiu_ = false;
    bool naluta_ = false;
    int direcao_ = 0;

    struct Contagem {
        std::uint64_t programas = 0;
        std::uint64_t derrotas = 0;
        std::uint64_t desistencias = 0;
        std::uint64_t parados = 0;
        std::uint64_t lutas = 0;
        std::uint64_t vitorias = 0;
        std::uint64_t caixasdeerro = 0;
        std::uint64_t jogosabertos = 0;
        std::uint64_t personagensabertos = 0;
        std::uint64_t continuados = 0;
        std::uint64_t comandospoupados = 0;
    } contagem_;
    std::set<std::string> mapasvisitados_;
};

std::optional<std::string> JogadorAleatorio::jogar() {
    novoprograma();
    while (iniciados_ < total_ && !falha_) {
        escolherentre({{120, &JogadorAleatorio::andar},
                       {12, &JogadorAleatorio::usar},
                       {6, &JogadorAleatorio::escolherarma},
                       {30, &JogadorAleatorio::tiquetaquear},
                       {1, &JogadorAleatorio::recomecar},
                       {4, &JogadorAleatorio::salvarjogo},
                       {4, &JogadorAleatorio::abrirjogo},
                       {2, &JogadorAleatorio::salvarpersonagem},
                       {2, &JogadorAleatorio::abrirpersonagem},
                       {3, &JogadorAleatorio::continuar}});
    }
    programa_.reset();
    return falha_;
}

void JogadorAleatorio::escolherentre(const std::vector<Opcao>& opcoes) {
    int soma = 0;
    for (const auto& opcao : opcoes) {
        soma += opcao.peso;
    }
    auto sorteado = static_cast<int>(sortear(static_cast<std::uint64_t>(soma)));
    for (const auto& opcao : opcoes) {
        if (sorteado < opcao.peso) {
            (this->*opcao.acao)();
            return;
        }
        sorteado -= opcao.peso;
    }
}

// A fresh start of the program, as after a defeat.
void JogadorAleatorio::novoprograma() {
    programa_.reset();
    programa_ = std::make_unique<ProgramaDeTeste>();
    programa_->criarjanelas();
    programa_->form->show();
    ++contagem_.programas;
    rotulosdoarquivo_.clear();
    listasdoarquivo_ = false;
    perdeu_ = false;
    desistiu_ = false;
    programa_->caixas.whileOpen = [this](const ScriptedMessageBoxes::Shown& caixa) {
        caixaaberta(caixa);
    };
    programa_->janelas.whileOpen = [this](QDialog&) { lutar(); };
    form().guardado([this] { form().FormCreate(); });
    if (!partida().mapa || !partida().jogador) {
        reprovar("the game did not start");
    }
}

// The player answers every question at random. An error box is how an exception that a handler
// let out reaches him: the guard shows it while it still handles the exception, so the exception
// itself says whether it is one of the game's errors.
void JogadorAleatorio::caixaaberta(const ScriptedMessageBoxes::Shown& caixa) {
    using Kind = ScriptedMessageBoxes::Shown::Kind;
    if (caixa.kind == Kind::yesNo) {
        programa_->caixas.answerYesNo(moeda());
    }
    if (caixa.kind == Kind::ok && caixa.text == derrota) {
        perdeu_ = true;
    }
    if (caixa.kind == Kind::error) {
        ++contagem_.caixasdeerro;
        if (const auto escapada = excecaoescapada()) {
            reprovar("an exception that is no game error escaped a handler: " + *escapada +
                     " (error box \"" + caixa.text + "\")");
        }
    }
}

std::optional<std::string> JogadorAleatorio::excecaoescapada() {
    const auto excecao = std::current_exception();
    if (!excecao) {
        return std::nullopt;
    }
    try {
        std::rethrow_exception(excecao);
    } catch (const platform::GameError&) {
    } catch (const erropersonagem&) {
    } catch (const Desistencia&) {
    } catch (const std::exception& outra) {
        return nomedotipo(typeid(outra)) + ": " + outra.what();
    } catch (...) {
        return std::string("an exception of unknown type");
    }
    return std::nullopt;
}

void JogadorAleatorio::reprovar(const std::string& motivo) {
    if (!falha_) {
        falha_ = relatorio(motivo);
    }
}

std::string JogadorAleatorio::relatorio(const std::string& motivo) const {
    std::ostringstream texto;
    texto << motivo << "\nseed " << semente_ << ", after command #" << atual_ << " (" << iniciados_
          << " commands started of " << total_ << ")\nlast commands:\n";
    for (const auto& ultimo : ultimos_) {
        texto << "  " << ultimo << '\n';
    }
    std::error_code erro;
    const auto programa = std::filesystem::read_symlink("/proc/self/exe", erro);
    texto << "replay: VELMORA_SEMENTE=" << semente_ << " VELMORA_COMANDOS=" << iniciados_
          << " QT_QPA_PLATFORM=offscreen " << programa.string()
          << " --gtest_filter=JogoAleatorio.*\n";
    return texto.str();
}

std::string JogadorAleatorio::resumo() const {
    std::ostringstream texto;
    texto << "seed " << semente_ << ": " << iniciados_ << " commands, " << contagem_.programas
          << " program starts, " << contagem_.lutas << " battles (" << contagem_.vitorias
          << " won, " << contagem_.derrotas << " lost, " << contagem_.desistencias << " given up), "
          << contagem_.parados << " restarts of a player who could walk no way, "
          << contagem_.caixasdeerro << " error boxes, " << contagem_.jogosabertos
          << " saved games that read whole and " << contagem_.personagensabertos
          << " character files offered, " << contagem_.continuados << " returns to a checkpoint, "
          << contagem_.comandospoupados << " checks spared for texts a file left, maps visited:";
    for (const auto& mapa : mapasvisitados_) {
        texto << ' ' << mapa;
    }
    return texto.str();
}

// One command of the player, then the checks.
void JogadorAleatorio::comando(const std::string& descricao,
                               const std::function<void()>& executar) {
    if (falha_) {
        return;
    }
    const auto numero = iniciados_++;
    ultimos_.push_back("#" + std::to_string(numero) + (naluta_ ? " in battle: " : " ") + descricao);
    if (ultimos_.size() > comandoslembrados) {
        ultimos_.pop_front();
    }
    atual_ = numero;
    executar();
    atual_ = numero;
    verificar();
    programa_->caixas.clear();
}

void JogadorAleatorio::verificar() {
    if (falha_) {
        return;
    }
    if (!form().isVisible()) {
        if (!perdeu_) {
            reprovar("the main window closed without the defeat box");
        } else if (!naluta_) {
            ++contagem_.derrotas;
            novoprograma();
        }
        return;
    }
    if (perdeu_) {
        reprovar("the defeat box was shown and the game goes on");
        return;
    }
    if (desistiu_) {
        if (!naluta_) {
            ++contagem_.desistencias;
            novoprograma();
        }
        return;
    }
    const bool emluta = luta().isVisible();
    if (emluta && !naluta_) {
        reprovar("the battle window stayed open after its battle");
        return;
    }
    if (!emluta && naluta_) {
        if (partida().mapa->pessoas[partida().inimigo].ativo) {
            reprovar("the battle window closed while its battle went on");
            return;
        }
    }
    mapasvisitados_.insert(partida().mapa->arquivo);
    verificarlistas();
    verificarrotulos(emluta);
    verificarmapa();
    if (emluta) {
        verificarluta();
    }
    if (!naluta_ && !podeandar()) {
        // Each walking command that failed half-way stays switched off, by the rules; a player who
        // can walk no way at all starts the program again.
        ++contagem_.parados;
        novoprograma();
    }
}

bool JogadorAleatorio::podeandar() {
    return std::any_of(comandosdeandar.begin(), comandosdeandar.end(), [this](const auto& comando) {
        return (form().*comando.second)->isEnabled();
    });
}

void JogadorAleatorio::verificarlistas() {
    const std::array<int, 3> linhas = {form().itens->count(), form().itensondeusar->count(),
                                       form().itensondeir->count()};
    if (linhas[0] == linhas[1] && linhas[1] == linhas[2]) {
        listasdoarquivo_ = false;
        return;
    }
    if (listasdoarquivo_) {
        ++contagem_.comandospoupados;
        return;
    }
    reprovar("the carried-item lists are out of line: itens " + std::to_string(linhas[0]) +
             ", itensondeusar " + std::to_string(linhas[1]) + ", itensondeir " +
             std::to_string(linhas[2]) + " rows");
}

void JogadorAleatorio::verificarrotulos(bool emluta) {
    const auto poupado = [this](const char* nome, const std::string& texto) {
        const auto dado = rotulosdoarquivo_.find(nome);
        if (dado == rotulosdoarquivo_.end()) {
            return false;
        }
        if (dado->second != texto) {
            rotulosdoarquivo_.erase(dado);
            return false;
        }
        ++contagem_.comandospoupados;
        return true;
    };
    for (const auto& rotulo : rotulosnumericos) {
        const auto texto = platform::caption(form().*rotulo.controle);
        if (!numero(rotulo, texto) && !poupado(rotulo.nome, texto)) {
            reprovar(std::string("the label ") + rotulo.nome + " holds \"" + texto +
                     "\", which is no number");
            return;
        }
    }
    // In a battle the main window shows the strength from before it until the battle is over,
    // its last blow included.
    const auto vida = platform::caption(form().vida);
    const auto forca = partida().jogador->forca;
    if (vida != numerotexto(forca) && !emluta) {
        reprovar("the label vida shows " + vida + " for a strength of " + numerotexto(forca));
    }
    const auto experiencia = platform::caption(form().exp);
    if (experiencia != numerotexto(partida().jogador->experiencia) &&
        !poupado("exp", experiencia)) {
        reprovar("the label exp shows " + experiencia + " for an experience of " +
                 numerotexto(partida().jogador->experiencia));
    }
}

void JogadorAleatorio::verificarmapa() {
    const auto& arquivo = partida().mapa->arquivo;
    auto conhecido = mapadomundo_.find(arquivo);
    if (conhecido == mapadomundo_.end()) {
        bool domundo = false;
        try {
            domundo = mundo_.contains(nohospedeiro(arquivo));
        } catch (const platform::GameError&) {
        }
        conhecido = mapadomundo_.emplace(arquivo, domundo).first;
    }
    if (!conhecido->second) {
        reprovar("the map loaded, " + arquivo + ", is none of the world's maps");
    }
}

// The battle window shows numbers, and the real strengths whenever "Atacar" waits for a blow; while
// it does not, the count-down runs to bring it back.
void JogadorAleatorio::verificarluta() {
    if (!luta().Atacar->isEnabled() && !luta().Timer1->Enabled()) {
        reprovar("the battle stands still: Atacar is off and its count-down does not run");
        return;
    }
    const auto forca1 = platform::fromQString(luta().forca1->text());
    const auto forca2 = platform::fromQString(luta().forca2->text());
    if (!inteiro(forca1) || !inteiro(forca2)) {
        reprovar("the battle window shows \"" + forca1 + "\" and \"" + forca2 + "\"");
        return;
    }
    if (!luta().Atacar->isEnabled()) {
        return;
    }
    const auto& inimigo = partida().mapa->pessoas[partida().inimigo];
    if (forca1 != numerotexto(partida().jogador->forca) || forca2 != numerotexto(inimigo.forca)) {
        reprovar("the battle window shows " + forca1 + " and " + forca2 + " for strengths " +
                 numerotexto(partida().jogador->forca) + " and " + numerotexto(inimigo.forca));
    }
}

// The arrow keys' and Shift+arrow keys' commands, as the keys and the menu trigger them. A player
// mostly keeps on the way he is going.
void JogadorAleatorio::andar() {
    if (sortear(6) == 0) {
        direcao_ = static_cast<int>(sortear(comandosdeandar.size()));
    }
    const auto& [nome, acao] = comandosdeandar[static_cast<std::size_t>(direcao_)];
    comando(nome, [this, acao] { (form().*acao)->trigger(); });
}

// "&Usar" on a row of the carried items, on none, or on whatever the list has selected.
void JogadorAleatorio::usar() {
    const int linhas = form().itens->count();
    const int linha = static_cast<int>(sortear(static_cast<std::uint64_t>(linhas) + 2)) - 1;
    std::string descricao = "Usar ";
    if (linha < 0) {
        descricao += "with no row selected";
    } else if (linha == linhas) {
        descricao +=
            "on the selection as it stands (" + std::to_string(form().itens->currentRow()) + ")";
    } else {
        descricao += "on row " + std::to_string(linha);
    }
    descricao += " of " + std::to_string(linhas);
    comando(descricao, [this, linha, linhas] {
        if (linha < 0) {
            form().itens->clearSelection();
        } else if (linha < linhas) {
            form().itens->setCurrentRow(linha);
        }
        form().Usar->click();
    });
}

void JogadorAleatorio::escolherarma() {
    const int armas = form().arma->count();
    if (armas == 0) {
        comando("weapon list (empty)", [] {});
        return;
    }
    const int escolhida = static_cast<int>(sortear(static_cast<std::uint64_t>(armas)));
    comando("weapon " + std::to_string(escolhida) + " of " + std::to_string(armas) + " (" +
                platform::fromQString(form().arma->itemText(escolhida)) + ")",
            [this, escolhida] { form().arma->setCurrentIndex(escolhida); });
}

// Time passing: ticks of one of the three timers; the music may first play to its end.
void JogadorAleatorio::tiquetaquear() {
    const auto vezes = static_cast<int>(sortear(8)) + 1;
    switch (sortear(4)) {
    case 0:
        comando("timervida x" + std::to_string(vezes), [this, vezes] {
            for (int i = 0; i < vezes; ++i) {
                form().timervida->tick();
            }
        });
        break;
    case 1:
        comando("Timermusica after the tune ended", [this] { programa_->som.playToTheEnd(); });
        break;
    default:
        comando("timerjogo x" + std::to_string(vezes), [this, vezes] {
            for (int i = 0; i < vezes; ++i) {
                form().timerjogo->tick();
            }
        });
        break;
    }
}

void JogadorAleatorio::recomecar() {
    comando("Recomear1 (F2)", [this] { form().Recomear1->trigger(); });
}

// The test's own files, a few names each, used over and over.
std::filesystem::path JogadorAleatorio::nomepara(const char* prefixo, const char* extensao) {
    return pasta_ / (prefixo + std::to_string(sortear(6)) + extensao);
}

// The answer of a save dialog: a cancel, a name of the test's folder (with or without its
// extension), or a file already there, which is replaced.
std::optional<std::filesystem::path>
JogadorAleatorio::salvarcomo(const char* prefixo, const char* extensao, std::string& descricao) {
    std::optional<std::filesystem::path> escolhido;
    switch (sortear(6)) {
    case 0:
        descricao += " cancelled";
        return std::nullopt;
    case 1:
        escolhido = nomepara(prefixo, "");
        break;
    case 2:
        if (!feitos_.empty()) {
            escolhido = escolher(feitos_);
            break;
        }
        [[fallthrough]];
    default:
        escolhido = nomepara(prefixo, extensao);
        break;
    }
    descricao += " as " + escolhido->filename().string();
    return escolhido;
}

void JogadorAleatorio::salvarjogo() {
    salvar(&TForm1::Salvarcomo1, "Salvarcomo1 (Ctrl+S)", "jogo", ".vlm");
}

void JogadorAleatorio::salvarpersonagem() {
    salvar(&TForm1::SaLvAr1, "SaLvAr1", "heroi", ".per");
}

void JogadorAleatorio::salvar(QAction* TForm1::*acao, std::string descricao, const char* prefixo,
                              const char* extensao) {
    const auto escolhido = salvarcomo(prefixo, extensao, descricao);
    comando(descricao, [this, acao, escolhido] { acionarcomdialogo(acao, escolhido); });
    if (escolhido) {
        lembrarfeito(platform::withExtension(*escolhido, extensao));
    }
}

// The file dialog the action opens answers with the chosen file, or cancels.
void JogadorAleatorio::acionarcomdialogo(QAction* TForm1::*acao,
                                         const std::optional<std::filesystem::path>& escolhido) {
    programa_->dialogos.answers = {escolhido};
    (form().*acao)->trigger();
    programa_->dialogos.answers.clear();
}

void JogadorAleatorio::lembrarfeito(const std::filesystem::path& arquivo) {
    if (std::filesystem::exists(arquivo) &&
        std::find(feitos_.begin(), feitos_.end(), arquivo) == feitos_.end()) {
        feitos_.push_back(arquivo);
    }
}

// The answer of an open dialog: a cancel, a file that is not there, one of the test's files as it
// is, or a damaged copy of one.
std::optional<std::filesystem::path> JogadorAleatorio::arquivoparaabrir(std::string& descricao) {
    const auto sorteio = sortear(8);
    if (sorteio == 0) {
        descricao += " cancelled";
        return std::nullopt;
    }
    if (sorteio == 1 || feitos_.empty()) {
        descricao += " on a file that is not there";
        return pasta_ / "nenhum.vlm";
    }
    const auto original = escolher(feitos_);
    if (sorteio < 5) {
        descricao += " on " + original.filename().string();
        return original;
    }
    return danificar(original, descricao);
}

// A copy of one of the test's files, damaged in one of the ways files get damaged.
std::filesystem::path JogadorAleatorio::danificar(const std::filesystem::path& original,
                                                  std::string& descricao) {
    const bool personagem = original.extension() == ".per";
    auto bytes = ler(original);
    auto linhas = linhasde(bytes);
    const tpersonagem codigo;
    const auto comocodigo = [&](const std::string& texto) {
        return personagem ? codigo.codificar(texto) : texto;
    };
    std::ostringstream como;
    como << "a copy of " << original.filename().string();
    switch (sortear(6)) {
    case 0: {
        const auto tamanho = sortear(bytes.size() + 1);
        bytes.resize(tamanho);
        como << " cut after byte " << tamanho;
        break;
    }
    case 1: {
        const auto vezes = sortear(8) + 1;
        for (std::uint64_t i = 0; i < vezes && !bytes.empty(); ++i) {
            bytes[sortear(bytes.size())] = static_cast<char>(sortear(256));
        }
        como << " with " << vezes << " random bytes";
        break;
    }
    case 2: {
        bytes.resize(sortear(600));
        for (auto& byte : bytes) {
            byte = static_cast<char>(sortear(256));
        }
        como << " replaced by " << bytes.size() << " random bytes";
        break;
    }
    case 3: {
        if (linhas.size() >= 2) {
            const auto a = sortear(linhas.size());
            const auto b = sortear(linhas.size());
            std::swap(linhas[a], linhas[b]);
            como << " with lines " << a + 1 << " and " << b + 1 << " swapped";
        }
        bytes = crlfLines(linhas);
        break;
    }
    case 4: {
        // The map line of a saved game; a picture line of a character.
        const auto linha = personagem ? 6 + sortear(8) : 17;
        const auto& caminho = escolher(caminhosruins);
        if (linhas.size() > linha) {
            linhas[linha] = comocodigo(caminho);
            como << " naming \"" << caminho << "\" in line " << linha + 1;
        }
        bytes = crlfLines(linhas);
        break;
    }
    default: {
        static const std::vector<std::size_t> numerosdojogo = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        static const std::vector<std::size_t> numerosdopersonagem = {1,  2,  3,  4,  5, 14,
                                                                     15, 16, 17, 18, 20};
        const auto linha = escolher(personagem ? numerosdopersonagem : numerosdojogo);
        const auto& enorme = escolher(numerosenormes);
        if (linhas.size() > linha) {
            linhas[linha] = comocodigo(enorme);
            como << " with " << enorme << " in line " << linha + 1;
        }
        bytes = crlfLines(linhas);
        break;
    }
    }
    const auto copia =
        pasta_ / ("dano" + std::to_string(danificados_++ % 12) + original.extension().string());
    escrever(copia, bytes);
    lembrarfeito(copia);
    descricao += " on " + copia.filename().string() + ", " + como.str();
    return copia;
}

void JogadorAleatorio::abrirjogo() {
    std::string descricao = "Abrir1 (Ctrl+A)";
    const auto escolhido = arquivoparaabrir(descricao);
    comando(descricao, [this, escolhido] {
        acionarcomdialogo(&TForm1::Abrir1, escolhido);
        if (escolhido) {
            lembrarjogoaberto(*escolhido);
        }
    });
}

// What the file gave that the rules take as it stands, read with the game's own reader.
void JogadorAleatorio::lembrarjogoaberto(const std::filesystem::path& arquivo) {
    std::optional<tjogosalvo> jogo;
    try {
        platform::TextReader leitor(platform::HostPath{arquivo});
        jogo = lerjogosalvo(leitor);
    } catch (const platform::GameError&) {
        return;
    }
    ++contagem_.jogosabertos;
    lembrardoarquivo(*jogo);
}

// A game read from a file keeps its labels and its lists as they were written, numbers or not.
void JogadorAleatorio::lembrardoarquivo(const tjogosalvo& jogo) {
    const std::array<std::pair<const char*, const std::string*>, 6> rotulos = {{
        {"exp", &jogo.exp},
        {"nivel", &jogo.nivel},
        {"hora", &jogo.hora},
        {"minuto", &jogo.minuto},
        {"segundo", &jogo.segundo},
        {"distancia", &jogo.distancia},
    }};
    for (const auto& [nome, texto] : rotulos) {
        const auto& rotulo = *std::find_if(rotulosnumericos.begin(), rotulosnumericos.end(),
                                           [&](const Rotulo& r) { return nome == r.nome; });
        const bool semnumero = !numero(rotulo, *texto) || (rotulo.controle == &TForm1::exp &&
                                                           *texto != numerotexto(jogo.experiencia));
        if (semnumero && platform::caption(form().*rotulo.controle) == *texto) {
            rotulosdoarquivo_[nome] = *texto;
        }
    }
    const std::array<int, 3> dolivro = {static_cast<int>(jogo.itens.size()),
                                        static_cast<int>(jogo.itensondeusar.size()),
                                        static_cast<int>(jogo.itensondeir.size())};
    const std::array<int, 3> najanela = {form().itens->count(), form().itensondeusar->count(),
                                         form().itensondeir->count()};
    if (najanela == dolivro) {
        listasdoarquivo_ = true;
    }
}

// "Continuar de onde parei" (F9): the last map entry comes back whole, with what a file had put
// into its labels and lists then.
void JogadorAleatorio::continuar() {
    comando("Continuar1 (F9)", [this] {
        std::optional<tpontodecontrole> ponto;
        try {
            platform::TextReader leitor(platform::HostPath{arquivodoponto()});
            ponto = lerpontodecontrole(leitor);
        } catch (const platform::GameError&) {
        }
        form().Continuar1->trigger();
        if (!ponto || partida().mapa->arquivo != ponto->jogo.mapa) {
            return;
        }
        ++contagem_.continuados;
        lembrardoarquivo(ponto->jogo);
    });
}

void JogadorAleatorio::abrirpersonagem() {
    std::string descricao = "AbRiR2";
    const auto escolhido = arquivoparaabrir(descricao);
    comando(descricao, [this, escolhido] { acionarcomdialogo(&TForm1::AbRiR2, escolhido); });
    if (escolhido) {
        ++contagem_.personagensabertos;
    }
}

// The battle window's script: commands at random until the battle ends by its rules.
void JogadorAleatorio::lutar() {
    ++contagem_.lutas;
    naluta_ = true;
    const auto nocomeco = forcasdaluta();
    std::uint64_t comandos = 0;
    while (luta().isVisible()) {
        if (comandos++ == comandosdeumaluta && forcasdaluta() == nocomeco) {
            reprovar("the battle does not end: " + std::to_string(comandosdeumaluta) +
                     " commands in it moved neither strength");
        }
        if (falha_ || iniciados_ >= total_ || comandos > comandosdeumaluta) {
            desistiu_ = true;
            naluta_ = false;
            throw Desistencia{};
        }
        escolherentre({{10, &JogadorAleatorio::atacar},
                       {10, &JogadorAleatorio::contagemdaluta},
                       {1, &JogadorAleatorio::relogiosnaluta},
                       {1, &JogadorAleatorio::fecharluta}});
    }
    naluta_ = false;
    if (form().isVisible() && !perdeu_) {
        ++contagem_.vitorias;
    }
}

// The player's and the enemy's real strengths.
std::pair<std::int32_t, std::int32_t> JogadorAleatorio::forcasdaluta() {
    return {partida().jogador->forca, partida().mapa->pessoas[partida().inimigo].forca};
}

void JogadorAleatorio::atacar() {
    const bool habilitado = luta().Atacar->isEnabled();
    comando(habilitado ? "Atacar" : "Atacar (disabled)", [this] { luta().Atacar->click(); });
}

// The count-down's timer: a few ticks, or as many as the shown strengths need.
void JogadorAleatorio::contagemdaluta() {
    if (sortear(4) == 0) {
        comando("Timer1 until the count-down ends", [this] {
            for (int i = 0; luta().Timer1->Enabled(); ++i) {
                if (i == contagemmaislonga) {
                    reprovar("the battle's count-down does not end");
                    return;
                }
                luta().Timer1->tick();
            }
        });
        return;
    }
    const auto vezes = static_cast<int>(sortear(64)) + 1;
    comando("Timer1 x" + std::to_string(vezes), [this, vezes] {
        for (int i = 0; i < vezes; ++i) {
            luta().Timer1->tick();
        }
    });
}

// The main window's other timers go on while the battle window is open.
void JogadorAleatorio::relogiosnaluta() {
    if (moeda()) {
        comando("timervida", [this] { form().timervida->tick(); });
    } else {
        comando("Timermusica after the tune ended", [this] { programa_->som.playToTheEnd(); });
    }
}

// What a player tries on a window he wants to leave: Escape, and the window system's close.
void JogadorAleatorio::fecharluta() {
    if (moeda()) {
        comando("Escape", [this] { QTest::keyClick(&luta(), Qt::Key_Escape); });
    } else {
        comando("the window system's close", [this] { luta().close(); });
    }
}

JogadorAleatorio* emcurso = nullptr;

#if defined(__SANITIZE_ADDRESS__)
// A sanitizer ends the program on the spot; the replay line still gets out.
void aomorrer() {
    if (emcurso != nullptr) {
        std::fputs(emcurso->relatorio("a sanitizer stopped the program").c_str(), stderr);
    }
}
#endif

} // namespace

TEST(JogoAleatorio, RandomCommandsKeepTheGameWhole) {
    platform::setDriveFolder(VELMORA_DRIVE_DIR);
    const auto semente = doambiente("VELMORA_SEMENTE", sementepadrao);
    const auto total = doambiente("VELMORA_COMANDOS", comandospadrao);
    // The game's own draws (wandering, precision attacks) follow the same seed.
    const platform::RandomSeedGuard sorteio(static_cast<std::uint32_t>(semente ^ (semente >> 32)));
    JogadorAleatorio jogador(semente, total);
    emcurso = &jogador;
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(aomorrer);
#endif
    const auto falha = jogador.jogar();
    emcurso = nullptr;
    std::cout << jogador.resumo() << '\n';
    if (falha) {
        FAIL() << *falha;
    }
}
