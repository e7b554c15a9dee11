// The main window: its controls and menus, its handlers, which apply the game's rules, and the
// showing of the game as the rules ask for it.
#include "game/princ.h"
#include "game/ajuda.h"
#include "game/lugardoponto.h"
#include "game/princ_controles.h"
#include "game/teclasecontrole.h"

#include "platform/cp1252.h"
#include "platform/menucommand.h"
#include "platform/qttext.h"
#include "platform/zoom.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <future>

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
    void paintEvent(QPaintEvent* evento) override {
        QPainter canvas(this);
        janela_.guardado([&] { janela_.FormPaint(canvas, evento->region()); });
    }

private:
    TForm1& janela_;
};

// Keys pressed while a command runs (a map loading) wait in the toolkit until it next looks at
// what happened; if a box of that command is up by then, the toolkit throws them away, as the
// window under a box takes no keys. So before a box opens over the main window while a command
// runs, the keys come in first, and their commands queue behind the running one. Over another
// window, the battle's, they stay where they are: its own handlers do not queue.
class Caixasdoscomandos final : public platform::MessageBoxes {
public:
    Caixasdoscomandos(platform::MessageBoxes& caixas, const QWidget& janela,
                      const std::deque<void (TForm1::*)()>& fila)
        : caixas_(caixas), janela_(janela), fila_(fila) {}

    void ok(std::string_view texto) override {
        receberteclas();
        caixas_.ok(texto);
    }
    bool yesNo(std::string_view texto) override {
        receberteclas();
        return caixas_.yesNo(texto);
    }
    void error(std::string_view texto) override {
        receberteclas();
        caixas_.error(texto);
    }

private:
    // What the display server already holds comes in too, not only what the toolkit has read.
    void receberteclas() {
        if (!fila_.empty() && janela_.isActiveWindow()) {
            QGuiApplication::sync();
        }
    }

    platform::MessageBoxes& caixas_;
    const QWidget& janela_;
    const std::deque<void (TForm1::*)()>& fila_;
};

} // namespace

TForm1::TForm1(Servicos servicosdajanela, tpartida& partida)
    : abrir{platform::FileDialog::Kind::open, "Jogos salvos de Velmora (*.vlm)|*.vlm",
            "Abrir jogo salvo: as armas e a força continuam as de agora"_cp1252},
      salvar{platform::FileDialog::Kind::save, "Jogos salvos de Velmora (*.vlm)|*.vlm",
             "Salvar jogo"},
      abrirp{platform::FileDialog::Kind::open, "Personagem (*.per)|*.per", ""},
      salvarp{platform::FileDialog::Kind::save, "Personagem (*.per)|*.per", ""},
      servicos(servicosdajanela), caixasdoscomandos(std::make_unique<Caixasdoscomandos>(
                                      servicos.caixas, *this, comandosemfila)),
      erros(*caixasdoscomandos), musica(servicos.som, erros),
      vista_(partida, musica), jogo_{.partida = partida,
                                     .caixas = *caixasdoscomandos,
                                     .vista = vista_,
                                     .arquivodoponto =
                                         [] { return platform::HostPath{arquivodoponto()}; }},
      atalhos_(leratalhos()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(platform::toQString(platform::applicationTitle));
    platform::setDesignFont(*this, fontedajanela());
    criarcontroles();
    criarmenu();
    aplicaratalhos();
    criartimers();
    // Read while the window comes up, so that the first blow does not wait for its sound.
    musica.PrepareEffects(arquivosdosefeitos());
    vista_.mostrarem({.fundo = fundo,
                      .item = item,
                      .jog1 = jog1,
                      .pessoas = pessoasnacena,
                      .exp = exp,
                      .vida = vida,
                      .nivel = nivel,
                      .hora = hora,
                      .minuto = minuto,
                      .segundo = segundo,
                      .distancia = distancia,
                      .itens = itens,
                      .itensondeusar = itensondeusar,
                      .itensondeir = itensondeir,
                      .itenscoletados = itenscoletados,
                      .arma = arma,
                      .passosgrandes = {Cima1, Baixo1, Direita1, Esquerda1},
                      .timerjogo = timerjogo});
    vista_.mostrararmas();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
    platform::whenZoomChanges(*this, [this] { guardado([this] { mostraremescala(); }); });
}

