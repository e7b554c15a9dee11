/*
 * Paints the crest from a text of shapes and scales it for the window. EmblemParser takes one
 * statement at a time: the canvas creates the image, and each path or star is read into a Shape
 * and painted at once, so later shapes cover earlier ones. The words of a statement are consumed
 * from left to right through a shared position, which makes the order of the reading calls the
 * grammar itself. Malformed input ends in the reader's error with the line number.
 */
#include "emblem.h"

#include "source_text.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

namespace velmora::datatool {
namespace {

// An empty fill or outline comes from the word "none" and leaves that part unpainted.
struct Shape {
    QPainterPath path;
    std::optional<QColor> fill;
    std::optional<QColor> outline;
    double outlineWidth = 0.0;
};

// Parser and painter in one, meant for a single render() call. words_ holds the current statement
// and next_ the first word not yet read; both are reset for each statement, while image_ lasts
// through them all.
class EmblemParser {
public:
    EmblemParser(std::string_view text, const std::string& fileName) : reader_(text, fileName) {}

    QImage render() {
        while (!reader_.atEnd()) {
            parseStatement(reader_.nextStatement());
        }
        if (image_.isNull()) {
            reader_.fail(1, "an emblem needs a \"canvas\"");
        }
        return image_;
    }

private:
    void parseStatement(const SourceLine& line) {
        words_ = splitWords(line.text);
        // Word 0 is the keyword, so the arguments start at 1.
        next_ = 1;
        if (words_[0] == "canvas" && words_.size() == 3) {
            startCanvas(line);
        } else if ((words_[0] == "path" || words_[0] == "star") && image_.isNull()) {
            reader_.fail(line.number, "the \"canvas\" comes before any shape");
        } else if (words_[0] == "path") {
            // The style must be read before the geometry: both advance next_, and parsePath takes
            // everything that is left.
            Shape shape = parseStyle(line);
            shape.path = parsePath(line);
            paint(shape);
        } else if (words_[0] == "star") {
            Shape shape = parseStyle(line);
            shape.path = parseStar(line);
            paint(shape);
        } else {
            reader_.fail(line.number, "unknown statement \"" + words_[0] + "\"");
        }
    }

    void startCanvas(const SourceLine& line) {
        const int width = parseInteger(reader_, line, words_[1]);
        const int height = parseInteger(reader_, line, words_[2]);
        if (width <= 0 || height <= 0) {
            reader_.fail(line.number, "canvas size must be positive");
        }
        image_ = QImage(width, height, QImage::Format_ARGB32);
        image_.fill(Qt::transparent);
    }

    // The reference points into words_ and stays valid until the next statement replaces them.
    const std::string& nextWord(const SourceLine& line) {
        if (next_ >= words_.size()) {
            reader_.fail(line.number, "the shape ends too early");
        }
        return words_[next_++];
    }

    double nextNumber(const SourceLine& line) {
        const std::string& word = nextWord(line);
        char* parsedUpTo = nullptr;
        const double value = std::strtod(word.c_str(), &parsedUpTo);
        // strtod stops at the first character it cannot use, so "12px" leaves "px" unread and is
        // refused.
        if (*parsedUpTo != '\0') {
            reader_.fail(line.number, "\"" + word + "\" is not a number");
        }
        return value;
    }

    std::optional<QColor> nextColour(const SourceLine& line) {
        const std::string& word = nextWord(line);
        if (word == "none") {
            return std::nullopt;
        }
        const QColor colour(QString::fromStdString("#" + word));
        // The length is tested as well because QColor also accepts shorter and longer forms, such
        // as #rgb and #aarrggbb.
        if (word.size() != 6 || !colour.isValid()) {
            reader_.fail(line.number, "\"" + word + "\" is not a colour like d4af37 or none");
        }
        return colour;
    }

    Shape parseStyle(const SourceLine& line) {
        Shape shape;
        shape.fill = nextColour(line);
        shape.outline = nextColour(line);
        shape.outlineWidth = nextNumber(line);
        return shape;
    }

    QPointF nextPoint(const SourceLine& line) {
        // x is read in a statement of its own, so that it is sure to be taken before y.
        const double x = nextNumber(line);
        return {x, nextNumber(line)};
    }

    QPainterPath parsePath(const SourceLine& line) {
        QPainterPath path;
        while (next_ < words_.size()) {
            const std::string& command = nextWord(line);
            if (command == "M") {
                path.moveTo(nextPoint(line));
            } else if (command == "L") {
                path.lineTo(nextPoint(line));
            } else if (command == "Q") {
                // The control point is read first on purpose: the order in which C++ evaluates
                // function arguments is not fixed, and two nextPoint calls in one argument list
                // could swap the points.
                const QPointF control = nextPoint(line);
                path.quadTo(control, nextPoint(line));
            } else if (command == "C") {
                const QPointF first = nextPoint(line);
                const QPointF second = nextPoint(line);
                path.cubicTo(first, second, nextPoint(line));
            } else if (command == "Z") {
                path.closeSubpath();
            } else {
                reader_.fail(line.number,
                             "path commands are M, L, Q, C and Z, not \"" + command + "\"");
            }
        }
        return path;
    }

    QPainterPath parseStar(const SourceLine& line) {
        const QPointF centre = nextPoint(line);
        const double outer = nextNumber(line);
        const double inner = nextNumber(line);
        QPainterPath path;
        constexpr int corners = 10;
        for (int corner = 0; corner < corners; ++corner) {
            const double radius = corner % 2 == 0 ? outer : inner;
            // Starts straight up, as y grows downwards, and turns 36 degrees per corner,
            // alternating tips and notches. With centre 50 50, outer 40 and inner 16, corner 0 is
            // (50, 10) and corner 1 about (59.4, 37.1).
            const double angle = -std::numbers::pi / 2 + corner * std::numbers::pi / 5;
            const QPointF point =
                centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
            corner == 0 ? path.moveTo(point) : path.lineTo(point);
        }
        path.closeSubpath();
        return path;
    }

    // The outline is centred on the path, half of its width on either side. QPainterPath fills by
    // the odd-even rule unless told otherwise, so a subpath drawn inside another cuts a hole.
    void paint(const Shape& shape) {
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(shape.fill ? QBrush(*shape.fill) : QBrush(Qt::NoBrush));
        painter.setPen(shape.outline ? QPen(*shape.outline, shape.outlineWidth, Qt::SolidLine,
                                            Qt::RoundCap, Qt::RoundJoin)
                                     : QPen(Qt::NoPen));
        painter.drawPath(shape.path);
    }

    SourceReader reader_;
    QImage image_;
    std::vector<std::string> words_;
    std::size_t next_ = 0;
};

} // namespace

QImage renderEmblem(std::string_view text, const std::string& fileName) {
    return EmblemParser(text, fileName).render();
}

// Fits the emblem inside the box without stretching it, so one side may stay shorter: a square
// emblem at zoom 2, in a box of 154 x 220, becomes 154 x 154.
QImage crestAtZoom(const QImage& emblem, int zoom) {
    // Premultiplied, so that smoothing never pulls the colour of see-through pixels into the edge.
    return emblem.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(kCrestBox * zoom, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace velmora::datatool
