// Keys and pad buttons of the player's choosing: the table of defaults the menus start from, the
// "Teclas e controle" window played with real key presses, what the settings keep between runs,
// and the pad and the help following the player's choice at once.
#include "game/ajuda.h"
#include "game/comandos.h"
#include "game/teclasecontrole.h"
#include "platform/cp1252.h"
#include "platform/usersettings.h"
#include "support/arquivoqt.h"
#include "support/janela.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionMenuItem>
#include <QTableWidget>
#include <QTest>
#include <QTranslator>
#include <functional>
#include <set>

using namespace platform::literals;
using platform::GamepadButton;

namespace {

// Plays key and pad presses on the main window and on the window for the keys, then compares up to
// three views of the result: the table the form holds, the shortcuts on its QActions, and what
// leratalhos reads back from the settings file. Commands are looked up by object name; indice
// turns the name into the position that the command table, the window's rows and the shortcut
// tables share. Most tests go through najanela, which opens the window, runs the steps while it is
// open and hands focus back. Inside it, escolher sets a row waiting and mudar adds the key that
// answers. Boxes pile up in caixas, so a test that counts them again must clear it first.
std::size_t indice(std::string_view nome) {
    const auto& todos = comandos();
    for (std::size_t i = 0; i < todos.size(); ++i) {
        if (todos[i].nome == nome) {
            return i;
        }
    }
    // A misspelt name fails the test but does not stop it. The 0 returned next is a valid row, so
    // later failures about the first command may only be echoes of this one.
    ADD_FAILURE() << "no command " << nome;
    return 0;
}

// Each test starts from no settings file and leaves none behind.
class Atalhos : public Janela {
protected:
    // The file has to go before the form starts, because the form takes the player's choices from
    // it while starting.
    void SetUp() override {
        QFile::remove(platform::userSettingsFile());
        ASSERT_NO_FATAL_FAILURE(comecaremfoco());
        // The walking tests count from this spot: one plain step up from (160, 120) must end at y
        // 100.
        colocar(160, 120);
        // With this value a plain step moves 20 and a Shift step 10, which the expected
        // coordinates below rely on.
        partida->jogador->passo = 2;
        // Boxes shown while starting would otherwise be counted by tests that expect none, or
        // exactly one.
        caixas.clear();
    }
    void TearDown() override { QFile::remove(platform::userSettingsFile()); }

    // Null when the form has no action of that name. The length is passed along because a
    // string_view need not end in a zero.
    QAction* acao(std::string_view nome) const {
        return form->findChild<QAction*>(QString::fromLatin1(nome.data(), std::ssize(nome)));
    }

