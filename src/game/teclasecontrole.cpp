/*
 * Lists every command with its keys and pad button and lets the player replace them, one command
 * at a time. The window is either idle or waiting for a command, as esperando_ tells; esperar
 * switches between the two and eventFilter catches input only while waiting. A choice passes from
 * the filter to teclaapertada or botaoapertado, which try to change the caller's shortcuts, and
 * then to depoisde, which shows the refusal or refreshes the table and calls mudaram. Row numbers
 * double as indexes into comandos() and atalhos, so the table must keep their order.
 */
#include "game/teclasecontrole.h"

#include "platform/cp1252.h"
#include "platform/qttext.h"
#include "platform/zoom.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace platform::literals;

namespace {

enum Coluna { colunacomando, colunateclas, colunabotao };

const std::string avisoparado =
    "Escolha um comando e aperte Mudar (Enter, ou A no controle); depois "
    "aperte a tecla ou o botão do controle que ele deve ter."_cp1252;

// The table's width with every column as wide as its longest text, and its frame and bar.
int larguradatabela(const QTableWidget& lista) {
    // QTableView makes sizeHintForColumn protected while QAbstractItemView has it public, so the
    // call goes through the base class.
    const QAbstractItemView& vista = lista;
    int largura = 2 * lista.frameWidth() +
                  lista.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &lista);
    for (int coluna = 0; coluna < lista.columnCount(); ++coluna) {
        largura += std::max(vista.sizeHintForColumn(coluna),
                            lista.horizontalHeader()->sectionSizeHint(coluna));
    }
    return largura;
}

QTableWidgetItem* celula(const std::string& texto) {
    auto* item = new QTableWidgetItem(platform::toQString(texto));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

// The shortcuts, the message boxes and the error box are kept as references and must outlive the
// window. Changes are written straight into the caller's shortcuts, so closing the window undoes
// nothing.
Janeladasteclas::Janeladasteclas(QWidget& dono, tatalhos& atalhosdojogador,
                                 platform::MessageBoxes& caixasdajanela,
                                 platform::ErrorBox& errosdajanela,
                                 std::function<void()> quandomudaram)
    : QDialog(&dono), atalhos(atalhosdojogador), caixas(caixasdajanela), erros(errosdajanela),
      mudaram(std::move(quandomudaram)) {
    setObjectName(QStringLiteral("Teclasecontrole"));
    setWindowTitle(QStringLiteral("Teclas e controle"));
    setModal(true);

    lista = new QTableWidget(static_cast<int>(comandos().size()), 3, this);
    lista->setHorizontalHeaderLabels({QStringLiteral("Comando"), QStringLiteral("Teclas"),
                                      QString::fromUtf8("Botão do controle")});
    lista->verticalHeader()->hide();
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setWordWrap(false);
    // Every column as wide as its longest text, so that no name is cut.
    lista->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lista->setMinimumSize(320, 120);

    aviso = new QLabel(this);
    aviso->setWordWrap(true);

    Mudar = new QPushButton(QStringLiteral("&Mudar"), this);
    Mudar->setDefault(true);
    Padrao = new QPushButton(QString::fromUtf8("&Padrão"), this);
    Wasd = new QPushButton(QStringLiteral("&W, A, S, D para andar"), this);
    Fechar = new QPushButton(QStringLiteral("&Fechar"), this);

    auto* botoes = new QHBoxLayout;
    for (auto* botao : {Mudar, Padrao, Wasd}) {
        botoes->addWidget(botao);
    }
    botoes->addStretch();
    botoes->addWidget(Fechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lista);
    layout->addWidget(aviso);
    layout->addLayout(botoes);

    // Wraps a handler so that it runs inside platform::guarded with the window's error box. The
    // inner lambda copies the member pointer, since the connections outlive this constructor.
    const auto guardado = [this](void (Janeladasteclas::*handler)()) {
        return [this, handler] { platform::guarded(erros, [&] { (this->*handler)(); }); };
    };
    connect(Mudar, &QPushButton::clicked, this, guardado(&Janeladasteclas::MudarClick));
    connect(Padrao, &QPushButton::clicked, this, guardado(&Janeladasteclas::PadraoClick));
    connect(Wasd, &QPushButton::clicked, this, guardado(&Janeladasteclas::WasdClick));
    connect(lista, &QTableWidget::cellDoubleClicked, this, guardado(&Janeladasteclas::MudarClick));
    connect(Fechar, &QPushButton::clicked, this, &QDialog::accept);

    // While it waits, a key goes to the command wherever the focus is, Tab and Enter included.
    installEventFilter(this);
    // A filter sees only events sent to the object it is installed on, and keys go first to the
    // control with the focus, so each of these needs it as well as the window.
    for (QWidget* controle :
         {static_cast<QWidget*>(lista), static_cast<QWidget*>(Mudar), static_cast<QWidget*>(Padrao),
          static_cast<QWidget*>(Wasd), static_cast<QWidget*>(Fechar)}) {
        controle->installEventFilter(this);
    }

    // The table is filled before caber, which measures its texts. Row 0 is then made current, so
    // Mudar has a command to work on from the start.
    mostrar();
    caber(dono);
    lista->setCurrentCell(0, colunacomando);
    lista->setFocus();
    esperar(std::nullopt);
}

// As wide as the table with its longest texts and as tall as it reads well, within the screen's
// free area and room for a title bar: on a small or zoomed screen the table scrolls rather than
// the window being cut.
void Janeladasteclas::caber(const QWidget& dono) {
    constexpr int alturaconfortavel = 480;
    constexpr QSize moldura{16, 48};
    const auto margens = layout()->contentsMargins();
    // Only the height is zoomed, since the width is already measured from the texts as shown. The
    // screen limit comes last so that it cuts the other two: a free area of 800 by 600 leaves at
    // most 784 by 552.
    QSize tamanho = QSize(larguradatabela(*lista) + margens.left() + margens.right(),
                          platform::zoomed(alturaconfortavel))
                        .expandedTo(minimumSizeHint());
    if (const auto* tela = dono.screen()) {
        tamanho = tamanho.boundedTo(tela->availableGeometry().size() - moldura);
    }
    resize(tamanho);
}

void Janeladasteclas::MudarClick() {
    // currentRow is -1 when no cell is current; the check keeps that from becoming a huge index.
    const int linha = lista->currentRow();
    if (linha >= 0) {
        esperar(static_cast<std::size_t>(linha));
    }
}

// Mouse clicks pass the filter even during a wait, so the wait is dropped first; otherwise the
// next key would still go to the command chosen before.
void Janeladasteclas::PadraoClick() {
    esperar(std::nullopt);
    atalhos = atalhospadrao();
    depoisde(std::nullopt);
}

void Janeladasteclas::WasdClick() {
    esperar(std::nullopt);
    depoisde(andarcomwasd(atalhos));
}

bool Janeladasteclas::eventFilter(QObject* alvo, QEvent* evento) {
    if (!esperando_) {
        return QDialog::eventFilter(alvo, evento);
    }
    if (evento->type() == QEvent::ShortcutOverride) {
        // No shortcut of this window, nor an access key, takes the key the player is choosing.
        evento->accept();
        return true;
    }
    // Returning true keeps the key from the control: Enter does not press a button and Esc does
    // not close the window while a command waits.
    if (evento->type() == QEvent::KeyPress) {
        const auto& tecla = static_cast<const QKeyEvent&>(*evento);
        platform::guarded(erros, [&] { teclaapertada(tecla); });
        return true;
    }
    if (evento->type() == platform::GamepadButtonEvent::eventType()) {
        const auto botao = static_cast<const platform::GamepadButtonEvent&>(*evento).button();
        evento->accept();
        platform::guarded(erros, [&] { botaoapertado(botao); });
        return true;
    }
    return QDialog::eventFilter(alvo, evento);
}

void Janeladasteclas::teclaapertada(const QKeyEvent& tecla) {
    if (tecla.key() == Qt::Key_Escape) {
        esperar(std::nullopt);
        return;
    }
    // Drops the other modifiers, such as the keypad's, so an 8 typed there is the same choice as
    // the 8 of the top row.
    const auto modificadores = tecla.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                    Qt::AltModifier | Qt::MetaModifier);
    const QKeySequence escolhida(QKeyCombination(modificadores, static_cast<Qt::Key>(tecla.key())));
    // Shift, Ctrl and the like are only on their way to the key.
    if (!teclaquesepodeescolher(escolhida)) {
        return;
    }
    // Copied out before esperar empties the optional. The wait ends even if the key is then
    // refused, so another try starts with Mudar again.
    const auto comando = *esperando_;
    esperar(std::nullopt);
    depoisde(mudartecla(atalhos, comando, escolhida));
}

