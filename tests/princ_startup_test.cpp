/*
 * Brings the game window up through the Janela fixture and compares the state it starts in: hero,
 * labels, geometry, pictures, music calls and painted background. The fixture's objects carry the
 * data: tut1 and mundo supply the map and picture files, som and caixas record what the music
 * device and the message boxes were asked to do, and partida and form are read back. What the
 * start-up should see has to be set before comecar, because that call already takes the first
 * step. Calls expected to fail go through form->guardado, which turns the exception into a
 * recorded box.
 */
#include "game/cena.h"
#include "platform/cp1252.h"
#include "platform/gamepath.h"
#include "platform/wrapping.h"
#include "support/janela.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTest>
#include <limits>

using namespace platform::literals;

namespace {

QPoint canto(const QWidget* controle) {
    return controle->pos();
}

} // namespace

// The hero is put at (160, 120) and walked one step down, so y is 130 and the frame has gone on to
// 2. His 30 by 30 picture is centred on that point: 160 - 15 = 145 and 130 - 15 = 115.
TEST_F(Janela, StartUpTakesTheFirstStepDown) {
    comecar();
    EXPECT_EQ(partida->jogador->x, 160);
    EXPECT_EQ(partida->jogador->y, 130);
    EXPECT_EQ(partida->jogador->direcao, 3);
    EXPECT_EQ(partida->jogador->quadro, 2);
    EXPECT_EQ(form->jog1->picturePath(), "c:\\velmora\\gráficos\\frente2.bmp"_cp1252);
    EXPECT_EQ(form->jog1->geometry(), QRect(145, 115, 30, 30));
    EXPECT_EQ(rotulo(form->distancia), "0,6");
    EXPECT_TRUE(form->Baixo1->isEnabled());
    EXPECT_EQ(partida->jogador->nome, "Heitor Vaz");
    EXPECT_EQ(partida->jogador->forca, 100);
    EXPECT_EQ(partida->jogador->experiencia, 100);
    EXPECT_EQ(partida->jogador->passo, 1);
    EXPECT_EQ(form->arma->currentIndex(), 0);
    EXPECT_EQ(form->arma->currentText(), QStringLiteral("Murro e chute"));
    EXPECT_EQ(form->fundo->picturePath(), "c:\\velmora\\fundo.bmp");
    EXPECT_EQ(form->item->picturePath(), "c:\\velmora\\item.bmp");
    EXPECT_EQ(som.calls, (std::vector<std::string>{"open c:\\velmora\\musica.wav", "play"}));
    EXPECT_EQ(form->texturafundo.size(), QSize(16, 16));
}

TEST_F(Janela, TheWindowHasEveryEffectReadAheadAsItComesUp) {
    comecar();
    EXPECT_EQ(som.prepared, arquivosdosefeitos());
    EXPECT_EQ(som.prepared.size(), std::size(todososefeitos));
}

// A cell covers 10 pixels, so the step from (160, 120) to (160, 130) aims at cell (16, 13), and
// the N there blocks it. The move is dropped, but the new frame and the 0,6 of distance stay.
TEST_F(Janela, StartUpAgainstAWallStillTurnsAndCounts) {
    tut1.celula(16, 13, 'N');
    comecar();
    EXPECT_EQ(partida->jogador->x, 160);
    EXPECT_EQ(partida->jogador->y, 120);
    EXPECT_EQ(partida->jogador->quadro, 2);
    EXPECT_EQ(form->jog1->picturePath(), "c:\\velmora\\gráficos\\frente2.bmp"_cp1252);
    EXPECT_EQ(rotulo(form->distancia), "0,6");
}

