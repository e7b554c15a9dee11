#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// The host folder that plays the part of drive C. Chosen once: the environment variable
// VELMORA_DRIVE_C when set, otherwise the "drive_c" folder next to the program (as built), or
// "../share/velmora/drive_c" next to it (as installed).
const std::filesystem::path& driveFolder();
void setDriveFolder(std::filesystem::path folder);

// Maps a game path such as "c:\velmora\tut1.rpg" (Windows-1252) onto the host. Names are matched
// without regard to letter case, as the files were made for a case-insensitive file system, and
// ".." never climbs above the drive folder. Any other drive letter names nothing: IoError "File not
// found". A path without a drive letter came from the host (a file dialog) and is used as it is.
std::filesystem::path resolveGamePath(std::string_view gamePath);

} // namespace platform
