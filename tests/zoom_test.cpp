// The windows drawn at a whole factor: CTest runs this program once per factor, with the factor
// stored in the settings as the player would have chosen it, and the program starting at it. The
// changes of factor and of the whole screen in the game under way run apart from the rest, since
// they leave the program at another factor.
#include "game/princ.h"
#include "game/teclasecontrole.h"
#include "platform/cp1252.h"
#include "platform/filedialogs.h"
#include "platform/gamepath.h"
#include "platform/messageboxes.h"
#include "platform/qttext.h"
#include "platform/translations.h"
#include "platform/usersettings.h"
#include "platform/zoom.h"
#include "support/casapropria.h"
#include "support/dialogodearquivos.h"
#include "support/estado.h"
#include "support/mundo.h"
#include "support/programa.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

using namespace platform::literals;

namespace {

// The factor the player chose, and the one the windows are drawn at.
int fator = 1;
int usado = 1;
platform::ApplicationAtZoom* aplicacao = nullptr;

class Zoom : public ::testing::Test, protected ProgramaDeTeste {
protected:
    void SetUp() override {
        // A background of single-pixel stripes: any smoothing of the scene would blend them.
        QImage listras(320, 240, QImage::Format_RGB888);
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) {
                listras.setPixelColor(x, y,
                                      (x + y) % 2 == 0 ? QColor(250, 30, 30) : QColor(20, 20, 200));
            }
        }
        ASSERT_TRUE(listras.save(
            QString::fromStdString(platform::resolveGamePath("c:\\velmora\\fundo.bmp").string()),
            "BMP"));
        mundo.mapa("c:\\velmora\\tut1.rpg", MapaDeTeste());
        criarjanelas();
        form->timerjogo->setEnabled(false);
        form->FormCreate();
        form->show();
    }

    MundoDeTeste mundo;
};

// Every item name of the world, as its maps give it.
std::vector<QString> nomesdositens() {
    std::vector<QString> nomes;
    for (const auto& arquivo :
         std::filesystem::directory_iterator(std::filesystem::path(VELMORA_DATA_DIR) / "mapas")) {
        std::ifstream mapa(arquivo.path());
        std::string linha;
        while (std::getline(mapa, linha)) {
            if (linha.starts_with("item ")) {
                nomes.push_back(QString::fromStdString(linha.substr(5)).trimmed());
            }
        }
    }
    return nomes;
}

struct Lista {
    const char* nome;
    QListWidget* TForm1::*lista;
};

constexpr Lista listas[] = {
    {"itens", &TForm1::itens},
    {"itenscoletados", &TForm1::itenscoletados},
    {"itensondeusar", &TForm1::itensondeusar},
    {"itensondeir", &TForm1::itensondeir},
};

// The list shown, with these rows, and laid out as the window system would lay it out.
QListWidget& mostrar(TForm1& form, const Lista& qual, const std::vector<QString>& linhas) {
    auto& lista = *(form.*qual.lista);
    lista.clear();
    for (const auto& linha : linhas) {
        lista.addItem(linha);
    }
    lista.show();
    QApplication::processEvents();
    return lista;
}

// Every size the windows were drawn with is a block of factor x factor pixels of the screen.
TEST_F(Zoom, TheWindowsAreTheirSizesInTheGamesOwnPixelsTimesTheFactor) {
    EXPECT_EQ(platform::drawingZoom(), usado);
    EXPECT_EQ(form->centralWidget()->size(), QSize(609, 282) * usado);
    EXPECT_EQ(form->fundo->geometry(), QRect(0, 0, 320 * usado, 240 * usado));
    EXPECT_EQ(form->Usar->geometry(), QRect(328 * usado, 208 * usado, 137 * usado, 33 * usado));
    EXPECT_EQ(form->Label1->font().pixelSize(), 11 * usado);
    EXPECT_EQ(luta->size(), QSize(348, 244) * usado);
    EXPECT_EQ(luta->im1->geometry(), QRect(8 * usado, 24 * usado, 150 * usado, 150 * usado));
}

