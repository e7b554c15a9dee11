#include "platform/filedialogs.h"
#include "platform/messageboxes.h"
#include "platform/translations.h"
#include "support/dialogodearquivos.h"
#include "support/tempdrive.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
    EXPECT_EQ(pasta, comoqt(drive.root() / "Velmora")) << "a choice not yet used is not offered";
    dialogos.used(*primeiro);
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

// The dialogs' lists type a file by its name alone. Qt's own provider reads a file's first bytes
// when its name says nothing, and a kernel file that never answers (/proc/kmsg) once hung the
// window that way; a FIFO without a writer stands in for such a file here.
TEST_F(Dialogos, TheirListsTypeFilesByNameWithoutReadingThem) {
    const auto tipospasta = drive.root() / "tipos";
    std::filesystem::create_directories(tipospasta);
    // A picture's bytes behind names that do not say so: only a reader of contents calls them PNG.
    std::ofstream(tipospasta / "nota.txt", std::ios::binary) << "\x89PNG\r\n\x1a\n";
    std::ofstream(tipospasta / "semnome", std::ios::binary) << "\x89PNG\r\n\x1a\n";
    const auto fila = tipospasta / "fila";
    ASSERT_EQ(::mkfifo(fila.c_str(), 0600), 0);

    const QFileInfo semnome(comoqt(tipospasta / "semnome"));
    ASSERT_EQ(QFileIconProvider().type(semnome),
              QMimeDatabase().mimeTypeForName("image/png").comment())
        << "the fixture fools a reader of contents";
    const platform::NameOnlyIconProvider tipos;
    EXPECT_EQ(tipos.type(semnome),
              QMimeDatabase().mimeTypeForName("application/octet-stream").comment());
    EXPECT_EQ(tipos.type(QFileInfo(comoqt(tipospasta / "nota.txt"))),
              QMimeDatabase().mimeTypeForName("text/plain").comment());
    EXPECT_EQ(tipos.type(QFileInfo(comoqt(tipospasta))),
              QCoreApplication::translate("QAbstractFileIconProvider", "Folder"));

    // Asked on another thread, so that a reading that blocks fails the test instead of hanging it;
    // opening the FIFO's other end lets such a reader go.
    auto resposta = std::async(std::launch::async, [&] {
        const QFileInfo info(comoqt(fila));
        tipos.icon(info);
        return tipos.type(info);
    });
    const bool respondeu = resposta.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!respondeu) {
        ::close(::open(fila.c_str(), O_WRONLY | O_NONBLOCK));
    }
    EXPECT_TRUE(respondeu) << "typing the FIFO blocked on reading it";
    resposta.wait();

    platform::FileDialog abrir{platform::FileDialog::Kind::open, "Todos (*)|*", ""};
    abrir.fileName = tipospasta / "nota.txt";
    const QAbstractFileIconProvider* provedor = nullptr;
    quandoabrir([&](QWidget* janela) {
        auto* caixa = qobject_cast<QFileDialog*>(janela);
        ASSERT_NE(caixa, nullptr);
        provedor = caixa->iconProvider();
        EXPECT_NE(dynamic_cast<const platform::NameOnlyIconProvider*>(provedor), nullptr);
        caixa->reject();
    });
    dialogos.execute(abrir);
    EXPECT_NE(provedor, nullptr);
}

// Dates and sizes in the dialogs' lists read as a Brazilian player writes them, whatever language
// the machine speaks.
TEST_F(Dialogos, InPortugueseTheirListsShowDatesAndSizesAsInBrazil) {
    ASSERT_TRUE(platform::installPortuguese(*qApp));
    const auto lista = drive.root() / "lista";
    std::filesystem::create_directories(lista);
    std::ofstream(lista / "jogo.vlm", std::ios::binary) << std::string(1536, 'x');
    const QDateTime quando(QDate(2026, 12, 16), QTime(14, 5));
    {
        QFile arquivo(comoqt(lista / "jogo.vlm"));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
        ASSERT_TRUE(arquivo.setFileTime(quando, QFileDevice::FileModificationTime));
    }
    platform::FileDialog abrir{platform::FileDialog::Kind::open, "Jogos (*.vlm)|*.vlm", ""};
    abrir.fileName = lista / "jogo.vlm";
    QString tamanho;
    QString data;
    quandoabrir([&](QWidget* janela) {
        auto* caixa = qobject_cast<QFileDialog*>(janela);
        ASSERT_NE(caixa, nullptr);
        // What the list in detail shows, through whatever the dialog puts before its files.
        const auto linha = linhadoarquivo(*caixa, QStringLiteral("jogo.vlm"));
        ASSERT_TRUE(linha.isValid()) << "the file was never listed";
        tamanho = linha.siblingAtColumn(1).data().toString();
        data = linha.siblingAtColumn(3).data().toString();
        caixa->reject();
    });
    dialogos.execute(abrir);
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    EXPECT_EQ(data, brasil.toString(quando, QLocale::ShortFormat));
    EXPECT_EQ(tamanho, brasil.formattedDataSize(1536));
}

TEST(FileDialogs, ASavedFileGetsItsExtensionOnlyWhenItsOwnNameHasNoDot) {
    struct Caso {
        const char* escolhido;
        const char* arquivo;
    };
    const Caso casos[] = {
        {"/jogos/heitor", "/jogos/heitor.vlm"},
        {"/jogos/heitor.vlm", "/jogos/heitor.vlm"},
        {"/jogos/heitor.txt", "/jogos/heitor.txt"},
        {"/jogos.antigos/heitor", "/jogos.antigos/heitor.vlm"},
        {"/jogos/.heitor", "/jogos/.heitor"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(platform::withExtension(caso.escolhido, ".vlm"),
                  std::filesystem::path(caso.arquivo))
            << caso.escolhido;
    }
}

} // namespace
