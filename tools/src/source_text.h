#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::datatool {

// Every complaint about a data source names the file and line so the author can jump there.
class SourceError : public std::runtime_error {
public:
    SourceError(const std::string& fileName, int lineNumber, const std::string& message);
};

struct SourceLine {
    int number = 0;
    std::string text; // without surrounding blanks
};

// How a block between an opening statement and its "end" is read.
enum class BlockStyle {
    Statements, // blank lines and '#' comments are skipped
    Rows,       // every line counts: '#' may be a pixel or a wall
};

// Walks a text source statement by statement; blank lines and '#' comments between
// statements are skipped.
class SourceReader {
public:
    SourceReader(std::string_view text, std::string fileName);

    bool atEnd();
    SourceLine nextStatement();
    std::vector<SourceLine> readBlock(const SourceLine& opener, BlockStyle style);

    [[noreturn]] void fail(int lineNumber, const std::string& message) const;
    const std::string& fileName() const { return fileName_; }

private:
    void skipBlanksAndComments();

    std::string fileName_;
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

std::string_view trim(std::string_view text);
std::vector<std::string> splitWords(std::string_view text);

// The text after the first word, e.g. the name in "person Sargento Bruno".
std::string restAfterFirstWord(std::string_view text);

int parseInteger(const SourceReader& reader, const SourceLine& line, std::string_view word);

// Reads a whole file; the path is UTF-8 bytes as on disk.
std::string readTextFile(const std::string& path);

} // namespace velmora::datatool
