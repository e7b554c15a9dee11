#include "support/janela.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

namespace {

// Why a free face cannot stand in for a window's own face on this machine, or empty when it can.
QString naopodesubstituir(const QString& pedida, const QString& livre) {
    if (!QFontDatabase::hasFamily(livre)) {
        return livre + QStringLiteral(" is not installed (scripts/setup installs it)");
    }
    if (QFontDatabase::hasFamily(pedida)) {
        return pedida + QStringLiteral(" itself is installed, so nothing stands in for it");
    }
    return {};
}

// The family a font resolves to on this machine, without the " [foundry]" that Qt adds when
// several foundries ship it (Debian installs the URW faces both as OpenType and as Type 1).
std::string familia(const QFont& fonte) {
    auto nome = QFontInfo(fonte).family();
    if (const auto colchete = nome.indexOf(QStringLiteral(" [")); colchete >= 0) {
        nome.truncate(colchete);
    }
    return nome.toStdString();
}

struct FonteDaJanela {
    const char* janela;
    bool batalha;
    QString pedida;
    QString livre;
};

void PrintTo(const FonteDaJanela& caso, std::ostream* saida) {
    *saida << caso.janela;
}

class FonteLivre : public Janela, public ::testing::WithParamInterface<FonteDaJanela> {};

TEST_P(FonteLivre, TheWindowAsksForItsOwnFaceAndIsDrawnWithTheFreeOne) {
    const auto& caso = GetParam();
    if (const auto porque = naopodesubstituir(caso.pedida, caso.livre); !porque.isEmpty()) {
        GTEST_SKIP() << porque.toStdString();
    }
    criarjanelas();
    const QWidget& janela = caso.batalha ? static_cast<QWidget&>(*luta) : *form;
    EXPECT_EQ(janela.font().family().toStdString(), caso.pedida.toStdString());
    EXPECT_EQ(familia(janela.font()), caso.livre.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Janelas, FonteLivre,
    ::testing::Values(FonteDaJanela{"the main window", false, QStringLiteral("Century Gothic"),
                                    QStringLiteral("URW Gothic")},
                      FonteDaJanela{"the battle window", true, QStringLiteral("MS Sans Serif"),
                                    QStringLiteral("Nimbus Sans")}));

TEST_F(Janela, TheClocksColonsShowWholeInTheFreeGothic) {
    if (const auto porque =
            naopodesubstituir(QStringLiteral("Century Gothic"), QStringLiteral("URW Gothic"));
        !porque.isEmpty()) {
        GTEST_SKIP() << porque.toStdString();
    }
    comecar();
    for (const QLabel* doispontos : {form->Label9, form->Label10}) {
        const auto nome = doispontos == form->Label9 ? "Label9" : "Label10";
        ASSERT_EQ(doispontos->text(), QStringLiteral(":")) << nome;
        EXPECT_EQ(familia(doispontos->font()), "URW Gothic") << nome;
        EXPECT_TRUE(doispontos->font().bold()) << nome;
        const QFontMetrics medida(doispontos->font());
        EXPECT_GE(doispontos->width(), medida.horizontalAdvance(doispontos->text())) << nome;
        EXPECT_GE(doispontos->height(), medida.height()) << nome;
    }
}

// Where a caption's text lands: from its top-left corner, as wide as the text, or as tall as its
// lines where it wraps.
QRect ondeotextofica(const QLabel& legenda) {
    const QFontMetrics medida(legenda.font());
    const int arranjo = legenda.wordWrap() ? Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap
                                           : Qt::AlignLeft | Qt::AlignTop;
    return medida.boundingRect(QRect(0, 0, legenda.width(), 1000), arranjo, legenda.text())
        .translated(legenda.pos());
}

TEST_F(Janela, EveryCaptionReadsWholeAndLightOnTheDarkBackdrop) {
    comecar();
    const std::pair<const char*, const QLabel*> legendas[] = {
        {"Itens:", form->Label1}, {"Todos os itens...", form->Label2},
        {"Arma:", form->Label3},  {"Experiência em batalha:", form->Label4},
        {"Vida:", form->Label5},  {"Nível de precisão", form->Label6},
        {"Tempo:", form->Label7}, {"Distância percorrida:", form->Label11},
    };
    const auto controles =
        form->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const auto& [nome, legenda] : legendas) {
        const QRect texto = ondeotextofica(*legenda);
        EXPECT_TRUE(legenda->geometry().contains(texto)) << nome << " cuts its own text";
        for (const QWidget* controle : controles) {
            // Captions and values paint no background: only another kind of control hides text.
            if (controle->isHidden() || qobject_cast<const QLabel*>(controle) != nullptr) {
                continue;
            }
            EXPECT_FALSE(controle->geometry().intersects(texto))
                << nome << " lies under a " << controle->metaObject()->className();
        }
        EXPECT_GE(legenda->palette().color(QPalette::WindowText).lightness(), 200)
            << nome << " is dark on the dark camouflage";
    }
}

} // namespace
