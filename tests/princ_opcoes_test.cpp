// The menu "&Opções": remembered settings, zoom and the whole screen, volume and mute, screenshots,
// and keys that never take one the game already uses.
#include "game/ajuda.h"
#include "platform/cp1252.h"
#include "platform/qttext.h"
#include "platform/zoom.h"
#include "support/arquivoqt.h"
#include "support/janela.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

using namespace platform::literals;

namespace {

// Each test starts from no settings file and leaves none behind.
class Opcoes : public Janela {
protected:
    // The file has to go before comecar, because the window applies the remembered settings while
    // it starts. Boxes recorded during the start are dropped, so the tests count their own.
    void SetUp() override {
        QFile::remove(platform::userSettingsFile());
        comecar();
        caixas.clear();
    }
    void TearDown() override { QFile::remove(platform::userSettingsFile()); }
};

TEST(FittingZoom, TheLargestFactorWithinThreeQuartersOfTheScreen) {
    const QSize janela{609, 304};
    // Three quarters of 1920x1080 is 1440x810, which holds 609x304 twice (1218x608) but not three
    // times (1827 wide). A width of 1624 gives exactly 1218 and still counts as fitting; 1623
    // falls just short and gives 1. The result stays within 1 to 4, even for a huge screen or one
    // of size 0x0.
    const std::pair<QSize, int> casos[] = {
        {{1920, 1080}, 2}, {{3840, 2160}, 4}, {{1280, 800}, 1},  {{2560, 1440}, 3}, {{800, 600}, 1},
        {{7680, 4320}, 4}, {{1624, 1080}, 2}, {{1623, 1080}, 1}, {{0, 0}, 1},
    };
    for (const auto& [tela, zoom] : casos) {
        EXPECT_EQ(platform::fittingZoom(tela, janela), zoom)
            << tela.width() << "x" << tela.height();
    }
}

// A factor chosen on a larger screen is not used where its window would not fit whole.
TEST(UsableZoom, TheChosenFactorOrTheLargestSmallerOneThatFitsTheScreen) {
    const QSize janela{609, 304};
    struct Caso {
        int escolhido;
        QSize tela;
        int zoom;
    };
    // The whole screen counts here, not three quarters of it: 4 needs a width of 2436, so on 1920
    // it drops to 3 (1827). Height needs some room beyond the window itself, for 608 fits in 672
    // but not in 647. An empty QSize means the screen is not known, and the choice is then kept,
    // limited to 4.
    const Caso casos[] = {
        {3, {1920, 1053}, 3}, {4, {1920, 1053}, 3}, {2, {1920, 1053}, 2}, {4, {3840, 2160}, 4},
        {3, {1280, 800}, 2},  {2, {1280, 672}, 2},  {2, {1280, 647}, 1},  {2, {1217, 1000}, 1},
        {1, {800, 600}, 1},   {4, {640, 480}, 1},   {3, {}, 3},           {9, {}, 4},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(platform::usableZoom(caso.escolhido, caso.tela, janela), caso.zoom)
            << caso.escolhido << " on " << caso.tela.width() << "x" << caso.tela.height();
    }
}

TEST_F(Opcoes, SettingsAreWrittenAndReadBack) {
    // The whole-screen factor has a wider range than the window's, so 6 must come back as it was
    // saved and not be cut to 4.
    const platform::UserSettings escolhidas{.zoom = 3,
                                            .volume = 40,
                                            .effectsVolume = 60,
                                            .muted = true,
                                            .fullScreen = true,
                                            .fullScreenZoom = 6};
    platform::saveUserSettings(escolhidas);
    EXPECT_EQ(platform::loadUserSettings(), escolhidas);
}

TEST_F(Opcoes, AMissingOrDamagedSettingsFileGivesTheDefaults) {
    const platform::UserSettings padrao;
    EXPECT_EQ(platform::loadUserSettings(), padrao) << "no file";
    // The first entry gives its length because its leading zero byte would otherwise end the text.
    // The others hold values that are out of range, not numbers or not a known word. 45 and 35 lie
    // within 0 to 100 but are not whole tenths, so they too give the default of 100.
    const QByteArray casos[] = {
        QByteArray("\x00\xff\xfe garbage [[[ = = =\n", 22),
        "[janela]\nzoom=9\n[som]\nvolume=250\nmudo=talvez\n",
        "[janela]\nzoom=-2\n[som]\nvolume=45\n",
        "[janela]\nzoom=dois\n[som]\nvolume=muito\n",
        "[som]\nefeitos=35\n",
        "[som]\nefeitos=-10\n",
        "[som]\nefeitos=alto\n",
        "[janela]\ntelacheia=sim\nzoomtelacheia=17\n",
        "[janela]\ntelacheia=1\nzoomtelacheia=0\n",
        "[janela]\nzoomtelacheia=tres\n",
        "",
    };
    for (const auto& bytes : casos) {
        escrever(platform::userSettingsFile(), bytes);
        EXPECT_EQ(platform::loadUserSettings(), padrao) << bytes.toStdString();
    }
}

// Each step goes from the size the windows are drawn at, which a small screen may have made smaller
// than the chosen one, and asks for the windows at once, without a box.
TEST_F(Opcoes, ZoomChangesAreKeptAndTheWindowsFollowThemAtOnce) {
    struct Passo {
        int desenhada;
        void (topcoes::*comando)();
        int zoom;
    };
    // The drawn size plus or minus one, kept within 1 to 4: More at 4 stays at 4 and Less at 1
    // stays at 1. Zoomnormal1Click goes from 3 straight to 1.
    const Passo passos[] = {
        {1, &topcoes::Maiszoom1Click, 2},  {2, &topcoes::Maiszoom1Click, 3},
        {3, &topcoes::Maiszoom1Click, 4},  {4, &topcoes::Maiszoom1Click, 4},
        {4, &topcoes::Menoszoom1Click, 3}, {3, &topcoes::Zoomnormal1Click, 1},
        {1, &topcoes::Menoszoom1Click, 1},
    };
    for (const auto& passo : passos) {
        modo.look.zoom = passo.desenhada;
        // Taken before the command, since the counter runs on through the whole table. Even a step
        // that leaves the factor at 4 or 1 must ask the windows to follow once.
        const int pedidos = modo.followed;
        (form->opcoes.get()->*passo.comando)();
        EXPECT_EQ(platform::loadUserSettings().zoom, passo.zoom) << passo.desenhada;
        EXPECT_EQ(modo.followed, pedidos + 1) << passo.desenhada;
    }
    EXPECT_TRUE(caixas.texts().empty());
}

// F11 and Alt+Enter, pressed as a player does, turn the whole screen on and off and keep it; the
// window's sizes are off while the game fills the screen.
TEST_F(Opcoes, F11AndAltEnterShowTheWholeScreenAndBringTheWindowBack) {
    // The saved settings and the look in use are made to agree before the windows are created, so
    // the first F11 starts from a plain window of factor 2.
    platform::saveUserSettings({.zoom = 2});
    modo.look = {.zoom = 2, .fullScreen = false};
    criarjanelas();
    form->show();
    form->activateWindow();
    // Shortcuts answer only in an active window, so without this wait the keys below could be
    // lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    struct Tecla {
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        bool telacheia;
    };
    // Each row undoes the one before it, so the order matters. A keypad Enter arrives with
    // KeypadModifier as well as Alt, and it has to work like the main key.
    const Tecla teclas[] = {
        {Qt::Key_F11, Qt::NoModifier, true},
        {Qt::Key_F11, Qt::NoModifier, false},
        {Qt::Key_Return, Qt::AltModifier, true},
        {Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, false},
    };
    for (const auto& tecla : teclas) {
        const int pedidos = modo.followed;
        QTest::keyClick(form.get(), tecla.tecla, tecla.modificadores);
        EXPECT_EQ(platform::loadUserSettings().fullScreen, tecla.telacheia);
        EXPECT_EQ(modo.followed, pedidos + 1);
        EXPECT_EQ(form->opcoes->Telacheia1->isChecked(), tecla.telacheia);
        for (auto* tamanho :
             {form->opcoes->Maiszoom1, form->opcoes->Menoszoom1, form->opcoes->Zoomnormal1}) {
            EXPECT_EQ(tamanho->isEnabled(), !tecla.telacheia)
                << tamanho->objectName().toStdString();
        }
    }
    EXPECT_EQ(platform::loadUserSettings().zoom, 2) << "the window's own size is left alone";
}

