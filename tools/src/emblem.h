#pragma once

#include <QImage>

#include <string>
#include <string_view>

namespace velmora::datatool {

// The studio crest is described as flat shapes on a canvas:
//   canvas <width> <height>
//   path <fill|none> <outline|none> <outline width> M x y L x y Q cx cy x y C ... Z
//   star <fill|none> <outline|none> <outline width> <cx> <cy> <outer radius> <inner radius>
// and painted smoothly on a see-through background.
QImage renderEmblem(std::string_view text, const std::string& fileName);

// The window shows the crest in a box of 77 x 110 at each zoom from 1 to 4.
inline constexpr QSize kCrestBox{77, 110};
inline constexpr int kLargestZoom = 4;

// The crest as the window shows it at this zoom, smoothed down from the emblem: a picture for each
// zoom spares the game shrinking a larger one at every start.
QImage crestAtZoom(const QImage& emblem, int zoom);

} // namespace velmora::datatool
