#include "platform/fonts.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <fontconfig/fontconfig.h>
#include <system_error>

namespace platform {

void installFontFallbacks() {
    // Century Gothic was cut to the widths of an older geometric gothic, and URW Gothic is a free
    // copy of that same design: the labels keep their lengths and their round letters.
    QFont::insertSubstitutions(QStringLiteral("Century Gothic"), {QStringLiteral("URW Gothic")});
    // The battle window's small bitmap sans is a plain grotesque; Nimbus Sans, from the same free
    // set, is the nearest outline face.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("Nimbus Sans")});
}

// Where no thread can be had, Qt reads the configuration itself, as it always did.
FontConfigurationReadAhead::FontConfigurationReadAhead() {
    try {
        reader_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
    }
}

FontConfigurationReadAhead::~FontConfigurationReadAhead() {
    wait();
}

void FontConfigurationReadAhead::wait() {
    if (reader_.joinable()) {
        reader_.join();
    }
}

} // namespace platform
