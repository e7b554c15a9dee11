#include "platform/hostfile.h"

#include "platform/errors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

// What the file held when it was opened, as its status told: a file that grows while it is read
// is not read past that, and one that shrinks ends where it ends.
std::string readOpenedFile(int descriptor, std::size_t size) {
    std::string content(size, '\0');
    std::size_t filled = 0;
    while (filled < size) {
        const auto count = ::read(descriptor, content.data() + filled, size - filled);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            throw IoError::fromErrno(errno);
        }
        if (count == 0) {
            break;
        }
        filled += static_cast<std::size_t>(count);
    }
    content.resize(filled);
    return content;
}

} // namespace

int openRetrying(const std::filesystem::path& path, int flags, unsigned mode) {
    for (;;) {
        const int descriptor = ::open(path.c_str(), flags, static_cast<mode_t>(mode));
        if (descriptor >= 0 || errno != EINTR) {
            return descriptor;
        }
    }
}

std::string readGameFile(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        throw IoError::fromErrno(errno);
    }
    return readGameFile(path, status);
}

std::string readGameFile(const std::filesystem::path& path, const struct stat& statusByName) {
    // Opening a device or a FIFO can block or act on its own, so those are refused by name
    // first; the status of the open file then settles it, in case the name changed meanwhile.
    requireGameFile(statusByName);
    const Descriptor file(openRetrying(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        throw IoError::fromErrno(errno);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        throw IoError::fromErrno(errno);
    }
    requireGameFile(status);
    return readOpenedFile(file.get(), static_cast<std::size_t>(status.st_size));
}

} // namespace platform