TEST_F(Janela, WindowHasItsControlsWhereTheyBelong) {
    comecar();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Velmora"));
    EXPECT_EQ(form->centralWidget()->size(), QSize(609, 282));
    EXPECT_EQ(form->fundo->geometry(), QRect(0, 0, 320, 240));
    EXPECT_EQ(form->itens->geometry(), QRect(320, 16, 145, 185));
    EXPECT_EQ(form->itenscoletados->geometry(), QRect(464, 145, 145, 71));
    EXPECT_EQ(form->arma->geometry(), QRect(504, 216, 105, 24));
    EXPECT_EQ(form->simbolo->geometry(), QRect(504, 0, 77, 110));
    EXPECT_FALSE(form->itensondeusar->isVisibleTo(form.get()));
    EXPECT_FALSE(form->itensondeir->isVisibleTo(form.get()));
    EXPECT_EQ(rotulo(form->Label2), "Todos os itens já coletados no jogo:"_cp1252);
    EXPECT_EQ(rotulo(form->Label6), "Nível de precisão"_cp1252);
    EXPECT_EQ(rotulo(form->exp), "100");
    EXPECT_EQ(rotulo(form->hora), "0");
    EXPECT_EQ(form->Recomear1->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(form->Baixo2->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Down));
    EXPECT_EQ(form->timerjogo->Interval(), 1000);
    EXPECT_EQ(form->Timermusica->Interval(), 1);
    EXPECT_EQ(form->timervida->Interval(), 5000);
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "a fixed border";
    EXPECT_EQ(platform::hintTiming().delayMs, 0) << "the logo's hint shows at once";
    EXPECT_EQ(platform::hintTiming().showMs, 5000);
    EXPECT_FALSE(form->simbolo->grab().toImage().isNull());
    EXPECT_EQ(form->abrir.title,
              "Abrir jogo salvo: as armas e a força continuam as de agora"_cp1252);
    EXPECT_EQ(form->salvarp.filter, "Personagem (*.per)|*.per");
    // The scene stacks the player over person 1 over person 5 over the item over the background.
    const auto ordem = form->centralWidget()->children();
    // Qt paints sibling widgets in the order of the children list, later ones on top, so a smaller
    // index lies further back. Creating or raising the controls in another order would change the
    // stacking.
    EXPECT_LT(ordem.indexOf(form->fundo), ordem.indexOf(form->item));
    EXPECT_LT(ordem.indexOf(form->item), ordem.indexOf(form->in5));
    EXPECT_LT(ordem.indexOf(form->in5), ordem.indexOf(form->in1));
    EXPECT_LT(ordem.indexOf(form->in1), ordem.indexOf(form->jog1));
}

// The corner is the centre minus half the picture's size, rounded down: 31 by 20 at (100, 60)
// gives (100 - 15, 60 - 10) = (85, 50). Entry 0 of tut1.pessoas becomes person 1 in the game,
// which counts from 1.
TEST_F(Janela, DesenharPlacesEveryoneByTheCentreOfTheirPicture) {
    tut1.pessoas[0].ativo = true;
    tut1.pessoas[0].x = 100;
    tut1.pessoas[0].y = 60;
    tut1.pessoas[1].ativo = false;
    tut1.pessoas[1].x = 200;
    tut1.pessoas[1].y = 60;
    mundo.figura(figuradapessoa(1, "tras", 1), 31, 20, Qt::blue);
    comecar();
    EXPECT_EQ(form->in1->picturePath(), figuradapessoa(1, "tras", 1)) << "facing 0 shows tras";
    EXPECT_EQ(canto(form->in1), QPoint(85, 50)) << "31 div 2 = 15";
    EXPECT_TRUE(form->in1->isVisibleTo(form.get()));
    EXPECT_FALSE(form->in2->isVisibleTo(form.get())) << "inactive persons are hidden";
    EXPECT_EQ(canto(form->in2), QPoint(185, 45)) << "but still placed";
    EXPECT_EQ(form->in2->picturePath(), figuradapessoa(2, "tras", 1)) << "and still loaded";
    EXPECT_EQ(canto(form->item), QPoint(30, 30));
    EXPECT_TRUE(form->item->isVisibleTo(form.get()));
}

TEST_F(Janela, DesenharChoosesThePictureByFacingAndFrame) {
    comecar();
    const std::pair<std::uint8_t, std::string> casos[] = {
        {1, "tras"}, {2, "dir"}, {3, "frente"}, {4, "esq"}};
    for (const auto& [direcao, lado] : casos) {
        partida->mapa->pessoas[3].direcao = direcao;
        partida->mapa->pessoas[3].quadro = 2;
        form->vista().desenhar();
        EXPECT_EQ(form->in3->picturePath(), figuradapessoa(3, lado, 2));
    }
    // The frame is set to 1 too, yet the expected picture is the esq one of frame 2, left by the
    // loop's last pass: with facing 5 no picture is chosen, so the new frame does not show either.
    partida->mapa->pessoas[3].direcao = 5;
    partida->mapa->pessoas[3].quadro = 1;
    form->vista().desenhar();
    EXPECT_EQ(form->in3->picturePath(), figuradapessoa(3, "esq", 2))
        << "an unknown facing keeps the picture the control had";
}