TEST_F(Zoom, TheMainWindowOpensWholeInTheMiddleOfItsScreen) {
    const auto tela = form->screen()->availableGeometry();
    const auto janela = form->frameGeometry();
    EXPECT_TRUE(tela.contains(janela))
        << janela.x() << "," << janela.y() << " " << janela.width() << "x" << janela.height();
    EXPECT_LE((janela.center() - tela.center()).manhattanLength(), 2);
}

TEST_F(Zoom, EveryScenePixelIsABlockOfIdenticalScreenPixels) {
    const auto imagem = form->fundo->grab().toImage();
    ASSERT_EQ(imagem.size(), QSize(320 * usado, 240 * usado));
    for (const QPoint cena : {QPoint(0, 0), QPoint(1, 0), QPoint(157, 99), QPoint(319, 239)}) {
        const auto esperada =
            (cena.x() + cena.y()) % 2 == 0 ? QColor(250, 30, 30) : QColor(20, 20, 200);
        for (int dy = 0; dy < usado; ++dy) {
            for (int dx = 0; dx < usado; ++dx) {
                EXPECT_EQ(imagem.pixelColor(cena.x() * usado + dx, cena.y() * usado + dy), esperada)
                    << "scene pixel " << cena.x() << "," << cena.y() << " at " << dx << "," << dy;
            }
        }
    }
}

TEST_F(Zoom, TheBattleWindowsPortraitsStayCrisp) {
    luta->im1->loadPicture("c:\\velmora\\fundo.bmp");
    const auto imagem = luta->im1->grab().toImage();
    ASSERT_EQ(imagem.size(), QSize(150 * usado, 150 * usado));
    std::set<QRgb> cores;
    for (int x = 0; x < imagem.width(); ++x) {
        cores.insert(imagem.pixel(x, imagem.height() / 2));
    }
    EXPECT_LE(cores.size(), 2u) << "no blended colours between the stripes";
}

