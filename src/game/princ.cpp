#include "game/princ.h"
#include "game/cena.h"
#include "game/princ_pontodecontrole.h"

#include "platform/cp1252.h"
#include "platform/menucommand.h"
#include "platform/qttext.h"
#include "platform/usersettings.h"
#include "platform/wrapping.h"
#include "platform/zoom.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComplex>
#include <algorithm>
#include <cmath>

using namespace platform::literals;

namespace {

constexpr int larguradajanela = 609;
constexpr int alturadajanela = 282;
constexpr std::string_view texturadajanela = "c:\\cam.bmp";

// The client area: it shows the window texture under every control.
class Tela : public QWidget {
public:
    explicit Tela(TForm1& janela) : QWidget(&janela), janela_(janela) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter canvas(this);
        janela_.guardado([&] { janela_.FormPaint(canvas); });
    }

private:
    TForm1& janela_;
};

QFont fontedajanela() {
    QFont fonte(QStringLiteral("Century Gothic"));
    fonte.setPixelSize(11);
    return fonte;
}

QLabel* rotulo(QWidget* pai, std::string_view texto, QRect lugar) {
    auto* label = new QLabel(platform::toQString(texto), pai);
    label->setGeometry(lugar);
    return label;
}

void pintar(QLabel* label, const QColor& cor, Qt::Alignment alinhamento) {
    auto fonte = label->font();
    fonte.setBold(true);
    label->setFont(fonte);
    auto paleta = label->palette();
    paleta.setColor(QPalette::WindowText, cor);
    label->setPalette(paleta);
    label->setAlignment(alinhamento | Qt::AlignTop);
}

// Captions: bold and white, on the texture, as wide as their text.
QLabel* titulo(QWidget* pai, std::string_view texto, QRect lugar) {
    auto* label = rotulo(pai, texto, lugar);
    pintar(label, Qt::white, Qt::AlignLeft);
    label->adjustSize();
    return label;
}

// Values: bold, red, right-aligned, of fixed size.
QLabel* valor(QWidget* pai, std::string_view texto, QRect lugar) {
    auto* label = rotulo(pai, texto, lugar);
    pintar(label, Qt::red, Qt::AlignRight);
    return label;
}

// The red marks beside the values ("%", the clock's colons, "m"): as wide as their text in
// whatever font the machine has, growing to the left so they stay against what follows them.
QLabel* sinal(QWidget* pai, std::string_view texto, QRect lugar) {
    auto* label = valor(pai, texto, lugar);
    label->adjustSize();
    label->move(lugar.right() + 1 - label->width(), lugar.top());
    return label;
}

// "Arma:" has only the gap left of the weapon box; a hair less room between its letters keeps
// its colon out from under the box.
QLabel* tituloapertado(QWidget* pai, std::string_view texto, QRect lugar) {
    auto* label = titulo(pai, texto, lugar);
    auto fonte = label->font();
    fonte.setLetterSpacing(QFont::AbsoluteSpacing, -0.6);
    label->setFont(fonte);
    label->adjustSize();
    return label;
}

