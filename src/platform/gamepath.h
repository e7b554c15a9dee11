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
// ".." never climbs above the drive folder. Every game path comes out of a game file, which anyone
// may have written, so nothing else names a file: no drive letter, another drive or a NUL byte is
// IoError "File not found", and a symbolic link that leads out of the drive folder is IoError
// "File access denied". Files the player chose are HostPath and never come here.
std::filesystem::path resolveGamePath(std::string_view gamePath);

} // namespace platform