    // Opens "Opções > Teclas e controle..." from the menu, runs the steps in it as the player, and
    // closes it; then the main window has the keys again.
    void najanela(const std::function<void(Janeladasteclas&)>& passos) {
        // Set before the trigger because the steps run while the dialog is open. An ASSERT in here
        // leaves only this lambda: the test itself goes on after najanela.
        janelas.whileOpen = [&passos](QDialog& aberta) {
            auto* janela = dynamic_cast<Janeladasteclas*>(&aberta);
            ASSERT_NE(janela, nullptr);
            janela->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
            passos(*janela);
            // The steps may already have closed the window, with Escape or with B.
            if (janela->isVisible()) {
                janela->Fechar->click();
            }
        };
        form->Teclasecontrole1->trigger();
        // The handler holds a reference to passos, which belongs to the caller, so it must not
        // outlive this call.
        janelas.whileOpen = nullptr;
        // Shortcuts fire only in the active window, so without this a later apertar would reach no
        // command.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Picks a command's row and asks to change it with Enter.
    static void escolher(Janeladasteclas& janela, std::string_view nome) {
        janela.lista->setCurrentCell(static_cast<int>(indice(nome)), 0);
        QTest::keyClick(janela.lista, Qt::Key_Return);
        // Stops only this helper. A caller such as mudar still sends its key, so the first failure
        // reported is the one to read.
        ASSERT_EQ(janela.esperando(), indice(nome));
    }

    // The key is sent without checking that it was accepted, so refusals are left to the caller: a
    // taken key brings up a box and leaves the row as it was.
    static void mudar(Janeladasteclas& janela, std::string_view nome, QKeyCombination tecla) {
        escolher(janela, nome);
        QTest::keyClick(janela.lista, tecla.key(), tecla.keyboardModifiers());
    }

    // Column 1 holds the keys and column 2 the pad button. The text comes back as UTF-8 and is
    // compared with plain literals, while box texts need _cp1252 ones.
    static std::string celula(const Janeladasteclas& janela, std::string_view nome, int coluna) {
        return janela.lista->item(static_cast<int>(indice(nome)), coluna)->text().toStdString();
    }

    // Goes to the item list inside the main window, so the key passes through the form's shortcuts
    // as a real press would. The main window must be active.
    void apertar(QKeyCombination tecla) {
        QTest::keyClick(form->itens, tecla.key(), tecla.keyboardModifiers());
    }
};

TEST_F(Atalhos, EveryCommandStartsWithTheKeysOfTheTableAndNoOtherCommandHasAKey) {
    std::set<std::string> nomes;
    for (const auto& comando : comandos()) {
        // insert reports false in second when the name is already in the set, which catches a
        // command listed twice.
        EXPECT_TRUE(nomes.insert(comando.nome).second) << comando.nome << " is listed twice";
        auto* seu = acao(comando.nome);
        ASSERT_NE(seu, nullptr) << comando.nome;
        EXPECT_EQ(seu->shortcuts(), comando.teclas) << comando.nome;
    }
    // The opposite direction: the loop above proves that each listed command has its action, this
    // one that no action has a key without being listed.
    for (const auto* cada : form->findChildren<QAction*>()) {
        if (!cada->shortcuts().isEmpty()) {
            EXPECT_TRUE(nomes.contains(cada->objectName().toStdString()))
                << cada->objectName().toStdString() << " has keys the player cannot change";
        }
    }
    EXPECT_EQ(form->atalhos(), atalhospadrao());
}

// The pad as it always was: the directions walk, A uses, the shoulders choose, Start helps.
TEST_F(Atalhos, ThePadStartsWithTheButtonsItAlwaysHad) {
    const std::pair<GamepadButton, const char*> casos[] = {
        {GamepadButton::up, "Cima1"},
        {GamepadButton::down, "Baixo1"},
        {GamepadButton::left, "Esquerda1"},
        {GamepadButton::right, "Direita1"},
        {GamepadButton::a, "Usar"},
        {GamepadButton::leftShoulder, "Proximoitem1"},
        {GamepadButton::rightShoulder, "Proximaarma1"},
        {GamepadButton::start, "Teclas1"},
    };
    // Counting closes the gap the owner check leaves: eight right owners would still pass if a
    // ninth command also had a button.
    std::size_t combotao = 0;
    for (const auto& atalho : atalhospadrao()) {
        if (atalho.botao) {
            ++combotao;
        }
    }
    EXPECT_EQ(combotao, std::size(casos)) << "the other buttons are free";
    for (const auto& [botao, nome] : casos) {
        EXPECT_EQ(donodobotao(atalhospadrao(), botao), indice(nome)) << nome;
    }
}

TEST_F(Atalhos, AKeyChosenInTheWindowRunsItsCommandAndTheOldKeyNoLonger) {
    // Key_unknown in velha marks a command that has no old key to try.
    struct Caso {
        const char* comando;
        QKeyCombination nova;
        QKeyCombination velha;
        const char* nome;
    };
    // The cases share one form and one settings file, so each choice stays in force for the next.
    // None may ask for a key that an earlier case has taken.
    const Caso casos[] = {
        {"Salvarcomo1", Qt::CTRL | Qt::Key_G, Qt::CTRL | Qt::Key_S, "Ctrl+G"},
        {"Baixo1", QKeyCombination(Qt::Key_S), QKeyCombination(Qt::Key_Down), "S"},
        {"Usar", QKeyCombination(Qt::Key_Space), QKeyCombination(Qt::Key_Return), "Espaço"},
        {"Teclasecontrole1", Qt::CTRL | Qt::Key_K, QKeyCombination(Qt::Key_unknown), "Ctrl+K"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.comando);
        najanela([&](Janeladasteclas& janela) {
            mudar(janela, caso.comando, caso.nova);
            EXPECT_EQ(janela.esperando(), std::nullopt);
            EXPECT_EQ(celula(janela, caso.comando, 1), caso.nome);
            EXPECT_TRUE(janela.isVisible());
            QTest::keyClick(janela.lista, Qt::Key_Escape);
            EXPECT_FALSE(janela.isVisible()) << "Escape closes the window once nothing waits";
        });
        EXPECT_TRUE(caixas.shown().empty());
        // Created after the window has closed, so opening it from the menu is not counted, which
        // matters for Teclasecontrole1 itself.
        QSignalSpy acionado(acao(caso.comando), &QAction::triggered);
        if (caso.velha.key() != Qt::Key_unknown) {
            apertar(caso.velha);
            EXPECT_EQ(acionado.count(), 0) << "the old key";
        }
        // The window for the keys opens again through the scripted windows, and closes at once.
        janelas.whileOpen = [](QDialog& aberta) { aberta.reject(); };
        apertar(caso.nova);
        janelas.whileOpen = nullptr;
        EXPECT_EQ(acionado.count(), 1) << "the new key";
        // Reads the file again instead of asking the form, so a choice applied but never written
        // would fail here.
        EXPECT_EQ(leratalhos()[indice(caso.comando)].teclas, QList{QKeySequence(caso.nova)})
            << "kept in the settings";
    }
    // One dialog over all four cases also means that the old Ctrl+S, pressed in the first case,
    // opened none.
    EXPECT_EQ(dialogos.shown.size(), 1u) << "Ctrl+G opened the save dialog once";
}

TEST_F(Atalhos, AKeyOrButtonAnotherCommandHasIsRefusedWithABoxThatNamesIt) {
    // Exactly one of tecla and botao is set in each case: the test dereferences botao whenever
    // tecla is empty.
    struct Caso {
        const char* comando;
        std::optional<QKeyCombination> tecla;
        std::optional<GamepadButton> botao;
        std::string caixa;
    };
    const Caso casos[] = {
        {"Cima1", Qt::CTRL | Qt::Key_S, {}, "A tecla Ctrl+S já é de \"salvar o jogo\"."_cp1252},
        {"Salvarcomo1",
         QKeyCombination(Qt::Key_F2),
         {},
         "A tecla F2 já é de \"recomeçar\"."_cp1252},
        {"Sair1",
         QKeyCombination(Qt::Key_Return),
         {},
         "A tecla Enter já é de \"usar o item selecionado em \"Itens\"\"."_cp1252},
        {"Proximoitem1",
         {},
         GamepadButton::start,
         "O botão Start já é de \"mostrar as teclas\"."_cp1252},
        {"Baixo1",
         {},
         GamepadButton::up,
         "O direcional para cima já é de \"andar um passo para cima\"."_cp1252},
    };
    // The route to the game for a press that no open window takes. In this test the window for the
    // keys is open, so it should get the press first.
    const auto toGame = [this](GamepadButton botao) { form->botaodocontrole(botao); };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.comando);
        najanela([&](Janeladasteclas& janela) {
            escolher(janela, caso.comando);
            // Read while the row is already waiting, so the comparison after the refusal assumes
            // that waiting does not change these two cells.
            const auto teclas = celula(janela, caso.comando, 1);
            const auto botao = celula(janela, caso.comando, 2);
            if (caso.tecla) {
                QTest::keyClick(janela.lista, caso.tecla->key(), caso.tecla->keyboardModifiers());
            } else {
                platform::deliverGamepadPress(*caso.botao, toGame);
            }
            EXPECT_EQ(caixas.texts(), std::vector{caso.caixa});
            EXPECT_EQ(janela.esperando(), std::nullopt);
            EXPECT_EQ(celula(janela, caso.comando, 1), teclas);
            EXPECT_EQ(celula(janela, caso.comando, 2), botao);
        });
        // The next case compares the whole list with a single box, so this one's must not remain.
        caixas.clear();
        // Both are checked because a refused choice could still slip into the form alone or into
        // the file alone.
        EXPECT_EQ(form->atalhos(), atalhospadrao());
        EXPECT_EQ(leratalhos(), atalhospadrao());
    }
}

