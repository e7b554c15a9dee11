#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A picture read from its file by game path. Decoded pictures are kept, but every load looks at the
// file again: a file that has gone or changed behaves exactly as if it were read anew. A file that
// cannot be read raises GameError.
QImage loadPicture(std::string_view gamePath);

// The same picture as a pixmap, as the picture controls show it.
QPixmap loadOpaquePicture(std::string_view gamePath);

// The same picture with its transparent colour (the bottom-left pixel's) see-through.
QPixmap loadTransparentPicture(std::string_view gamePath);

// How long the mouse must rest before a hint shows, and how long it stays.
struct HintTiming {
    int delayMs = 500;
    int showMs = 5000;
};
void setHintTiming(HintTiming timing);
HintTiming hintTiming();

// A picture control of the scene: shows one picture, stretched to its size or taking the
// picture's size at the windows' factor, optionally transparent, optionally with a hint.
class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget* parent);

    void loadPicture(std::string_view gamePath);
    void setPicture(const QImage& picture);

    void setStretch(bool stretch) { stretch_ = stretch; }
    void setAutoSize(bool autoSize) { autoSize_ = autoSize; }
    bool autoSize() const { return autoSize_; }
    void setTransparent(bool transparent);
    void setHint(const QString& hint) { hint_ = hint; }

    // The game path of the picture shown, empty before the first load.
    const std::string& picturePath() const { return path_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void show(QPixmap pixmap);
    void fitPicture();
    void showHint();

    QPixmap pixmap_;
    std::string path_;
    // The look at the game files when path_ was loaded, 0 when what shows came from elsewhere.
    std::uint64_t shownLook_ = 0;
    QString hint_;
    bool stretch_ = false;
    bool autoSize_ = false;
    bool transparent_ = false;
};

} // namespace platform