// Windows made on the whole screen show the command checked and the window's sizes off.
TEST_F(Opcoes, WindowsMadeOnTheWholeScreenShowItInTheMenu) {
    // Set before criarjanelas, because the menu takes its state from the look while the windows
    // are made; no command is run here that could update it afterwards.
    modo.look = {.zoom = 3, .fullScreen = true};
    criarjanelas();
    EXPECT_TRUE(form->opcoes->Telacheia1->isChecked());
    EXPECT_FALSE(form->opcoes->Maiszoom1->isEnabled());
    EXPECT_FALSE(form->opcoes->Zoomnormal1->isEnabled());
}

TEST_F(Opcoes, VolumeMovesInTenthsAndMuteKeepsTheTunePlaying) {
    EXPECT_EQ(som.volume, 100) << "the default, applied when the window is made";
    struct Passo {
        void (topcoes::*comando)();
        int volume; // heard
        int guardado;
        bool mudo;
    };
    // Mute changes what is heard and not what is kept: at 80 it gives 0 heard and 80 saved.
    // Lowering the volume while muted saves 70 and stays silent, and the next Semsom1Click brings
    // back 70.
    const Passo passos[] = {
        {&topcoes::Maisvolume1Click, 100, 100, false}, {&topcoes::Menosvolume1Click, 90, 90, false},
        {&topcoes::Menosvolume1Click, 80, 80, false},  {&topcoes::Semsom1Click, 0, 80, true},
        {&topcoes::Menosvolume1Click, 0, 70, true},    {&topcoes::Semsom1Click, 70, 70, false},
    };
    for (const auto& passo : passos) {
        (form->opcoes.get()->*passo.comando)();
        EXPECT_EQ(som.volume, passo.volume);
        const auto guardadas = platform::loadUserSettings();
        EXPECT_EQ(guardadas.volume, passo.guardado);
        EXPECT_EQ(guardadas.muted, passo.mudo);
        EXPECT_EQ(form->opcoes->Semsom1->isChecked(), passo.mudo);
    }
    // Seven steps take 70 down to 0; the other five must leave it there and not go below.
    for (int i = 0; i < 12; ++i) {
        form->opcoes->Menosvolume1Click();
    }
    EXPECT_EQ(som.volume, 0);
    EXPECT_EQ(platform::loadUserSettings().volume, 0);

    // The log is emptied so that it holds just what follows. With the sound muted and the tune at
    // its end, one tick of the music timer has to start it again, or unmuting later would find no
    // music.
    som.calls.clear();
    form->opcoes->Semsom1Click();
    som.playToTheEnd();
    form->TimermusicaTimer();
    EXPECT_EQ(som.calls, std::vector<std::string>{"play"}) << "a silent tune still loops";
}

