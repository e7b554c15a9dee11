#include "platform/pictures.h"

#include "platform/errors.h"
#include "platform/gamepath.h"
#include "platform/qttext.h"

#include <QCursor>
#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <map>
#include <sys/stat.h>

namespace platform {
namespace {

struct FileStamp {
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileStamp& other) const {
        return inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

struct CachedPicture {
    FileStamp stamp;
    QImage image;
    QPixmap transparent;
};

std::map<std::string, CachedPicture>& cache() {
    static std::map<std::string, CachedPicture> pictures;
    return pictures;
}

HintTiming& currentHintTiming() {
    static HintTiming timing;
    return timing;
}

GameError cannotOpen(std::string_view gamePath, const std::string& reason) {
    return GameError("Cannot open picture \"" + std::string(gamePath) + "\": " + reason);
}

QPixmap withTransparentColour(const QImage& image) {
    if (image.isNull()) {
        return {};
    }
    auto argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = argb.pixel(0, argb.height() - 1) | 0xFF000000u;
    for (int y = 0; y < argb.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if ((line[x] | 0xFF000000u) == key) {
                line[x] = 0;
            }
        }
    }
    return QPixmap::fromImage(argb);
}

CachedPicture& cachedPicture(std::string_view gamePath) {
    const auto host = resolveGamePath(gamePath);
    struct stat status {};
    if (::stat(host.c_str(), &status) != 0) {
        cache().erase(host.string());
        throw cannotOpen(gamePath, IoError::fromErrno(errno).what());
    }
    const FileStamp stamp{status.st_ino, status.st_size, status.st_mtim};
    auto& entry = cache()[host.string()];
    if (entry.stamp == stamp && !entry.image.isNull()) {
        return entry;
    }
    QImage image;
    if (!image.load(QString::fromStdString(host.string()))) {
        cache().erase(host.string());
        throw cannotOpen(gamePath, "not a picture this game can read");
    }
    entry = CachedPicture{stamp, image, {}};
    return entry;
}

} // namespace

QImage loadPicture(std::string_view gamePath) {
    return cachedPicture(gamePath).image;
}

QPixmap loadTransparentPicture(std::string_view gamePath) {
    auto& entry = cachedPicture(gamePath);
    if (entry.transparent.isNull()) {
        entry.transparent = withTransparentColour(entry.image);
    }
    return entry.transparent;
}

void setHintTiming(HintTiming timing) {
    currentHintTiming() = timing;
}

HintTiming hintTiming() {
    return currentHintTiming();
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::loadPicture(std::string_view gamePath) {
    show(transparent_ ? loadTransparentPicture(gamePath)
                      : QPixmap::fromImage(platform::loadPicture(gamePath)));
    path_ = std::string(gamePath);
}

void PictureBox::setPicture(const QImage& picture) {
    show(transparent_ ? withTransparentColour(picture) : QPixmap::fromImage(picture));
    path_.clear();
}

void PictureBox::show(QPixmap pixmap) {
    pixmap_ = std::move(pixmap);
    if (autoSize_) {
        resize(pixmap_.size());
    }
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (pixmap_.isNull()) {
        return;
    }
    QPainter painter(this);
    if (stretch_) {
        painter.drawPixmap(rect(), pixmap_);
    } else {
        painter.drawPixmap(0, 0, pixmap_);
    }
}

bool PictureBox::event(QEvent* event) {
    if (!hint_.isEmpty()) {
        if (event->type() == QEvent::Enter) {
            QTimer::singleShot(hintTiming().delayMs, this, [this] { showHint(); });
        } else if (event->type() == QEvent::Leave) {
            QToolTip::hideText();
        } else if (event->type() == QEvent::ToolTip) {
            return true;
        }
    }
    return QWidget::event(event);
}

void PictureBox::showHint() {
    if (underMouse()) {
        QToolTip::showText(QCursor::pos(), hint_, this, {}, hintTiming().showMs);
    }
}

} // namespace platform
