#include "rpg_file.h"

#include <array>

namespace velmora::datatool {
namespace {

constexpr std::string_view kNone = "NENHUM";

// The order in which the game reads a person's pictures.
constexpr std::array<std::string_view, 8> kPersonPictureOrder = {
    "tras", "dir", "esq", "frente", "tras2", "dir2", "esq2", "frente2"};

class RpgWriter {
public:
    void line(std::string_view text) {
        bytes_ += text;
        bytes_ += "\r\n";
    }
    void number(int value) { line(std::to_string(value)); }
    void flag(bool value) { line(value ? "V" : "F"); }
    void mapOrNone(const Reference& reference) {
        line(reference.target.empty() ? std::string(kNone) : mapPath(reference.target));
    }
    std::string bytes() const { return bytes_; }

private:
    std::string bytes_;
};

void writeGrid(RpgWriter& writer, const MapSource& map) {
    for (int row = 1; row <= kLayoutRows; ++row) {
        std::string cells;
        for (int column = 1; column <= kLayoutColumns; ++column) {
            cells += static_cast<char>(cellKindAt(map, column, row));
        }
        writer.line(cells);
    }
}

void writePictures(RpgWriter& writer, const std::string& sprite,
                   const std::array<std::string_view, 8>& order) {
    for (const std::string_view pose : order) {
        writer.line(gamePath(sprite + "_" + std::string(pose) + ".bmp"));
    }
}

// A person starts facing up, the first slot, and turns only as he wanders; one who stands still
// would greet the player with the back of his head, so his up is his front.
std::array<std::string_view, 8> picturesOf(const Person& person) {
    std::array<std::string_view, 8> order = kPersonPictureOrder;
    if (!person.wanders) {
        order[0] = "frente";
        order[4] = "frente2";
    }
    return order;
}

void writePerson(RpgWriter& writer, const Person& person) {
    writer.number(person.strength);
    writer.number(person.x);
    writer.number(person.y);
    writer.line(person.speech);
    writePictures(writer, person.sprite, picturesOf(person));
    writer.flag(person.wanders);
    writer.flag(true);
    writer.line(person.name);
}

// The game loads the pictures of empty slots too, so they borrow existing ones.
void writeEmptyPersonSlot(RpgWriter& writer, const std::string& borrowedSprite) {
    writer.number(0);
    writer.number(0);
    writer.number(0);
    writer.line("");
    writePictures(writer, borrowedSprite, kPersonPictureOrder);
    writer.flag(false);
    writer.flag(false);
    writer.line("");
}

// The game tells the kinds apart by the text of the second line: a number of life points,
// "0" for a weapon, or the path of the map where a key works.
void writeItem(RpgWriter& writer, const Item& item) {
    writer.line(item.name);
    switch (item.kind) {
    case ItemKind::Healing:
        writer.number(item.healing);
        writer.line(kNone);
        break;
    case ItemKind::Weapon:
        writer.number(0);
        writer.line(kNone);
        break;
    case ItemKind::Key:
        writer.mapOrNone(item.usedOn);
        writer.mapOrNone(item.opens);
        break;
    }
    writer.line(gamePath(item.picture + ".bmp"));
    writer.flag(!item.given);
    writer.number(item.x);
    writer.number(item.y);
}

} // namespace

std::string gamePath(const std::string& fileName) {
    return "c:\\velmora\\" + fileName;
}

// The game runs the story's events by comparing map paths exactly, and it knows those maps in
// capitals; every other map keeps the lower case of the rest of the data.
std::string mapPath(const std::string& mapName) {
    const bool capitals = !mapName.empty() && mapName[0] >= 'A' && mapName[0] <= 'Z';
    return capitals ? "C:\\VELMORA\\" + mapName + ".RPG" : gamePath(mapName + ".rpg");
}

std::string encodeRpg(const MapSource& map) {
    RpgWriter writer;
    writer.line(gamePath(map.name + ".bmp"));
    writer.line(gamePath(map.music.target + ".wav"));
    writeGrid(writer, map);
    for (const Edge edge : kEdges) {
        writer.mapOrNone(exitAt(map, edge));
    }
    writer.mapOrNone(map.portal);
    for (const Person& person : map.persons) {
        writePerson(writer, person);
    }
    for (std::size_t slot = map.persons.size(); slot < kMaxPersons; ++slot) {
        writeEmptyPersonSlot(writer, map.persons.front().sprite);
    }
    writeItem(writer, map.item);
    return writer.bytes();
}

} // namespace velmora::datatool
