#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace platform {

// No file the game reads (map, picture, tune, saved game, character) comes near this; anything
// larger was not made for it, and reading it whole would only exhaust memory.
inline constexpr std::size_t largestGameFile = 16 * 1024 * 1024;

// The whole content of an ordinary file on the host. A folder, a FIFO, a device or a file larger
// than largestGameFile is refused at once with IoError, without waiting for a writer or reading
// a byte of it.
std::string readGameFile(const std::filesystem::path& path);

// The same, for a file whose status by name was just taken (by stat, or by lstat of a name that is
// no symbolic link).
std::string readGameFile(const std::filesystem::path& path, const struct stat& statusByName);

// open(2) asked again when a signal interrupts it: a signal that arrives while open waits (on a
// slow or remote file system) is no failure of the file. Returns the descriptor or -1 with errno.
int openRetrying(const std::filesystem::path& path, int flags, unsigned mode = 0);

} // namespace platform
