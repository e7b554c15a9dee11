/*
 * Builds the drive folder from the text sources in three stages: loadData parses them into one
 * LoadedData, buildDrive runs the world checks over it, and DriveWriter paints and saves the
 * result. Errors travel as exceptions, so a source or check that fails ends the build before the
 * writer starts. The loading checks also guarantee what the writer later looks up without testing,
 * such as the window texture and the body of a character. While saving, the writer gathers the
 * pictures it made, and the optional previews are put together from them at the end.
 */
#include "drive_builder.h"

#include "background.h"
#include "characters.h"
#include "emblem.h"
#include "map_source.h"
#include "person_placement.h"
#include "pixel_art.h"
#include "rpg_file.h"
#include "source_text.h"
#include "story_pictures.h"
#include "tune.h"
#include "wav_file.h"
#include "world_checks.h"

#include <QPainter>

#include <algorithm>
#include <fstream>
#include <map>
#include <vector>

namespace velmora::datatool {
namespace {

namespace fs = std::filesystem;

// Serves twice: as the picture looked up in textura.txt and as the name of the .bmp written to the
// drive folder.
constexpr std::string_view kTextureName = "cam";
// The game's own folder for the player's pictures.
constexpr std::string_view kPlayerFolder = "velmora/gráficos";
// This is the parent of kPlayerFolder, and writeAll relies on that to create both with one call.
constexpr std::string_view kWorldFolder = "velmora";
// The sound effects lie in a folder of their own inside the world folder.
constexpr std::string_view kEffectsFolder = "efeitos";
// The map the game opens at start-up.
constexpr std::string_view kFirstMap = "tut1";

// The parsed sources, filled once by loadData and read-only afterwards. Bodies, tunes, effects and
// maps are keyed by file name without extension, so mapas/tut1.txt becomes the map "tut1" and
// later tut1.rpg and tut1.bmp.
struct LoadedData {
    Sheet texture;
    Sheet tiles;
    std::map<std::string, Sheet> bodies;
    std::vector<Character> characters;
    Sheet items;
    std::string itemsFile;
    Sheet storyPictures;
    std::map<std::string, Tune> tunes;
    // The sound effects: short scores, played once over the music.
    std::map<std::string, Tune> effects;
    std::map<std::string, MapSource> maps;
    QImage emblem;
};

// Looks at the folder itself and not at its subfolders. A directory iterator promises no order, so
// the paths are sorted; that way the same broken source is reported first on any machine. A folder
// that does not exist makes the iterator throw.
std::vector<fs::path> sourcesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string stemOf(const fs::path& file) {
    return file.stem().string();
}

// The player's poses are saved under bare names such as frente.bmp, so a second player would
// overwrite the first. The body test lets writeCharacters fetch the sheet with at(), and must
// therefore come after the bodies are loaded.
void checkCharacters(const LoadedData& data) {
    const auto players = std::count_if(data.characters.begin(), data.characters.end(),
                                       [](const Character& c) { return c.isPlayer; });
    if (players != 1) {
        throw std::runtime_error("personagens.txt: exactly one character must be the player");
    }
    for (const Character& character : data.characters) {
        if (!data.bodies.contains(character.body)) {
            throw SourceError(character.fileName, character.line,
                              "unknown body \"" + character.body + "\"");
        }
    }
}

// Items have a single palette for the whole sheet, so their corners can be tested at load time,
// while a character's must wait until its colours are applied in renderPoses.
void checkItemPictures(const LoadedData& data) {
    for (const auto& [name, art] : data.items.pictures) {
        if (!hasKeyColourCorner(art, data.items.palette)) {
            throw std::runtime_error(data.itemsFile + ": item picture \"" + name +
                                     "\" must have the key colour in its bottom-left pixel");
        }
    }
}

// Sources that depend on others come later: the characters are checked against the bodies already
// read. The first failing source throws, and the half-filled data is discarded with it.
LoadedData loadData(const fs::path& dataDir) {
    LoadedData data;
    const auto read = [](const fs::path& file) { return readTextFile(file.string()); };
    const fs::path textureFile = dataDir / "textura.txt";
    data.texture = parseSheet(read(textureFile), textureFile.string());
    // writeAll and writePreviews fetch this picture with at(), so its absence is reported here
    // with the file's name.
    if (!data.texture.pictures.contains(std::string(kTextureName))) {
        throw std::runtime_error(textureFile.string() + ": needs a picture named \"cam\"");
    }
    const fs::path tilesFile = dataDir / "tiles.txt";
    data.tiles = parseSheet(read(tilesFile), tilesFile.string());
    for (const fs::path& file : sourcesIn(dataDir / "corpos")) {
        data.bodies[stemOf(file)] = parseSheet(read(file), file.string());
    }
    const fs::path charactersFile = dataDir / "personagens.txt";
    data.characters = parseCharacters(read(charactersFile), charactersFile.string());
    checkCharacters(data);
    const fs::path itemsFile = dataDir / "itens.txt";
    // Set before the check below, which takes the file name for its message from the data.
    data.itemsFile = itemsFile.string();
    data.items = parseSheet(read(itemsFile), data.itemsFile);
    checkItemPictures(data);
    const fs::path storyFile = dataDir / "graficos.txt";
    data.storyPictures = parseSheet(read(storyFile), storyFile.string());
    checkStoryPictures(data.storyPictures, storyFile.string());
    for (const fs::path& file : sourcesIn(dataDir / "musicas")) {
        data.tunes[stemOf(file)] = parseTune(read(file), file.string());
    }
    for (const fs::path& file : sourcesIn(dataDir / "efeitos")) {
        data.effects[stemOf(file)] = parseTune(read(file), file.string());
    }
    data.maps = readMapSources(dataDir);
    const fs::path emblemFile = dataDir / "simbolo.txt";
    data.emblem = renderEmblem(read(emblemFile), emblemFile.string());
    return data;
}

// Collects the names that checkMapReferences is given to compare a map with. The player is left
// out of the person sprites because his pictures do not get the "id_pose" names in the world
// folder that other characters' do.
Catalogue catalogueOf(const LoadedData& data) {
    Catalogue catalogue;
    catalogue.tiles = data.tiles;
    for (const Character& character : data.characters) {
        if (!character.isPlayer) {
            catalogue.personSprites.insert(character.id);
        }
    }
    for (const auto& [name, art] : data.items.pictures) {
        catalogue.itemPictures.insert(name);
    }
    for (const auto& [name, tune] : data.tunes) {
        catalogue.tunes.insert(name);
    }
    for (const auto& [name, map] : data.maps) {
        catalogue.maps.insert(name);
    }
    return catalogue;
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    // Binary mode keeps the bytes as they are; text mode on Windows would turn each byte 0A inside
    // a map or sound into two.
    std::ofstream stream(file, std::ios::binary);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened ends here too, since writing to a failed stream leaves it
    // failed.
    if (!stream) {
        throw std::runtime_error(file.string() + ": cannot be written");
    }
}

void saveImage(const QImage& image, const fs::path& file, const char* format) {
    if (!image.save(QString::fromStdString(file.string()), format)) {
        throw std::runtime_error(file.string() + ": cannot be written");
    }
}

// Lays pictures side by side, enlarged, on a neutral grey, so sprites can be judged by eye.
QImage contactSheet(const std::vector<QImage>& pictures, int perRow, int zoom) {
    int cellWidth = 0;
    int cellHeight = 0;
    for (const QImage& picture : pictures) {
        // All cells take the size of the largest enlarged picture. The 4 extra pixels are a border
        // of 2 on each side, which is why drawing starts 2 pixels into the cell.
        cellWidth = std::max(cellWidth, picture.width() * zoom + 4);
        cellHeight = std::max(cellHeight, picture.height() * zoom + 4);
    }
    // Rounds up, so a last row that is not full still gets its space: 9 pictures at 8 per row give
    // (9 + 7) / 8 = 2 rows.
    const int rows = (static_cast<int>(pictures.size()) + perRow - 1) / perRow;
    QImage sheet(cellWidth * perRow, cellHeight * rows, QImage::Format_RGB888);
    sheet.fill(QColor(96, 104, 96));
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int column = static_cast<int>(i) % perRow;
        const int row = static_cast<int>(i) / perRow;
        QImage visible = pictures[i].convertToFormat(QImage::Format_ARGB32);
        // The key colour is taken from the bottom-left pixel, the corner that the pose and item
        // checks insist on. It is read before the loops, as they clear that pixel too. The
        // conversion to ARGB32 gives the copy an alpha channel to clear.
        const QRgb key = visible.pixel(0, visible.height() - 1);
        for (int y = 0; y < visible.height(); ++y) {
            for (int x = 0; x < visible.width(); ++x) {
                if (visible.pixel(x, y) == key) {
                    visible.setPixel(x, y, qRgba(0, 0, 0, 0));
                }
            }
        }
        painter.drawImage(QRect(column * cellWidth + 2, row * cellHeight + 2,
                                visible.width() * zoom, visible.height() * zoom),
                          visible);
    }
    return sheet;
}

// The texture as the game shows it, tiled over the whole window.
QImage tiledWindow(const QImage& tile) {
    QImage window(609, 282, QImage::Format_RGB888);
    QPainter painter(&window);
    // Steps by the tile's own size, so the tile must not be empty or the loops would not advance.
    // Tiles that hang over the right or lower edge are cut off by the painter.
    for (int y = 0; y < window.height(); y += tile.height()) {
        for (int x = 0; x < window.width(); x += tile.width()) {
            painter.drawImage(x, y, tile);
        }
    }
    return window;
}

// The crest's picture for one zoom, as the game's resources name it.
fs::path crestFile(const fs::path& crestDir, int zoom) {
    return crestDir / ("simbolo" + std::to_string(zoom) + ".png");
}

// Writes the output of one build. It keeps references to the options and the data, so both must
// outlive it. The write methods for characters, story pictures, items and maps also fill the
// preview members, which makes writePreviews depend on their having run.
class DriveWriter {
public:
    DriveWriter(const BuildOptions& options, const LoadedData& data)
        : options_(options), data_(data) {}