// The weapon box is as narrow as the window was drawn, and the machine guns' names are long: its
// arrow takes only the room it needs and the name gets the rest, so "Metralhadora leve" and
// "Metralhadora pesada" read whole and apart.
class Estilodaarma : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl controle, const QStyleOptionComplex* opcao,
                         SubControl parte, const QWidget* widget) const override {
        const QRect area = QProxyStyle::subControlRect(controle, opcao, parte, widget);
        if (controle != CC_ComboBox ||
            (parte != SC_ComboBoxArrow && parte != SC_ComboBoxEditField)) {
            return area;
        }
        const QRect setapadrao =
            QProxyStyle::subControlRect(controle, opcao, SC_ComboBoxArrow, widget);
        const QRect seta(opcao->rect.right() - larguradaseta, setapadrao.top(), larguradaseta,
                         setapadrao.height());
        if (parte == SC_ComboBoxArrow) {
            return seta;
        }
        return QRect(QPoint(opcao->rect.left() + margemdonome, area.top()),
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

QComboBox* caixadearmas(QWidget* pai, QRect lugar) {
    auto* caixa = new QComboBox(pai);
    caixa->setGeometry(lugar);
    auto* estilo = new Estilodaarma;
    estilo->setParent(caixa);
    caixa->setStyle(estilo);
    caixa->setFont(estreita(caixa->font()));
    return caixa;
}

platform::PictureBox* figura(QWidget* pai, QRect lugar) {
    auto* picture = new platform::PictureBox(pai);
    picture->setGeometry(lugar);
    return picture;
}

platform::PictureBox* figuratransparente(QWidget* pai, QRect lugar) {
    auto* picture = figura(pai, lugar);
    picture->setAutoSize(true);
    picture->setTransparent(true);
    return picture;
}

constexpr QRect lugardobrasao{504, 0, 77, 110};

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

// Item names are long and the lists as narrow as the window was drawn: in the narrow face the
// world's longest names fit a row whole, so the lists need no bar to scroll sideways.
QListWidget* lista(QWidget* pai, QRect lugar) {
    auto* box = new QListWidget(pai);
    box->setGeometry(lugar);
    box->setFont(estreita(box->font()));
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(box->model(), &QAbstractItemModel::rowsInserted, box,
                     [box](const QModelIndex&, int primeira, int ultima) {
                         dicasdosnomeslongos(*box, primeira, ultima);
                     });
    return box;
}

} // namespace

// The counters under the scene say what the game holds.
void TForm1::mostrarcontadores() {
    const tcontadores& contadores = partida.contadores;
    platform::setCaption(exp, contadores.exp);
    platform::setCaption(vida, contadores.vida);
    platform::setCaption(nivel, contadores.nivel);
    platform::setCaption(hora, contadores.hora);
    platform::setCaption(minuto, contadores.minuto);
    platform::setCaption(segundo, contadores.segundo);
    platform::setCaption(distancia, contadores.distancia);
}

namespace {

// A list shows its entries. One that only grew keeps its selection; any other change shows the
// list anew, with no row selected, so that the next Enter never uses an item the player did not
// choose.
void mostrarlista(QListWidget& lista, const std::vector<std::string>& entradas) {
    const auto mostradas = static_cast<std::size_t>(lista.count());
    bool cresceu = mostradas <= entradas.size();
    for (std::size_t i = 0; cresceu && i < mostradas; ++i) {
        cresceu = platform::fromQString(lista.item(static_cast<int>(i))->text()) == entradas[i];
    }
    if (!cresceu) {
        lista.clear();
    }
    for (auto i = static_cast<std::size_t>(lista.count()); i < entradas.size(); ++i) {
        lista.addItem(platform::toQString(entradas[i]));
    }
}

} // namespace

void TForm1::mostrarlistas() {
    mostrarlista(*itens, partida.itens);
    mostrarlista(*itensondeusar, partida.itensondeusar);
    mostrarlista(*itensondeir, partida.itensondeir);
    mostrarlista(*itenscoletados, partida.itenscoletados);
}

// The box shows the weapons and the chosen one, without taking its own showing for the player's
// choice.
void TForm1::mostrararmas() {
    const QSignalBlocker calado(arma);
    bool iguais = static_cast<std::size_t>(arma->count()) == partida.armas.size();
    for (int i = 0; iguais && i < arma->count(); ++i) {
        iguais =
            platform::fromQString(arma->itemText(i)) == partida.armas[static_cast<std::size_t>(i)];
    }
    if (!iguais) {
        arma->clear();
        for (const auto& nome : partida.armas) {
            arma->addItem(platform::toQString(nome));
        }
    }
    arma->setCurrentIndex(partida.armaescolhida);
}

TForm1::TForm1(Servicos servicosdajanela, tpartida& emjogo)
    : partida(emjogo), abrir{platform::FileDialog::Kind::open,
                             "Jogos salvos de Velmora (*.vlm)|*.vlm", "Abrir jogo salvo"},
      salvar{platform::FileDialog::Kind::save, "Jogos salvos de Velmora (*.vlm)|*.vlm",
             "Salvar jogo"},
      abrirp{platform::FileDialog::Kind::open, "Personagem (*.per)|*.per", ""},
      salvarp{platform::FileDialog::Kind::save, "Personagem (*.per)|*.per", ""},
      servicos(servicosdajanela), erros(servicos.caixas), musica(servicos.som, erros) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(platform::toQString(platform::applicationTitle));
    setFont(fontedajanela());
    criarcontroles();
    criarmenu();
    criartimers();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
}

