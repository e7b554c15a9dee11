#include "platform/fonts.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace platform {

void installFontFallbacks() {
    // Century Gothic was cut to the widths of an older geometric gothic, and URW Gothic is a free
    // copy of that same design: the labels keep their lengths and their round letters.
    QFont::insertSubstitutions(QStringLiteral("Century Gothic"), {QStringLiteral("URW Gothic")});
    // The battle window's small bitmap sans is a plain grotesque; Nimbus Sans, from the same free
    // set, is the nearest outline face.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("Nimbus Sans")});
}

} // namespace platform