    void writeAll() {
        // Creates the drive folder and the world folder on the way to the innermost one, so the
        // writers below can save into all three without creating them.
        fs::create_directories(options_.driveDir / kPlayerFolder);
        saveImage(renderPixelArt(data_.texture.pictures.at(std::string(kTextureName)),
                                 data_.texture.palette),
                  options_.driveDir / (std::string(kTextureName) + ".bmp"), "BMP");
        writeCharacters();
        writeStoryPictures();
        writeItems();
        writeMaps();
        writeTunes();
        writeEffects();
        writeCrests();
        // Comes last because the sheets are made of the pictures the writers above have gathered.
        if (options_.previewDir) {
            writePreviews(*options_.previewDir);
        }
    }

private:
    fs::path worldFile(const std::string& name) const {
        return options_.driveDir / kWorldFolder / name;
    }

    void writeCrests() {
        fs::create_directories(options_.crestDir);
        // Each size is scaled from the full emblem rather than from the previous crest, so blur
        // does not build up from zoom to zoom.
        for (int zoom = 1; zoom <= kLargestZoom; ++zoom) {
            saveImage(crestAtZoom(data_.emblem, zoom), crestFile(options_.crestDir, zoom), "PNG");
        }
    }

    // The player's poses go to the player folder under the pose name alone, such as dir.bmp.
    // Anyone else's go to the world folder with the id in front: "ana" facing down is
    // ana_frente.bmp. The poses come out of a map and so in alphabetical order, from dir to tras2,
    // and that is also their order in the preview.
    void writeCharacters() {
        for (const Character& character : data_.characters) {
            const std::map<std::string, QImage> poses =
                renderPoses(character, data_.bodies.at(character.body));
            for (const auto& [pose, image] : poses) {
                const fs::path file = character.isPlayer
                                          ? options_.driveDir / kPlayerFolder / (pose + ".bmp")
                                          : worldFile(character.id + "_" + pose + ".bmp");
                saveImage(image, file, "BMP");
                previewSprites_.push_back(image);
            }
        }
    }

