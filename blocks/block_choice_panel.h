#pragma once
// The choice-rows panel of the dialogs that show one block element by
// element: a column of row statics (ids from 1700) scrolled by the bar 1698,
// a highlighted row and the block's number in the label 1699. One panel at
// a time: each dialog that has one empties it when it opens.
#include <string>

#include "platform/message.h"
#include "platform/types.h"

namespace platform {
class Canvas;
}

namespace blocks {

constexpr int kChoicePanelBlockLabel = 1699;

struct BlockChoicePanel {
  int visibleRows = 0;
  int block = 0;  // 0: empty panel
  int totalRows = 0;
  int firstRow = 0;
  int highlightedRow = -1;
  bool descriptionPending = false;
  std::string description;  // of the element of the highlighted row (UTF-8)
};
BlockChoicePanel& ChoicePanel();

// No block shown; the scroll bar disabled.
void EmptyChoicePanel(platform::WindowHandle dialog);
// Shows the block holding the byte offset of the block list and highlights
// the subject row of the first entry at or after it.
void ShowBlockInChoicePanel(platform::WindowHandle dialog, int entryOffset);
// Paints visible row i; true when it is the highlighted row.
bool DrawChoiceRow(platform::WindowHandle dialog, platform::Canvas& canvas, platform::Rect rect, int visibleRow);
// A click on visible row i highlights it when the block has that row; the
// next paint of it shows its description. True when it did.
bool ClickChoiceRow(platform::WindowHandle dialog, int visibleRow);
void ScrollBlockChoicePanel(platform::WindowHandle dialog, platform::ScrollCode code, int thumbPosition);

}  // namespace blocks
