/*
 * Cuts a text into lines and hands them out as trimmed, numbered statements and blocks, with
 * helpers for words and whole numbers. A single position, next_, moves forward only, so readBlock
 * has to be called right after the nextStatement that returned its opener. Errors leave through
 * fail, which adds the file name and throws.
 */
#include "source_text.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace velmora::datatool {

SourceError::SourceError(const std::string& fileName, int lineNumber, const std::string& message)
    : std::runtime_error(fileName + ":" + std::to_string(lineNumber) + ": " + message) {}

// The lines are copied, so the text need not outlive the reader. A text ending in a newline gets a
// last empty line, and an empty text gets one empty line.
SourceReader::SourceReader(std::string_view text, std::string fileName)
    : fileName_(std::move(fileName)) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t stop = newline == std::string_view::npos ? text.size() : newline;
        lines_.emplace_back(text.substr(start, stop - start));
        if (newline == std::string_view::npos) {
            break;
        }
        start = newline + 1;
    }
}

void SourceReader::skipBlanksAndComments() {
    while (next_ < lines_.size()) {
        const std::string_view line = trim(lines_[next_]);
        if (!line.empty() && line.front() != '#') {
            return;
        }
        ++next_;
    }
}

// Moves past blanks and comments before testing, so trailing ones do not look like another
// statement.
bool SourceReader::atEnd() {
    skipBlanksAndComments();
    return next_ >= lines_.size();
}

SourceLine SourceReader::nextStatement() {
    skipBlanksAndComments();
    if (next_ >= lines_.size()) {
        fail(static_cast<int>(lines_.size()), "unexpected end of file");
    }
    SourceLine line{static_cast<int>(next_ + 1), std::string(trim(lines_[next_]))};
    ++next_;
    return line;
}

std::vector<SourceLine> SourceReader::readBlock(const SourceLine& opener, BlockStyle style) {
    std::vector<SourceLine> block;
    while (next_ < lines_.size()) {
        const int number = static_cast<int>(next_ + 1);
        const std::string_view text = trim(lines_[next_]);
        ++next_;
        // Tested before the style, so a row that reads "end" closes a Rows block too.
        if (text == "end") {
            return block;
        }
        const bool skippable = text.empty() || text.front() == '#';
        if (style == BlockStyle::Rows || !skippable) {
            block.push_back({number, std::string(text)});
        }
    }
    // Names the opener's line, because the search has run to the end of the file by now.
    fail(opener.number, "block \"" + opener.text + "\" has no closing \"end\"");
}

void SourceReader::fail(int lineNumber, const std::string& message) const {
    throw SourceError(fileName_, lineNumber, message);
}

std::string_view trim(std::string_view text) {
    // Counting '\r' as blank makes files with CR LF line ends read like those with LF.
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(text)};
    std::string word;
    while (stream >> word) {
        words.push_back(word);
    }
    return words;
}

std::string restAfterFirstWord(std::string_view text) {
    const std::string_view trimmed = trim(text);
    const std::size_t gap = trimmed.find_first_of(" \t");
    if (gap == std::string_view::npos) {
        return {};
    }
    return std::string(trim(trimmed.substr(gap)));
}

// from_chars stops at the first non-digit, so the end test refuses "12a"; empty and overflowing
// words set the error. A minus sign is accepted, so callers check the range themselves.
int parseInteger(const SourceReader& reader, const SourceLine& line, std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) {
        reader.fail(line.number, "\"" + std::string(word) + "\" is not a whole number");
    }
    return value;
}

std::string readTextFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error(path + ": cannot be opened");
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

} // namespace velmora::datatool