    // They go beside the player's own pictures, where the story's events look for them.
    void writeStoryPictures() {
        for (const auto& [name, art] : data_.storyPictures.pictures) {
            const QImage image = renderPixelArt(art, data_.storyPictures.palette);
            saveImage(image, options_.driveDir / kPlayerFolder / (name + ".bmp"), "BMP");
            previewSprites_.push_back(image);
        }
    }

    void writeItems() {
        for (const auto& [name, art] : data_.items.pictures) {
            const QImage image = renderPixelArt(art, data_.items.palette);
            saveImage(image, worldFile(name + ".bmp"), "BMP");
            previewItems_.push_back(image);
        }
    }

    void writeMaps() {
        for (const auto& [name, map] : data_.maps) {
            writeBytes(worldFile(name + ".rpg"), encodeRpg(map));
            // Painted once and used for both the game's file and the preview, so the two cannot
            // differ.
            const QImage background = renderBackground(map, data_.tiles);
            saveImage(background, worldFile(name + ".bmp"), "BMP");
            previewBackgrounds_[name] = background;
        }
    }

    void writeTunes() {
        for (const auto& [name, tune] : data_.tunes) {
            writeBytes(worldFile(name + ".wav"), encodeWav(renderTune(tune), kSampleRate));
        }
    }

