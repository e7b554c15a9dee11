/*
 * Puts an exception's text in an error box, dropping failures that arrive while one is open and
 * those the box itself throws.
 */
#include "platform/guard.h"

namespace platform {

std::string ErrorBox::boxText(std::string text) {
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

void ErrorBox::show(const std::exception& error) {
    if (showing_) {
        return;
    }
    showing_ = true;
    try {
        boxes_.error(boxText(error.what()));
    } catch (...) {
    }
    showing_ = false;
}

} // namespace platform
