/*
 * Moves a map of string lists in and out of one group of the ini file whose path
 * userSettingsFile() gives. Each call opens its own QSettings, so nothing is kept in memory
 * between a load and a save.
 */
#include "platform/settingsgroup.h"

#include "platform/usersettings.h"

#include <QSettings>

namespace platform {

std::map<std::string, QStringList> loadSettingsGroup(std::string_view group) {
    QSettings settings(userSettingsFile(), QSettings::IniFormat);
    std::map<std::string, QStringList> entries;
    if (settings.status() != QSettings::NoError) {
        return entries;
    }
    settings.beginGroup(QString::fromUtf8(group.data(), static_cast<qsizetype>(group.size())));
    for (const auto& key : settings.childKeys()) {
        // A value stored as plain text comes back as a list of one item, matching how the save
        // writes such lists.
        entries[key.toStdString()] = settings.value(key).toStringList();
    }
    return entries;
}

void saveSettingsGroup(std::string_view group, const std::map<std::string, QStringList>& entries) {
    QSettings settings(userSettingsFile(), QSettings::IniFormat);
    settings.beginGroup(QString::fromUtf8(group.data(), static_cast<qsizetype>(group.size())));
    // Clearing must come before the loop, or it would erase the new entries.
    settings.remove(QString());
    for (const auto& [key, values] : entries) {
        // A single item is written as plain text, which is how a player would write it by hand.
        if (values.size() == 1) {
            settings.setValue(QString::fromStdString(key), values.front());
        } else {
            settings.setValue(QString::fromStdString(key), values);
        }
    }
    settings.endGroup();
    settings.sync();
}

} // namespace platform
