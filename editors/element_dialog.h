#pragma once
// The element add and edit dialog's parts shared by its files: the state
// of the open dialog and its preference grid (element_dialog_grid.cpp).
#include <cstdint>

#include "editors/editor_state.h"
#include "model/model.h"
#include "platform/message.h"
#include "platform/types.h"
#include "ui/cell_grid.h"

namespace editors {

struct ElementDialogState {
  int kind = 0;
  int mode = 0;  // 0 add, 1 edit
  platform::WindowHandle dialog = platform::kNoWindow;
  bool closedFromOutside = false;  // its kind's elements were merged or deleted
  ui::CellGrid grid;  // the preference grid
};

ElementDialogState& ElementDialog();

constexpr int kGridList = ui::kCellGridList;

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

// The record of the element the dialog adds or edits.
inline model::Record ElementDialogRecord() {
  return model::ElementRecordAt(ElementDialog().kind, Editors().elementDialogIndex);
}

}  // namespace editors