TEST_F(Janela, DesenharHidesTheItemOnceItIsGone) {
    comecar();
    partida->mapa->itemmapa.presente = false;
    form->vista().desenhar();
    EXPECT_FALSE(form->item->isVisibleTo(form.get()));
}

// The persons' pictures are loaded before the hero is moved, so one that cannot be read leaves the
// old scene standing. colocar changes his position without a redraw; had drawing got that far, his
// picture would have moved to (45, 45).
TEST_F(Janela, AMissingPersonPictureStopsDesenharBeforePlacingAnyone) {
    comecar();
    std::filesystem::remove(platform::resolveGamePath(figuradapessoa(4, "tras", 1)));
    // Pictures already read are kept in memory, so without this call the deleted file would not be
    // missed.
    platform::lookAtGameFilesAgain(); // as entering a map does
    partida->mapa->pessoas[4].quadro = 1;
    partida->mapa->pessoas[4].direcao = 0;
    colocar(60, 60);
    const auto antes = form->jog1->pos();
    form->guardado([&] { form->vista().desenhar(); });
    EXPECT_EQ(
        caixas.errors(),
        std::vector<std::string>{
            "Não foi possível abrir a imagem \"c:\\velmora\\p4tras1.bmp\": File not found."_cp1252});
    EXPECT_EQ(form->jog1->pos(), antes);
}

// With 16 by 16 tiles counted from (0, 0), the point (600, 270) falls on pixel (8, 14) of its
// tile, since 600 = 37 * 16 + 8 and 270 = 16 * 16 + 14. The second point, (175, 95), is the last
// pixel of a tile in both directions.
TEST_F(Janela, PaintingTilesTheTextureAndAnEmptyTextureDrawsNothing) {
    comecar();
    QImage tela(form->centralWidget()->size(), QImage::Format_RGB32);
    tela.fill(Qt::white);
    {
        // The braces end this painter before a second one opens on the same image, as Qt allows
        // one active painter per paint device.
        QPainter canvas(&tela);
        form->FormPaint(canvas, QRegion(tela.rect()));
    }
    EXPECT_EQ(tela.pixelColor(600, 270), QColor(40, 40, 60));
    EXPECT_EQ(tela.pixelColor(15 + 16 * 10, 15 + 16 * 5), QColor(40, 40, 60));

    form->texturafundo = QImage();
    tela.fill(Qt::white);
    QPainter canvas(&tela);
    form->FormPaint(canvas, QRegion(tela.rect()));
    EXPECT_EQ(tela.pixelColor(10, 10), QColor(Qt::white));
}

// A repaint fills only what it uncovered, with the tiles where the whole window has them.
TEST_F(Janela, PaintingWhatWasUncoveredLaysTheTilesWhereTheWholeWindowHasThem) {
    comecar();
    const QSize tamanho = form->centralWidget()->size();
    QImage inteira(tamanho, QImage::Format_RGB32);
    inteira.fill(Qt::white);
    {
        QPainter canvas(&inteira);
        form->FormPaint(canvas, QRegion(inteira.rect()));
    }
    // Neither rectangle starts on a tile edge: the first begins 7 across and 5 down in its tile,
    // the second at 301 = 18 * 16 + 13 and 250 = 15 * 16 + 10. Tiles laid from a rectangle's own
    // corner would be shifted.
    const QRegion descoberto = QRegion(7, 5, 23, 41) + QRegion(301, 250, 40, 19);
    QImage parte(tamanho, QImage::Format_RGB32);
    parte.fill(Qt::white);
    {
        QPainter canvas(&parte);
        form->FormPaint(canvas, descoberto);
    }
    for (int y = 0; y < tamanho.height(); ++y) {
        for (int x = 0; x < tamanho.width(); ++x) {
            const QColor esperada =
                descoberto.contains(QPoint(x, y)) ? inteira.pixelColor(x, y) : QColor(Qt::white);
            // ASSERT stops at the first wrong pixel; the area has 609 * 282 = 171738 of them, and
            // EXPECT could report each one.
            ASSERT_EQ(parte.pixelColor(x, y), esperada) << x << ", " << y;
        }
    }
}

