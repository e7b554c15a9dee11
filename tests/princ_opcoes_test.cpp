// The menu "&Opções": remembered settings, zoom for the next start, volume and mute, screenshots,
// and keys that never take one the game already uses.
#include "platform/cp1252.h"
#include "platform/qttext.h"
#include "platform/zoom.h"
#include "support/janela.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QStandardPaths>

using namespace platform::literals;

namespace {

// Each test starts from no settings file and leaves none behind.
class Opcoes : public Janela {
protected:
    void SetUp() override {
        QFile::remove(platform::userSettingsFile());
        comecar();
        caixas.clear();
    }
    void TearDown() override { QFile::remove(platform::userSettingsFile()); }
};

void escrever(const QString& arquivo, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile saida(arquivo);
    ASSERT_TRUE(saida.open(QIODevice::WriteOnly | QIODevice::Truncate));
    saida.write(bytes);
}

} // namespace

TEST(FittingZoom, TheLargestFactorWithinThreeQuartersOfTheScreen) {
    const QSize janela{609, 304};
    const std::pair<QSize, int> casos[] = {
        {{1920, 1080}, 2}, {{3840, 2160}, 4}, {{1280, 800}, 1},  {{2560, 1440}, 3}, {{800, 600}, 1},
        {{7680, 4320}, 4}, {{1624, 1080}, 2}, {{1623, 1080}, 1}, {{0, 0}, 1},
    };
    for (const auto& [tela, zoom] : casos) {
        EXPECT_EQ(platform::fittingZoom(tela, janela), zoom)
            << tela.width() << "x" << tela.height();
    }
}

TEST_F(Opcoes, SettingsAreWrittenAndReadBack) {
    const platform::UserSettings escolhidas{.zoom = 3, .volume = 40, .muted = true};
    platform::saveUserSettings(escolhidas);
    EXPECT_EQ(platform::loadUserSettings(), escolhidas);
}

TEST_F(Opcoes, AMissingOrDamagedSettingsFileGivesTheDefaults) {
    const platform::UserSettings padrao;
    EXPECT_EQ(platform::loadUserSettings(), padrao) << "no file";
    const QByteArray casos[] = {
        QByteArray("\x00\xff\xfe garbage [[[ = = =\n", 22),
        "[janela]\nzoom=9\n[som]\nvolume=250\nmudo=talvez\n",
        "[janela]\nzoom=-2\n[som]\nvolume=45\n",
        "[janela]\nzoom=dois\n[som]\nvolume=muito\n",
        "",
    };
    for (const auto& bytes : casos) {
        escrever(platform::userSettingsFile(), bytes);
        EXPECT_EQ(platform::loadUserSettings(), padrao) << bytes.toStdString();
    }
}

TEST_F(Opcoes, ZoomChangesAreRememberedForTheNextStart) {
    struct Passo {
        void (TForm1::*comando)();
        int zoom;
    };
    const Passo passos[] = {
        {&TForm1::Maiszoom1Click, 2},  {&TForm1::Maiszoom1Click, 3},
        {&TForm1::Maiszoom1Click, 4},  {&TForm1::Maiszoom1Click, 4},
        {&TForm1::Menoszoom1Click, 3}, {&TForm1::Zoomnormal1Click, 1},
        {&TForm1::Menoszoom1Click, 1},
    };
    for (const auto& passo : passos) {
        caixas.clear();
        (form.get()->*passo.comando)();
        EXPECT_EQ(platform::loadUserSettings().zoom, passo.zoom);
        EXPECT_EQ(caixas.texts(),
                  std::vector<std::string>{"A janela terá o tamanho "_cp1252 +
                                           std::to_string(passo.zoom) +
                                           "x na próxima vez que o jogo começar."_cp1252});
    }
}

TEST_F(Opcoes, VolumeMovesInTenthsAndMuteKeepsTheTunePlaying) {
    EXPECT_EQ(som.volume, 100) << "the default, applied when the window is made";
    struct Passo {
        void (TForm1::*comando)();
        int volume; // heard
        int guardado;
        bool mudo;
    };
    const Passo passos[] = {
        {&TForm1::Maisvolume1Click, 100, 100, false}, {&TForm1::Menosvolume1Click, 90, 90, false},
        {&TForm1::Menosvolume1Click, 80, 80, false},  {&TForm1::Semsom1Click, 0, 80, true},
        {&TForm1::Menosvolume1Click, 0, 70, true},    {&TForm1::Semsom1Click, 70, 70, false},
    };
    for (const auto& passo : passos) {
        (form.get()->*passo.comando)();
        EXPECT_EQ(som.volume, passo.volume);
        const auto guardadas = platform::loadUserSettings();
        EXPECT_EQ(guardadas.volume, passo.guardado);
        EXPECT_EQ(guardadas.muted, passo.mudo);
        EXPECT_EQ(form->Semsom1->isChecked(), passo.mudo);
    }
    for (int i = 0; i < 12; ++i) {
        form->Menosvolume1Click();
    }
    EXPECT_EQ(som.volume, 0);
    EXPECT_EQ(platform::loadUserSettings().volume, 0);

    som.calls.clear();
    form->Semsom1Click();
    som.playToTheEnd();
    form->TimermusicaTimer();
    EXPECT_EQ(som.calls, std::vector<std::string>{"play"}) << "a silent tune still loops";
}

TEST_F(Opcoes, TheRememberedVolumeIsAppliedAtTheStart) {
    platform::saveUserSettings({.zoom = 1, .volume = 30, .muted = false});
    comecar();
    EXPECT_EQ(som.volume, 30);
    platform::saveUserSettings({.zoom = 1, .volume = 30, .muted = true});
    comecar();
    EXPECT_EQ(som.volume, 0);
    EXPECT_TRUE(form->Semsom1->isChecked());
}

TEST_F(Opcoes, F12SavesTheWindowAsANumberedPicture) {
    const auto pasta = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) +
                       QStringLiteral("/Velmora");
    QDir(pasta).removeRecursively();
    form->Fotografar1Click();
    form->Fotografar1Click();
    const auto primeira = pasta + QStringLiteral("/velmora-0001.png");
    const auto segunda = pasta + QStringLiteral("/velmora-0002.png");
    EXPECT_EQ(caixas.texts(),
              (std::vector<std::string>{
                  "A imagem da janela foi salva em " + platform::fromQString(primeira),
                  "A imagem da janela foi salva em " + platform::fromQString(segunda)}));
    const QImage imagem(primeira);
    ASSERT_FALSE(imagem.isNull());
    EXPECT_EQ(imagem.size(), form->grab().toImage().size());
    EXPECT_EQ(form->Fotografar1->shortcut(), QKeySequence(Qt::Key_F12));
    QDir(pasta).removeRecursively();
}

TEST_F(Opcoes, NoOptionTakesAKeyTheGameAlreadyUses) {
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
    const auto opcoes = {form->Maiszoom1,    form->Menoszoom1, form->Zoomnormal1, form->Maisvolume1,
                         form->Menosvolume1, form->Semsom1,    form->Fotografar1};
    QList<QKeySequence> usadas;
    for (auto* acao : opcoes) {
        ASSERT_FALSE(acao->shortcuts().isEmpty()) << acao->objectName().toStdString();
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
    const auto barra = form->menuBar()->actions();
    ASSERT_EQ(barra.size(), 4);
    EXPECT_EQ(barra.last()->text(), QString::fromUtf8("&Opções"));
}
