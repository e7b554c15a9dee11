/*
 * Grabs a window's picture once and stores it under the first number whose file can be newly
 * created. Opening the file is itself the test for a free name, so no other program can take it
 * between a check and the write.
 */
#include "platform/screenshot.h"

#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/qttext.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QStandardPaths>
#include <QWidget>

namespace platform {

using namespace literals;

namespace {

constexpr int mostScreenshots = 9999;

QString screenshotFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) +
           QStringLiteral("/Velmora");
}

} // namespace

std::string saveScreenshot(QWidget& window) {
    const auto folder = screenshotFolder();
    if (!QDir().mkpath(folder)) {
        throw GameError("Não foi possível criar a pasta "_cp1252 + fromQString(folder));
    }
    const auto picture = window.grab();
    for (int number = 1; number <= mostScreenshots; ++number) {
        // Padded to four digits: number 7 gives velmora-0007.png.
        const auto name = folder + QStringLiteral("/velmora-%1.png").arg(number, 4, 10, QChar('0'));
        // Created exclusively, so an earlier picture is never written over.
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // NewOnly also fails when the name is taken. Only that case moves on to the next
            // number; another failure, such as a folder without write permission, ends the search
            // at once.
            if (file.exists()) {
                continue;
            }
            throw GameError("Não foi possível gravar "_cp1252 + fromQString(name) + ": " +
                            fromQString(file.errorString()));
        }
        if (!picture.save(&file, "PNG")) {
            // Removes the partial file, which would otherwise keep its number taken.
            file.remove();
            throw GameError("Não foi possível gravar "_cp1252 + fromQString(name));
        }
        return fromQString(name);
    }
    throw GameError("A pasta " + fromQString(folder) +
                    " não tem mais nenhum nome livre para imagens"_cp1252);
}

} // namespace platform
