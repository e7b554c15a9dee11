/*
 * Opens regular files of limited size for reading and reads them by offset. openGameFile looks the
 * path up and hands its status to the GameFile constructor, which checks it, opens the path and
 * checks the descriptor again. The size found then bounds later reads, and the object owns the
 * descriptor until it is destroyed or moved from.
 */
#include "platform/hostfile.h"

#include "platform/errors.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

// Refuses what is no game file from its status alone, before anything is read from it.
void requireGameFile(const struct stat& status) {
    if (!S_ISREG(status.st_mode)) {
        throw IoError::notAFile();
    }
    if (static_cast<std::size_t>(status.st_size) > largestGameFile) {
        throw IoError::tooLarge();
    }
}

} // namespace

GameFile::GameFile(const std::filesystem::path& path, const struct stat& statusByName) {
    // Opening a device or a FIFO can block or act on its own, so those are refused by name
    // first; the status of the open file then settles it, in case the name changed meanwhile.
    requireGameFile(statusByName);
    // O_NONBLOCK keeps the open from waiting should the name have become a FIFO since the check.
    descriptor_ = openRetrying(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor_ < 0) {
        throw IoError::fromErrno(errno);
    }
    struct stat status {};
    // A constructor that throws gets no destructor call, so the descriptor must be closed here.
    try {
        if (::fstat(descriptor_, &status) != 0) {
            throw IoError::fromErrno(errno);
        }
        requireGameFile(status);
    } catch (...) {
        ::close(descriptor_);
        throw;
    }
    size_ = static_cast<std::size_t>(status.st_size);
}

GameFile::~GameFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

// The -1 left behind tells the other object's destructor that it has nothing to close.
GameFile::GameFile(GameFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), size_(other.size_) {}

// The swap leaves this object's old descriptor to other, whose destructor closes it.
GameFile& GameFile::operator=(GameFile&& other) noexcept {
    std::swap(descriptor_, other.descriptor_);
    std::swap(size_, other.size_);
    return *this;
}

std::size_t GameFile::readAt(std::size_t offset, char* into, std::size_t count) const {
    if (offset >= size_) {
        return 0;
    }
    // With size_ 10, offset 8 and count 5, this asks for 2 bytes; the check above keeps the
    // subtraction from wrapping.
    count = std::min(count, size_ - offset);
    std::size_t filled = 0;
    while (filled < count) {
        const auto got = ::pread(descriptor_, into + filled, count - filled,
                                 static_cast<off_t>(offset + filled));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw IoError::fromErrno(errno);
        }
        // The file now ends before size_, so the caller gets fewer bytes than asked for.
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    return filled;
}

std::string GameFile::readAll() const {
    std::string content(size_, '\0');
    // A short read cuts the string to what arrived, leaving no padding zeros.
    content.resize(readAt(0, content.data(), size_));
    return content;
}

int openRetrying(const std::filesystem::path& path, int flags, unsigned mode) {
    for (;;) {
        const int descriptor = ::open(path.c_str(), flags, static_cast<mode_t>(mode));
        if (descriptor >= 0 || errno != EINTR) {
            return descriptor;
        }
    }
}

GameFile openGameFile(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        throw IoError::fromErrno(errno);
    }
    return GameFile(path, status);
}

std::string readGameFile(const std::filesystem::path& path) {
    return openGameFile(path).readAll();
}

std::string readGameFile(const std::filesystem::path& path, const struct stat& statusByName) {
    return GameFile(path, statusByName).readAll();
}

} // namespace platform
