#include "platform/messageboxes.h"

#include "platform/qttext.h"
#include "platform/usersettings.h"
#include "platform/zoom.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace platform {
namespace {

// A box's width, as the toolkit lays its text out: half the screen, 500 at most, at factor 1.
constexpr int boxTextWidth = 500;
// The box's title bar, margins and button row around its text.
constexpr int boxAllowance = 140;

// The toolkit never makes a box wider than this, whatever its text asks, and cuts a text given
// more width at its right edge.
int toolkitBoxWidthLimit(QRect area) {
    return std::min(area.width() - 480, 1000);
}
// The box's margins on both sides of its text, at factor 1.
constexpr int boxTextMargins = 40;

// How wide a box's text is laid out at the windows' factor: as wide as at factor 1, multiplied,
// within half the screen and within the widest box the toolkit makes.
int textWidth(QRect area) {
    return std::min({area.width() / 2, zoomed(boxTextWidth),
                     toolkitBoxWidthLimit(area) - zoomed(boxTextMargins)});
}

// The toolkit's box keeps its text within 500 pixels whatever the factor, so that a larger font
// only makes its lines shorter: its text is given the width it would have at factor 1, multiplied.
void widenForZoom(QMessageBox& box, const QString& text, QRect area) {
    if (drawingZoom() == UserSettings::smallestZoom || area.isEmpty()) {
        return;
    }
    const QFontMetrics metrics(QApplication::font("QLabel"));
    int widest = 0;
    for (const auto& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    box.setStyleSheet(
        QStringLiteral("QLabel { min-width: %1px; }").arg(std::min(widest, textWidth(area))));
}

QRect availableArea(const QWidget* owner) {
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

int textHeight(const QString& text, int width) {
    const QFontMetrics metrics(QApplication::font("QLabel"));
    return metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text).height();
}

// A text too long for a box to stand whole on the screen (the key table on a small or zoomed
// screen) reads in a box of the screen's height whose text scrolls; arrows and Page Down scroll it,
// Enter closes it.
void showScrolling(QWidget* owner, const QString& text, QRect area) {
    QDialog box(owner);
    box.setWindowTitle(toQString(applicationTitle));
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* scrolling = new QScrollArea;
    scrolling->setWidget(label);
    scrolling->setWidgetResizable(true);
    scrolling->setFrameShape(QFrame::NoFrame);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(scrolling);
    layout->addWidget(buttons);
    const int width = textWidth(area);
    label->setFixedWidth(width);
    scrolling->setMinimumWidth(width + scrolling->verticalScrollBar()->sizeHint().width());
    box.resize(box.sizeHint().width(), area.height() - zoomed(boxAllowance) / 2);
    scrolling->setFocus();
    box.exec();
}

QMessageBox::StandardButton show(QWidget* owner, QMessageBox::Icon icon, std::string_view text,
                                 QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, toQString(applicationTitle), toQString(text), buttons, owner);
    widenForZoom(box, box.text(), availableArea(owner));
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void QtMessageBoxes::ok(std::string_view text) {
    const auto area = availableArea(owner_);
    const auto shown = toQString(text);
    if (!area.isEmpty() &&
        textHeight(shown, textWidth(area)) + zoomed(boxAllowance) > area.height()) {
        showScrolling(owner_, shown, area);
        return;
    }
    show(owner_, QMessageBox::NoIcon, text, QMessageBox::Ok);
}

// The buttons are the game's own words, whatever language the machine speaks. Only "Não" says
// no: Escape and the window's close answer as "Sim" does.
bool QtMessageBoxes::yesNo(std::string_view text) {
    QMessageBox box(QMessageBox::Question, toQString(applicationTitle), toQString(text),
                    QMessageBox::NoButton, owner_);
    widenForZoom(box, box.text(), availableArea(owner_));
    auto* sim = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
    auto* nao = box.addButton(QString::fromUtf8("Não"), QMessageBox::NoRole);
    box.setDefaultButton(sim);
    box.setEscapeButton(sim);
    box.exec();
    return box.clickedButton() != static_cast<QAbstractButton*>(nao);
}

void QtMessageBoxes::error(std::string_view text) {
    show(owner_, QMessageBox::Critical, text, QMessageBox::Ok);
}

} // namespace platform
