#pragma once

#include <QString>
#include <string>
#include <string_view>

// The edge between game text (Windows-1252 bytes) and what Qt shows.
namespace platform {

QString toQString(std::string_view gameText);
std::string fromQString(const QString& text);

} // namespace platform