TEST_F(Atalhos, EscapeStopsTheWaitingAndModifiersAloneAreWaitedThrough) {
    najanela([&](Janeladasteclas& janela) {
        escolher(janela, "Salvarcomo1");
        // A player pressing Ctrl+G sends Ctrl first. If that ended the waiting, no combination
        // could ever be chosen.
        for (const auto modificador : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt}) {
            QTest::keyClick(janela.lista, modificador);
        }
        EXPECT_EQ(janela.esperando(), indice("Salvarcomo1")) << "still waiting for a key";
        // Escape depends on the state: while a row waits it gives up the choice, and only
        // afterwards does it close the window. It can therefore never be chosen as a key here.
        QTest::keyClick(janela.lista, Qt::Key_Escape);
        EXPECT_EQ(janela.esperando(), std::nullopt);
        EXPECT_TRUE(janela.isVisible()) << "the first Escape only stops the waiting";
        QTest::keyClick(janela.lista, Qt::Key_Escape);
        EXPECT_FALSE(janela.isVisible());
    });
    EXPECT_EQ(form->atalhos(), atalhospadrao());
    EXPECT_EQ(form->Salvarcomo1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

TEST_F(Atalhos, PadraoPutsEveryKeyAndButtonBack) {
    najanela([&](Janeladasteclas& janela) {
        mudar(janela, "Baixo1", QKeyCombination(Qt::Key_S));
        mudar(janela, "Salvarcomo1", Qt::CTRL | Qt::Key_G);
        escolher(janela, "Proximoitem1");
        // The empty function stands where the game would be: a press that got past the window
        // would do nothing, and the check of the table after Padrao would not notice it.
        platform::deliverGamepadPress(GamepadButton::x, [](GamepadButton) {});
        // Checked with the window still open: choices take effect at once, and without a
        // difference here the return to the defaults would prove nothing.
        ASSERT_NE(form->atalhos(), atalhospadrao());
        janela.Padrao->click();
        EXPECT_EQ(celula(janela, "Baixo1", 1), "Seta abaixo");
        EXPECT_EQ(celula(janela, "Proximoitem1", 2), "LB");
    });
    EXPECT_EQ(form->atalhos(), atalhospadrao());
    EXPECT_EQ(leratalhos(), atalhospadrao());
    // The table could be right while the actions kept the old shortcuts, so each action is
    // compared as well.
    for (const auto& comando : comandos()) {
        EXPECT_EQ(acao(comando.nome)->shortcuts(), comando.teclas) << comando.nome;
    }
}

TEST_F(Atalhos, WasdWalksWithLettersAndShiftBesideTheArrows) {
    najanela([](Janeladasteclas& janela) {
        janela.Wasd->click();
        // The letter is put before the arrow and the arrow stays, so both keys work and the letter
        // is the one named first.
        EXPECT_EQ(celula(janela, "Cima1", 1), "W, Seta acima");
        EXPECT_EQ(celula(janela, "Esquerda2", 1), "Shift+A, Shift+Seta à esquerda");
    });
    EXPECT_TRUE(caixas.shown().empty());
    struct PassoComTecla {
        QKeyCombination tecla;
        std::int32_t x, y;
    };
    // Positions add up from (160, 120): W takes y to 100, D takes x to 180, S and A bring both
    // back, Shift+W goes only to y 110, Shift+D to x 170, and the Down arrow, still valid, to y
    // 130.
    const PassoComTecla passos[] = {
        {QKeyCombination(Qt::Key_W), 160, 100},    {QKeyCombination(Qt::Key_D), 180, 100},
        {QKeyCombination(Qt::Key_S), 180, 120},    {QKeyCombination(Qt::Key_A), 160, 120},
        {Qt::SHIFT | Qt::Key_W, 160, 110},         {Qt::SHIFT | Qt::Key_D, 170, 110},
        {QKeyCombination(Qt::Key_Down), 170, 130},
    };
    for (const auto& passo : passos) {
        apertar(passo.tecla);
        EXPECT_EQ(partida->jogador->x, passo.x)
            << QKeySequence(passo.tecla).toString().toStdString();
        EXPECT_EQ(partida->jogador->y, passo.y)
            << QKeySequence(passo.tecla).toString().toStdString();
    }
    EXPECT_EQ(leratalhos(), form->atalhos()) << "kept in the settings";
}

// Offered, never imposed: a letter the player gave another command stays his.
TEST_F(Atalhos, WasdSaysWhichLettersAreTakenAndChangesNothing) {
    najanela([](Janeladasteclas& janela) {
        mudar(janela, "Salvarcomo1", QKeyCombination(Qt::Key_S));
        mudar(janela, "Teclas1", Qt::SHIFT | Qt::Key_A);
        const auto antes = celula(janela, "Cima1", 1);
        janela.Wasd->click();
        // All or nothing: W itself is free, yet Cima1 does not get it, because S and Shift+A are
        // taken.
        EXPECT_EQ(celula(janela, "Cima1", 1), antes);
    });
    EXPECT_EQ(caixas.texts(),
              std::vector<std::string>{
                  "Nada mudou: para andar com W, A, S e D, essas letras precisam estar livres.\n"
                  "A tecla S já é de \"salvar o jogo\".\n"
                  "A tecla Shift+A já é de \"mostrar as teclas\"."_cp1252});
    EXPECT_EQ(form->Cima1->shortcuts(), QList{QKeySequence(Qt::Key_Up)});
    apertar(QKeyCombination(Qt::Key_W));
    // Still the height set in SetUp, so W walked nowhere.
    EXPECT_EQ(partida->jogador->y, 120);
}

TEST_F(Atalhos, AButtonChosenWithThePadRunsItsNewCommandAndTheOldButtonNoLonger) {
    const auto toGame = [this](GamepadButton botao) { form->botaodocontrole(botao); };
    najanela([&](Janeladasteclas& janela) {
        // All with the pad: down the list to the second row, A to change it, X to give it.
        janela.lista->setCurrentCell(0, 0);
        platform::deliverGamepadPress(GamepadButton::down, toGame);
        // Must hold before A is pressed: the rows follow the order of comandos(), so row 1 is the
        // command checked below by its index.
        ASSERT_EQ(janela.lista->currentRow(), 1);
        platform::deliverGamepadPress(GamepadButton::a, toGame);
        ASSERT_EQ(janela.esperando(), 1u);
        platform::deliverGamepadPress(GamepadButton::x, toGame);
        EXPECT_EQ(celula(janela, comandos()[1].nome, 2), "X");
        // The shoulder Proximoitem1 gives up goes to the help; Start is then free.
        escolher(janela, "Proximoitem1");
        // Order matters here: LB has to be given up by Proximoitem1 before Teclas1 asks for it, or
        // the choice would be refused with a box.
        platform::deliverGamepadPress(GamepadButton::y, toGame);
        escolher(janela, "Teclas1");
        platform::deliverGamepadPress(GamepadButton::leftShoulder, toGame);
        EXPECT_EQ(celula(janela, "Teclas1", 2), "LB");
        platform::deliverGamepadPress(GamepadButton::b, toGame);
        EXPECT_FALSE(janela.isVisible()) << "B, while nothing waits, closes the window";
    });
    EXPECT_TRUE(caixas.shown().empty());
    const auto y = partida->jogador->y;
    form->botaodocontrole(GamepadButton::x);
    EXPECT_EQ(partida->jogador->y, y + 20) << "X walks as the second command does";
    // Tried before LB on purpose: both would show the same help box, so the list has to be seen
    // empty first.
    form->botaodocontrole(GamepadButton::start);
    EXPECT_TRUE(caixas.shown().empty()) << "Start is no one's now";
    form->botaodocontrole(GamepadButton::leftShoulder);
    ASSERT_EQ(caixas.texts().size(), 1u);
    EXPECT_TRUE(caixas.texts().front().starts_with("Teclas do Velmora"));
}

TEST_F(Atalhos, ChoicesSurviveANewRunOfTheProgramAsPlainEntries) {
    najanela([](Janeladasteclas& janela) {
        mudar(janela, "Salvarcomo1", Qt::CTRL | Qt::Key_G);
        escolher(janela, "Teclas1");
        platform::deliverGamepadPress(GamepadButton::y, [](GamepadButton) {});
    });
    const auto escolhidos = form->atalhos();
    // Starts the form afresh without removing the settings file, so whatever it knows about the
    // choices can only come from there.
    ASSERT_NO_FATAL_FAILURE(comecaremfoco());
    EXPECT_EQ(form->atalhos(), escolhidos);
    EXPECT_EQ(form->Salvarcomo1->shortcuts(), QList{QKeySequence(Qt::CTRL | Qt::Key_G)});
    form->botaodocontrole(GamepadButton::y);
    ASSERT_EQ(caixas.texts().size(), 1u) << "Y shows the keys";

    QFile arquivo(platform::userSettingsFile());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const auto linhas = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'));
    for (const char* linha : {"[teclas]", "Salvarcomo1=Ctrl+G", "[controle]", "Teclas1=y"}) {
        EXPECT_TRUE(linhas.contains(QString::fromLatin1(linha))) << linha;
    }
    // Section headings have no equals sign, so the count is of entries: one key and one button,
    // with no defaults written out.
    EXPECT_EQ(linhas.filter(QStringLiteral("=")).size(), 2) << "only what differs is kept";
}

TEST_F(Atalhos, DamagedUnknownOrTakenEntriesGiveTheirCommandItsDefault) {
    // Each entry must be ignored whole, even when part of it is good: in "Ctrl+P, Down" the first
    // key is free, but Down is Baixo1's, so Maiszoom1 keeps its default. The first case gives its
    // length because it begins with a zero byte, which would otherwise end the string.
    const QByteArray casos[] = {
        QByteArray("\x00\xff\xfe [teclas] = = =\n", 20),
        "[teclas]\nSalvarcomo1=Ctrl+Banana\n",
        "[teclas]\nSalvarcomo1=\"Ctrl+X, Ctrl+C\"\n",
        "[teclas]\nSalvarcomo1=Shift\n",
        "[teclas]\nSalvarcomo1=Esc\n",
        "[teclas]\nSalvarcomo1=\n",
        "[teclas]\nSalvarcomo1=Down\n",
        "[teclas]\nMaiszoom1=Ctrl+P, Down\n",
        "[teclas]\nVoar1=F5\n",
        "[controle]\nTeclas1=botaoZ\n",
        "[controle]\nTeclas1=\n",
        "[controle]\nTeclas1=x, y\n",
        "[controle]\nTeclas1=a\n",
        "[controle]\nVoar1=x\n",
    };
    for (const auto& bytes : casos) {
        escrever(platform::userSettingsFile(), bytes);
        EXPECT_EQ(leratalhos(), atalhospadrao()) << bytes.toStdString();
    }
    // What is kept wins over a default of a command listed later, which is then left without.
    escrever(platform::userSettingsFile(),
             "[teclas]\nBaixo1=F1\nMaiszoom1=Ctrl+P, Ctrl+O\n[controle]\nCima1=start\n");
    const auto lidos = leratalhos();
    EXPECT_EQ(lidos[indice("Baixo1")].teclas, QList{QKeySequence(Qt::Key_F1)});
    // F1 is the default of Teclas1, but Baixo1 now has it from the file. Teclas1 ends with no key
    // at all, so that no key ever has two owners.
    EXPECT_TRUE(lidos[indice("Teclas1")].teclas.isEmpty());
    // A comma separates two keys of the same command, and both are kept in the order written,
    // since neither belongs to another command.
    EXPECT_EQ(lidos[indice("Maiszoom1")].teclas,
              (QList{QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::CTRL | Qt::Key_O)}));
    EXPECT_EQ(lidos[indice("Cima1")].botao, GamepadButton::start);
    EXPECT_EQ(lidos[indice("Teclas1")].botao, std::nullopt);
}

