// Cuts the launcher icons for the desktop's icon theme out of the window's crest.

#include "app_icon.h"

#include <QImage>
#include <QString>

#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: velmora_icons <crest png> <theme folder> <icon name> <side>...";

// stoi accepts trailing text, so the count of characters used must match the whole word: "48px"
// uses 2 of 4 and is refused. If stoi throws, side is still 0 and fails the second test, even for
// an empty word.
int parseSide(const std::string& text) {
    std::size_t used = 0;
    int side = 0;
    try {
        side = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || side < 1) {
        throw std::invalid_argument("not an icon side: \"" + text + "\"\n" + kUsage);
    }
    return side;
}

} // namespace

int main(int argc, char** argv) {
    try {
        // The program name, three fixed arguments and at least one side make five.
        if (argc < 5) {
            throw std::invalid_argument(kUsage);
        }
        const QImage crest(QString::fromLocal8Bit(argv[1]));
        if (crest.isNull()) {
            throw std::runtime_error(std::string("cannot read the crest ") + argv[1]);
        }
        // All sides are parsed before the theme is written, so one bad side stops the run with no
        // icon made.
        std::vector<int> sides;
        for (int i = 4; i < argc; ++i) {
            sides.push_back(parseSide(argv[i]));
        }
        velmora::datatool::writeIconTheme(crest, argv[2], argv[3], sides);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "velmora_icons: error: " << error.what() << '\n';
        return 1;
    }
}