TEST_F(Janela, AMissingFirstMapFailsTheStartUp) {
    criarjanelas();
    form->guardado([&] { form->FormCreate(); });
    EXPECT_EQ(caixas.errors(), std::vector<std::string>{"File not found."});
}

TEST_F(Janela, StartUpGoesOnWhenItsMusicWillNotPlay) {
    som.refusesToPlay.insert("c:\\velmora\\musica.wav");
    criarjanelas();
    mundo.mapa("c:\\velmora\\tut1.rpg", tut1);
    form->timerjogo->setEnabled(false);
    form->Timermusica->setEnabled(false);
    form->timervida->setEnabled(false);
    bool comecou = false;
    form->guardado([&] {
        form->FormCreate();
        // guardado catches what FormCreate throws, so reaching this line is what proves that
        // FormCreate returned normally.
        comecou = true;
    });
    EXPECT_TRUE(comecou);
    EXPECT_EQ(caixas.errors(), std::vector<std::string>{"Cannot start c:\\velmora\\musica.wav."});
    EXPECT_FALSE(som.isOpen());
    EXPECT_EQ(canto(form->jog1), QPoint(145, 115)) << "the scene was drawn after the music";
}

// No first map is written, so FormCreate fails and its box comes up without a game having started.
// Ticks arrive meanwhile; a handler that worked on the missing game would add a second error or
// move the seconds off 0.
TEST_F(Janela, TheTimersLeaveAFailedStartUpAloneWhileItsBoxIsOpen) {
    // The timers run from the window's creation on, as in the real program.
    criarjanelas();
    caixas.whileOpen = [&](const ScriptedMessageBoxes::Shown&) {
        // Longer than the 1000 ms of timerjogo, so a real tick falls inside the wait. timervida
        // needs 5000 ms and is covered by the direct call.
        QTest::qWait(1100);
        form->guardado([&] { form->timerjogoTimer(); });
        form->guardado([&] { form->timervidaTimer(); });
        form->guardado([&] { form->TimermusicaTimer(); });
    };
    form->guardado([&] { form->FormCreate(); });
    EXPECT_EQ(caixas.errors(), std::vector<std::string>{"File not found."});
    EXPECT_EQ(rotulo(form->segundo), "0") << "no game, no clock";
}

// The width follows the text and one edge stays where the layout put it: the left for Label1, the
// right for the others. Label9 has its right edge at 158 + 3 - 1 = 160, so with 8 pixels of text
// it would start at 153.
TEST_F(Janela, MarksBesideTheValuesAreAsWideAsTheirText) {
    comecar();
    struct Caso {
        const char* nome;
        QLabel* label;
        QRect desenhado; // where the window's layout puts it
        bool alinhadoadireita;
    };
    const Caso casos[] = {
        {"Label1", form->Label1, {320, 0, 28, 16}, false},
        {"Label8", form->Label8, {432, 248, 9, 15}, true},
        {"Label9", form->Label9, {158, 265, 3, 15}, true},
        {"Label10", form->Label10, {182, 267, 3, 15}, true},
        {"Label13", form->Label13, {600, 265, 9, 15}, true},
    };
    for (const auto& caso : casos) {
        const auto texto = caso.label->text();
        EXPECT_GE(caso.label->width(), caso.label->fontMetrics().horizontalAdvance(texto))
            << caso.nome << " cuts its text";
        EXPECT_EQ(caso.label->y(), caso.desenhado.y()) << caso.nome;
        if (caso.alinhadoadireita) {
            EXPECT_EQ(caso.label->geometry().right(), caso.desenhado.right()) << caso.nome;
        } else {
            EXPECT_EQ(caso.label->x(), caso.desenhado.x()) << caso.nome;
        }
    }
}