// Each factor has the crest drawn at its own size, shown as it is stored: shrinking a larger one
// would blend the edges between its shapes.
TEST_F(Zoom, TheCrestIsShownAsStoredForTheFactor) {
    const QImage guardado = QImage(QStringLiteral(":/velmora/simbolo%1.png").arg(usado))
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(guardado.size(), QSize(77 * usado, 110 * usado));
    const auto mostrado = form->simbolo->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(mostrado.size(), guardado.size());
    int opacos = 0;
    for (int y = 0; y < guardado.height(); ++y) {
        for (int x = 0; x < guardado.width(); ++x) {
            if (qAlpha(guardado.pixel(x, y)) == 255) {
                ++opacos;
                ASSERT_EQ(mostrado.pixel(x, y), guardado.pixel(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_GT(opacos, guardado.width() * guardado.height() / 2);
}

// With more rows than it shows, a list gives up a side to its bar: even then every item name of
// the world reads whole in its row, and no list needs a bar to scroll sideways.
TEST_F(Zoom, EveryItemNameOfTheWorldReadsWholeInEveryList) {
    const auto nomes = nomesdositens();
    ASSERT_GE(nomes.size(), 20u) << "the maps were not found in " << VELMORA_DATA_DIR;
    for (const auto& qual : listas) {
        SCOPED_TRACE(qual.nome);
        const auto& lista = mostrar(*form, qual, nomes);
        ASSERT_TRUE(lista.verticalScrollBar()->isVisible()) << "the list must be full";
        EXPECT_EQ(lista.horizontalScrollBar()->maximum(), 0);
        EXPECT_FALSE(lista.horizontalScrollBar()->isVisible());
        for (int k = 0; k < lista.count(); ++k) {
            const auto* linha = lista.item(k);
            EXPECT_LE(lista.sizeHintForIndex(lista.indexFromItem(linha)).width(),
                      lista.viewport()->width())
                << linha->text().toStdString();
            EXPECT_TRUE(linha->toolTip().isEmpty()) << linha->text().toStdString();
        }
    }
}

// A name longer than any the world has is cut at the row's end, and reads whole in the tooltip of
// its row; a name that fits has none.
TEST_F(Zoom, ANameTooLongForItsRowReadsWholeInItsTooltip) {
    const auto longo =
        QString::fromUtf8("Molho de chaves do depósito do quartel-general da Legião Cinzenta");
    const auto curto = QStringLiteral("Faca");
    for (const auto& qual : listas) {
        SCOPED_TRACE(qual.nome);
        auto& lista = mostrar(*form, qual, {curto, longo});
        const auto* linhalonga = lista.item(1);
        ASSERT_GT(lista.sizeHintForIndex(lista.indexFromItem(linhalonga)).width(),
                  lista.viewport()->width())
            << "the name must be too long for its row";
        EXPECT_FALSE(lista.horizontalScrollBar()->isVisible());
        EXPECT_EQ(linhalonga->toolTip(), longo);
        EXPECT_TRUE(lista.item(0)->toolTip().isEmpty());

        const auto ponto = lista.visualItemRect(linhalonga).center();
        QHelpEvent pergunta(QEvent::ToolTip, ponto, lista.viewport()->mapToGlobal(ponto));
        QApplication::sendEvent(lista.viewport(), &pergunta);
        EXPECT_EQ(QToolTip::text(), longo) << "shown where the pointer rests on the row";
        QToolTip::hideText();
    }
}

// The list of everything collected takes all the room between its caption's text and the weapon
// row: four whole rows, one more than the window was drawn with.
TEST_F(Zoom, TheListOfEverythingCollectedShowsFourWholeRows) {
    const auto nomes = nomesdositens();
    ASSERT_GE(nomes.size(), 5u);
    const auto& lista = mostrar(*form, listas[1], nomes);
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(lista.viewport()->rect().contains(lista.visualItemRect(lista.item(k)))) << k;
    }
    EXPECT_FALSE(lista.geometry().intersects(form->arma->geometry()));
    EXPECT_FALSE(lista.geometry().intersects(form->Label3->geometry()));
}

// How far a cell's text stands from each side of its column: text wider than the column less
// twice this is cut short with an ellipsis.
int margemdotexto(const QWidget& lista) {
    return lista.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &lista) + 1;
}

// Every cell of these columns reads whole: its text fits its column, as the font measures it.
// A list fills its cells and sizes its columns as its model's answers come in, from a thread of
// its own in a file dialog, so it is given a moment to settle first.
void esperarcolunasinteiras(const QAbstractItemView& lista, const QFont& fonte,
                            const std::vector<QModelIndex>& celulas) {
    const QFontMetrics medida(fonte);
    const auto inteira = [&](const QModelIndex& celula) {
        return lista.visualRect(celula).width() - 2 * margemdotexto(lista) >=
               medida.horizontalAdvance(celula.data().toString());
    };
    // Whether it settles in time or not, the cells are judged below, one by one.
    static_cast<void>(QTest::qWaitFor(
        [&] { return std::all_of(celulas.begin(), celulas.end(), inteira); }, 2000));
    for (const auto& celula : celulas) {
        const auto texto = celula.data().toString();
        EXPECT_GE(lista.visualRect(celula).width() - 2 * margemdotexto(lista),
                  medida.horizontalAdvance(texto))
            << "column " << celula.column() << ": " << texto.toStdString();
    }
}

TEST_F(Zoom, TheKeysWindowShowsEveryNameAndKeyWhole) {
    auto atalhos = atalhospadrao();
    platform::ErrorBox erros(caixas);
    Janeladasteclas janela(*form, atalhos, caixas, erros, [] {});
    janela.show();
    QApplication::processEvents();
    std::vector<QModelIndex> celulas;
    for (int linha = 0; linha < janela.lista->rowCount(); ++linha) {
        for (int coluna = 0; coluna < janela.lista->columnCount(); ++coluna) {
            celulas.push_back(janela.lista->model()->index(linha, coluna));
        }
    }
    ASSERT_GT(celulas.size(), 30u);
    esperarcolunasinteiras(*janela.lista, janela.lista->font(), celulas);
}

// The list in detail of the open and save dialogs, in the game's language: name, size, type and
// date read whole.
TEST_F(Zoom, TheFileDialogsShowNameSizeTypeAndDateWhole) {
    ASSERT_TRUE(platform::installPortuguese(*qApp));
    QTemporaryDir pasta;
    const auto arquivo = pasta.filePath(QStringLiteral("jogo salvo no quartel.vlm"));
    {
        QFile salvo(arquivo);
        ASSERT_TRUE(salvo.open(QIODevice::WriteOnly));
        salvo.write(QByteArray(588'800, 'x'));
        ASSERT_TRUE(salvo.setFileTime(QDateTime(QDate(2026, 12, 18), QTime(12, 1)),
                                      QFileDevice::FileModificationTime));
    }
    platform::QtFileDialogs verdadeiros;
    for (const auto tipo : {platform::FileDialog::Kind::open, platform::FileDialog::Kind::save}) {
        platform::FileDialog dialogo{tipo, "Jogos salvos de Velmora (*.vlm)|*.vlm", "Jogo"};
        dialogo.fileName = platform::hostPathFromQString(arquivo);
        QTimer::singleShot(0, [&] {
            auto* caixa = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(caixa, nullptr);
            auto* detalhe = caixa->findChild<QTreeView*>();
            ASSERT_NE(detalhe, nullptr);
            const auto linha = linhadoarquivo(*caixa, QFileInfo(arquivo).fileName());
            ASSERT_TRUE(linha.isValid()) << "the file was never listed";
            QTest::qWait(50);
            std::vector<QModelIndex> celulas;
            for (int coluna = 0; coluna < 4; ++coluna) {
                celulas.push_back(linha.siblingAtColumn(coluna));
            }
            esperarcolunasinteiras(*detalhe, detalhe->font(), celulas);
            caixa->reject();
        });
        verdadeiros.execute(dialogo);
    }
}

// How many lines a box shows this text in, the box standing whole on the screen.
int linhasdacaixa(QWidget& dono, const std::string& texto) {
    const auto mostrado = platform::toQString(texto);
    int linhas = 0;
    QTimer::singleShot(0, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(caixa, nullptr);
        for (const auto* rotulo : caixa->findChildren<QLabel*>()) {
            if (rotulo->text() == mostrado) {
                linhas = rotulo->height() / rotulo->fontMetrics().lineSpacing();
                EXPECT_TRUE(caixa->rect().contains(rotulo->geometry()))
                    << "the text is not cut at the box's edge";
            }
        }
        EXPECT_TRUE(dono.screen()->availableGeometry().contains(caixa->frameGeometry()))
            << "the box stands whole";
        caixa->accept();
    });
    platform::QtMessageBoxes caixas;
    caixas.setOwner(&dono);
    caixas.ok(texto);
    return linhas;
}

// A box's lines are as long as at factor 1, multiplied, rather than squeezed into the toolkit's
// own width, which the factor does not widen; only half the screen's width, or the widest box the
// toolkit makes, may make them shorter, and never by cutting the text at the box's edge.
TEST_F(Zoom, ABoxShowsItsTextInAsManyLinesAsAtFactorOne) {
    const std::string texto =
        "Você encontrou a chave do depósito do quartel, que abre a porta dos fundos onde o "
        "sargento guarda as armas e a comida dos soldados que voltam da patrulha da fronteira, "
        "e também o mapa da fortaleza."_cp1252;
    platform::setDrawingZoom(1);
    const int nofatorum = linhasdacaixa(*form, texto);
    platform::setDrawingZoom(usado);
    ASSERT_GE(nofatorum, 2) << "the text must need more than one line";
    const int tela = form->screen()->availableGeometry().width();
    const int caixamaislarga = std::min(tela - 480, 1000);
    const double estreitamento =
        500.0 * usado / std::min({tela / 2, 500 * usado, caixamaislarga - 40 * usado});
    EXPECT_LE(linhasdacaixa(*form, texto), std::ceil(nofatorum * estreitamento) + 1);
}

TEST_F(Zoom, TheChosenFactorIsKeptAndTheFirstStartRemembersTheOneItDrawsAt) {
    EXPECT_EQ(platform::loadUserSettings().zoom,
              fator == platform::UserSettings::noZoom ? usado : fator);
}

} // namespace

namespace platform {

void PrintTo(const Look& look, std::ostream* os) {
    *os << "factor " << look.zoom << (look.fullScreen ? " on the whole screen" : " in a window");
}

} // namespace platform

namespace {

// A game under way: seconds on the clock, the player a step off his start and facing right, two
// items carried with the second selected, a weapon chosen and the persons where they wandered.
class ZoomAoVivo : public ::testing::Test, protected ProgramaDeTeste {
protected:
    void SetUp() override {
        aparencia = aplicacao;
        MapaDeTeste tut1;
        for (int k = 0; k < 3; ++k) {
            auto& pessoa = tut1.pessoas[static_cast<std::size_t>(k)];
            pessoa.ativo = true;
            pessoa.anda = true;
            pessoa.x = 60 + 80 * k;
            pessoa.y = 200;
        }
        mundo.mapa("c:\\velmora\\tut1.rpg", tut1);
        criarjanelas();
        pararrelogios();
        form->FormCreate();
        aplicacao->showWindow(*form);
        QApplication::processEvents();
        for (int segundo = 0; segundo < 4; ++segundo) {
            form->timerjogoTimer();
        }
        form->Direita2Click();
        for (const char* nome : {"Cantil", "Faca"}) {
            titem coisa;
            coisa.nome = nome;
            coisa.ondeusar = "5";
            coisa.ondeir = "NENHUM";
            guardaritem(*partida, coisa);
        }
        armar(*partida, "Faca");
        escolherarma(*partida, 1);
        form->vista().mostrarlistas();
        form->vista().mostrararmas();
        form->itens->setCurrentRow(1);
    }

    // The program at the look it started at, for whatever runs after.
    void TearDown() override {
        platform::saveUserSettings(inicio);
        aplicacao->followSettings();
    }

    void pararrelogios() {
        form->timerjogo->setEnabled(false);
        form->Timermusica->setEnabled(false);
        form->timervida->setEnabled(false);
    }

    const platform::UserSettings inicio = platform::loadUserSettings();

    MundoDeTeste mundo;
};

// The factor one step up from the one drawn, as far as the screen takes it whole.
int umacima() {
    const auto tela = QGuiApplication::primaryScreen()->availableGeometry().size();
    return platform::usableZoom(std::min(usado + 1, 4), tela, QSize(609, 304));
}

// The same window and the same application, at once: nothing is made again, and the controls,
// their fonts and the scene take the new factor where they stand.
TEST_F(ZoomAoVivo, CtrlPlusChangesTheFactorInTheSameWindowAndNothingOfTheGameIsLost) {
    const auto antes = fotografar(*form, *partida);
    const auto musica = som.calls;
    ASSERT_FALSE(musica.empty()) << "the map's tune plays";
    const auto* aplicacaoantes = QCoreApplication::instance();
    const auto janelaantes = form->winId();
    const auto lugarantes = form->pos();
    form->opcoes->Maiszoom1->trigger();
    QApplication::processEvents();
    const int esperado = umacima();
    EXPECT_EQ(aplicacao->current(), (platform::Look{.zoom = esperado, .fullScreen = false}));
    EXPECT_EQ(QCoreApplication::instance(), aplicacaoantes);
    EXPECT_EQ(form->winId(), janelaantes) << "the window system's window is the same";
    // Where it stood, unless it would no longer be whole there: then as near as it is whole.
    const auto tela = form->screen()->availableGeometry();
    if (tela.contains(QRect(lugarantes, form->frameGeometry().size()))) {
        EXPECT_EQ(form->pos(), lugarantes) << "the window keeps its place";
    } else {
        EXPECT_TRUE(tela.contains(form->frameGeometry()));
        EXPECT_TRUE(form->frameGeometry().right() == tela.right() ||
                    form->frameGeometry().bottom() == tela.bottom());
    }
    EXPECT_EQ(form->centralWidget()->size(), QSize(609, 282) * esperado);
    EXPECT_EQ(form->Usar->geometry(),
              QRect(328 * esperado, 208 * esperado, 137 * esperado, 33 * esperado));
    EXPECT_EQ(form->Label1->font().pixelSize(), 11 * esperado);
    EXPECT_EQ(form->fundo->grab().size(), QSize(320, 240) * esperado);
    EXPECT_EQ(luta->size(), QSize(348, 244) * esperado);
    EXPECT_EQ(fotografar(*form, *partida), antes);
    EXPECT_EQ(form->itens->currentRow(), 1);
    EXPECT_EQ(som.calls, musica) << "the tune plays on in its place, never stopped nor started";
    EXPECT_EQ(platform::loadUserSettings().zoom, std::min(usado + 1, 4));
    EXPECT_TRUE(caixas.texts().empty());
}

TEST_F(ZoomAoVivo, F11ShowsTheGameWholeInTheMiddleOfTheScreenAndBringsTheWindowBack) {
    const auto antes = fotografar(*form, *partida);
    const auto lugarantes = form->pos();
    const auto inteira = QGuiApplication::primaryScreen()->geometry().size();
    const int cheia = std::min(inteira.width() / 609, inteira.height() / 304);
    form->opcoes->Telacheia1->trigger();
    QApplication::processEvents();
    EXPECT_EQ(aplicacao->current(), (platform::Look{.zoom = cheia, .fullScreen = true}));
    const auto* quadro = aplicacao->fullScreenFrame();
    ASSERT_NE(quadro, nullptr);
    EXPECT_EQ(form->window(), quadro);
    EXPECT_EQ(quadro->geometry(), form->screen()->geometry());
    const auto conteudo = form->geometry();
    EXPECT_TRUE(quadro->rect().contains(conteudo)) << "nothing is cut";
    EXPECT_LE((conteudo.center() - quadro->rect().center()).manhattanLength(), 2);
    EXPECT_EQ(form->centralWidget()->size(), QSize(609, 282) * cheia);
    EXPECT_EQ(fotografar(*form, *partida), antes);
    // Boxes and the battle belong to the window in the middle of the screen.
    EXPECT_EQ(luta->parentWidget(), form.get());
    EXPECT_TRUE(platform::loadUserSettings().fullScreen) << "kept for the next start";

    form->opcoes->Telacheia1->trigger();
    QApplication::processEvents();
    EXPECT_EQ(aplicacao->current(), (platform::Look{.zoom = usado, .fullScreen = false}));
    EXPECT_EQ(aplicacao->fullScreenFrame(), nullptr);
    EXPECT_TRUE(form->isWindow());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->pos(), lugarantes) << "the window stands where it stood";
    EXPECT_EQ(form->centralWidget()->size(), QSize(609, 282) * usado);
    EXPECT_EQ(fotografar(*form, *partida), antes);
    EXPECT_FALSE(platform::loadUserSettings().fullScreen);
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const CasaPropria casa;
    const char* pedido = std::getenv("VELMORA_TEST_ZOOM");
    fator = pedido != nullptr ? std::atoi(pedido) : 1;
    const char* esperado = std::getenv("VELMORA_TEST_ZOOM_USADO");
    usado = esperado != nullptr ? std::atoi(esperado) : fator;
    // As the player would have left it (a factor of 0 is a first start, before any was chosen),
    // then the program's own start.
    platform::saveUserSettings({.zoom = fator, .volume = 100, .muted = false});
    platform::ApplicationAtZoom application(argc, argv);
    aplicacao = &application;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
