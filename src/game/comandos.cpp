/*
 * Holds the table of the player's commands and turns it into the keys and pad buttons in force. A
 * tatalhos list runs parallel to comandos(): row i belongs to command i, so the two must keep the
 * same length and order. leratalhos builds such a list from the settings, the changing functions
 * edit the one they are given after asking donodatecla or donodobotao who holds the key or button,
 * and gravaratalhos writes it back. Changing a list neither saves it nor touches a QAction; the
 * caller follows with gravaratalhos and darteclas.
 */
#include "game/comandos.h"

#include "game/ajuda.h"
#include "platform/cp1252.h"
#include "platform/qttext.h"
#include "platform/settingsgroup.h"

#include <QAction>
#include <algorithm>
#include <iterator>
#include <map>

using namespace platform::literals;
using platform::GamepadButton;

namespace {

// Reading and writing share these group names, so choices saved under another name would not be
// found again.
constexpr std::string_view grupodasteclas = "teclas";
constexpr std::string_view grupodosbotoes = "controle";

// Empty braces in the third place mean no key, in the fourth no button. Each default key and
// button stands here once: atalhospadrao copies them without looking for a clash. andarcomwasd
// finds the eight walking commands by their names, so a renamed one must be renamed there too.
std::vector<tcomando> tabela() {
    using K = QKeySequence;
    using enum GamepadButton;
    return {
        {"Cima1", "andar um passo para cima", {K(Qt::Key_Up)}, up},
        {"Baixo1", "andar um passo para baixo", {K(Qt::Key_Down)}, down},
        {"Esquerda1", "andar um passo para a esquerda", {K(Qt::Key_Left)}, left},
        {"Direita1", "andar um passo para a direita", {K(Qt::Key_Right)}, right},
        {"Cima2", "andar um passo para cima, sem mexer as pernas", {K(Qt::SHIFT | Qt::Key_Up)}, {}},
        {"Baixo2",
         "andar um passo para baixo, sem mexer as pernas",
         {K(Qt::SHIFT | Qt::Key_Down)},
         {}},
        {"Esquerda2",
         "andar um passo para a esquerda, sem mexer as pernas",
         {K(Qt::SHIFT | Qt::Key_Left)},
         {}},
        {"Direita2",
         "andar um passo para a direita, sem mexer as pernas",
         {K(Qt::SHIFT | Qt::Key_Right)},
         {}},
        {"Usar", "usar o item selecionado em \"Itens\"", {K(Qt::Key_Return), K(Qt::Key_Enter)}, a},
        {"Proximoitem1", "próximo item"_cp1252, {K(Qt::Key_PageDown)}, leftShoulder},
        {"Itemanterior1", "item anterior", {K(Qt::Key_PageUp)}, {}},
        {"Proximaarma1", "próxima arma"_cp1252, {K(Qt::CTRL | Qt::Key_PageDown)}, rightShoulder},
        {"Armaanterior1", "arma anterior", {K(Qt::CTRL | Qt::Key_PageUp)}, {}},
        {"Salvarcomo1", "salvar o jogo", {K(Qt::CTRL | Qt::Key_S)}, {}},
        {"Abrir1", "abrir um jogo salvo", {K(Qt::CTRL | Qt::Key_A)}, {}},
        {"Continuar1", "continuar da entrada do último mapa"_cp1252, {K(Qt::Key_F9)}, {}},
        {"Recomear1", "recomeçar"_cp1252, {K(Qt::Key_F2)}, {}},
        {"Sair1", "sair", {K(Qt::ALT | Qt::Key_F4)}, {}},
        {"AbRiR2", "abrir um personagem", {}, {}},
        {"SaLvAr1", "salvar o personagem", {}, {}},
        // The plus sits on the "=" key of most keyboards.
        {"Maiszoom1",
         "janela maior",
         {K(Qt::CTRL | Qt::Key_Plus), K(Qt::CTRL | Qt::Key_Equal)},
         {}},
        {"Menoszoom1", "janela menor", {K(Qt::CTRL | Qt::Key_Minus)}, {}},
        {"Zoomnormal1", "janela no tamanho original", {K(Qt::CTRL | Qt::Key_0)}, {}},
        {"Telacheia1",
         "tela cheia; de novo, a janela",
         {K(Qt::Key_F11), K(Qt::ALT | Qt::Key_Return), K(Qt::ALT | Qt::Key_Enter)},
         {}},
        {"Maisvolume1", "mais volume", {K(Qt::CTRL | Qt::Key_Up)}, {}},
        {"Menosvolume1", "menos volume", {K(Qt::CTRL | Qt::Key_Down)}, {}},
        {"Maisefeitos1", "mais volume dos efeitos", {}, {}},
        {"Menosefeitos1", "menos volume dos efeitos", {}, {}},
        {"Semsom1", "sem som", {K(Qt::CTRL | Qt::Key_M)}, {}},
        {"Fotografar1", "fotografar a tela", {K(Qt::Key_F12)}, {}},
        {"Teclasecontrole1", "escolher as teclas e os botões do controle"_cp1252, {}, {}},
        {"Teclas1", "mostrar as teclas", {K(Qt::Key_F1)}, start},
        {"Sobre1", "sobre o Velmora", {}, {}},
    };
}

// The pad's buttons as the player reads them.
struct Nomedobotao {
    GamepadButton botao;
    const char* nome;
};
// nomedobotao looks up its answer here without a check for a missing row, so a button that can
// reach it needs one. The four directions must begin with "Direcional", which obotao cuts off.
constexpr Nomedobotao nomesdosbotoes[] = {
    {GamepadButton::up, "Direcional para cima"},
    {GamepadButton::down, "Direcional para baixo"},
    {GamepadButton::left, "Direcional para a esquerda"},
    {GamepadButton::right, "Direcional para a direita"},
    {GamepadButton::a, "A"},
    {GamepadButton::b, "B"},
    {GamepadButton::x, "X"},
    {GamepadButton::y, "Y"},
    {GamepadButton::back, "Back"},
    {GamepadButton::start, "Start"},
    {GamepadButton::leftShoulder, "LB"},
    {GamepadButton::rightShoulder, "RB"},
    {GamepadButton::leftStick, "L3"},
    {GamepadButton::rightStick, "R3"},
};

// How a sentence names a button: "O botão LB", "O direcional para cima".
std::string obotao(GamepadButton botao) {
    // The directions swap their first word for a lower-case one with its article: "Direcional para
    // cima" loses its ten letters and keeps " para cima", which gives "O direcional para cima".
    switch (botao) {
    case GamepadButton::up:
    case GamepadButton::down:
    case GamepadButton::left:
    case GamepadButton::right:
        return "O direcional" + nomedobotao(botao).substr(std::string_view("Direcional").size());
    default:
        return "O botão "_cp1252 + nomedobotao(botao);
    }
}

// dono is a row of comandos(), as donodatecla and donodobotao return it. The owner is named by
// what it does, not by its QAction's name.
std::string jaede(std::string sujeito, std::size_t dono) {
    return sujeito + " já é de \""_cp1252 + comandos()[dono].oque + "\".";
}

std::string teclajaede(const QKeySequence& tecla, std::size_t dono) {
    return jaede("A tecla " + nomedatecla(tecla), dono);
}

// A key as the settings keep it; nothing when the text names none the player could have chosen.
std::optional<QKeySequence> tecladotexto(const QString& texto) {
    // Text that gives no key has a count of 0 and a chord such as "Ctrl+K, Ctrl+C" a count of 2;
    // both are refused, since a command answers to single keys. The portable form matches what
    // gravaratalhos writes, whatever the system's language.
    const auto tecla = QKeySequence::fromString(texto.trimmed(), QKeySequence::PortableText);
    if (tecla.count() != 1 || !teclaquesepodeescolher(tecla)) {
        return std::nullopt;
    }
    return tecla;
}

// The keys of an entry, or nothing when any of them cannot be read.
std::optional<QList<QKeySequence>> teclasdaentrada(const QStringList& textos) {
    QList<QKeySequence> teclas;
    for (const auto& texto : textos) {
        const auto tecla = tecladotexto(texto);
        if (!tecla) {
            // One bad text discards the whole entry, so a command never ends up with half of the
            // keys that were chosen.
            return std::nullopt;
        }
        if (!teclas.contains(*tecla)) {
            teclas << *tecla;
        }
    }
    // An entry without keys counts as unreadable, which sends the command back to its defaults in
    // leratalhos.
    if (teclas.isEmpty()) {
        return std::nullopt;
    }
    return teclas;
}

// A command has one button at most, so an entry with no text or with several is refused.
std::optional<GamepadButton> botaodaentrada(const QStringList& textos) {
    if (textos.size() != 1) {
        return std::nullopt;
    }
    return platform::gamepadButtonNamed(textos.front().trimmed().toStdString());
}

// Looks up a command's entry and hands it to the reader. A missing entry and an unreadable one
// both come back as nothing, so leratalhos treats them alike.
template <typename Ler>
auto entrada(const std::map<std::string, QStringList>& entradas, const char* nome, Ler ler)
    -> decltype(ler(QStringList{})) {
    const auto achada = entradas.find(nome);
    if (achada == entradas.end()) {
        return std::nullopt;
    }
    return ler(achada->second);
}

} // namespace

