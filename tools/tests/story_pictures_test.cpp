/*
 * Checks that a sheet holds exactly the pictures the story loads, each with the key colour in its
 * bottom-left pixel. sheetOf writes sheet text from a list of names, storyError parses and checks
 * it, and the outcome comes back as one string that the cases compare whole. The refused cases
 * start from kStoryPictures and change one thing each, so a refusal can be traced to that change.
 */
#include "story_pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::datatool {
namespace {

// A sheet of 2x2 pictures with the given names; `g` fills a picture's corner instead of the key.
std::string sheetOf(const std::vector<std::string>& names, const std::string& withoutKey = "") {
    std::string text = "palette\n. key\ng 5a8f3c\nend\n";
    for (const std::string& name : names) {
        // The second row is the bottom one, so its first character is the pixel the check looks
        // at: ".g" puts the key colour there, "gg" plain green.
        text += "picture " + name + " 2x2\ngg\n" + (name == withoutKey ? "gg" : ".g") + "\nend\n";
    }
    return text;
}

std::vector<std::string> allStoryPictures() {
    return {kStoryPictures.begin(), kStoryPictures.end()};
}

std::string storyError(const std::string& text) {
    try {
        // Parsing happens inside the try as well, so a sheet that does not parse shows up as a
        // wrong message and not as "accepted".
        checkStoryPictures(parseSheet(text, "graficos.txt"), "graficos.txt");
    } catch (const std::exception& error) {
        return error.what();
    }
    return "accepted";
}

TEST(StoryPictures, TheFaintAndTheEightHelicopterPictures_AreWhatTheGameLoads) {
    EXPECT_EQ(allStoryPictures(),
              (std::vector<std::string>{"desmaiado", "helitrás", "helitrás2", "helidir", "helidir2",
                                        "heliesq", "heliesq2", "helifrente", "helifrente2"}));
}

struct StoryCase {
    const char* description;
    std::string sheet;
    std::string expected;
};

class StoryPictures_Check : public ::testing::TestWithParam<StoryCase> {};

TEST_P(StoryPictures_Check, RefusesWhatTheGameCouldNotShow) {
    EXPECT_EQ(storyError(GetParam().sheet), GetParam().expected) << GetParam().description;
}

std::vector<std::string> without(std::string name) {
    std::vector<std::string> names = allStoryPictures();
    // A name that is not in the list leaves it whole, and the case would then come out as
    // "accepted".
    std::erase(names, name);
    return names;
}

std::vector<std::string> with(std::string name) {
    std::vector<std::string> names = allStoryPictures();
    // The needed names stay in the list, so the extra one is the sole ground for a refusal.
    names.push_back(name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoryPictures_Check,
    ::testing::Values(
        StoryCase{"all nine pictures, keyed", sheetOf(allStoryPictures()), "accepted"},
        StoryCase{"the fainted player missing", sheetOf(without("desmaiado")),
                  "graficos.txt: the story needs a picture \"desmaiado\""},
        StoryCase{"the rotor's second frame facing up missing", sheetOf(without("helitrás2")),
                  "graficos.txt: the story needs a picture \"helitrás2\""},
        StoryCase{"\"trás\" written without its accent", sheetOf(with("helitras")),
                  "graficos.txt: the game never loads a picture \"helitras\""},
        StoryCase{"a picture without the key colour in its corner",
                  sheetOf(allStoryPictures(), "helidir"),
                  "graficos.txt: picture \"helidir\" must have the key colour in its bottom-left "
                  "pixel"}));

} // namespace
} // namespace velmora::datatool