// Centred once its size is final, which the menu bar settles only as the window is first shown.
void TForm1::showEvent(QShowEvent* evento) {
    QMainWindow::showEvent(evento);
    if (!mostrada) {
        mostrada = true;
        platform::centreOnScreen(*this);
    }
}

TForm1::~TForm1() = default;

void TForm1::criarcontroles() {
    auto* tela = new Tela(*this);
    tela->setFixedSize(larguradajanela, alturadajanela);
    setCentralWidget(tela);

    fundo = figura(tela, {0, 0, 320, 240});
    fundo->setStretch(true);
    item = figuratransparente(tela, {136, 152, 32, 32});
    Label1 = titulo(tela, "Itens:", {320, 0, 28, 16});
    in5 = figuratransparente(tela, {128, 144, 32, 32});
    in4 = figuratransparente(tela, {120, 136, 32, 32});
    in3 = figuratransparente(tela, {112, 128, 32, 32});
    in2 = figuratransparente(tela, {104, 120, 32, 32});
    in1 = figuratransparente(tela, {96, 112, 32, 32});
    pessoasnacena = {nullptr, in1, in2, in3, in4, in5};
    jog1 = figura(tela, {88, 104, 32, 32});
    jog1->setStretch(true);
    jog1->setTransparent(true);

    Label2 = titulo(tela, "Todos os itens já coletados no jogo:"_cp1252, {472, 112, 137, 33});
    Label2->setWordWrap(true);
    Label2->setGeometry(472, 112, 137, 33);
    Label3 = tituloapertado(tela, "Arma:", {472, 216, 31, 15});
    Label4 = titulo(tela, "Experiência em batalha:"_cp1252, {0, 248, 130, 15});
    exp = valor(tela, partida.contadores.exp, {136, 248, 105, 17});
    Label5 = titulo(tela, "Vida:", {456, 248, 28, 15});
    vida = valor(tela, partida.contadores.vida, {496, 247, 113, 17});
    Label6 = titulo(tela, "Nível de precisão"_cp1252, {248, 248, 95, 15});
    nivel = valor(tela, partida.contadores.nivel, {344, 247, 81, 17});
    Label8 = sinal(tela, "%", {432, 248, 9, 15});
    Label7 = titulo(tela, "Tempo:", {0, 264, 38, 15});
    hora = valor(tela, partida.contadores.hora, {48, 264, 105, 17});
    Label9 = sinal(tela, ":", {158, 265, 3, 15});
    minuto = valor(tela, partida.contadores.minuto, {160, 265, 17, 17});
    Label10 = sinal(tela, ":", {182, 267, 3, 15});
    segundo = valor(tela, partida.contadores.segundo, {184, 265, 17, 17});
    Label11 = titulo(tela, "Distância percorrida:"_cp1252, {248, 266, 113, 15});
    distancia = valor(tela, partida.contadores.distancia, {360, 265, 233, 17});
    Label13 = sinal(tela, "m", {600, 265, 9, 15});

    simbolo = figura(tela, lugardobrasao);
    simbolo->setStretch(true);
    simbolo->setPicture(brasaoparaaescala(simbolo->devicePixelRatio()));
    simbolo->setHint(platform::toQString("Mais um programa \"Quarzel\""));

    itens = lista(tela, {320, 16, 145, 185});
    itensondeusar = lista(tela, {182, 16, 145, 217});
    itensondeusar->hide();
    itensondeir = lista(tela, {190, 24, 145, 217});
    itensondeir->hide();
    Usar = new QPushButton(QStringLiteral("&Usar"), tela);
    Usar->setGeometry(328, 208, 137, 33);
    Usar->setDefault(true);
    connect(Usar, &QPushButton::clicked, this, [this] { guardado([this] { itensClick(); }); });
    // All the room between its caption's text and the weapon row.
    itenscoletados = lista(tela, {464, 145, 145, 71});
    arma = caixadearmas(tela, {504, 216, 105, 24});
    mostrararmas();
    // The player's own choice in the box is the game's.
    connect(arma, &QComboBox::currentIndexChanged, this,
            [this](int k) { ::escolherarma(partida, k); });

    setTabOrder(itens, Usar);
    setTabOrder(Usar, itenscoletados);
    setTabOrder(itenscoletados, arma);

    // The default button: Enter anywhere in the window presses it.
    for (const auto tecla : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* atalho = new QShortcut(QKeySequence(tecla), this);
        connect(atalho, &QShortcut::activated, Usar, [this] { apertarusar(); });
    }
}

