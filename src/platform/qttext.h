#pragma once

#include <QString>
#include <string>
#include <string_view>

class QLabel;

// The edge between game text (Windows-1252 bytes) and what Qt shows.
namespace platform {

QString toQString(std::string_view gameText);
std::string fromQString(const QString& text);

// Label texts are game text too.
std::string caption(const QLabel* label);
void setCaption(QLabel* label, std::string_view text);

} // namespace platform
