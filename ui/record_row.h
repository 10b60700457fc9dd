#pragma once
// One block or unit painted as a row of an owner-drawn list: its number,
// then its cells side by side (the header cell, then per entry its subject,
// teacher, room and groups), from a first cell on, cut with "»" at the
// list's right edge.
#include <cstdint>

#include "platform/canvas.h"
#include "platform/types.h"

namespace ui {

// Character widths of a cell; cells stand half a character apart.
constexpr int kRecordRowCellChars = 5;

struct RecordRowLook {
  int firstCell = 0;     // cells before it are skipped; above 0 also hides the number
  int currentCell = -1;  // highlighted (an empty cell past the last one), -1 none
  bool selected = false; // the number drawn highlighted
};

// The distance from one cell to the next.
int RecordRowCellPitch();
// How many cells fit beside one another in a list of that width.
int RecordRowVisibleCells(int listWidth);
// Paints the row; a unit's header cell takes the invalid-unit colours when
// the unit is marked invalid.
void PaintRecordRow(platform::Canvas& canvas, const platform::Rect& row, int number, const std::uint8_t* record,
                    bool block, const RecordRowLook& look);

}  // namespace ui
