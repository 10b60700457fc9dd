#pragma once
// What the set-up's owner-drawn day-hour grids and rows share: the grid
// control and its scroll bar, the columns the labels take, the colours of
// the cells, the text flags of a row and the mark that ends a row.
#include <string>

#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/types.h"

namespace setup {

constexpr int kGrid = 621;
constexpr int kGridScroll = 622;

// Character columns of the hour-type column at the right, and its heading.
constexpr int kTypeColumns = 8;
constexpr int kStrType = 483;  // "Tipo"

// Colour indices: the first of the cell values, and the recess cells.
constexpr int kFirstColour = 6;
constexpr int kRecessColour = 7;

constexpr unsigned kSingleLine = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
inline const std::string kRowEnd = "\xC2\xBB";  // "»"

inline void RepaintGrid(platform::WindowHandle dialog) { platform::RedrawList(platform::DialogItem(dialog, kGrid)); }

}  // namespace setup
