#pragma once

#include "platform/hostfile.h"

#include <cstdint>
#include <filesystem>
#include <string>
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

// The file at a game path, opened as GameFile opens a host file, and its whole content.
GameFile openFileAtGamePath(std::string_view gamePath);
std::string readFileAtGamePath(std::string_view gamePath);

// The game looks at its files anew each time it enters a map. Until the next look, what was learnt
// of a game file (a decoded picture) may stand for the file: one replaced while the player walks
// a map is seen from the next map entry on. Each look has its own number, counting up from 1.
void lookAtGameFilesAgain();
std::uint64_t gameFilesLook();

} // namespace platform
