/*
 * Turns the text of one map description into a MapSource, stopping at the first problem with a
 * message tied to a line. A single pass over the statements fills map_, with nested blocks
 * consumed by the handler of the statement that opens them. Checks that need the whole map, such
 * as whether layout characters are in the legend or persons stand on free ground, run only after
 * that pass, in an order where later ones rely on earlier ones. The small lookup functions at the
 * end read a finished map, and the parser uses some of them on its own half-checked one.
 */
#include "map_source.h"

#include "cp1252.h"

#include <algorithm>
#include <set>

namespace velmora::datatool {
namespace {

using Fields = std::map<std::string, SourceLine>; // key -> line holding its value

// A point in scene pixels, not in grid cells. parsePosition hands it out only once both values are
// inside the scene and on a cell corner.
struct Position {
    int x = 0;
    int y = 0;
};

// Compares character ranges directly instead of calling the locale-dependent classification
// functions, so accented letters are refused on every machine. A leading digit or underscore is
// accepted, and the empty name is refused because all_of alone would accept it.
bool isPlainLowercaseName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// The maps of the story that the game knows by name ("FASE3", "MAPA1") are written in capitals.
bool isStoryMapName(std::string_view name) {
    // The emptiness test must come first because name[0] is read right after it. The first
    // character has to be a letter and underscores are not allowed: "FASE3" passes, "3FASE" and
    // "FASE_3" do not.
    return !name.empty() && (name[0] >= 'A' && name[0] <= 'Z') &&
           std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// The two styles cannot be mixed: "Mapa1" fails the lowercase test at 'M' and the capitals test at
// 'a'.
bool isMapName(std::string_view name) {
    return isPlainLowercaseName(name) || isStoryMapName(name);
}

// Holds the state of one parse. The map, the row list and the item flag build up and are not
// reset, so an instance serves for a single call of parse(). The code after each reader_.fail call
// counts on that call not returning.
class MapParser {
public:
    MapParser(std::string_view text, const std::string& fileName, const std::string& mapName)
        : reader_(text, fileName) {
        map_.name = mapName;
        map_.fileName = fileName;
    }

    MapSource parse() {
        if (!isMapName(map_.name)) {
            reader_.fail(1, "map name \"" + map_.name +
                                "\" must be lowercase letters and digits, or capitals and digits");
        }
        while (!reader_.atEnd()) {
            parseStatement(reader_.nextStatement());
        }
        // The order matters. cellKindAt indexes the layout rows unchecked and looks characters up
        // with legend.at, so the layout must be known to exist and to use only legend characters
        // before the portal and placement checks call it.
        checkCompleteness();
        checkLayoutUsesLegend();
        checkPortalCells();
        checkPlacements();
        checkEncounters();
        return map_;
    }

private:
    // Keyword and word count are tested together, so a known keyword with too few or too many
    // words ends in the same error as an unknown one. words[0] is read unchecked, which requires
    // statements with at least one word.
    void parseStatement(const SourceLine& line) {
        const std::vector<std::string> words = splitWords(line.text);
        const std::string& keyword = words[0];
        if (keyword == "music" && words.size() == 2) {
            map_.music = {words[1], line.number};
        } else if (keyword == "exit" &&
                   (words.size() == 3 || (words.size() == 4 && words[3] == "oneway"))) {
            parseExit(line, words);
        } else if (keyword == "portal" && words.size() == 2) {
            map_.portal = {words[1], line.number};
        } else if (keyword == "legend" && words.size() == 1) {
            parseLegend(line);
        } else if (keyword == "layout" && words.size() == 1) {
            parseLayout(line);
        } else if (keyword == "person" && words.size() >= 2) {
            parsePerson(line);
        } else if (keyword == "item" && words.size() >= 2) {
            parseItem(line);
        } else {
            reader_.fail(line.number, "unknown or incomplete statement \"" + line.text + "\"");
        }
    }

    void parseExit(const SourceLine& line, const std::vector<std::string>& words) {
        for (const Edge edge : kEdges) {
            if (words[1] == edgeName(edge)) {
                // parseStatement lets a fourth word through only when it is "oneway", so the count
                // alone decides the flag here. The enum value is the index, which keeps exits in
                // the order of kEdges.
                map_.exits[static_cast<std::size_t>(edge)] = {words[2], line.number,
                                                              words.size() == 4};
                return;
            }
        }
        reader_.fail(line.number, "exit edge must be top, right, left or bottom");
    }

    void parseLegend(const SourceLine& opener) {
        for (const SourceLine& line : reader_.readBlock(opener, BlockStyle::Statements)) {
            const std::vector<std::string> words = splitWords(line.text);
            // Sizes are in bytes, so a legend character must be a single-byte one: an accented
            // letter takes two bytes in UTF-8 and is refused. That matches the layout, where each
            // byte of a row is one cell.
            if (words.size() < 3 || words[0].size() != 1 || words[1].size() != 1) {
                reader_.fail(line.number, "legend entries look like \"T N grama|grama2 + arvore\"");
            }
            if (map_.legend.contains(words[0][0])) {
                reader_.fail(line.number, "legend character '" + words[0] + "' is defined twice");
            }
            // At least three words are guaranteed here, so the last one cannot be the character or
            // the kind. This also means that no tile written last in an entry can be called
            // "scenery".
            const bool scenery = words.back() == kSceneryMarker;
            if (scenery && words[1][0] != static_cast<char>(CellKind::Free)) {
                reader_.fail(line.number, "only free ground (A) can be marked as scenery");
            }
            // The marker is removed before the layers are read, or it would count as a word
            // lacking a "+" before it. An entry such as "T A scenery" is left with no layer at all
            // and is then refused by parseLayers.
            std::vector<std::string> drawn = words;
            if (scenery) {
                drawn.pop_back();
            }
            map_.legend[words[0][0]] = {parseKind(line, words[1][0]), parseLayers(line, drawn),
                                        line.number, scenery};
        }
    }

    // The enum values are the letters themselves, so the comparison needs no separate table. There
    // is no return after the loop because fail does not come back.
    CellKind parseKind(const SourceLine& line, char kind) const {
        for (const CellKind known : {CellKind::Free, CellKind::Blocked, CellKind::Portal}) {
            if (kind == static_cast<char>(known)) {
                return known;
            }
        }
        reader_.fail(line.number, "cell kind must be A (free), N (blocked) or P (portal)");
    }

    std::vector<TileVariants> parseLayers(const SourceLine& line,
                                          const std::vector<std::string>& words) const {
        std::vector<TileVariants> layers;
        bool expectLayer = true;
        for (std::size_t i = 2; i < words.size(); ++i) {
            // Layers and "+" must alternate, starting with a layer at word 2. The two sides are
            // equal in both wrong cases: a "+" where a layer is due, or a name where a "+" is due.
            // For "T N grama|grama2 + arvore" the flag goes true, false, true and ends false,
            // giving two layers, the first with two variants.
            if ((words[i] == "+") == expectLayer) {
                reader_.fail(line.number, "layers are joined as \"base + top\"");
            }
            if (expectLayer) {
                layers.push_back(splitVariants(line, words[i]));
            }
            expectLayer = !expectLayer;
        }
        // Still waiting for a layer means that the last word was a "+" or that there were no layer
        // words, so a returned list has at least one layer.
        if (expectLayer) {
            reader_.fail(line.number, "a legend entry cannot end with \"+\"");
        }
        return layers;
    }

    TileVariants splitVariants(const SourceLine& line, const std::string& word) const {
        TileVariants variants;
        std::size_t start = 0;
        while (true) {
            const std::size_t bar = word.find('|', start);
            // For the last variant bar is npos, and substr cuts the huge count down to the rest of
            // the word. "grama|grama2" gives "grama" from 0 to 5, then "grama2" from 6 on. The
            // emptiness test after it catches "|a", "a||b" and "a|".
            variants.push_back(word.substr(start, bar - start));
            if (variants.back().empty()) {
                reader_.fail(line.number, "empty tile name in \"" + word + "\"");
            }
            if (bar == std::string::npos) {
                return variants;
            }
            start = bar + 1;
        }
    }

    void parseLayout(const SourceLine& opener) {
        const std::vector<SourceLine> rows = reader_.readBlock(opener, BlockStyle::Rows);
        // The row count is checked before any row is stored and is reported at the opening line,
        // while a wrong width is reported at the row itself. cellKindAt relies on both sizes,
        // since it only compares its arguments with the constants.
        if (static_cast<int>(rows.size()) != kLayoutRows) {
            reader_.fail(opener.number, "layout has " + std::to_string(rows.size()) +
                                            " rows, expected " + std::to_string(kLayoutRows));
        }
        for (const SourceLine& row : rows) {
            if (static_cast<int>(row.text.size()) != kLayoutColumns) {
                reader_.fail(row.number, "layout row has " + std::to_string(row.text.size()) +
                                             " cells, expected " + std::to_string(kLayoutColumns));
            }
            map_.layout.push_back(row.text);
        }
        // map_.layout keeps only the text, so the rows are also kept with their line numbers for
        // checkLayoutUsesLegend to report.
        layoutRows_ = rows;
    }

    // Reads a block of "key value" lines, refusing unknown and repeated keys. The value may be
    // empty at this stage, because "weapon" is written without one; whoever uses a field decides
    // whether that is allowed.
    Fields readFields(const SourceLine& opener, const std::set<std::string>& allowed) {
        Fields fields;
        for (const SourceLine& line : reader_.readBlock(opener, BlockStyle::Statements)) {
            const std::string key = splitWords(line.text)[0];
            if (!allowed.contains(key)) {
                reader_.fail(line.number, "unknown field \"" + key + "\"");
            }
            if (fields.contains(key)) {
                reader_.fail(line.number, "field \"" + key + "\" is given twice");
            }
            fields[key] = {line.number, restAfterFirstWord(line.text)};
        }
        return fields;
    }

    // A field without a value counts as missing. The result refers into the given map, so that map
    // must outlive it; the callers keep theirs in a local variable until they are done.
    const SourceLine& requireField(const Fields& fields, const std::string& key,
                                   const SourceLine& opener) const {
        const auto field = fields.find(key);
        if (field == fields.end() || field->second.text.empty()) {
            reader_.fail(opener.number, "\"" + opener.text + "\" needs a \"" + key + "\" field");
        }
        return field->second;
    }

    // The text comes in as UTF-8 and leaves as Windows-1252. A character with no place in that
    // code page is an error at its line and is not replaced by another.
    std::string toGameText(const SourceLine& line, std::string_view text) const {
        const std::optional<std::string> encoded = utf8ToCp1252(text);
        if (!encoded) {
            reader_.fail(line.number, describeUnencodable(text));
        }
        return *encoded;
    }

    Position parsePosition(const SourceLine& line) const {
        const std::vector<std::string> words = splitWords(line.text);
        if (words.size() != 2) {
            reader_.fail(line.number, "a position looks like \"at 160 120\"");
        }
        const Position position{parseInteger(reader_, line, words[0]),
                                parseInteger(reader_, line, words[1])};
        // The upper limits are exclusive, so with cells of 10 pixels the last valid point is 310,
        // 230. "160 120" is accepted and is the corner of cell [16, 12], while "165 120" is
        // refused.
        const bool inside = position.x >= 0 && position.x < kLayoutColumns * kCellSize &&
                            position.y >= 0 && position.y < kLayoutRows * kCellSize;
        if (!inside || position.x % kCellSize != 0 || position.y % kCellSize != 0) {
            reader_.fail(line.number, "positions are multiples of 10 inside the 320x240 scene");
        }
        return position;
    }

    bool parseYesNo(const SourceLine& line) const {
        if (line.text != "yes" && line.text != "no") {
            reader_.fail(line.number, "expected yes or no");
        }
        return line.text == "yes";
    }

    void parsePerson(const SourceLine& opener) {
        // Tested before the new person is read, so the fifth is still accepted and the sixth is
        // refused at its opening line.
        if (static_cast<int>(map_.persons.size()) == kMaxPersons) {
            reader_.fail(opener.number,
                         "a map holds at most " + std::to_string(kMaxPersons) + " persons");
        }
        const Fields fields = readFields(opener, {"sprite", "at", "says", "wanders", "strength"});
        Person person;
        person.name = toGameText(opener, restAfterFirstWord(opener.text));
        person.sprite = requireField(fields, "sprite", opener).text;
        const SourceLine& says = requireField(fields, "says", opener);
        person.speech = toGameText(says, says.text);
        person.speechLine = says.number;
        // Works on the text as written in the file. The conversation names are plain ASCII, so
        // they have the same bytes after conversion, and checkEncounters can compare the converted
        // speech with them.
        checkScriptKeyword(says);
        const Position position = parsePosition(requireField(fields, "at", opener));
        person.x = position.x;
        person.y = position.y;
        // Both remaining fields are optional. Without them the person keeps the defaults of the
        // struct: he does not wander and has strength 0.
        if (fields.contains("wanders")) {
            person.wanders = parseYesNo(fields.at("wanders"));
        }
        if (fields.contains("strength")) {
            const SourceLine& strength = fields.at("strength");
            person.strength = parseInteger(reader_, strength, strength.text);
        }
        person.line = opener.number;
        map_.persons.push_back(std::move(person));
    }

    void parseItem(const SourceLine& opener) {
        // A separate flag is needed because map_.item exists from the start and an unset one could
        // not be told from one that was read.
        if (hasItem_) {
            reader_.fail(opener.number, "a map holds exactly one item");
        }
        const Fields fields =
            readFields(opener, {"picture", "at", "heals", "weapon", "key", "given"});
        Item& item = map_.item;
        // Kept in its original UTF-8 form for parseWeapon, which compares it with literals. In
        // item.name the "ó" of "Revólver" has already become a single Windows-1252 byte.
        const std::string name = restAfterFirstWord(opener.text);
        item.name = toGameText(opener, name);
        item.picture = requireField(fields, "picture", opener).text;
        const Position position = parsePosition(requireField(fields, "at", opener));
        item.x = position.x;
        item.y = position.y;
        // Keys are unique in the map, so this counts how many of the three kinds are present, from
        // 0 to 3. Once it is known to be 1, the last branch below can read "key" without testing
        // for it.
        const auto kinds = std::count_if(fields.begin(), fields.end(), [](const auto& field) {
            return field.first == "heals" || field.first == "weapon" || field.first == "key";
        });
        if (kinds != 1) {
            reader_.fail(opener.number, "\"" + opener.text +
                                            "\" needs exactly one of \"heals\", \"weapon\" or "
                                            "\"key\"");
        }
        if (fields.contains("heals")) {
            parseHealing(fields.at("heals"), item);
        } else if (fields.contains("weapon")) {
            parseWeapon(fields.at("weapon"), name, item);
        } else {
            parseKey(fields.at("key"), item);
        }
        if (fields.contains("given")) {
            item.given = parseYesNo(fields.at("given"));
        }
        item.line = opener.number;
        hasItem_ = true;
    }

    // Zero is refused along with negative values, so a healing item changes the player's strength
    // upwards.
    void parseHealing(const SourceLine& heals, Item& item) const {
        item.kind = ItemKind::Healing;
        item.healing = parseInteger(reader_, heals, heals.text);
        if (item.healing <= 0) {
            reader_.fail(heals.number, "an item heals a positive number of life points");
        }
    }

    // A weapon the battle does not know fights like bare hands, so it would be a useless gift.
    void parseWeapon(const SourceLine& weapon, const std::string& name, Item& item) const {
        item.kind = ItemKind::Weapon;
        if (!weapon.text.empty()) {
            reader_.fail(weapon.number, "\"weapon\" stands alone, without a value");
        }
        // The match is exact in case and accents. Only "Metralhadora" is a prefix, so whatever
        // follows it is accepted, while the other names must match in full.
        const bool known = name == "Faca" || name == "Revólver" || name == "Bazuca Secreta" ||
                           name.starts_with("Metralhadora");
        if (!known) {
            reader_.fail(weapon.number, "\"" + name +
                                            "\" is no weapon of the battle: Faca, Revólver, "
                                            "Metralhadora..., Bazuca Secreta");
        }
    }

    // Checks only the form of the two names and that they differ. One parser sees one map, so
    // whether those maps exist cannot be told here; both references keep the line number for later
    // messages.
    void parseKey(const SourceLine& key, Item& item) const {
        item.kind = ItemKind::Key;
        const std::vector<std::string> maps = splitWords(key.text);
        if (maps.size() != 2 || !isMapName(maps[0]) || !isMapName(maps[1])) {
            reader_.fail(key.number, "a key looks like \"key <map where used> <map it opens>\"");
        }
        if (maps[0] == maps[1]) {
            reader_.fail(key.number, "a key must open another map than the one it is used on");
        }
        item.usedOn = {maps[0], key.number};
        item.opens = {maps[1], key.number};
    }

    // Any other text starting with the prefix would be neither a conversation nor a line: the
    // person would stand silent.
    void checkScriptKeyword(const SourceLine& says) const {
        // Both tests are needed: ordinary speech lacks the prefix and passes, while a text such as
        // the prefix alone, or a known name with more text after it, has the prefix but equals
        // none of the three.
        const bool scripted = says.text.starts_with(kScriptPrefix);
        const bool known =
            says.text == kBetScript || says.text == kRobotScript || says.text == kBriefingScript;
        if (scripted && !known) {
            reader_.fail(says.number,
                         "\"" + says.text +
                             "\" is no scripted conversation: " + std::string(kBetScript) + ", " +
                             std::string(kRobotScript) + " or " + std::string(kBriefingScript));
        }
    }

    // Runs after all persons are read, because the one who speaks may come before the robot or the
    // giver in the file.
    void checkEncounters() const {
        // The size is tested before indexing, since a map may hold a single person. Position in
        // the file decides who is the robot: the second person block, whatever its name.
        const bool hasRobot =
            map_.persons.size() > kRobotSlot && map_.persons[kRobotSlot].strength > 0;
        for (const Person& person : map_.persons) {
            if (person.speech == kRobotScript && !hasRobot) {
                reader_.fail(person.speechLine, "the training-robot conversation needs the robot "
                                                "as the map's second person, with a positive "
                                                "strength");
            }
        }
        const bool hasGiver = std::any_of(map_.persons.begin(), map_.persons.end(),
                                          [](const Person& person) { return person.strength < 0; });
        if (map_.item.given && !hasGiver) {
            reader_.fail(map_.item.line,
                         "a given item needs a person with negative strength to hand it over");
        }
    }

    // An absent legend is not reported here; it shows up in checkLayoutUsesLegend, where the first
    // cell finds no entry. Exits and the portal are optional.
    void checkCompleteness() const {
        constexpr int wholeFile = 1; // what is missing has no line of its own
        if (map_.music.target.empty()) {
            reader_.fail(wholeFile, "map has no \"music\"");
        }
        if (map_.layout.empty()) {
            reader_.fail(wholeFile, "map has no \"layout\"");
        }
        if (map_.persons.empty()) {
            reader_.fail(wholeFile, "map needs at least one person");
        }
        if (!hasItem_) {
            reader_.fail(wholeFile, "map has no \"item\"");
        }
    }

    void checkLayoutUsesLegend() const {
        for (const SourceLine& row : layoutRows_) {
            for (std::size_t column = 0; column < row.text.size(); ++column) {
                // Uses contains because operator[] would add an empty entry and legend.at would
                // throw without a line number. The column in the message counts from 0.
                if (!map_.legend.contains(row.text[column])) {
                    reader_.fail(row.number, std::string("cell '") + row.text[column] +
                                                 "' at column " + std::to_string(column) +
                                                 " is not in the legend");
                }
            }
        }
    }

    // Portal cells and the portal statement must come together. Cells without a target have
    // nowhere to lead, and a target without cells could not be reached by walking.
    void checkPortalCells() const {
        bool hasPortalCell = false;
        for (int row = 0; row < kLayoutRows; ++row) {
            for (int column = 0; column < kLayoutColumns; ++column) {
                hasPortalCell = hasPortalCell || cellKindAt(map_, column, row) == CellKind::Portal;
            }
        }
        if (hasPortalCell && map_.portal.target.empty()) {
            reader_.fail(1, "the layout has P cells but the map names no \"portal\"");
        }
        if (!hasPortalCell && !map_.portal.target.empty()) {
            reader_.fail(map_.portal.line, "a portal needs P cells in the layout");
        }
    }

    void requireFreeGround(const std::string& who, int x, int y, int line) const {
        // Exact division, because parsePosition has let only multiples of the cell size through.
        // Portal cells are refused as well as blocked ones.
        const int column = x / kCellSize;
        const int row = y / kCellSize;
        if (cellKindAt(map_, column, row) != CellKind::Free) {
            reader_.fail(line, who + " stands on cell [" + std::to_string(column) + ", " +
                                   std::to_string(row) + "], which is not free ground");
        }
    }

    void checkPlacements() const {
        for (const Person& person : map_.persons) {
            requireFreeGround("person", person.x, person.y, person.line);
        }
        // This holds for a given item too: it still needs an "at" field, and that place must be
        // free ground.
        requireFreeGround("item", map_.item.x, map_.item.y, map_.item.line);
    }

    SourceReader reader_;
    MapSource map_;
    // The layout rows with their line numbers, used only for error messages.
    std::vector<SourceLine> layoutRows_;
    bool hasItem_ = false;
};

} // namespace

std::string_view edgeName(Edge edge) {
    // The order must follow the Edge enum, which is used as the index. parseExit compares against
    // these names, so they are also the words accepted in the file.
    constexpr std::array<std::string_view, 4> names = {"top", "right", "left", "bottom"};
    return names[static_cast<std::size_t>(edge)];
}

MapSource parseMapSource(std::string_view text, const std::string& fileName,
                         const std::string& mapName) {
    // A new parser for each call keeps one map's state out of the next. The map is returned by
    // value, so it does not depend on the parser, which is gone afterwards.
    return MapParser(text, fileName, mapName).parse();
}

CellKind cellKindAt(const MapSource& map, int column, int row) {
    const bool inside = column >= 0 && column < kLayoutColumns && row >= 0 && row < kLayoutRows;
    // Answering here keeps legendEntryAt from indexing past the layout: column 32 or row -1 is
    // simply blocked. Callers may therefore ask about neighbours of an edge cell without testing
    // first.
    if (!inside) {
        return CellKind::Blocked;
    }
    return legendEntryAt(map, column, row).kind;
}

// The layout is indexed without a bounds check, and a character absent from the legend makes at()
// throw std::out_of_range. The reference points into the map and is valid only as long as that
// entry lives.
const LegendEntry& legendEntryAt(const MapSource& map, int column, int row) {
    return map.legend.at(
        map.layout[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
}

// An edge without an exit gives a reference whose target is empty, so callers test the target.
const Reference& exitAt(const MapSource& map, Edge edge) {
    return map.exits[static_cast<std::size_t>(edge)];
}

} // namespace velmora::datatool
