#pragma once
// The highlight of an element cell of the blocks or units list.
#include <cstdint>

#include "platform/canvas.h"

namespace ui {

// Bit 7 of a kind's colour scheme: highlight the cells the criteria name.
constexpr int kCriteriaHighlightBit = 0x80;

// Paints the cell of the element of the kind (0 to 3) in the colour pair of
// the setting (a kind's colour scheme, bits 2-3) when it is highlighted:
// while the list's "Resaltar elementos comunes cursor" is on and
// `cursorItem` names the cursor's block or unit, when that item shares the
// element; else, with bit 7 of the setting, when a criterion of `criteria`
// (a selection state) names it. `entry` is the entry holding the cell (its
// room word) or null; `item` is the row's block or unit; list kind 4 blocks,
// 6 units. Returns the background colour, or -1 when the cell is not
// highlighted (nothing painted then).
int HighlightCellByCriteria(int setting, int kind, int element, const std::uint8_t* entry, platform::Canvas& canvas,
                            const platform::Rect& rect, int listKind, int item, const std::uint8_t* criteria,
                            int cursorItem);

}  // namespace ui