TEST_F(Atalhos, TheHelpListsTheKeysAndButtonsThePlayerChose) {
    najanela([](Janeladasteclas& janela) {
        mudar(janela, "Salvarcomo1", Qt::CTRL | Qt::Key_G);
        mudar(janela, "Usar", QKeyCombination(Qt::Key_Space));
        escolher(janela, "Teclas1");
        platform::deliverGamepadPress(GamepadButton::y, [](GamepadButton) {});
    });
    form->Teclas1->trigger();
    ASSERT_EQ(caixas.texts().size(), 1u);
    // Box texts are in cp1252. Converted to UTF-8, they can be searched with the plain literals
    // below, such as "Espaço".
    const auto texto = platform::toQString(caixas.texts().front()).toStdString();
    // The leading newline ties a key to the start of its line, so a mention of it in the middle of
    // a sentence does not count.
    for (const char* presente :
         {"\nCtrl+G: salvar o jogo\n", "\nEspaço: usar o item", "aperte Usar (Espaço)",
          "\nY: mostrar as teclas\n", "\nLB: próximo item\n"}) {
        EXPECT_NE(texto.find(presente), std::string::npos) << presente << " in\n" << texto;
    }
    for (const char* ausente : {"Ctrl+S:", "Start:", "\nEnter:"}) {
        EXPECT_EQ(texto.find(ausente), std::string::npos) << ausente << " in\n" << texto;
    }
}