const std::vector<tcomando>& comandos() {
    // Built at the first call and kept until the program ends, so references to the table and its
    // rows stay valid.
    static const std::vector<tcomando> todos = tabela();
    return todos;
}

tatalhos atalhospadrao() {
    tatalhos atalhos;
    for (const auto& comando : comandos()) {
        atalhos.push_back({comando.teclas, comando.botao});
    }
    return atalhos;
}

tatalhos leratalhos() {
    const auto teclas = platform::loadSettingsGroup(grupodasteclas);
    const auto botoes = platform::loadSettingsGroup(grupodosbotoes);
    tatalhos lidos;
    for (const auto& comando : comandos()) {
        // lidos holds only the commands already read, which is what gives the earlier one in the
        // table its precedence.
        const auto tomada = [&lidos](const QKeySequence& tecla) {
            return donodatecla(lidos, tecla).has_value();
        };
        auto suasteclas = entrada(teclas, comando.nome, teclasdaentrada);
        // A single key already taken drops the player's whole entry for this command, not just
        // that key.
        if (!suasteclas || std::any_of(suasteclas->begin(), suasteclas->end(), tomada)) {
            suasteclas = comando.teclas;
        }
        // The defaults can clash as well. If "Usar" was given F2 and "Recomear1" has no entry, the
        // latter falls back to F2, finds it taken and is left without a key.
        suasteclas->removeIf(tomada);

        auto seubotao = entrada(botoes, comando.nome, botaodaentrada);
        if (!seubotao || donodobotao(lidos, *seubotao)) {
            seubotao = comando.botao;
        }
        // The second check is for the default, which an earlier command may have been given; the
        // button is then left empty rather than shared.
        if (seubotao && donodobotao(lidos, *seubotao)) {
            seubotao.reset();
        }
        // One row is added for each command, even with no key and no button, so that the places
        // still match comandos().
        lidos.push_back({*suasteclas, seubotao});
    }
    return lidos;
}

