/*
 * Scrolls a run of row controls over a longer list of items. ScrollChoiceRows turns the bar's
 * request into a new first row, limits it, stores it in the caller's variable, and then updates
 * the bar and invalidates the rows. The caller owns the first row; no scroll state is kept here.
 */
#include "ui/choice_rows.h"

#include <algorithm>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"

namespace ui {
namespace {

constexpr int kMostChoiceRows = 256;
constexpr int kChoiceRowsPage = 5;

// The result may lie outside the list; ScrollChoiceRows clamps it.
int ScrollStep(platform::ScrollCode code, int thumbPosition, int firstRow) {
  switch (code) {
    case platform::ScrollCode::LineUp: return firstRow - 1;
    case platform::ScrollCode::LineDown: return firstRow + 1;
    case platform::ScrollCode::PageUp:
    case platform::ScrollCode::Top: return firstRow - kChoiceRowsPage;
    case platform::ScrollCode::PageDown:
    case platform::ScrollCode::Bottom: return firstRow + kChoiceRowsPage;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: return thumbPosition;
    default: return firstRow;
  }
}

}  // namespace

// Row ids must be consecutive, since counting stops at the first missing one, or at 256.
int CountChoiceRows(platform::WindowHandle dialog) {
  int rows = 0;
  while (rows < kMostChoiceRows && platform::DialogItem(dialog, kFirstChoiceRow + rows) != platform::kNoWindow) ++rows;
  return rows;
}

void RepaintChoiceRows(platform::WindowHandle dialog) {
  const int rows = CountChoiceRows(dialog);
  for (int row = 0; row < rows; ++row) platform::InvalidateWindow(platform::DialogItem(dialog, kFirstChoiceRow + row));
}

bool ScrollChoiceRows(platform::WindowHandle dialog, platform::ScrollCode code, int thumbPosition, int& firstRow,
                      int totalRows, int shownRows) {
  if (totalRows <= shownRows) return false;
  // With 12 items and 5 rows the range is 0 to 7, so a page down from 5 asks for 10 and gets 7.
  // The early return above keeps the upper limit positive.
  const int moved = std::clamp(ScrollStep(code, thumbPosition, firstRow), 0, totalRows - shownRows);
  if (moved == firstRow) return false;
  firstRow = moved;
  const platform::WindowHandle bar = platform::DialogItem(dialog, kChoiceRowsScrollBar);
  if (bar != platform::kNoWindow) platform::SetScrollControl(bar, 0, totalRows - shownRows, 0, firstRow);
  RepaintChoiceRows(dialog);
  return true;
}

}  // namespace ui
