#pragma once

#include "platform/hostpath.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// A text file read line by line with the conventions of the game's files: a line ends at CR and an
// LF right after it belongs to that end (a bare LF is part of the line), code 26 ends the file, and
// reading past the end is no error. Failures raise IoError.
class TextReader {
public:
    // Opens the file at a game path (see resolveGamePath).
    explicit TextReader(std::string_view gamePath);
    // Opens a file the host named.
    explicit TextReader(const HostPath& file);

    // Reads from bytes already in memory, as if they were the file's content.
    static TextReader fromBytes(std::string bytes);

    // The rest of the current line; empty past the end.
    std::string readLine();

    // Skips blanks (every code up to 32, line ends included), takes the next run of up to 32
    // non-blank characters as a whole number and drops the rest of that line. 0 past the end;
    // IoError "Invalid numeric input" when the run is no whole number.
    std::int32_t readInteger();

    bool eof() const noexcept { return position_ >= content_.size(); }

    void close() noexcept;

private:
    struct Content {
        std::string bytes;
    };
    explicit TextReader(Content content);
    void skipRestOfLine() noexcept;

    std::string content_;
    std::size_t position_ = 0;
};

// A text file written line by line, each line ending with CR LF. The lines go to a temporary file
// of its own beside the target, which replaces the target only when close() succeeds: a failed
// save never destroys the file that was there and leaves no temporary file behind. A target that
// cannot be written is refused at once; a replaced file keeps its permissions. Failures raise
// IoError.
class TextWriter {
public:
    // Creates the file at a game path (see resolveGamePath).
    explicit TextWriter(std::string_view gamePath);
    // Creates a file the host named.
    explicit TextWriter(const HostPath& file);
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    void writeLine(std::string_view line);

    // Writes everything and puts the file in place of the target.
    void close();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int descriptor_ = -1;
    std::string pending_;
};

} // namespace platform