void TForm1::apertarusar() {
    if (Usar->isEnabled()) {
        Usar->click();
    }
}

QAction* TForm1::comando(QMenu* menu, const char* nome, std::string_view texto,
                         const QKeySequence& atalho, void (TForm1::*handler)()) {
    auto* acao = platform::addMenuCommand(*menu, nome, texto, atalho);
    if (handler != nullptr) {
        connect(acao, &QAction::triggered, this,
                [this, handler] { guardado([&] { (this->*handler)(); }); });
    }
    return acao;
}

// A menu of the bar; the bar runs from right to left, the menus themselves read as usual.
QMenu* TForm1::menudabarra(std::string_view texto) {
    auto* menu = menuBar()->addMenu(platform::toQString(texto));
    menu->setLayoutDirection(Qt::LeftToRight);
    return menu;
}

void TForm1::criarmenu() {
    menuBar()->setLayoutDirection(Qt::RightToLeft);

    auto* arquivo = menudabarra("&Arquivo");
    Recomear1 =
        comando(arquivo, "Recomear1", "&Recomeçar"_cp1252, Qt::Key_F2, &TForm1::Recomear1Click);
    Abrir1 = comando(arquivo, "Abrir1", "&Abrir...", QKeySequence(Qt::CTRL | Qt::Key_A),
                     &TForm1::Abrir1Click);
    Continuar1 = comando(arquivo, "Continuar1", "&Continuar de onde parei", Qt::Key_F9,
                         &TForm1::Continuar1Click);
    Salvarcomo1 = comando(arquivo, "Salvarcomo1", "&Salvar como...",
                          QKeySequence(Qt::CTRL | Qt::Key_S), &TForm1::Salvarcomo1Click);
    arquivo->addSeparator()->setObjectName(QStringLiteral("N1"));
    Sair1 =
        comando(arquivo, "Sair1", "Sa&ir", QKeySequence(Qt::ALT | Qt::Key_F4), &TForm1::Sair1Click);

    auto* mover = menudabarra("&Mover");
    Baixo1 = comando(mover, "Baixo1", "&Baixo", Qt::Key_Down, &TForm1::Baixo1Click);
    Cima1 = comando(mover, "Cima1", "&Cima", Qt::Key_Up, &TForm1::Cima1Click);
    Direita1 = comando(mover, "Direita1", "&Direita", Qt::Key_Right, &TForm1::Direita1Click);
    Esquerda1 = comando(mover, "Esquerda1", "&Esquerda", Qt::Key_Left, &TForm1::Esquerda1Click);
    auto* moverpouco = mover->addMenu(QStringLiteral("Mover pouco"));
    moverpouco->setLayoutDirection(Qt::LeftToRight);
    moverpouco->setObjectName(QStringLiteral("Moverpouco1"));
    Baixo2 = comando(moverpouco, "Baixo2", "&Baixo", QKeySequence(Qt::SHIFT | Qt::Key_Down),
                     &TForm1::Baixo2Click);
    Cima2 = comando(moverpouco, "Cima2", "&Cima", QKeySequence(Qt::SHIFT | Qt::Key_Up),
                    &TForm1::Cima2Click);
    Direita2 = comando(moverpouco, "Direita2", "&Direita", QKeySequence(Qt::SHIFT | Qt::Key_Right),
                       &TForm1::Direita2Click);
    Esquerda2 = comando(moverpouco, "Esquerda2", "&Esquerda",
                        QKeySequence(Qt::SHIFT | Qt::Key_Left), &TForm1::Esquerda2Click);

    criarmenuescolher();

    auto* troca = menudabarra("trOcA dE pErsOnAgEns!!!");
    AbRiR2 = comando(troca, "AbRiR2", "AbRiR", {}, &TForm1::AbRiR2Click);
    SaLvAr1 = comando(troca, "SaLvAr1", "SaLvAr", {}, &TForm1::SaLvAr1Click);

    opcoes = std::make_unique<topcoes>(*menudabarra("&Opções"_cp1252), *this, servicos.caixas,
                                       musica, erros);
    criarmenuajuda();
}

