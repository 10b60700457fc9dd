#pragma once
// The cells of owner-drawn rows that show elements: the row's colours
// (plain, selected or highlighted) and an element's text on its own colours
// where its kind's colour association gives it some.
#include <string_view>

#include "platform/canvas.h"

namespace units {

enum class RowLook { Plain, Selected, Highlighted };

// Fills the row with its background and leaves the canvas with its text
// colour and a transparent background.
void PaintRowBackground(platform::Canvas& canvas, const platform::Rect& row, RowLook look);
// The text (code page 1252) left-aligned on one line in the cell: on the
// element's colours, unless the row is selected or the element has none.
void DrawElementCell(platform::Canvas& canvas, platform::Rect cell, int kind, int element, std::string_view text,
                     RowLook look);
// A plain text in the row's colours.
void DrawRowText(platform::Canvas& canvas, platform::Rect cell, std::string_view text, RowLook look);

}  // namespace units