TEST_F(Opcoes, TheEffectsHaveAVolumeOfTheirOwnAndMuteSilencesBoth) {
    EXPECT_EQ(som.effectsVolume, 100) << "the default, applied when the window is made";
    struct Passo {
        void (topcoes::*comando)();
        int efeitos; // heard
        int musica;  // heard
        int guardado;
    };
    // The music stays at 100 while the effects go to 80, and mute brings both to 0. Raising the
    // effects while muted saves 90 without a sound; unmuting then gives 90 for the effects and 100
    // for the music.
    const Passo passos[] = {
        {&topcoes::Maisefeitos1Click, 100, 100, 100}, {&topcoes::Menosefeitos1Click, 90, 100, 90},
        {&topcoes::Menosefeitos1Click, 80, 100, 80},  {&topcoes::Semsom1Click, 0, 0, 80},
        {&topcoes::Maisefeitos1Click, 0, 0, 90},      {&topcoes::Semsom1Click, 90, 100, 90},
    };
    for (const auto& passo : passos) {
        (form->opcoes.get()->*passo.comando)();
        EXPECT_EQ(som.effectsVolume, passo.efeitos);
        EXPECT_EQ(som.volume, passo.musica) << "the music keeps its own volume";
        EXPECT_EQ(platform::loadUserSettings().effectsVolume, passo.guardado);
    }
    // Nine steps reach 0 from 90, and the last three check that it stops there.
    for (int i = 0; i < 12; ++i) {
        form->opcoes->Menosefeitos1Click();
    }
    EXPECT_EQ(som.effectsVolume, 0);
    EXPECT_EQ(platform::loadUserSettings().effectsVolume, 0);
}

