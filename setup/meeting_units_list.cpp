/*
 * Lists the valid units that name one subject and lets the user walk along the cells of their
 * records. SetUpMeetingUnits installs the key and mouse filters and the row height, and
 * FillMeetingUnits then loads the rows, each carrying its unit number as item data, and resets the
 * columns. The current column is kept here, while the first visible one lives in
 * ui::DialogListOffset(), shared with the scrolling code in ui. Keys and clicks change these, then
 * repaint the list and refresh the description of the current cell.
 */
#include "setup/meeting_units_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/lists/record_lengths.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "setup/trial_report_rows.h"
#include "ui/dialog_list_scroll.h"
#include "ui/list_drawing.h"
#include "ui/owner_draw.h"
#include "ui/record_grid.h"
#include "ui/record_row.h"

namespace setup {
namespace {

using platform::WindowHandle;

constexpr int kMeetingUnitCount = 301;
constexpr int kMeetingCellDescription = 205;

// One state for the whole program, not one per dialog; FillMeetingUnits resets it when it finds a
// unit.
struct MeetingUnitColumns {
  int current = 0;
  int range = 0;  // the scroll bar's range
};
MeetingUnitColumns& MeetingColumns() {
  static MeetingUnitColumns c;
  return c;
}

WindowHandle MeetingUnitListOf(WindowHandle dialog) { return platform::DialogItem(dialog, kMeetingUnitList); }
int FirstMeetingColumn() { return ui::DialogListOffset().offset; }
int VisibleMeetingColumns(WindowHandle dialog) {
  return ui::RecordRowVisibleCells(platform::ClientRect(MeetingUnitListOf(dialog)).Width());
}

// True if an entry of the unit names the subject; the visit runs through the entries to the end
// even after a match.
bool MeetingUnitHasSubject(int unit, int subject) {
  bool found = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) { found |= e.subject == subject; });
  return found;
}

// The limit is the same range the scroll bar was given, so bar and drawn columns agree even when a
// caller asks for too much.
void SetFirstMeetingColumn(WindowHandle dialog, int first) {
  ui::DialogListOffset().offset = std::clamp(first, 0, std::max(MeetingColumns().range, 0));
  platform::SetScrollControlPosition(platform::DialogItem(dialog, kMeetingUnitScroll), FirstMeetingColumn());
}

void RepaintMeetingUnits(WindowHandle dialog) {
  platform::InvalidateWindow(MeetingUnitListOf(dialog));
  ShowMeetingUnitCell(dialog);
}

// Left and Right move the current column, scrolling when it leaves the view.
bool OnMeetingColumnKey(WindowHandle dialog, const platform::Message& m) {
  if (m.id != platform::Msg::KeyDown || (m.key != platform::key::kLeft && m.key != platform::key::kRight)) return false;
  MeetingUnitColumns& c = MeetingColumns();
  const int visible = VisibleMeetingColumns(dialog);
  if (m.key == platform::key::kLeft) {
    c.current = std::max(c.current - 1, 0);
    if (c.current < FirstMeetingColumn()) SetFirstMeetingColumn(dialog, c.current);
  } else {
    // The limit lets the last column scroll as far as the bar does: with range 20 and 8 visible
    // cells, current stops at 27 and the first column becomes 27 - 8 + 1 = 20.
    c.current = std::min(c.current + 1, c.range + visible - 1);
    if (c.current >= FirstMeetingColumn() + visible) SetFirstMeetingColumn(dialog, c.current - visible + 1);
  }
  RepaintMeetingUnits(dialog);
  // True keeps the key from the list, where Left and Right would otherwise move the selected row.
  return true;
}

