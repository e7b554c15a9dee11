#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <string>

// A picture as Qt writes it in a file format ("BMP", "PNG"...).
inline std::string encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}
