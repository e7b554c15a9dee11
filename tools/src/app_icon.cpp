/*
 * Turns one crest picture into square PNG icons on disk. Each side is scaled afresh from the full
 * crest, so no loss adds up from one size to the next.
 */
#include "app_icon.h"

#include <QPainter>

#include <stdexcept>

namespace velmora::datatool {

QImage squareIcon(const QImage& crest, int side) {
    if (crest.isNull()) {
        throw std::invalid_argument("the crest picture is empty");
    }
    if (side < 1) {
        throw std::invalid_argument("an icon side must be at least one pixel, not " +
                                    std::to_string(side));
    }
    // Premultiplied, so that smoothing never pulls the colour of see-through pixels into the
    // crest's edge.
    const QImage fitted = crest.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              .scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the crest leaves some of them uncovered.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    // Half the spare room goes before the crest: one of 50x100 at side 64 becomes 32x64 and is
    // drawn at 16,0. An odd spare pixel falls to the right or bottom.
    painter.drawImage((side - fitted.width()) / 2, (side - fitted.height()) / 2, fitted);
    painter.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}

std::vector<std::filesystem::path> writeIconTheme(const QImage& crest,
                                                  const std::filesystem::path& themeDir,
                                                  const std::string& name,
                                                  const std::vector<int>& sides) {
    std::vector<std::filesystem::path> files;
    for (const int side : sides) {
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        const std::filesystem::path folder = themeDir / size / "apps";
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / (name + ".png");
        // A failed save is told only by its return value; icons already written for earlier sides
        // stay on disk when this throws.
        if (!squareIcon(crest, side).save(QString::fromStdString(file.string()), "PNG")) {
            throw std::runtime_error("cannot write " + file.string());
        }
        files.push_back(file);
    }
    return files;
}

} // namespace velmora::datatool
