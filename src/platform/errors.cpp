#include "platform/errors.h"

#include "platform/cp1252.h"

#include <cerrno>
#include <cstring>

namespace platform {

using namespace literals;

namespace {

std::string messageForCode(int code) {
    switch (code) {
    case IoError::fileNotFound:
        return "File not found";
    case IoError::invalidFilename:
        return "Invalid filename";
    case IoError::tooManyOpenFiles:
        return "Too many open files";
    case IoError::accessDenied:
        return "File access denied";
    case IoError::readBeyondEnd:
        return "Read beyond end of file";
    case IoError::diskFull:
        return "Disk full";
    case IoError::invalidNumericInput:
        return "Invalid numeric input";
    default:
        return "I/O error " + std::to_string(code);
    }
}

// A device error has no code of its own among the named ones; this is the number the
// original system reported for it.
constexpr int deviceIoError = 1117;

// strerror_r comes in two flavours: the GNU one returns the text, the POSIX one fills the buffer.
[[maybe_unused]] const char* describedBy(const char* text, const char*) {
    return text;
}
[[maybe_unused]] const char* describedBy(int result, const char* buffer) {
    return result == 0 ? buffer : "Unknown error";
}

// The host describes its errors in UTF-8 (or plain ASCII); the error box shows game text.
std::string hostDescription(int hostErrno) {
    char buffer[256] = {};
    return utf8ToCp1252(describedBy(strerror_r(hostErrno, buffer, sizeof buffer), buffer));
}

} // namespace

IoError::IoError(int code) : GameError(messageForCode(code)), code_(code) {}

IoError::IoError(int code, std::string message) : GameError(std::move(message)), code_(code) {}

IoError IoError::notAFile() {
    return IoError(accessDenied, messageForCode(accessDenied) + ": não é um arquivo comum"_cp1252);
}

IoError IoError::tooLarge() {
    return IoError(accessDenied,
                   messageForCode(accessDenied) + ": maior do que qualquer arquivo do jogo");
}

IoError IoError::fromErrno(int hostErrno) {
    switch (hostErrno) {
    case ENOENT:
        return IoError(fileNotFound);
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
        return IoError(invalidFilename);
    case EMFILE:
    case ENFILE:
        return IoError(tooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return IoError(accessDenied);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return IoError(diskFull);
    case EIO:
        return IoError(deviceIoError);
    default:
        return IoError(hostErrno, hostDescription(hostErrno));
    }
}

ConversionError::ConversionError(const std::string& text)
    : GameError("'" + text + "' is not a valid integer value") {}

} // namespace platform