// A click on a cell of a row makes its column current (the row is chosen by
// the list itself).
bool OnMeetingColumnClick(WindowHandle dialog, const platform::Message& m) {
  if (m.id != platform::Msg::LeftButtonDown) return false;
  const WindowHandle list = MeetingUnitListOf(dialog);
  if (platform::ListItemFromPoint(list, m.point) < 0) return false;
  // The unit number takes up room only while the first column is 0; after scrolling, cells start
  // at the left edge.
  const int numberWidth = FirstMeetingColumn() == 0 ? ui::kRecordRowCellChars * ui::ListCharWidth() : 0;
  const int x = m.point.x - numberWidth;
  // With a number width of 30 and a pitch of 20, x = 95 gives (95 - 30) / 20 = column 3. Negative
  // x is singled out because division would round a click on the number to column 0.
  const int column = x < 0 ? -1 : x / std::max(ui::RecordRowCellPitch(), 1);
  if (column >= 0 && column < VisibleMeetingColumns(dialog)) {
    MeetingColumns().current = FirstMeetingColumn() + column;
    RepaintMeetingUnits(dialog);
  }
  return false;
}

}  // namespace

void SetUpMeetingUnits(WindowHandle dialog) {
  const WindowHandle list = MeetingUnitListOf(dialog);
  // The filters outlive this call, so they hold the dialog handle by value.
  platform::SetControlKeyFilter(list, [dialog](platform::Message& key) { return OnMeetingColumnKey(dialog, key); });
  platform::SetControlMouseFilter(list, [dialog](const platform::Message& m) { return OnMeetingColumnClick(dialog, m); });
  platform::SetListItemHeight(list, ui::ElementLists().textHeight + 2);
}

void FillMeetingUnits(WindowHandle dialog, int subject) {
  const WindowHandle list = MeetingUnitListOf(dialog);
  platform::ListReset(list);
  int longest = -1;
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (model::IsUnitInvalid(u) != 0 || !MeetingUnitHasSubject(u, subject)) continue;
    platform::ListAddItem(list, std::to_string(u), u);
    // Record lengths count 16-bit words, hence the factor 2 for bytes; the longest record listed
    // sets the range for all rows.
    longest = std::max(longest, 2 * model::BlockRecordLength(model::UnitEntryListAt(u)));
  }
  // With no unit found, the column state and the scroll bar keep their former values; the list is
  // empty and the count shows 0.
  if (longest >= 0) {
    MeetingColumns() = {0, longest};
    ui::DialogListOffset() = {0, longest};
    platform::SetScrollControl(platform::DialogItem(dialog, kMeetingUnitScroll), 0, longest, 1, 0);
  }
  platform::SetItemText(dialog, kMeetingUnitCount, std::to_string(platform::ListCount(list)));
}

void DrawMeetingUnitRow(const platform::DrawItemInfo& item) {
  if (item.item < 0 || item.canvas == nullptr) return;
  const int unit = static_cast<int>(item.itemData);
  if (unit < 1 || unit > model::UnitCount()) return;
  ui::RecordRowLook look;
  look.firstCell = FirstMeetingColumn();
  look.selected = (item.state & platform::itemstate::kSelected) != 0;
  // Only the selected row shows a current cell; -1 means none on the others.
  look.currentCell = look.selected ? MeetingColumns().current : -1;
  ui::PaintRecordRow(*item.canvas, item.rect, unit, model::UnitEntryListAt(unit), false, look);
  if ((item.state & platform::itemstate::kFocus) != 0) item.canvas->DrawFocusRect(item.rect);
}

void ScrollMeetingUnits(WindowHandle dialog, const platform::Message& m) {
  ui::HandleDialogScroll(dialog, m.scrollCode, m.scrollPosition, kMeetingUnitScroll);
}

void ShowMeetingUnitCell(WindowHandle dialog) {
  const WindowHandle list = MeetingUnitListOf(dialog);
  const int row = platform::ListCurrent(list);
  if (row < 0) return;
  const int unit = static_cast<int>(platform::ListItemData(list, row));
  if (unit < 1 || unit > model::UnitCount()) return;
  const std::vector<ui::RecordCell> cells = ui::RecordCells(model::UnitEntryListAt(unit));
  const int column = MeetingColumns().current;
  // The current column may lie past the end of a short record, since its limit comes from the
  // longest one. The old description then stays, as it does for a cell that stands for no element.
  if (column >= static_cast<int>(cells.size()) || cells[static_cast<std::size_t>(column)].kind < 0) return;
  const ui::RecordCell& cell = cells[static_cast<std::size_t>(column)];
  platform::SetItemText(dialog, kMeetingCellDescription, ElementDescriptionText(cell.kind, cell.element));
}

}  // namespace setup