    void writeEffects() {
        const fs::path folder = worldFile(std::string(kEffectsFolder));
        // This folder lies below the world folder and is not on the path writeAll creates, so it
        // needs a call of its own.
        fs::create_directories(folder);
        for (const auto& [name, effect] : data_.effects) {
            writeBytes(folder / (name + ".wav"), encodeWav(renderTune(effect), kSampleRate));
        }
    }

    void writePreviews(const fs::path& folder) const {
        fs::create_directories(folder);
        for (const auto& [name, background] : previewBackgrounds_) {
            // Scaled without smoothing, Qt's default, so that each pixel becomes a sharp two by
            // two block.
            saveImage(background.scaled(background.size() * 2), folder / (name + ".png"), "PNG");
        }
        // With as many pictures per row as there are poses, each character fills exactly one row.
        // The story pictures follow after the last character, because writeStoryPictures runs
        // after writeCharacters.
        saveImage(contactSheet(previewSprites_, static_cast<int>(kPoses.size()), 4),
                  folder / "personagens.png", "PNG");
        saveImage(contactSheet(previewItems_, 4, 6), folder / "itens.png", "PNG");
        const QImage tile = renderPixelArt(data_.texture.pictures.at(std::string(kTextureName)),
                                           data_.texture.palette);
        saveImage(tiledWindow(tile), folder / "janela.png", "PNG");
    }

    const BuildOptions& options_;
    const LoadedData& data_;
    std::vector<QImage> previewSprites_;
    std::vector<QImage> previewItems_;
    std::map<std::string, QImage> previewBackgrounds_;
};

} // namespace

// The file's stem is both the key and the name handed to the parser, so a map is known by the same
// name in the table and in its own record.
std::map<std::string, MapSource> readMapSources(const fs::path& dataDir) {
    std::map<std::string, MapSource> maps;
    for (const fs::path& file : sourcesIn(dataDir / "mapas")) {
        maps[stemOf(file)] =
            parseMapSource(readTextFile(file.string()), file.string(), stemOf(file));
    }
    return maps;
}

// The checks run on the parsed data, before anything is painted or saved. References are checked
// for all maps first, then come the checks that are handed the whole set of maps. Two of these
// also return figures, which pass unchanged into the summary. Sound effects are written but not
// counted there.
BuildSummary buildDrive(const BuildOptions& options) {
    const LoadedData data = loadData(options.dataDir);
    const Catalogue catalogue = catalogueOf(data);
    for (const auto& [name, map] : data.maps) {
        checkMapReferences(map, catalogue);
    }
    checkConnections(data.maps);
    checkStoryArrivals(data.maps);
    checkWaysTakenByBigSteps(data.maps);
    checkNoGroundOutOfReach(data.maps);
    checkPersonPlacement(data.maps, data.tiles,
                         looksOf(data.bodies, data.characters, data.storyPictures));
    checkStoryPicturesSavedOnce(data.maps);
    checkKeysCanBeCarried(data.maps);
    checkItemNamesUnique(data.maps);
    checkEveryoneCanBeMet(data.maps);
    checkSpeakersBesideTheWay(data.maps);
    const NewcomerFigure newcomer = checkNewcomerHearsSpeakersAtMostTwice(data.maps);
    const ApproachFigure approach = checkSpeakersMetFromTheRoad(data.maps);
    checkEnding(data.maps);
    checkEveryMapReachable(data.maps, std::string(kFirstMap));
    // The writer is a temporary that lives until the end of this statement, well within the life
    // of the data and options it refers to.
    DriveWriter(options, data).writeAll();
    return {static_cast<int>(data.maps.size()),
            static_cast<int>(data.characters.size()),
            static_cast<int>(data.items.pictures.size()),
            static_cast<int>(data.tunes.size()),
            newcomer,
            approach};
}

} // namespace velmora::datatool
