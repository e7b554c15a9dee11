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

} // namespace velmora::datatool
