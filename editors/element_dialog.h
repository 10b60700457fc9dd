#pragma once
// The element add and edit dialog's parts shared by its files: the state
// of the open dialog and its preference grid (element_dialog_grid.cpp).
#include <cstdint>

#include "platform/message.h"
#include "platform/types.h"

namespace editors {

struct ElementDialogState {
  int kind = 0;
  int mode = 0;  // 0 add, 1 edit
  platform::WindowHandle dialog = platform::kNoWindow;
  // The preference grid: cursor (day, visible row, top period) and geometry.
  int cursorDay = 0;
  int cursorRow = 0;
  int topPeriod = 0;
  int leftMargin = 0;
  int columnWidth = 1;
  int topMargin = 0;
  int rowHeight = 1;
  int visibleRows = 1;
};

ElementDialogState& ElementDialog();

constexpr int kGridList = 621;
constexpr int kGridScrollBar = 622;

// Prepares the grid when the dialog opens: its item, geometry and scroll
// bar, and the grid's own keys and clicks.
void PrepareElementGrid(platform::WindowHandle dialog);
void DrawElementGrid(const platform::DrawItemInfo& item);
// The grid's scroll bar moved.
void ScrollElementGrid(const platform::Message& message);
// A click (twice: a double click) on the grid at the pointer.
void ClickElementGrid(bool twice);
// Enter on the grid acts as a double click on the cursor cell.
void StepElementGridCell(bool back);

}  // namespace editors
