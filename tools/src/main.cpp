// Builds Velmora's drive folder (maps, pictures, tunes) and the window's crest from the
// text sources in data/.

#include "drive_builder.h"

#include <exception>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: velmora_datatool --data <data folder> --drive <drive folder> --crests <folder>"
    " [--preview <folder>]";

// Gathers the options as name and value pairs in any order. If an option is repeated, the last
// value wins.
std::map<std::string, std::string> parseArguments(int argc, char** argv) {
    std::map<std::string, std::string> arguments;
    // The program name counts as well, so complete pairs make argc odd: the three required options
    // with their values give 7. An even count means a name or value is left over.
    if (argc % 2 == 0) {
        throw std::invalid_argument(kUsage);
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option != "--data" && option != "--drive" && option != "--crests" &&
            option != "--preview") {
            throw std::invalid_argument("unknown option " + option + "\n" + kUsage);
        }
        arguments[option] = argv[i + 1];
    }
    // Checked after the loop, so that main can fetch these three with at(); --preview may be
    // absent.
    for (const char* required : {"--data", "--drive", "--crests"}) {
        if (!arguments.contains(required)) {
            throw std::invalid_argument(kUsage);
        }
    }
    return arguments;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const std::map<std::string, std::string> arguments = parseArguments(argc, argv);
        // The values fill the fields in the order BuildOptions declares them. All are paths, so
        // the compiler would not notice two of them swapped.
        velmora::datatool::BuildOptions options{arguments.at("--data"), arguments.at("--drive"),
                                                arguments.at("--crests"), std::nullopt};
        if (arguments.contains("--preview")) {
            options.previewDir = arguments.at("--preview");
        }
        // The summary is printed once the whole build has succeeded; a failure skips it, prints
        // its reason to the error stream and returns 1, which a calling script can test.
        const velmora::datatool::BuildSummary summary = velmora::datatool::buildDrive(options);
        std::cout << "velmora_datatool: " << summary.maps << " maps, " << summary.characters
                  << " characters, " << summary.items << " items, " << summary.tunes
                  << " tunes; a newcomer hears a line at most " << summary.newcomer.mostInARow
                  << " times in a row (" << summary.newcomer.speaker << ", " << summary.newcomer.map
                  << "); coming at a speaker from the road he hears him " << summary.approach.steps
                  << " steps after he sees him whole (" << summary.approach.speaker << ", "
                  << summary.approach.map << ")\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "velmora_datatool: error: " << error.what() << '\n';
        return 1;
    }
}