TEST_F(Opcoes, TheRememberedVolumeIsAppliedAtTheStart) {
    // Saved before comecar, which makes the window anew and applies the file. In the second round
    // the same volumes are stored with mute on, so 0 is heard although 30 and 50 are kept.
    platform::saveUserSettings({.zoom = 1, .volume = 30, .effectsVolume = 50, .muted = false});
    comecar();
    EXPECT_EQ(som.volume, 30);
    EXPECT_EQ(som.effectsVolume, 50);
    platform::saveUserSettings({.zoom = 1, .volume = 30, .effectsVolume = 50, .muted = true});
    comecar();
    EXPECT_EQ(som.volume, 0);
    EXPECT_EQ(som.effectsVolume, 0);
    EXPECT_TRUE(form->opcoes->Semsom1->isChecked());
}

TEST_F(Opcoes, F12SavesTheWindowAsANumberedPicture) {
    const auto pasta = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) +
                       QStringLiteral("/Velmora");
    // With the folder gone the numbering has to begin at 0001, whatever an earlier run left, and
    // the first picture has to create the folder itself. The second one must take 0002 and not
    // overwrite the first.
    QDir(pasta).removeRecursively();
    form->opcoes->Fotografar1Click();
    form->opcoes->Fotografar1Click();
    const auto primeira = pasta + QStringLiteral("/velmora-0001.png");
    const auto segunda = pasta + QStringLiteral("/velmora-0002.png");
    EXPECT_EQ(caixas.texts(),
              (std::vector<std::string>{
                  "A imagem da janela foi salva em " + platform::fromQString(primeira),
                  "A imagem da janela foi salva em " + platform::fromQString(segunda)}));
    const QImage imagem(primeira);
    ASSERT_FALSE(imagem.isNull());
    // Compared as images, so both sizes are in real pixels even where the screen is scaled.
    EXPECT_EQ(imagem.size(), form->grab().toImage().size());
    EXPECT_EQ(form->opcoes->Fotografar1->shortcut(), QKeySequence(Qt::Key_F12));
    QDir(pasta).removeRecursively();
}

// A file where the pictures' folder should be: the player reads why nothing was saved.
TEST_F(Opcoes, F12WhereItsFolderCannotBeMadeSaysSoInPortuguese) {
    const auto pasta = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) +
                       QStringLiteral("/Velmora");
    QDir(pasta).removeRecursively();
    // A plain file takes the folder's name, so the folder cannot be created. Any real folder has
    // to be removed first, or this file could not be written.
    escrever(pasta, "ocupado");
    form->guardado([&] { form->opcoes->Fotografar1Click(); });
    EXPECT_EQ(caixas.errors(), std::vector<std::string>{"Não foi possível criar a pasta "_cp1252 +
                                                        platform::fromQString(pasta) + "."});
    EXPECT_TRUE(QFileInfo(pasta).isFile()) << "the file in the way is left alone";
    // Left in place, it would keep later screenshots from making their folder.
    QFile::remove(pasta);
}