// The corner is the centre minus half the size in wrapping 32-bit arithmetic, then kept between
// -alcancedatela and alcancedatela. With 30 pixels, -2147483648 - 15 wraps to 2147483633 and ends
// at the upper bound, while menor + 20 - 15 does not wrap and ends at the lower one. alcancedatela
// + 20 - 15 is 5 too far and is cut back.
TEST_F(Janela, PositionsAtTheEdgeOfTheIntegersWrapWhenCentred) {
    constexpr auto menor = std::numeric_limits<std::int32_t>::min();
    constexpr auto maior = std::numeric_limits<std::int32_t>::max();
    struct Caso {
        std::int32_t centro;
        int canto; // of a 30-pixel control
    };
    const Caso casos[] = {
        {100, 85},
        {menor, alcancedatela},       // wraps round to the far end
        {menor + 20, -alcancedatela}, // no wrap, far off to the left
        {maior, alcancedatela},
        {alcancedatela + 20, alcancedatela},
        {-alcancedatela + 20, -alcancedatela + 5},
    };
    tut1.pessoas[0].ativo = true;
    comecar();
    for (const auto& caso : casos) {
        colocar(caso.centro, caso.centro);
        partida->mapa->pessoas[1].x = caso.centro;
        partida->mapa->itemmapa.y = caso.centro;
        form->vista().desenhar();
        EXPECT_EQ(canto(form->jog1), QPoint(caso.canto, caso.canto)) << caso.centro;
        EXPECT_EQ(canto(form->in1).x(), cantonatela(caso.centro, form->in1->width()))
            << caso.centro;
        EXPECT_EQ(canto(form->item).y(), cantonatela(caso.centro, form->item->height()))
            << caso.centro;
    }
}

// The table adds a stop where the last character's code lies above 46, the code of the full stop
// itself. Letters, digits and the slash (47) get one; the exclamation mark (33), the closing
// bracket (41) and the hyphen (45) do not. An empty text has no last character and stays empty.
TEST(ErrorBoxText, AFullStopFollowsTextsEndingAfterTheStop) {
    const std::pair<std::string, std::string> casos[] = {
        {"File not found", "File not found."},
        {"I/O error 1117", "I/O error 1117."},
        {"Fim.", "Fim."},
        {"Ei!", "Ei!"},
        {"(x)", "(x)"},
        {"", ""},
        {"Não"_cp1252, "Não."_cp1252},
        {"a/", "a/."},
        {"a-", "a-"},
    };
    for (const auto& [texto, caixa] : casos) {
        EXPECT_EQ(platform::ErrorBox::boxText(texto), caixa);
    }
}

TEST(ErrorBoxText, AnErrorWhileTheBoxIsOpenIsNotStackedOnIt) {
    struct CaixaQueFalhaDeNovo : platform::MessageBoxes {
        // Filled in after construction, because the ErrorBox needs the boxes first and the boxes
        // need the ErrorBox.
        platform::ErrorBox* erros = nullptr;
        int mostradas = 0;
        void ok(std::string_view) override {}
        bool yesNo(std::string_view) override { return false; }
        void error(std::string_view) override {
            ++mostradas;
            // Raises a second error while the first box is still up. If show put up another box
            // for it, error would call itself without end.
            erros->show(std::runtime_error("de novo"));
        }
    } caixas;
    platform::ErrorBox erros(caixas);
    caixas.erros = &erros;
    platform::guarded(erros, [] { throw std::runtime_error("primeiro"); });
    EXPECT_EQ(caixas.mostradas, 1);
    platform::guarded(erros, [] { throw std::runtime_error("depois"); });
    EXPECT_EQ(caixas.mostradas, 2) << "the next failure shows again";
}

// The music device outlives the window, which the program closes first: a tune ending after the
// window went must not reach it.
TEST_F(Janela, AClosedWindowHearsNothingMoreFromTheMusicDevice) {
    comecar();
    // The notice has to be set while the window is open, or finding it empty after the closing
    // would prove nothing.
    ASSERT_TRUE(som.notices.ended);
    fecharjanelas();
    EXPECT_FALSE(som.notices.ended);
    EXPECT_FALSE(som.notices.failed);
}