// Ctrl+S saves and says so in the game, naming what a saved game keeps with the keys the player
// has: here F9 given up for F8.
TEST_F(Atalhos, CtrlSConfirmsTheSaveAndNamesThePlayersKeysForWhatASavedGameKeeps) {
    najanela(
        [](Janeladasteclas& janela) { mudar(janela, "Continuar1", QKeyCombination(Qt::Key_F8)); });
    const auto arquivo = mundo.root() / "salvo.vlm";
    // Queued before the key is pressed, because the save dialog takes its answer while Ctrl+S is
    // being handled.
    dialogos.answers.push_back(arquivo);

    apertar(Qt::CTRL | Qt::Key_S);

    EXPECT_TRUE(std::filesystem::exists(arquivo));
    // Only Continuar1 was changed, so the text must mix the defaults Ctrl+S and Ctrl+A with the
    // chosen F8. A text with fixed key names would fail on the last.
    EXPECT_EQ(caixas.texts(),
              std::vector<std::string>{
                  "Jogo salvo.\n\nUm jogo salvo (Ctrl+S) não guarda as armas nem a força: ao "
                  "abri-lo (Ctrl+A), você continua com as que tiver na hora. \"Continuar de onde "
                  "parei\" (F8) volta à entrada do último mapa com as armas e a força que você "
                  "tinha lá."_cp1252});
}