TEST_F(Opcoes, NoOptionTakesAKeyTheGameAlreadyUses) {
    // Keys compare together with their modifiers, so Alt+Enter is free although Enter is taken.
    // Alt+A and Alt+M are listed because they open the menus "&Arquivo" and "&Mover".
    const QList<QKeySequence> dojogo = {
        Qt::Key_Down,
        Qt::Key_Up,
        Qt::Key_Left,
        Qt::Key_Right,
        QKeySequence(Qt::SHIFT | Qt::Key_Down),
        QKeySequence(Qt::SHIFT | Qt::Key_Up),
        QKeySequence(Qt::SHIFT | Qt::Key_Left),
        QKeySequence(Qt::SHIFT | Qt::Key_Right),
        Qt::Key_Return,
        Qt::Key_Enter,
        Qt::Key_F2,
        QKeySequence(Qt::CTRL | Qt::Key_A),
        QKeySequence(Qt::CTRL | Qt::Key_S),
        QKeySequence(Qt::ALT | Qt::Key_F4),
        QKeySequence(Qt::ALT | Qt::Key_A),
        QKeySequence(Qt::ALT | Qt::Key_M),
    };
    const auto opcoes = {form->opcoes->Maiszoom1,   form->opcoes->Menoszoom1,
                         form->opcoes->Zoomnormal1, form->opcoes->Telacheia1,
                         form->opcoes->Maisvolume1, form->opcoes->Menosvolume1,
                         form->opcoes->Semsom1,     form->opcoes->Fotografar1};
    QList<QKeySequence> usadas;
    for (auto* acao : opcoes) {
        ASSERT_FALSE(acao->shortcuts().isEmpty()) << acao->objectName().toStdString();
        // An action can have several keys, as Telacheia1 does with F11 and Alt+Enter, so the whole
        // list is checked and not just the first. Adding each key after its check also finds two
        // options that share one.
        for (const auto& tecla : acao->shortcuts()) {
            EXPECT_FALSE(dojogo.contains(tecla)) << tecla.toString().toStdString();
            EXPECT_FALSE(usadas.contains(tecla)) << tecla.toString().toStdString();
            usadas << tecla;
        }
    }
    // Every other command of the window keeps its own key, and no two share one.
    QList<QKeySequence> todas;
    for (auto* acao : form->findChildren<QAction*>()) {
        for (const auto& tecla : acao->shortcuts()) {
            EXPECT_FALSE(todas.contains(tecla)) << tecla.toString().toStdString();
            todas << tecla;
        }
    }
    QStringList menus;
    for (const auto* menu : form->menuBar()->actions()) {
        menus << menu->text();
    }
    EXPECT_EQ(menus,
              (QStringList{QStringLiteral("&Arquivo"), QStringLiteral("&Mover"),
                           QStringLiteral("&Escolher"), QStringLiteral("trOcA dE pErsOnAgEns!!!"),
                           QString::fromUtf8("&Opções"), QStringLiteral("Aj&uda")}));
}

// The letter after the "&" of a menu text, which Alt and that letter reach; none without one.
std::optional<QChar> teclarapida(const QString& texto) {
    const auto i = texto.indexOf(QLatin1Char('&'));
    // A text that ends in "&" has no letter to return, and reading past it would leave the string.
    // "Aj&uda" gives u, and lower case makes "&A" and "&a" the same key.
    if (i < 0 || i + 1 >= texto.size()) {
        return std::nullopt;
    }
    return texto[i + 1].toLower();
}

// Within the bar and within each menu, no two entries answer to one access key.
void semteclarapidarepetida(const QList<QAction*>& entradas, const QString& onde) {
    std::map<QChar, QString> usadas;
    for (const auto* entrada : entradas) {
        if (const auto tecla = teclarapida(entrada->text())) {
            // emplace keeps the entry that is already there, so on a clash nova is false and
            // anterior names the first holder, which lets the message show both texts.
            const auto [anterior, nova] = usadas.emplace(*tecla, entrada->text());
            EXPECT_TRUE(nova) << onde.toStdString() << ": " << entrada->text().toStdString()
                              << " and " << anterior->second.toStdString();
        }
        if (entrada->menu() != nullptr) {
            // The call has its own map, so a letter used in the bar may be used again inside a
            // menu. The entry's text becomes the place named in a failure.
            semteclarapidarepetida(entrada->menu()->actions(), entrada->text());
        }
    }
}

// The key names of the F1 box: its lines "keys: what" before the first blank line after the title.
std::set<std::string> teclasdaajuda(const std::string& texto) {
    std::set<std::string> nomes;
    // Turned from the game's encoding into UTF-8, so that the names compare equal to those read
    // from the README.
    std::istringstream linhas(platform::toQString(texto).toStdString());
    std::string linha;
    // These two reads skip the title and the blank line under it, which would otherwise end the
    // loop below at once.
    std::getline(linhas, linha);
    std::getline(linhas, linha);
    while (std::getline(linhas, linha) && !linha.empty()) {
        // A line such as "F1, F2: help" is cut at the first ": " and split at the commas, and the
        // blank before F2 is dropped. Each comma needs a name after it, since substr throws on a
        // piece with nothing but blanks.
        std::istringstream teclas(linha.substr(0, linha.find(": ")));
        std::string tecla;
        while (std::getline(teclas, tecla, ',')) {
            nomes.insert(tecla.substr(tecla.find_first_not_of(' ')));
        }
    }
    return nomes;
}

