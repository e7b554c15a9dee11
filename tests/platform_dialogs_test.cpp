#include "platform/filedialogs.h"
#include "platform/messageboxes.h"
#include "platform/translations.h"
#include "support/tempdrive.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs once the modal box or dialog that the next call opens is up, and lets it go on.
void quandoabrir(std::function<void(QWidget*)> acao) {
    QTimer::singleShot(0, [acao = std::move(acao)] {
        auto* janela = QApplication::activeModalWidget();
        ASSERT_NE(janela, nullptr) << "no modal window is open";
        acao(janela);
    });
}

// The player's data folder lives where XDG_DATA_HOME says; the test gives it a folder of its own.
class Dialogos : public ::testing::Test {
protected:
    void SetUp() override {
        anterior_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(drive.root().string()));
        QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", anterior_); }

    // Shows the dialog; while it is up, notes where it opened and picks the name given, or
    // cancels when there is none.
    std::optional<std::filesystem::path> escolher(const platform::FileDialog& dialogo,
                                                  std::optional<QString> nome) {
        quandoabrir([this, nome](QWidget* janela) {
            auto* caixa = qobject_cast<QFileDialog*>(janela);
            ASSERT_NE(caixa, nullptr);
            pasta = caixa->directory().absolutePath();
            selecionado = caixa->selectedFiles().value(0);
            titulo = caixa->windowTitle();
            botao = caixa->labelText(QFileDialog::Accept);
            nativo = !caixa->testOption(QFileDialog::DontUseNativeDialog);
            if (nome) {
                caixa->selectFile(*nome);
                QMetaObject::invokeMethod(caixa, "accept");
            } else {
                caixa->reject();
            }
        });
        return dialogos.execute(dialogo);
    }

    TempDrive drive;
    platform::QtFileDialogs dialogos;
    QString pasta;
    QString selecionado;
    QString titulo;
    QString botao;
    bool nativo = true;

private:
    QByteArray anterior_;
};

QString comoqt(const std::filesystem::path& caminho) {
    return platform::hostPathToQString(caminho);
}

} // namespace

TEST_F(Dialogos, ThePlayersDataFolderIsMadeWhenMissing) {
    const auto pastadojogo = platform::userDataFolder();
    EXPECT_EQ(pastadojogo, drive.root() / "Velmora");
    EXPECT_TRUE(std::filesystem::is_directory(pastadojogo));
}

TEST_F(Dialogos, TheyOpenInTheDataFolderThenInTheLastFolderThenOnTheirOwnFile) {
    const auto outra = drive.root() / "Сохранения 存档 🐉";
    std::filesystem::create_directories(outra);
    const platform::FileDialog salvar{platform::FileDialog::Kind::save,
                                      "Jogos salvos de Velmora (*.vlm)|*.vlm", "Salvar jogo"};
    const platform::FileDialog abrirp{platform::FileDialog::Kind::open, "Personagem (*.per)|*.per",
                                      ""};

    const auto primeiro = escolher(salvar, comoqt(outra / "партия"));
    EXPECT_EQ(pasta, comoqt(drive.root() / "Velmora"));
    EXPECT_EQ(titulo, QStringLiteral("Salvar jogo"));
    EXPECT_FALSE(nativo) << "Qt's own dialog, which speaks the game's language";
    ASSERT_TRUE(primeiro);
    EXPECT_EQ(*primeiro, outra / "партия") << "the host's name, byte for byte";

    EXPECT_FALSE(escolher(abrirp, std::nullopt));
    EXPECT_EQ(pasta, comoqt(outra)) << "the folder used last";

    auto comnome = salvar;
    comnome.fileName = drive.root() / "jogo.vlm";
    EXPECT_FALSE(escolher(comnome, std::nullopt));
    EXPECT_EQ(pasta, comoqt(drive.root()));
    EXPECT_EQ(selecionado, comoqt(drive.root() / "jogo.vlm")) << "its own file, offered again";
}

TEST_F(Dialogos, InPortugueseTheDialogsAndTheYesNoBoxSpeakPortuguese) {
    ASSERT_TRUE(platform::installPortuguese(*qApp))
        << "Qt's translations are missing: scripts/setup installs them";
    const platform::FileDialog salvar{platform::FileDialog::Kind::save, "Personagem (*.per)|*.per",
                                      ""};
    escolher(salvar, std::nullopt);
    EXPECT_EQ(botao, QStringLiteral("&Salvar"));

    platform::QtMessageBoxes caixas;
    QStringList botoes;
    quandoabrir([&](QWidget* janela) {
        auto* caixa = qobject_cast<QMessageBox*>(janela);
        ASSERT_NE(caixa, nullptr);
        QAbstractButton* sim = nullptr;
        for (auto* b : caixa->buttons()) {
            botoes << b->text().remove(QLatin1Char('&'));
            if (b->text() == QStringLiteral("Sim")) {
                sim = b;
            }
        }
        ASSERT_NE(sim, nullptr);
        sim->click();
    });
    EXPECT_TRUE(caixas.yesNo("Vamos?"));
    botoes.sort();
    EXPECT_EQ(botoes, (QStringList{QStringLiteral("Não"), QStringLiteral("Sim")}));
}
