#include "platform/messageboxes.h"

#include "platform/qttext.h"

#include <QMessageBox>
#include <QPushButton>

namespace platform {
namespace {

QMessageBox::StandardButton show(QWidget* owner, QMessageBox::Icon icon, std::string_view text,
                                 QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, toQString(applicationTitle), toQString(text), buttons, owner);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void QtMessageBoxes::ok(std::string_view text) {
    show(owner_, QMessageBox::NoIcon, text, QMessageBox::Ok);
}

// The buttons are the game's own words, whatever language the machine speaks. Only "Não" says
// no: Escape and the window's close answer as "Sim" does.
bool QtMessageBoxes::yesNo(std::string_view text) {
    QMessageBox box(QMessageBox::Question, toQString(applicationTitle), toQString(text),
                    QMessageBox::NoButton, owner_);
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