// The key names of the README's key table: the `quoted` names of its first column.
std::set<std::string> teclasdoreadme() {
    // If the file cannot be opened the loop does not run and the set stays empty, which the caller
    // has to check.
    std::ifstream readme(VELMORA_README);
    std::set<std::string> nomes;
    std::string linha;
    bool natabela = false;
    while (std::getline(readme, linha)) {
        if (linha.starts_with("### ")) {
            // Every "### " heading sets this again, so the table's part ends at the next such
            // heading.
            natabela = linha == "### Keys";
            continue;
        }
        if (!natabela || !linha.starts_with("| `")) {
            continue;
        }
        // For "| `F1`, `F2` | help" the cell is "| `F1`, `F2`". The first quotes are at 2 and 5,
        // so two characters from 3 give F1. Moving i to the closing quote makes the next search
        // find the opening quote of F2 and not take the closing one for it.
        const auto celula = linha.substr(0, linha.find(" |", 1));
        for (auto i = celula.find('`'); i != std::string::npos; i = celula.find('`', i + 1)) {
            const auto fim = celula.find('`', i + 1);
            nomes.insert(celula.substr(i + 1, fim - i - 1));
            i = fim;
        }
    }
    return nomes;
}

TEST_F(Opcoes, NoTwoEntriesOfAMenuShareAnAccessKey) {
    // "Aj&uda" has its mark on the u because A already belongs to "&Arquivo"; moving it to the
    // front would fail here.
    semteclarapidarepetida(form->menuBar()->actions(), QStringLiteral("the menu bar"));
}

TEST_F(Opcoes, F1ListsEveryKeyOfTheWindowAndHowToArmAWeapon) {
    form->Teclas1->trigger();
    ASSERT_EQ(caixas.texts().size(), 1u);
    const auto texto = caixas.texts().front();
    const auto nomes = teclasdaajuda(texto);
    for (const auto* acao : form->findChildren<QAction*>()) {
        for (const auto& tecla : acao->shortcuts()) {
            // nomedatecla gives the name as the box writes it, in the game's encoding, so it is
            // converted before the lookup. A new shortcut on any action of the window therefore
            // needs a line in the F1 text too.
            EXPECT_TRUE(nomes.contains(platform::toQString(nomedatecla(tecla)).toStdString()))
                << acao->objectName().toStdString() << " " << tecla.toString().toStdString();
        }
    }
    // Checked by itself because Enter works through the default button, and the loop above sees
    // just the keys of actions.
    EXPECT_TRUE(nomes.contains("Enter"));
    EXPECT_NE(texto.find("Para armar uma arma: selecione-a em \"Itens\", aperte Usar"),
              std::string::npos);
    // The line breaks at both ends make this match a whole line, so a changed or longer wording
    // fails.
    EXPECT_NE(texto.find("\nShift+Seta acima: andar um passo para cima, sem mexer as pernas\n"),
              std::string::npos)
        << "the short step goes as far as a big one";
    EXPECT_NE(texto.find("\nUm jogo salvo (Ctrl+S) não guarda as armas nem a força: ao abri-lo "
                         "(Ctrl+A), você continua com as que tiver na hora. \"Continuar de onde "
                         "parei\" (F9) volta à entrada do último mapa com as armas e a força que "
                         "você tinha lá.\n"_cp1252),
              std::string::npos)
        << "what a saved game keeps, and what F9 keeps";
    EXPECT_EQ(form->Teclas1->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(Opcoes, TheReadmeAndF1NameTheSameKeys) {
    form->Teclas1Click();
    const auto doreadme = teclasdoreadme();
    // Stops here when the README was not read or its heading changed, so the comparison below does
    // not report every key as missing.
    ASSERT_FALSE(doreadme.empty()) << "the README's key table was not found";
    // Sets ignore order but must match both ways: a key named in just one of the two places fails.
    EXPECT_EQ(doreadme, teclasdaajuda(caixas.texts().front()));
}

TEST_F(Opcoes, SobreNamesTheVersionAndTheLicence) {
    form->Sobre1->trigger();
    ASSERT_EQ(caixas.texts().size(), 1u);
    const auto texto = caixas.texts().front();
    // The empty literal carries the _cp1252 suffix, which then covers the whole joined text;
    // written directly after the macro's name it would become part of that name.
    EXPECT_TRUE(texto.starts_with("Velmora, versão " VELMORA_VERSION ""_cp1252)) << texto;
    EXPECT_NE(texto.find("Licença MIT"_cp1252), std::string::npos);
}

} // namespace
