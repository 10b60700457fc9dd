#pragma once
// The row controls of the choosers that show one block or unit item by
// item (owner-drawn statics from 1700 on, scrolled by the bar 1698).
#include "platform/message.h"
#include "platform/types.h"

namespace ui {

constexpr int kChoiceRowsScrollBar = 1698;
constexpr int kFirstChoiceRow = 1700;

// The number of row controls the dialog has, from 1700 on.
int CountChoiceRows(platform::WindowHandle dialog);
// Repaints every row control of the dialog.
void RepaintChoiceRows(platform::WindowHandle dialog);
// A request of the bar 1698 when the rows do not all show: a line, five
// for a page or the top and bottom codes, or the thumb's position. The
// first shown row stays within 0 to total - shown; when it moves the bar
// follows and the rows are repainted. True when it moved.
bool ScrollChoiceRows(platform::WindowHandle dialog, platform::ScrollCode code, int thumbPosition, int& firstRow,
                      int totalRows, int shownRows);

}  // namespace ui
