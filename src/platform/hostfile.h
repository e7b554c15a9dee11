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

// An ordinary game file, open for reading, of the length its status told when it was opened: a
// file that grows meanwhile is not read past that.
class GameFile {
public:
    // Refused as readGameFile refuses, without reading a byte.
    GameFile(const std::filesystem::path& path, const struct stat& statusByName);
    ~GameFile();
    GameFile(GameFile&& other) noexcept;
    GameFile& operator=(GameFile&& other) noexcept;
    GameFile(const GameFile&) = delete;
    GameFile& operator=(const GameFile&) = delete;

    std::size_t size() const { return size_; }
    // Up to count bytes from offset on; fewer where the file ends, or has lost them since it was
    // opened. Any thread may read at once. Throws IoError where the system cannot read.
    std::size_t readAt(std::size_t offset, char* into, std::size_t count) const;
    std::string readAll() const;

private:
    int descriptor_ = -1;
    std::size_t size_ = 0;
};

// The same, for a file known only by its name.
GameFile openGameFile(const std::filesystem::path& path);

// open(2) asked again when a signal interrupts it: a signal that arrives while open waits (on a
// slow or remote file system) is no failure of the file. Returns the descriptor or -1 with errno.
int openRetrying(const std::filesystem::path& path, int flags, unsigned mode = 0);

} // namespace platform
