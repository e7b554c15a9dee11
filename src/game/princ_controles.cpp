// The main window's controls, each made as the window was drawn.
#include "game/princ_controles.h"

#include "platform/qttext.h"
#include "platform/usersettings.h"
#include "platform/zoom.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionComplex>
#include <algorithm>
#include <cmath>

namespace {

void pintar(QLabel* label, const QColor& cor, Qt::Alignment alinhamento) {
    auto fonte = platform::designFont(*label);
    fonte.setBold(true);
    platform::setDesignFont(*label, fonte);
    auto paleta = label->palette();
    paleta.setColor(QPalette::WindowText, cor);
    label->setPalette(paleta);
    label->setAlignment(alinhamento | Qt::AlignTop);
}

// The weapon box is as narrow as the window was drawn, and the machine guns' names are long: its
// arrow takes only the room it needs and the name gets the rest, so "Metralhadora leve" and
// "Metralhadora pesada" read whole and apart.
class Estilodaarma : public QProxyStyle {
public:
    Estilodaarma() : QProxyStyle(platform::newZoomedStyle()) {}

    QRect subControlRect(ComplexControl controle, const QStyleOptionComplex* opcao,
                         SubControl parte, const QWidget* widget) const override {
        const QRect area = QProxyStyle::subControlRect(controle, opcao, parte, widget);
        if (controle != CC_ComboBox ||
            (parte != SC_ComboBoxArrow && parte != SC_ComboBoxEditField)) {
            return area;
        }
        const QRect setapadrao =
            QProxyStyle::subControlRect(controle, opcao, SC_ComboBoxArrow, widget);
        const int largura = platform::zoomed(larguradaseta);
        const QRect seta(opcao->rect.right() - largura, setapadrao.top(), largura,
                         setapadrao.height());
        if (parte == SC_ComboBoxArrow) {
            return seta;
        }
        return QRect(QPoint(opcao->rect.left() + platform::zoomed(margemdonome), area.top()),
                     QPoint(seta.left() - 1, area.bottom()));
    }

private:
    static constexpr int larguradaseta = 13;
    static constexpr int margemdonome = 2;
};

// The window's size in a narrow face, for the names that must read whole in the narrow boxes of
// the right-hand side: Arial Narrow where the machine has it, else its free twin of the same
// widths.
QFont estreita(QFont fonte) {
    fonte.setFamilies({QStringLiteral("Arial Narrow"), QStringLiteral("Nimbus Sans Narrow")});
    return fonte;
}

// How wide a row of the list is once it has more rows than it shows, and its bar takes its side.
int larguradalinha(const QListWidget& lista) {
    const int barra = lista.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &lista);
    return lista.width() - 2 * lista.frameWidth() - barra;
}

// The few names too long for a row still read whole where the pointer rests on them.
void dicasdosnomeslongos(QListWidget& lista, int primeira, int ultima) {
    const int largura = larguradalinha(lista);
    for (int k = primeira; k <= ultima; ++k) {
        auto* linha = lista.item(k);
        if (lista.sizeHintForIndex(lista.indexFromItem(linha)).width() > largura) {
            linha->setToolTip(linha->text());
        }
    }
}

} // namespace

QFont fontedajanela() {
    QFont fonte(QStringLiteral("Century Gothic"));
    fonte.setPixelSize(11);
    return fonte;
}

// Captions: bold and white, on the texture, as wide as their text.
QLabel* titulo(QWidget* pai, std::string_view texto, QRect lugar) {
    auto* label = new QLabel(platform::toQString(texto), pai);
    pintar(label, Qt::white, Qt::AlignLeft);
    platform::placeAt(*label, lugar, platform::FitToText::fromLeft);
    return label;
}

// Values: bold, red, right-aligned, of fixed size.
QLabel* valor(QWidget* pai, std::string_view texto, QRect lugar) {
    auto* label = new QLabel(platform::toQString(texto), pai);
    pintar(label, Qt::red, Qt::AlignRight);
    platform::placeAt(*label, lugar);
    return label;
}

// The red marks beside the values ("%", the clock's colons, "m"): as wide as their text in
// whatever font the machine has, growing to the left so they stay against what follows them.
QLabel* sinal(QWidget* pai, std::string_view texto, QRect lugar) {
    auto* label = valor(pai, texto, lugar);
    platform::placeAt(*label, lugar, platform::FitToText::towardsRight);
    return label;
}

// "Arma:" has only the gap left of the weapon box; a hair less room between its letters keeps
// its colon out from under the box.
QLabel* tituloapertado(QWidget* pai, std::string_view texto, QRect lugar) {
    auto* label = titulo(pai, texto, lugar);
    auto fonte = platform::designFont(*label);
    fonte.setLetterSpacing(QFont::AbsoluteSpacing, -0.6);
    platform::setDesignFont(*label, fonte);
    platform::placeAt(*label, lugar, platform::FitToText::fromLeft);
    return label;
}

QComboBox* caixadearmas(QWidget* pai, QRect lugar) {
    auto* caixa = new QComboBox(pai);
    platform::placeAt(*caixa, lugar);
    auto* estilo = new Estilodaarma;
    estilo->setParent(caixa);
    caixa->setStyle(estilo);
    platform::setDesignFont(*caixa, estreita(platform::designFont(*caixa)));
    return caixa;
}

platform::PictureBox* figura(QWidget* pai, QRect lugar) {
    auto* picture = new platform::PictureBox(pai);
    platform::placeAt(*picture, lugar);
    return picture;
}

platform::PictureBox* figuratransparente(QWidget* pai, QRect lugar) {
    auto* picture = figura(pai, lugar);
    picture->setAutoSize(true);
    picture->setTransparent(true);
    return picture;
}

// The crest is stored drawn at each zoom the player may choose, so the window keeps no more of it
// than it shows and spends no time shrinking it. At a scale set by hand between two zooms the
// larger one is smoothed down, premultiplied, so that smoothing never pulls see-through pixels'
// colour into its edge.
QImage brasaoparaaescala(qreal escala) {
    const int zoom =
        std::clamp(static_cast<int>(std::ceil(escala)), platform::UserSettings::smallestZoom,
                   platform::UserSettings::largestZoom);
    auto brasao = QImage(QStringLiteral(":/velmora/simbolo%1.png").arg(zoom))
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QSize tamanho = lugardobrasao.size() * escala;
    if (brasao.size() != tamanho) {
        brasao = brasao.scaled(tamanho, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return brasao;
}

// Item names are long and the lists as narrow as the window was drawn: in the narrow face the
// world's longest names fit a row whole, so the lists need no bar to scroll sideways.
QListWidget* lista(QWidget* pai, QRect lugar) {
    auto* box = new QListWidget(pai);
    platform::placeAt(*box, lugar);
    platform::setDesignFont(*box, estreita(platform::designFont(*box)));
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(box->model(), &QAbstractItemModel::rowsInserted, box,
                     [box](const QModelIndex&, int primeira, int ultima) {
                         dicasdosnomeslongos(*box, primeira, ultima);
                     });
    return box;
}