void gravaratalhos(const tatalhos& atalhos) {
    std::map<std::string, QStringList> teclas;
    std::map<std::string, QStringList> botoes;
    for (std::size_t i = 0; i < comandos().size(); ++i) {
        const auto& comando = comandos()[i];
        // atalhos is indexed by the table's rows and must have at least as many.
        const auto& atalho = atalhos[i];
        // The lists are compared in order, so the same keys in another order count as a choice and
        // are written. The order matters because darteclas shows the first key in the menu.
        if (atalho.teclas != comando.teclas) {
            QStringList textos;
            for (const auto& tecla : atalho.teclas) {
                textos << tecla.toString(QKeySequence::PortableText);
            }
            teclas[comando.nome] = textos;
        }
        // A command that has lost its default button also differs from it, and is written with one
        // empty text.
        if (atalho.botao != comando.botao) {
            botoes[comando.nome] = QStringList{
                atalho.botao
                    ? QString::fromLatin1(platform::gamepadButtonName(*atalho.botao).data())
                    : QString()};
        }
    }
    platform::saveSettingsGroup(grupodasteclas, teclas);
    platform::saveSettingsGroup(grupodosbotoes, botoes);
}

std::optional<std::size_t> donodatecla(const tatalhos& atalhos, const QKeySequence& tecla) {
    for (std::size_t i = 0; i < atalhos.size(); ++i) {
        // The whole combination must match: Ctrl+S and S are different keys and may have different
        // owners.
        if (atalhos[i].teclas.contains(tecla)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> donodobotao(const tatalhos& atalhos, GamepadButton botao) {
    for (std::size_t i = 0; i < atalhos.size(); ++i) {
        // A command without a button never matches, since an empty optional is not equal to any
        // button.
        if (atalhos[i].botao == botao) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string> mudartecla(tatalhos& atalhos, std::size_t comando,
                                      const QKeySequence& tecla) {
    // A key the command already has is no obstacle: "Usar" starts with Return and Enter, and
    // choosing Enter leaves it Enter alone.
    if (const auto dono = donodatecla(atalhos, tecla); dono && *dono != comando) {
        return teclajaede(tecla, *dono);
    }
    atalhos[comando].teclas = {tecla};
    return std::nullopt;
}

std::optional<std::string> mudarbotao(tatalhos& atalhos, std::size_t comando, GamepadButton botao) {
    if (const auto dono = donodobotao(atalhos, botao); dono && *dono != comando) {
        return jaede(obotao(botao), *dono);
    }
    atalhos[comando].botao = botao;
    return std::nullopt;
}

std::optional<std::string> andarcomwasd(tatalhos& atalhos) {
    struct Letra {
        const char* comando;
        QKeySequence tecla;
    };
    const Letra letras[] = {
        {"Cima1", QKeySequence(Qt::Key_W)},
        {"Esquerda1", QKeySequence(Qt::Key_A)},
        {"Baixo1", QKeySequence(Qt::Key_S)},
        {"Direita1", QKeySequence(Qt::Key_D)},
        {"Cima2", QKeySequence(Qt::SHIFT | Qt::Key_W)},
        {"Esquerda2", QKeySequence(Qt::SHIFT | Qt::Key_A)},
        {"Baixo2", QKeySequence(Qt::SHIFT | Qt::Key_S)},
        {"Direita2", QKeySequence(Qt::SHIFT | Qt::Key_D)},
    };
    // Turns a name into its row. An unknown name would give the row past the end, which the loop
    // below uses as an index, so the names in letras must exist in the table.
    const auto indice = [](const char* nome) {
        const auto& todos = comandos();
        const auto achado = std::find_if(todos.begin(), todos.end(), [nome](const tcomando& c) {
            return std::string_view(c.nome) == nome;
        });
        return static_cast<std::size_t>(achado - todos.begin());
    };
    // All eight keys are checked before any is given, so a refusal leaves the list untouched and
    // names each taken key on its own line. A letter held by another walking command is refused
    // too, such as S on "Cima1".
    std::string recusas;
    for (const auto& letra : letras) {
        if (const auto dono = donodatecla(atalhos, letra.tecla);
            dono && *dono != indice(letra.comando)) {
            recusas += (recusas.empty() ? "" : "\n") + teclajaede(letra.tecla, *dono);
        }
    }
    if (!recusas.empty()) {
        return "Nada mudou: para andar com W, A, S e D, essas letras precisam estar livres.\n" +
               recusas;
    }
    for (const auto& letra : letras) {
        auto& teclas = atalhos[indice(letra.comando)].teclas;
        // Removing the letter first keeps a second call from doubling it: "Cima1" goes from Up to
        // W, Up and stays so.
        teclas.removeAll(letra.tecla);
        teclas.prepend(letra.tecla);
    }
    return std::nullopt;
}

bool teclaquesepodeescolher(const QKeySequence& tecla) {
    if (tecla.count() != 1) {
        return false;
    }
    // key() leaves the modifiers out, so Shift+Escape is refused like Escape alone. The count
    // checked above guarantees that there is a first key to read.
    switch (tecla[0].key()) {
    case Qt::Key_unknown:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return false;
    default:
        return true;
    }
}

// A menu shows what follows a tab in its entry's text instead of the key's own name.
void darteclas(QAction& comando, const QList<QKeySequence>& teclas) {
    comando.setShortcuts(teclas);
    const QChar tab(QLatin1Char('\t'));
    // Drops the key name left by an earlier call; without this each change of keys would add
    // another. With no keys the text ends up without a tab.
    auto texto = comando.text().section(tab, 0, 0);
    if (!teclas.isEmpty()) {
        texto += tab + platform::toQString(nomedatecla(teclas.front()));
    }
    comando.setText(texto);
}

std::string nomesdasteclas(const QList<QKeySequence>& teclas) {
    std::vector<std::string> nomes;
    for (const auto& tecla : teclas) {
        auto nome = nomedatecla(tecla);
        // Compared by name rather than by key, so different keys that read the same to the player
        // are listed once, at their first place.
        if (std::find(nomes.begin(), nomes.end(), nome) == nomes.end()) {
            nomes.push_back(std::move(nome));
        }
    }
    std::string texto;
    for (const auto& nome : nomes) {
        texto += (texto.empty() ? "" : ", ") + nome;
    }
    return texto;
}

std::string nomedobotao(GamepadButton botao) {
    const auto achado =
        std::find_if(std::begin(nomesdosbotoes), std::end(nomesdosbotoes),
                     [botao](const Nomedobotao& nomes) { return nomes.botao == botao; });
    return achado->nome;
}