// What a menu shows beside an entry, as the toolkit's own menus lay it out.
class MenuDeLeitura : public QMenu {
public:
    QString teclamostrada(const QAction* acao) const {
        QStyleOptionMenuItem opcao;
        initStyleOption(&opcao, acao);
        return opcao.text.section(QLatin1Char('\t'), 1);
    }
};

// Every entry of the menus and their submenus.
QList<QAction*> entradasdosmenus(const QList<QAction*>& acoes) {
    QList<QAction*> todas;
    for (auto* acao : acoes) {
        if (acao->menu() != nullptr) {
            todas += entradasdosmenus(acao->menu()->actions());
        } else if (!acao->isSeparator()) {
            todas += acao;
        }
    }
    return todas;
}

// With the toolkit's Portuguese, which names the arrows and pages its own way ("Ctrl+Acima"), the
// menus name every key as F1 does, the player's own choice too.
TEST_F(Atalhos, TheMenusNameEveryKeyAsTheHelpDoes) {
    // Local on purpose: a QTranslator leaves the application when it is destroyed, so the tests
    // that follow do not run translated.
    QTranslator doqt;
    ASSERT_TRUE(doqt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        << "Qt's translations are missing: scripts/setup installs them";
    QCoreApplication::installTranslator(&doqt);
    najanela([](Janeladasteclas& janela) { mudar(janela, "Salvarcomo1", Qt::CTRL | Qt::Key_G); });
    form->Teclas1Click();
    ASSERT_EQ(caixas.texts().size(), 1u);
    const auto ajuda = caixas.texts().front();
    // Left empty: it only lends its initStyleOption, which can be asked about an action that
    // belongs to another menu.
    const MenuDeLeitura menu;

    // Names written out by hand, because the loop further down only compares menu with help and
    // would pass if both used the same wrong name.
    const struct {
        const char* comando;
        std::string nome;
    } casos[] = {
        {"Maisvolume1", "Ctrl+Seta acima"},
        {"Cima2", "Shift+Seta acima"},
        {"Esquerda1", "Seta à esquerda"_cp1252},
        {"Proximaarma1", "Ctrl+Page Down"},
        {"Salvarcomo1", "Ctrl+G"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(platform::fromQString(menu.teclamostrada(acao(caso.comando))), caso.nome)
            << caso.comando;
    }
    for (const auto* entrada : entradasdosmenus(form->menuBar()->actions())) {
        if (entrada->shortcut().isEmpty()) {
            continue;
        }
        const auto mostrada = platform::fromQString(menu.teclamostrada(entrada));
        // F1 begins a command's line with its first key, the one the menu shows.
        const bool naajuda = ajuda.find("\n" + mostrada + ": ") != std::string::npos ||
                             ajuda.find("\n" + mostrada + ", ") != std::string::npos;
        EXPECT_TRUE(naajuda) << entrada->objectName().toStdString() << " shows " << mostrada;
    }
}

} // namespace
