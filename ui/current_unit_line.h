#pragma once
// The line of one unit along the top of the teacher and room choosers: its
// placement, its chain link and relation words (unless the units window
// hides them), then the subject, teacher, room and groups of each entry,
// one item per owner-drawn cell (controls 1700 on), scrolled by the scroll
// bar 1698, with the unit's number in the static 1699 and one item
// highlighted and described.
#include <string>

#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/types.h"

namespace ui {

constexpr int kUnitLineScrollBar = 1698;
constexpr int kUnitLineNumber = 1699;
constexpr int kUnitLineFirstCell = 1700;

// Item kinds of the line as FindUnitLineItem takes them: 0 to 3 the
// elements, 4 the placement, 5 the chain link, 6 a relation word.
constexpr int kLinePlacement = 4;
constexpr int kLineChainLink = 5;
constexpr int kLineRelation = 6;

struct CurrentUnitLine {
  int currentUnit = 0;   // 0 or an invalid number: none
  int foundItem = 0;
  int firstItem = 0;
  int itemCount = 0;
  int visibleCells = 0;
  std::string description;  // the highlighted element's, for the status line (UTF-8)
};
CurrentUnitLine& UnitLine();

// The unit whose entry list holds the unit-stream byte offset becomes the
// line's unit, with its item highlighted: the subject of the first entry
// that starts at or after the offset, else the placement.
void SelectUnitAtStreamOffset(platform::WindowHandle dialog, int offset);
// Counts the items, scrolls the highlighted one into the cells, sets the
// scroll bar (disabled when every item fits) and the number, and repaints.
void RefreshUnitLine(platform::WindowHandle dialog);
// A click on the cell: its item, when the line has one there, becomes the
// highlighted one; true when it did.
bool ClickUnitLineCell(platform::WindowHandle dialog, int cell);
// The bar 1698 scrolls the items.
void ScrollUnitLine(platform::WindowHandle dialog, platform::ScrollCode code, int thumbPosition);
// Paints the item shown in the cell; true when it is the highlighted one.
bool PaintCurrentUnitLine(platform::WindowHandle dialog, platform::Canvas& canvas, platform::Rect rect, int cell);
// The index of an item of the line: the placement (kind 4), the first
// element of kinds 0 to 3 (subjects: after skipping `occurrence`), the chain
// link (5), a relation word (6, after skipping `occurrence`); the item count
// for anything else; -1 without a valid unit.
int FindUnitLineItem(int kind, int element, int occurrence);

}  // namespace ui