// The controls placed by the game itself, and the crest drawn for the new factor; the rest
// followed the factor by itself.
void TForm1::mostraremescala() {
    simbolo->setPicture(brasaoparaaescala(platform::drawingZoom() * devicePixelRatio()));
    if (!jog1->picturePath().empty()) {
        vista_.mostrarjogador(jog1->picturePath());
        vista_.desenhar();
    }
}

// Centred once its size is final, which the menu bar settles only as the window is first shown.
void TForm1::showEvent(QShowEvent* evento) {
    QMainWindow::showEvent(evento);
    if (!mostrada) {
        mostrada = true;
        if (isWindow()) {
            platform::centreOnScreen(*this);
        }
    }
}

// The device outlives the window, which goes first at the program's end: its news must not reach
// this one any more.
TForm1::~TForm1() {
    servicos.som.setNotices({});
}

void TForm1::criarcontroles() {
    auto* tela = new Tela(*this);
    platform::fixSizeAt(*tela, {larguradajanela, alturadajanela});
    setCentralWidget(tela);
    // The crest needs nothing of the labels: it is read and drawn at the window's scale on another
    // core while they take the system's fonts, and the image formats Qt loads to read it are there
    // by the time the menu bar asks for them too.
    auto brasao = std::async(std::launch::async | std::launch::deferred, brasaoparaaescala,
                             platform::drawingZoom() * tela->devicePixelRatio());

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
    platform::placeAt(*Label2, {472, 112, 137, 33});
    Label3 = tituloapertado(tela, "Arma:", {472, 216, 31, 15});
    Label4 = titulo(tela, "Experiência em batalha:"_cp1252, {0, 248, 130, 15});
    const tcontadores& contadores = jogo_.partida.contadores;
    exp = valor(tela, contadores.exp, {136, 248, 105, 17});
    Label5 = titulo(tela, "Vida:", {456, 248, 28, 15});
    vida = valor(tela, contadores.vida, {496, 247, 113, 17});
    Label6 = titulo(tela, "Nível de precisão"_cp1252, {248, 248, 95, 15});
    nivel = valor(tela, contadores.nivel, {344, 247, 81, 17});
    Label8 = sinal(tela, "%", {432, 248, 9, 15});
    Label7 = titulo(tela, "Tempo:", {0, 264, 38, 15});
    hora = valor(tela, contadores.hora, {48, 264, 105, 17});
    Label9 = sinal(tela, ":", {158, 265, 3, 15});
    minuto = valor(tela, contadores.minuto, {160, 265, 17, 17});
    Label10 = sinal(tela, ":", {182, 267, 3, 15});
    segundo = valor(tela, contadores.segundo, {184, 265, 17, 17});
    Label11 = titulo(tela, "Distância percorrida:"_cp1252, {248, 266, 113, 15});
    distancia = valor(tela, contadores.distancia, {360, 265, 233, 17});
    Label13 = sinal(tela, "m", {600, 265, 9, 15});

    simbolo = figura(tela, lugardobrasao);
    simbolo->setStretch(true);
    simbolo->setPicture(brasao.get());
    simbolo->setHint(platform::toQString("Mais um programa \"Quarzel\""));

    itens = lista(tela, {320, 16, 145, 185});
    itensondeusar = lista(tela, {182, 16, 145, 217});
    itensondeusar->hide();
    itensondeir = lista(tela, {190, 24, 145, 217});
    itensondeir->hide();
    Usar = new QPushButton(QStringLiteral("&Usar"), tela);
    platform::placeAt(*Usar, {328, 208, 137, 33});
    Usar->setDefault(true);
    connect(Usar, &QPushButton::clicked, this, [this] { executar(&TForm1::itensClick); });
    // All the room between its caption's text and the weapon row.
    itenscoletados = lista(tela, {464, 145, 145, 71});
    arma = caixadearmas(tela, {504, 216, 105, 24});
    // The player's own choice in the box is the game's.
    connect(arma, &QComboBox::currentIndexChanged, this,
            [this](int k) { escolherarma(jogo_.partida, k); });

    setTabOrder(itens, Usar);
    setTabOrder(Usar, itenscoletados);
    setTabOrder(itenscoletados, arma);

    // The default button: its keys press it anywhere in the window. A command of no menu, so that
    // the player can choose its keys as he does the menus'.
    auto* usar = new QAction(this);
    usar->setObjectName(QStringLiteral("Usar"));
    usar->setShortcutContext(Qt::WindowShortcut);
    addAction(usar);
    connect(usar, &QAction::triggered, this, [this] { executar(&TForm1::apertarusar); });
}

