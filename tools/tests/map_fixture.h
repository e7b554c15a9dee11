#pragma once

#include "map_source.h"

#include <string>
#include <vector>

namespace velmora::datatool::fixtures {

// A 32x24 layout of free ground ('.') with a few cells changed.
struct CellEdit {
    int column;
    int row;
    char symbol;
};

inline std::vector<std::string> layoutWith(const std::vector<CellEdit>& edits) {
    std::vector<std::string> rows(kLayoutRows, std::string(kLayoutColumns, '.'));
    for (const CellEdit& edit : edits) {
        rows[static_cast<std::size_t>(edit.row)][static_cast<std::size_t>(edit.column)] =
            edit.symbol;
    }
    return rows;
}

// Rows 1 and 20 and columns 1 and 28 walled, as on a real map.
inline std::vector<std::string> walledLayout() {
    std::vector<std::string> rows = layoutWith({});
    for (int i = 1; i <= 28; ++i) {
        rows[1][static_cast<std::size_t>(i)] = 'T';
        rows[20][static_cast<std::size_t>(i)] = 'T';
    }
    for (int row = 1; row <= 20; ++row) {
        rows[static_cast<std::size_t>(row)][1] = 'T';
        rows[static_cast<std::size_t>(row)][28] = 'T';
    }
    return rows;
}

inline const std::string kCanteen = "item Cantil\n"
                                    "picture cantil\n"
                                    "at 200 150\n"
                                    "heals 5\n"
                                    "end\n";

// A complete, valid map source; `statements` adds exits or persons, `layout` replaces the
// open field and `item` the canteen (keep it five lines long and later line numbers hold).
inline std::string mapText(const std::vector<std::string>& layout,
                           const std::string& statements = "", const std::string& item = kCanteen) {
    std::string text = "music marcha\n"
                       "legend\n"
                       ". A grama\n"
                       "T N grama + arvore\n"
                       "D P porta\n"
                       "end\n"
                       "layout\n";
    for (const std::string& row : layout) {
        text += row + "\n";
    }
    text += "end\n"
            "person Sargento Bruno\n"
            "sprite bruno\n"
            "at 160 80\n"
            "says Bem-vindo!\n"
            "end\n";
    return text + item + statements;
}

} // namespace velmora::datatool::fixtures