void TForm1::FormCreate() {
    texturafundo = platform::loadPicture(texturadajanela);
    platform::setHintTiming({0, 5000});
    arma->setCurrentIndex(0);
    partida.mapa = std::make_unique<tmapa>(primeiromapa);
    partida.jogador = jogadorinicial();
    jog1->resize(partida.jogador->largura / 6, partida.jogador->altura / 6);
    // A new run of the program keeps the checkpoint of the last one, so that F9 takes the player
    // back to where he stopped, after a defeat or a program that was killed. This run's own
    // checkpoints begin with the next map he enters; the very first run keeps one from the start.
    primeiropasso(!hapontodecontrole());
}

// The first step of a game on its first map, then its scene and its music from the beginning.
void TForm1::primeiropasso(bool guardarponto) {
    passograndeabaixo(guardarponto);
    mostrarcenario();
    iniciamusica();
    desenhar();
}

void TForm1::FormPaint(QPainter& canvas) {
    const int largura = texturafundo.width();
    const int altura = texturafundo.height();
    if (largura <= 0 || altura <= 0) {
        return;
    }
    const auto borda = frameGeometry().size();
    for (int topo = 0; topo < borda.height(); topo += altura) {
        for (int esquerda = 0; esquerda < borda.width(); esquerda += largura) {
            canvas.drawImage(esquerda, topo, texturafundo);
        }
    }
}

void TForm1::desenhar() {
    for (int k = 1; k <= 5; ++k) {
        if (const auto* figura = figuradapessoa(partida.mapa->pessoas[k])) {
            pessoasnacena[static_cast<std::size_t>(k)]->loadPicture(*figura);
        }
    }
    const auto centrar = [](QWidget* controle, std::int32_t x, std::int32_t y) {
        controle->move(cantonatela(x, controle->width()), cantonatela(y, controle->height()));
    };
    centrar(jog1, partida.jogador->x, partida.jogador->y);
    for (int k = 1; k <= 5; ++k) {
        centrar(pessoasnacena[static_cast<std::size_t>(k)], partida.mapa->pessoas[k].x,
                partida.mapa->pessoas[k].y);
    }
    centrar(item, partida.mapa->itemmapa.x, partida.mapa->itemmapa.y);
    for (int k = 1; k <= 5; ++k) {
        pessoasnacena[static_cast<std::size_t>(k)]->setVisible(partida.mapa->pessoas[k].ativo);
    }
    item->setVisible(partida.mapa->itemmapa.presente);
}

// Nothing is saved on the way out.
void TForm1::Sair1Click() {
    close();
}