void Janeladasteclas::botaoapertado(platform::GamepadButton botao) {
    const auto comando = *esperando_;
    esperar(std::nullopt);
    depoisde(mudarbotao(atalhos, comando, botao));
}

// The one place that sets esperando_, which keeps the hint in step with what the next key will do.
void Janeladasteclas::esperar(std::optional<std::size_t> comando) {
    esperando_ = comando;
    aviso->setText(
        platform::toQString(comando ? "Aperte a tecla ou o botão do controle para \""_cp1252 +
                                          comandos()[*comando].oque + "\". Esc desiste."
                                    : avisoparado));
}

// A refusal changed nothing; anything else is handed on at once.
void Janeladasteclas::depoisde(const std::optional<std::string>& recusa) {
    if (recusa) {
        caixas.ok(*recusa);
        return;
    }
    mostrar();
    mudaram();
}

// Rebuilds every cell after a change; setItem deletes the item it replaces, and the table owns the
// new one.
void Janeladasteclas::mostrar() {
    const auto& todos = comandos();
    for (std::size_t i = 0; i < todos.size(); ++i) {
        const int linha = static_cast<int>(i);
        auto oque = todos[i].oque;
        // oque is a copy, so the hint in esperar still shows the name as comandos() has it. The
        // cast matters because toupper is undefined for negative values, which accented letters
        // have where char is signed.
        oque.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(oque.front())));
        lista->setItem(linha, colunacomando, celula(oque));
        lista->setItem(linha, colunateclas, celula(nomesdasteclas(atalhos[i].teclas)));
        lista->setItem(linha, colunabotao,
                       celula(atalhos[i].botao ? nomedobotao(*atalhos[i].botao) : std::string()));
    }
}
