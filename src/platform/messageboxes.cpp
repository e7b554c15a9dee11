#include "platform/messageboxes.h"

#include "platform/qttext.h"

#include <QMessageBox>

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

bool QtMessageBoxes::yesNo(std::string_view text) {
    return show(owner_, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void QtMessageBoxes::error(std::string_view text) {
    show(owner_, QMessageBox::Critical, text, QMessageBox::Ok);
}

} // namespace platform
