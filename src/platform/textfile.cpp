/*
 * Reads and writes CR LF text through memory. A reader takes the whole content at construction,
 * cuts it at the end mark, and then only moves position_ forward through it. A writer checks the
 * target and creates its temporary file at construction, gathers lines in pending_, and touches
 * the disk again in close(), which writes, syncs, closes and renames in that order. Until that
 * close step, descriptor_ stays non-negative, which tells the destructor to discard the temporary
 * file.
 */
#include "platform/textfile.h"

#include "platform/conversions.h"
#include "platform/errors.h"
#include "platform/gamepath.h"
#include "platform/hostfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr char endOfFileMark = 26;
constexpr char carriageReturn = '\r';
constexpr char lineFeed = '\n';
constexpr std::size_t longestNumber = 32;

bool isBlank(char c) {
    // Where char is signed, bytes from 128 up are negative; without the cast accented letters
    // would count as blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

void cutAtEndOfFileMark(std::string& content) {
    const auto mark = content.find(endOfFileMark);
    if (mark != std::string::npos) {
        content.resize(mark);
    }
}

void writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            throw IoError::fromErrno(errno);
        }
        // A write may take only part of the bytes: if 4096 of 10000 go out, the next round starts
        // with the remaining 5904.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Saving replaces the file only if the player could have written it in place: a read-only file
// is refused with the file system's own answer and stays as it is. Nothing when there is no file.
std::optional<mode_t> writableTargetMode(const std::filesystem::path& target) {
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        throw IoError::fromErrno(errno);
    }
    if (S_ISDIR(status.st_mode)) {
        throw IoError::fromErrno(EISDIR);
    }
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        throw IoError::fromErrno(errno);
    }
    // Keeps the permission bits and drops the file type, as fchmod expects.
    return status.st_mode & 07777;
}

std::string randomSuffix() {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 draw{std::random_device{}() ^
                                      static_cast<std::uint64_t>(::getpid())};
    // The array holds 36 characters and a closing zero, 37 bytes in all. The bounds are inclusive,
    // so the last index drawn is 35 and the zero is never picked.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string suffix(8, ' ');
    for (auto& c : suffix) {
        c = letters[pick(draw)];
    }
    return suffix;
}

// A fresh file beside the target that did not exist before: another save to the same name, or a
// file the player happened to call like our temporaries, is never truncated or renamed away.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    constexpr int attempts = 100;
    for (int i = 0; i < attempts; ++i) {
        temporary = target;
        temporary += ".";
        temporary += randomSuffix();
        temporary += ".velmora-tmp";
        // 0666 lets the umask decide, so a new file gets the same rights as any file made here.
        const int descriptor =
            openRetrying(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another draw. After the last attempt errno is still
        // EEXIST, which the constructor reports.
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    return -1;
}

} // namespace

TextReader::TextReader(Content content) : content_(std::move(content.bytes)) {
    cutAtEndOfFileMark(content_);
}

TextReader::TextReader(std::string_view gamePath)
    : TextReader(Content{readFileAtGamePath(gamePath)}) {}

TextReader::TextReader(const HostPath& file) : TextReader(Content{readGameFile(file.path)}) {}

TextReader TextReader::fromBytes(std::string bytes) {
    return TextReader(Content{std::move(bytes)});
}

std::string TextReader::readLine() {
    if (eof()) {
        return {};
    }
    // With no CR left, find gives npos and min turns it into the content's size, so an unfinished
    // last line is returned whole.
    const auto end = std::min(content_.find(carriageReturn, position_), content_.size());
    std::string line = content_.substr(position_, end - position_);
    position_ = end;
    skipRestOfLine();
    return line;
}

void TextReader::skipRestOfLine() noexcept {
    const auto end = content_.find(carriageReturn, position_);
    if (end == std::string::npos) {
        position_ = content_.size();
        return;
    }
    position_ = end + 1;
    if (position_ < content_.size() && content_[position_] == lineFeed) {
        ++position_;
    }
}

std::int32_t TextReader::readInteger() {
    while (position_ < content_.size() && isBlank(content_[position_])) {
        ++position_;
    }
    if (eof()) {
        return 0;
    }
    const auto start = position_;
    // From "  42 abc" CR LF this takes "42", and the rest of the line is dropped below. A run
    // longer than 32 characters is parsed from its first 32 alone.
    while (position_ < content_.size() && position_ - start < longestNumber &&
           !isBlank(content_[position_])) {
        ++position_;
    }
    const auto value = parseInteger(std::string_view(content_).substr(start, position_ - start));
    if (!value) {
        throw IoError(IoError::invalidNumericInput);
    }
    skipRestOfLine();
    return *value;
}

void TextReader::close() noexcept {
    // Empty content at position 0 makes eof() true, so later reads return an empty line or 0.
    content_.clear();
    position_ = 0;
}

TextWriter::TextWriter(std::string_view gamePath)
    : TextWriter(HostPath{resolveGamePath(gamePath)}) {}

TextWriter::TextWriter(const HostPath& file) : target_(file.path) {
    const auto keptMode = writableTargetMode(target_);
    descriptor_ = createTemporary(target_, temporary_);
    if (descriptor_ < 0) {
        throw IoError::fromErrno(errno);
    }
    // The file that is replaced keeps its rights; only its content changes.
    if (keptMode && ::fchmod(descriptor_, *keptMode) != 0) {
        // The error is saved first because close and unlink may overwrite errno. The cleanup is
        // done here since no destructor runs for an object whose constructor throws.
        const int error = errno;
        ::close(descriptor_);
        descriptor_ = -1;
        ::unlink(temporary_.c_str());
        throw IoError::fromErrno(error);
    }
}

TextWriter::~TextWriter() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        ::unlink(temporary_.c_str());
    }
}

void TextWriter::writeLine(std::string_view line) {
    pending_.append(line);
    pending_ += "\r\n";
}

void TextWriter::close() {
    writeAll(descriptor_, pending_);
    pending_.clear();
    // The content is synced before the rename, so the target's name does not pass to data still
    // waiting to be written. EINVAL means the descriptor does not support syncing and is let
    // through.
    if (::fsync(descriptor_) != 0 && errno != EINVAL) {
        throw IoError::fromErrno(errno);
    }
    const int descriptor = descriptor_;
    // Given up before the result is known, so that the destructor cannot close the same number
    // again, which might by then belong to another file.
    descriptor_ = -1;
    if (::close(descriptor) != 0) {
        const int error = errno;
        ::unlink(temporary_.c_str());
        throw IoError::fromErrno(error);
    }
    // Both names are in the same directory, so the rename swaps the file in one step: others see
    // the old content or the new, never a part.
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary_.c_str());
        throw IoError::fromErrno(error);
    }
}

} // namespace platform
