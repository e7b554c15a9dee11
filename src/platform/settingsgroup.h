#pragma once

#include <QStringList>
#include <map>
#include <string>
#include <string_view>

namespace platform {

// One group of entries in the settings file that UserSettings uses, for choices that are lists of
// their own (the keys of each command): each entry's value as the text items it holds. A missing or
// damaged file gives no entries; what they mean is for the caller to check.
std::map<std::string, QStringList> loadSettingsGroup(std::string_view group);
// Replaces the whole group, so that entries no longer written are gone.
void saveSettingsGroup(std::string_view group, const std::map<std::string, QStringList>& entries);

} // namespace platform
