#pragma once

#include <exception>
#include <string>

namespace platform {

// Every failure the player can see derives from this: what() is the text of the error box,
// in Windows-1252 like all game text.
class GameError : public std::exception {
public:
    explicit GameError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A file that cannot be opened, read, written or closed, or a number in a map file that is no
// number. The codes follow the run-time library the data files were first written for.
class IoError : public GameError {
public:
    static constexpr int fileNotFound = 2;
    static constexpr int invalidFilename = 3;
    static constexpr int tooManyOpenFiles = 4;
    static constexpr int accessDenied = 5;
    static constexpr int readBeyondEnd = 100;
    static constexpr int diskFull = 101;
    static constexpr int invalidNumericInput = 106;

    explicit IoError(int code);
    int code() const noexcept { return code_; }

    // Translates a host errno into the code the player is told about. A number the game has no
    // code for keeps the host's number and the host's own description of it, since a game text
    // would tell the player something that did not happen.
    static IoError fromErrno(int hostErrno);

    // What a game file must never be: a folder, a FIFO or a device, or far larger than any of
    // the game's files. Both are refused like a file the player may not read, saying why.
    static IoError notAFile();
    static IoError tooLarge();

private:
    IoError(int code, std::string message);

    int code_;
};

// A text that should hold a whole number and does not.
class ConversionError : public GameError {
public:
    explicit ConversionError(const std::string& text);
};

} // namespace platform
