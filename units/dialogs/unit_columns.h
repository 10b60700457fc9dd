#pragma once
// The unit rows of the review dialogs that show a unit's cells column by
// column from a margin: its placement (with the relation to another unit of
// the list), then per entry its subject, teacher, room and groups; a column
// cursor moved by clicks, the Left and Right keys and the scroll bar 224.
#include <string>
#include <vector>

#include "platform/message.h"
#include "platform/types.h"

namespace units {

// A column of a unit row: a text (kind -1) or an element.
struct UnitColumn {
  int kind = -1;
  int element = 0;
  std::string text;  // UTF-8
  int header = -1;   // the placement cell: the unit's header word
  std::string mark;  // drawn in the placement cell, 2 characters past the period
};

// "I" when the two units are related through a plain relation word, "S" when
// they are in one chain, "D" when related with a kind, else empty.
std::string PairRelationLetter(int unit, int other);
// The placement cell (day and period from 1, "0" and "0" unplaced) with the
// mark, then the element cells of the entries.
std::vector<UnitColumn> UnitColumns(int unit, const std::string& mark);
// The number of element cells of the widest of the units' entry lists (its
// 16-bit words, as the scroll range).
int WidestEntryWords(const std::vector<int>& units);

// The first visible column is the offset of the dialog's bar 224
// (ui::DialogListOffset), the last the cursor may reach its maximum.
struct ColumnCursor {
  int marginChars = 0;  // where the first visible column starts
  int selected = 0;     // column under the cursor
  int visible = 1;
};
// Visible columns of the list: (client width - margin) / 6 characters.
void MeasureColumns(ColumnCursor& c, platform::WindowHandle list, int spareChars);

struct DrawnColumns {
  bool selectedDrawn = false;  // the selected column was one of the cells
  bool selectedBlank = false;  // it lies past the cells, within the view
  UnitColumn selectedColumn;
};
// Draws the columns from the first visible one in cells 5.5 characters wide
// at a pitch of 6, "»" when more follow; the selected column (when asked)
// in the selection colours, a blank selected cell past the last one.
DrawnColumns DrawUnitColumns(platform::Canvas& canvas, const platform::Rect& row, const ColumnCursor& c,
                             const std::vector<UnitColumn>& columns, bool showSelected);

// The column a click at x in the list selects; -1 outside the cells.
int ColumnAtX(const ColumnCursor& c, int x);
// Left (-1) or Right (+1): the cursor moves one column, scrolling the view
// and bar 224 of the dialog when it leaves it. False when it could not move.
bool StepColumn(ColumnCursor& c, platform::WindowHandle dialog, int step);

}  // namespace units
