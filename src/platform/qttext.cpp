/*
 * Converts between the game's one-byte strings and QString, one character at a time, and passes
 * label texts through the same conversion.
 */
#include "platform/qttext.h"

#include "platform/cp1252.h"

#include <QLabel>

namespace platform {

QString toQString(std::string_view gameText) {
    QString text;
    text.reserve(static_cast<qsizetype>(gameText.size()));
    for (const char c : gameText) {
        // Without the unsigned char step, a byte such as 0xE9 would turn negative where char is
        // signed.
        text += QChar(static_cast<char16_t>(cp1252ToCodePoint(static_cast<unsigned char>(c))));
    }
    return text;
}

std::string fromQString(const QString& text) {
    std::string gameText;
    gameText.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        const auto byte = codePointToCp1252(c.unicode());
        // A UTF-16 unit with no Windows-1252 byte becomes '?'.
        gameText += byte ? static_cast<char>(*byte) : '?';
    }
    return gameText;
}

std::string caption(const QLabel* label) {
    return fromQString(label->text());
}

void setCaption(QLabel* label, std::string_view text) {
    label->setText(toQString(text));
}

} // namespace platform