void TForm1::apertarusar() {
    if (Usar->isEnabled()) {
        Usar->click();
    }
}

// Its keys are the player's, which aplicaratalhos gives every command at once.
QAction* TForm1::comando(QMenu* menu, const char* nome, std::string_view texto,
                         void (TForm1::*handler)()) {
    auto* acao = platform::addMenuCommand(*menu, nome, texto, {});
    if (handler != nullptr) {
        connect(acao, &QAction::triggered, this, [this, handler] { executar(handler); });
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
    Recomear1 = comando(arquivo, "Recomear1", "&Recomeçar"_cp1252, &TForm1::Recomear1Click);
    Abrir1 = comando(arquivo, "Abrir1", "&Abrir...", &TForm1::Abrir1Click);
    Continuar1 =
        comando(arquivo, "Continuar1", "&Continuar de onde parei", &TForm1::Continuar1Click);
    Salvarcomo1 = comando(arquivo, "Salvarcomo1", "&Salvar como...", &TForm1::Salvarcomo1Click);
    arquivo->addSeparator()->setObjectName(QStringLiteral("N1"));
    Sair1 = comando(arquivo, "Sair1", "Sa&ir", &TForm1::Sair1Click);

    auto* mover = menudabarra("&Mover");
    Baixo1 = comando(mover, "Baixo1", "&Baixo", &TForm1::Baixo1Click);
    Cima1 = comando(mover, "Cima1", "&Cima", &TForm1::Cima1Click);
    Direita1 = comando(mover, "Direita1", "&Direita", &TForm1::Direita1Click);
    Esquerda1 = comando(mover, "Esquerda1", "&Esquerda", &TForm1::Esquerda1Click);
    auto* moverpouco = mover->addMenu(QStringLiteral("Mover pouco"));
    moverpouco->setLayoutDirection(Qt::LeftToRight);
    moverpouco->setObjectName(QStringLiteral("Moverpouco1"));
    Baixo2 = comando(moverpouco, "Baixo2", "&Baixo", &TForm1::Baixo2Click);
    Cima2 = comando(moverpouco, "Cima2", "&Cima", &TForm1::Cima2Click);
    Direita2 = comando(moverpouco, "Direita2", "&Direita", &TForm1::Direita2Click);
    Esquerda2 = comando(moverpouco, "Esquerda2", "&Esquerda", &TForm1::Esquerda2Click);

    criarmenuescolher();

    auto* troca = menudabarra("trOcA dE pErsOnAgEns!!!");
    AbRiR2 = comando(troca, "AbRiR2", "AbRiR", &TForm1::AbRiR2Click);
    SaLvAr1 = comando(troca, "SaLvAr1", "SaLvAr", &TForm1::SaLvAr1Click);

    auto* menuopcoes = menudabarra("&Opções"_cp1252);
    opcoes = std::make_unique<topcoes>(*menuopcoes, *this, servicos.caixas, musica, erros,
                                       servicos.tela);
    menuopcoes->addSeparator();
    Teclasecontrole1 = comando(menuopcoes, "Teclasecontrole1", "Tec&las e controle...",
                               &TForm1::Teclasecontrole1Click);
    criarmenuajuda();
}

// Choosing without the mouse: the arrows walk, so the lists take keys of their own.
void TForm1::criarmenuescolher() {
    auto* menu = menudabarra("&Escolher");
    Proximoitem1 =
        comando(menu, "Proximoitem1", "&Próximo item"_cp1252, &TForm1::Proximoitem1Click);
    Itemanterior1 = comando(menu, "Itemanterior1", "&Item anterior", &TForm1::Itemanterior1Click);
    Proximaarma1 =
        comando(menu, "Proximaarma1", "Próxima &arma"_cp1252, &TForm1::Proximaarma1Click);
    Armaanterior1 = comando(menu, "Armaanterior1", "Arma a&nterior", &TForm1::Armaanterior1Click);
}

void TForm1::criarmenuajuda() {
    auto* menu = menudabarra("Aj&uda");
    Teclas1 = comando(menu, "Teclas1", "&Teclas", &TForm1::Teclas1Click);
    Sobre1 = comando(menu, "Sobre1", "&Sobre o Velmora", &TForm1::Sobre1Click);
}

void TForm1::criartimers() {
    timerjogo = new platform::Timer(this, 1000, [this] { guardado([this] { timerjogoTimer(); }); });
    // The device's end-of-music notice wakes the music check the moment a tune ends; its own ticks
    // are only a backstop, so an idle game is not woken many times a second for nothing.
    constexpr int verificacaodereserva = 1000;
    Timermusica = new platform::Timer(
        this, 1, [this] { guardado([this] { TimermusicaTimer(); }); }, verificacaodereserva);
    servicos.som.setNotices({.ended = [this] { Timermusica->tick(); },
                             .failed = [this](const std::exception& erro) { erros.show(erro); }});
    timervida = new platform::Timer(this, 5000, [this] { guardado([this] { timervidaTimer(); }); });
    timerjogo->setEnabled(true);
    Timermusica->setEnabled(true);
    timervida->setEnabled(true);
}

// What the window draws before any game is shown.
void TForm1::prepararcena() {
    texturafundo = platform::loadPicture(texturadajanela);
    platform::setHintTiming({0, 5000});
}

void TForm1::FormCreate() {
    auto& partida = jogo_.partida;
    prepararcena();
    arma->setCurrentIndex(0);
    partida.mapa = std::make_unique<tmapa>(primeiromapa);
    partida.jogador = jogadorinicial();
    // A new run of the program keeps the checkpoint of the last one, so that F9 takes the player
    // back to where he stopped, after a defeat or a program that was killed. This run's own
    // checkpoints begin with the next map he enters; the very first run keeps one from the start.
    primeiropasso(jogo_, !hapontodecontrole());
}

// What was uncovered, a rectangle at a time, filled with the texture as its brush, whose tiles
// stay where they always were. The clock's seconds uncover a few pixels every second: laying all
// two hundred tiles of the window one by one, each clipped away, took a tenth of an idle game's
// time on a core, and one fill of the box around all that was uncovered is tall enough for Qt to
// share it out to threads of its own, which every second's repaint would then wake.
void TForm1::FormPaint(QPainter& canvas, const QRegion& descoberto) {
    if (texturafundo.isNull()) {
        return;
    }
    QBrush textura(texturafundo);
    textura.setTransform(QTransform::fromScale(platform::drawingZoom(), platform::drawingZoom()));
    for (const QRect& parte : descoberto) {
        canvas.fillRect(parte, textura);
    }
}

void TForm1::registrarluta(Luta& janela) {
    jogo_.luta = &janela;
}

// Nothing is saved on the way out.
// On the whole screen the window is the frame's content, and the frame is what closes.
void TForm1::Sair1Click() {
    window()->close();
}

// A command given while another runs waits for it, and then runs in its turn: run at once, inside
// a box of the other, it would change the game under it. One that fails, or ends the game, takes
// those given behind it along.
void TForm1::executar(void (TForm1::*handler)()) {
    comandosemfila.push_back(handler);
    if (comandosemfila.size() > 1) {
        return;
    }
    while (!comandosemfila.empty()) {
        bool terminou = false;
        guardado([&] {
            (this->*comandosemfila.front())();
            terminou = true;
        });
        if (terminou) {
            comandosemfila.pop_front();
        } else {
            comandosemfila.clear();
        }
    }
}

// A step that fails leaves its walking command off.
void TForm1::andarcom(QAction* itemdomenu, const tpasso& passo) {
    auto desligar = qScopeGuard([itemdomenu] { itemdomenu->setEnabled(false); });
    darpasso(jogo_, passo);
    desligar.dismiss();
}

void TForm1::Baixo1Click() {
    andarcom(Baixo1, passograndeabaixo);
}

void TForm1::Cima1Click() {
    andarcom(Cima1,
             {.direcao = paracima, .grande = true, .redesenhaaotrocar = true, .avisadragao = true});
}

void TForm1::Direita1Click() {
    andarcom(Direita1, {.direcao = paradireita, .grande = true});
}

void TForm1::Esquerda1Click() {
    andarcom(Esquerda1, {.direcao = paraesquerda, .grande = true, .redesenhaaotrocar = true});
}

void TForm1::Baixo2Click() {
    andarcom(Baixo2, {.direcao = parabaixo});
}

void TForm1::Cima2Click() {
    andarcom(Cima2, {.direcao = paracima});
}

void TForm1::Direita2Click() {
    andarcom(Direita2, {.direcao = paradireita});
}

void TForm1::Esquerda2Click() {
    andarcom(Esquerda2, {.direcao = paraesquerda});
}

namespace {

// The selected row of a list, or -1.
int linhaselecionada(const QListWidget& lista) {
    const auto selecionadas = lista.selectedItems();
    return selecionadas.isEmpty() ? -1 : lista.row(selecionadas.front());
}

// The row a selection moves to, one on or one back, round the ends: from no selection it starts at
// the first row going on and at the last going back. -1 when there are no rows.
int vizinha(int atual, int linhas, int passo) {
    if (linhas <= 0) {
        return -1;
    }
    if (atual < 0) {
        return passo > 0 ? 0 : linhas - 1;
    }
    return (atual + passo + linhas) % linhas;
}

} // namespace

void TForm1::itensClick() {
    const int k = linhaselecionada(*itens);
    if (k >= 0) {
        usaritem(jogo_, k);
    }
}

void TForm1::Proximoitem1Click() {
    passaritem(1);
}

void TForm1::Itemanterior1Click() {
    passaritem(-1);
}

void TForm1::Proximaarma1Click() {
    passararma(1);
}

void TForm1::Armaanterior1Click() {
    passararma(-1);
}

void TForm1::passaritem(int passo) {
    const int k = vizinha(linhaselecionada(*itens), itens->count(), passo);
    if (k >= 0) {
        itens->setCurrentRow(k);
        itens->scrollToItem(itens->item(k));
    }
}

void TForm1::passararma(int passo) {
    auto& partida = jogo_.partida;
    const int k = vizinha(partida.armaescolhida, static_cast<int>(partida.armas.size()), passo);
    if (k >= 0) {
        escolherarma(partida, k);
        vista_.mostrararmas();
    }
}

// The timers run from the window's creation on; a start-up that failed before the map and the
// player existed leaves them nothing to work on while its error box waits for the player.
void TForm1::timerjogoTimer() {
    if (jogo_.partida.mapa && jogo_.partida.jogador) {
        passarsegundo(jogo_);
    }
}

void TForm1::timervidaTimer() {
    if (jogo_.partida.jogador) {
        recuperarvida(jogo_);
    }
}

// Restarts a tune that has played to its end, so every map's music loops.
void TForm1::TimermusicaTimer() {
    if (!musica.isOpen()) {
        return;
    }
    if (musica.Position() == musica.Length()) {
        musica.Play();
    }
}

// Only a file that was saved or opened is offered again.
void TForm1::lembrar(platform::FileDialog& dialogo, const std::filesystem::path& arquivo) {
    dialogo.fileName = arquivo;
    servicos.dialogos.used(arquivo);
}

void TForm1::Salvarcomo1Click() {
    const auto escolhido = servicos.dialogos.execute(salvar);
    if (!escolhido) {
        return;
    }
    const auto arquivo = platform::withExtension(*escolhido, ".vlm");
    salvarjogo(jogo_.partida, platform::HostPath{arquivo});
    lembrar(salvar, arquivo);
    servicos.caixas.ok(textodojogosalvo(atalhos_));
}

void TForm1::Abrir1Click() {
    const auto escolhido = servicos.dialogos.execute(abrir);
    if (!escolhido) {
        return;
    }
    abrirjogo(jogo_, platform::HostPath{*escolhido});
    lembrar(abrir, *escolhido);
}

void TForm1::Continuar1Click() {
    if (!hapontodecontrole()) {
        servicos.caixas.ok("Ainda não há um ponto de onde continuar: o jogo guarda um a cada "
                           "mapa em que você entra."_cp1252);
        return;
    }
    continuardoponto(jogo_);
}

void TForm1::Recomear1Click() {
    recomecar(jogo_);
}

void TForm1::AbRiR2Click() {
    const auto escolhido = servicos.dialogos.execute(abrirp);
    if (!escolhido) {
        return;
    }
    lerpersonagem(jogo_, platform::HostPath{*escolhido});
    lembrar(abrirp, *escolhido);
    recomecarcomopersonagem(jogo_);
}

void TForm1::SaLvAr1Click() {
    const auto escolhido = servicos.dialogos.execute(salvarp);
    if (!escolhido) {
        return;
    }
    const auto arquivo = platform::withExtension(*escolhido, ".per");
    jogo_.partida.jogador->gravar(platform::HostPath{arquivo});
    lembrar(salvarp, arquivo);
}

void TForm1::Teclas1Click() {
    servicos.caixas.ok(textodasteclas(atalhos_));
}

void TForm1::Sobre1Click() {
    servicos.caixas.ok(textodosobre());
}

// Every command of the window, the options' too, takes the keys the player chose for it.
void TForm1::aplicaratalhos() {
    const auto& todos = comandos();
    for (std::size_t i = 0; i < todos.size(); ++i) {
        if (auto* acao = findChild<QAction*>(QString::fromLatin1(todos[i].nome))) {
            darteclas(*acao, atalhos_[i].teclas);
        }
    }
}

// What the player changes there holds at once, and is kept for the next run.
void TForm1::Teclasecontrole1Click() {
    Janeladasteclas janela(*this, atalhos_, servicos.caixas, erros, [this] {
        aplicaratalhos();
        gravaratalhos(atalhos_);
    });
    servicos.janelas.showModal(janela);
}

namespace {

// A command reached by its button, as its shortcut reaches it: not while it is off.
void acionar(QAction* comando) {
    if (comando->isEnabled()) {
        comando->trigger();
    }
}

} // namespace

// A pad button runs the command the player gave it, only when that command's key could run it.
void TForm1::botaodocontrole(platform::GamepadButton botao) {
    // A pad serves the whole desktop: while the player is in another program, its presses are
    // not the game's.
    if (!isActiveWindow()) {
        return;
    }
    if (const auto dono = donodobotao(atalhos_, botao)) {
        if (auto* comando = findChild<QAction*>(QString::fromLatin1(comandos()[*dono].nome))) {
            acionar(comando);
        }
    }
}
