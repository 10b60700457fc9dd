/*
 * Lays a block or unit record out as a flat list of cells, paints them row by row in a dialog
 * control, and handles scrolling and clicks. These functions share one RecordGridState:
 * ScrollDialogList measures the control and resets the state, after which the caller sets
 * recordShown; clicks, scrolling and ShowRecordCell change selectedCell or firstCell, and the next
 * painting puts the change on screen. Painting also counts the cells, which the scroll bar and
 * ScrollDialogGrid then rely on, and writes the description of the selected cell into the label.
 */
#include "ui/record_grid.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/services.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/list_drawing.h"
#include "ui/owner_draw.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kCellChars = 6;
constexpr int kPageCells = 5;
constexpr int kGridPreferences = 16;
constexpr std::uint8_t kKeepLabelBit = 0x08;  // the label keeps its text through one painting
constexpr int kBlocksListKind = 4;

// A 14-pixel text gives 16-pixel rows. Painting and DialogGridCellAtPoint both use this height; if
// they differed, a click would land on the wrong row.
int RowHeight() { return ElementLists().textHeight + 2; }

bool KeepsLabel() { return (services::pref::Byte(kGridPreferences) & kKeepLabelBit) != 0; }
void ClearKeepLabel() {
  services::pref::SetByte(kGridPreferences, services::pref::Byte(kGridPreferences) & ~kKeepLabelBit);
}

WindowHandle ScrollBar(WindowHandle dialog) { return platform::DialogItem(dialog, kRecordGridScrollBar); }

void ShowCellDescription(WindowHandle dialog, const RecordCell& cell) {
  char text[200] = {};
  model::DescribeElement(cell.element, cell.kind, text);
  platform::SetItemText(dialog, kRecordGridLabel, platform::Utf8From1252(text));
}

// The bar runs over the possible first cells: 40 cells with 30 visible give positions 0 to 10. It
// reads totalCells, so it has to run after the painting has counted them.
void UpdateScrollBar(WindowHandle dialog) {
  const RecordGridState& g = RecordGrid();
  const WindowHandle bar = ScrollBar(dialog);
  if (g.totalCells > g.visibleCells) {
    platform::SetScrollControl(bar, 0, g.totalCells - g.visibleCells, 0, g.firstCell);
    platform::EnableItem(dialog, kRecordGridScrollBar, true);
  } else {
    platform::EnableItem(dialog, kRecordGridScrollBar, false);
  }
}

void PaintCells(WindowHandle dialog, platform::Canvas& canvas, const std::uint8_t* record) {
  RecordGridState& g = RecordGrid();
  const bool keepLabel = KeepsLabel();
  // Emptied first, because the loop fills it only on meeting a selected element cell in view; with
  // the header selected, or the selected cell scrolled away, the label stays blank.
  if (!keepLabel) platform::SetItemText(dialog, kRecordGridLabel, "");
  const std::vector<RecordCell> cells = RecordCells(record);
  const int cw = ListCharWidth();
  for (int index = 0; index < static_cast<int>(cells.size()); ++index) {
    const int k = index - g.firstCell;
    // One cell more than fits is let through, k == visibleCells, as the sign that the record goes
    // on; it becomes the "»" mark below.
    if (k < 0 || k > g.visibleCells) continue;
    // The limit keeps that extra cell on the last row: with 10 columns and 3 rows, k = 30 gives
    // row 2 and column 10, the margin to the right of the last full cell.
    const int row = std::min(k / g.columns, g.rows - 1);
    const int column = k - row * g.columns;
    const int left = cw + kCellChars * cw * column;
    const int top = row * RowHeight();
    const platform::Rect rect{left, top, left + kCellChars * cw, top + RowHeight() - 1};
    if (k == g.visibleCells) {
      services::SetSystemColours(canvas, kStyleWindow);
      platform::Rect mark = rect;
      canvas.DrawText(mark, "»", platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
      continue;
    }
    const RecordCell& cell = cells[static_cast<std::size_t>(index)];
    const bool selected = index == g.selectedCell;
    if (cell.kind < 0) {
      // The header painter sets no colours and fills no background, so both are done here before
      // it draws; the element painter does its own.
      services::SetSystemColours(canvas, selected ? kStyleHighlight : kStyleWindow);
      canvas.FillRect(rect, platform::SolidBrush(canvas.BackColour()));
      PaintRecordHeaderCell(canvas, rect, services::ReadU16(record), model::Model().currentListKind == kBlocksListKind);
      continue;
    }
    PaintRecordElementCell(canvas, rect, cell, selected);
    if (selected && !keepLabel) ShowCellDescription(dialog, cell);
  }
  g.totalCells = static_cast<int>(cells.size());
}

}  // namespace

// An entry with two groups adds five cells, so a record of that one entry has six with its header.
// An unreadable record gives an empty list, without even the header cell.
std::vector<RecordCell> RecordCells(const std::uint8_t* record) {
  const std::uint8_t* end = model::ListTableEnd(record);
  std::vector<RecordCell> cells;
  if (!model::CanRead(record, end, 1)) return cells;
  cells.push_back({});
  const std::uint8_t* entry = record + model::kWordBytes;
  while (model::CanRead(entry, end, model::kEntryFixedWords + 1) && model::WordAt(entry, 0) != model::kEndWord) {
    cells.push_back({model::kSubjects, model::EntrySubject(entry)});
    cells.push_back({model::kTeachers, model::EntryTeacher(entry)});
    cells.push_back({model::kRooms, model::EntryRoom(entry)});
    const std::uint8_t* group = model::EntryGroups(entry);
    for (; model::BoundedWord(group, end) != model::kEndWord; group += model::kWordBytes) {
      cells.push_back({model::kGroups, services::ReadU16(group)});
    }
    // Steps over the end word that closes the groups; if another end word follows, the loop
    // condition takes it as the end of the record.
    entry = group + model::kWordBytes;
  }
  return cells;
}

void PaintRecordHeaderCell(platform::Canvas& canvas, const platform::Rect& rect, int header, bool block) {
  const int cw = ListCharWidth();
  if (block) {
    DrawNumberLeft(canvas, rect, model::BlockCommonDays(header));
    if (model::BlockIncompatibilityKinds(header) != 0) {
      char letters[2] = {};
      model::BlockIncompatibilityLetters(header, letters);
      platform::Rect codeRect{rect.left + 3 * cw, rect.top, rect.right, rect.bottom};
      canvas.DrawText(codeRect, std::string(letters, 2), platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
    }
    return;
  }
  // Day and period count from 0 in the placement and are shown from 1, which leaves 0 free to mean
  // not placed: day 0 and period 2 appear as 1 and 3.
  const int placement = model::PlacementOfHeader(header);
  const bool placed = placement != model::kNotPlaced;
  DrawNumberLeft(canvas, rect, placed ? model::DayOfPlacement(placement) + 1 : 0);
  const platform::Rect periodRect{rect.left + 2 * cw, rect.top, rect.right, rect.bottom};
  DrawNumberLeft(canvas, periodRect, placed ? model::PeriodOfPlacement(placement) + 1 : 0);
}

void PaintRecordElementCell(platform::Canvas& canvas, platform::Rect rect, const RecordCell& cell, bool selected) {
  rect.right -= ListCharWidth() / 2;
  if (selected) {
    services::SetSystemColours(canvas, kStyleHighlight);
  } else if (SetElementColours(canvas, cell.kind, model::OrderPositionOf(cell.kind, cell.element), kViewDialogs) < 0) {
    services::SetSystemColours(canvas, kStyleWindow);
  }
  // The brush takes the background colour set by the branches above, so the colours must be chosen
  // before the fill.
  canvas.FillRect(rect, platform::SolidBrush(canvas.BackColour()));
  const auto* abbreviation = reinterpret_cast<const char*>(model::ElementRecordAt(cell.kind, cell.element));
  // The search is bounded by the field's length, so an abbreviation that fills the whole field
  // needs no terminating zero.
  const std::string_view text(abbreviation, std::find(abbreviation, abbreviation + model::kAbbreviationLength, '\0') - abbreviation);
  canvas.DrawText(rect, platform::Utf8From1252(text), platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
}

RecordGridState& RecordGrid() {
  static RecordGridState state;
  return state;
}

void ScrollDialogList(WindowHandle dialog) {
  RecordGridState& g = RecordGrid();
  const platform::Rect grid = platform::ClientRect(platform::DialogItem(dialog, kRecordGridControl));
  const int cw = ListCharWidth();
  // Two character widths are set aside, the left margin and the room for the "»" mark: a control
  // 62 characters wide gives (62 - 2) / 6 = 10 columns. The minimum of 1 keeps the divisions by
  // columns valid in a control too narrow for one cell.
  g.columns = std::max((grid.Width() - 2 * cw) / (kCellChars * cw), 1);
  g.rows = std::max(grid.Height() / RowHeight(), 1);
  g.visibleCells = g.columns * g.rows;
  // The record is forgotten as well, so recordShown has to be set after this call, not before it.
  g.recordShown = 0;
  g.selectedCell = -1;
  g.firstCell = 0;
  g.totalCells = 0;
  platform::EnableItem(dialog, kRecordGridScrollBar, false);
  const auto& fonts = services::ShellState().fonts;
  platform::SetControlFont(platform::DialogItem(dialog, kRecordGridControl), fonts.listFont);
  platform::SetControlFont(platform::DialogItem(dialog, kRecordGridLabel), fonts.boldFont);
}

void PaintDialogGrid(WindowHandle dialog, const platform::DrawItemInfo& item, const std::uint8_t* record) {
  platform::Canvas& canvas = *item.canvas;
  canvas.FillRect(item.rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  canvas.SelectFont(services::ShellState().fonts.listFont);
  canvas.SetBackMode(platform::BackMode::Opaque);
  RecordGridState& g = RecordGrid();
  if (g.recordShown != 0 && record != nullptr) {
    PaintCells(dialog, canvas, record);
  } else {
    g.totalCells = 0;
  }
  // Cleared whether or not a record was painted, so a request to keep the label does not carry
  // over to a later painting.
  ClearKeepLabel();
  UpdateScrollBar(dialog);
}

// Cell 23 with 10 columns scrolls to cell 20. Nothing is invalidated here, so the change shows at
// the next painting.
void ShowRecordCell(int cell) {
  RecordGridState& g = RecordGrid();
  g.selectedCell = cell;
  g.firstCell = cell - cell % std::max(g.columns, 1);
}

void ScrollDialogGrid(WindowHandle dialog, platform::ScrollCode code, int thumbPosition) {
  RecordGridState& g = RecordGrid();
  // Besides skipping a grid that fits whole, this keeps the upper bound of the clamp below above
  // zero; std::clamp needs its bounds in order.
  if (g.totalCells <= g.visibleCells) return;
  int first = g.firstCell;
  switch (code) {
    case platform::ScrollCode::LineUp: first -= 1; break;
    case platform::ScrollCode::LineDown: first += 1; break;
    case platform::ScrollCode::PageUp:
    case platform::ScrollCode::Top: first -= kPageCells; break;
    case platform::ScrollCode::PageDown:
    case platform::ScrollCode::Bottom: first += kPageCells; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: first = thumbPosition; break;
    case platform::ScrollCode::EndScroll: return;  // the end of a drag or a press moves nothing
  }
  first = std::clamp(first, 0, g.totalCells - g.visibleCells);
  if (first == g.firstCell) return;
  g.firstCell = first;
  platform::SetScrollControlPosition(ScrollBar(dialog), first);
  platform::InvalidateWindow(platform::DialogItem(dialog, kRecordGridControl));
}

void DialogGridClick(WindowHandle dialog) {
  RecordGridState& g = RecordGrid();
  if (g.recordShown == 0 || g.rows < 1) return;
  const WindowHandle grid = platform::DialogItem(dialog, kRecordGridControl);
  const platform::Point at = platform::ToClient(grid, platform::MouseScreenPosition());
  const std::uint32_t cell = DialogGridCellAtPoint(services::PackPoint(at.x, at.y), g.columns, g.rows, 1);
  if (cell == services::kNoGridCell) return;
  // The high word is the row and the low word the column: with 10 columns and firstCell 5, row 2
  // and column 3 select cell 5 + 3 + 20 = 28. An empty place past the last cell gives a number
  // that no cell has, so the painting highlights nothing.
  g.selectedCell = g.firstCell + static_cast<int>(cell & 0xFFFF) + static_cast<int>(cell >> 16) * g.columns;
  platform::InvalidateWindow(grid);
}

namespace {

std::uint32_t CellAtPoint(std::uint32_t point, int columns, int rows, int marginChars, int rowHeight) {
  const platform::Point at = services::UnpackPoint(point);
  const int cw = ListCharWidth();
  const int x = at.x - marginChars * cw;
  // Tested before dividing: integer division rounds towards zero, so a point just left of the
  // margin would otherwise count as column 0.
  if (x < 0 || at.y < 0 || rowHeight <= 0) return services::kNoGridCell;
  const int column = x / (kCellChars * cw);
  const int row = at.y / rowHeight;
  if (column >= columns || row >= rows) return services::kNoGridCell;
  return (static_cast<std::uint32_t>(row) << 16) | static_cast<std::uint32_t>(column);
}

}  // namespace

std::uint32_t DialogGridCellAtPoint(std::uint32_t point, int columns, int rows, int marginChars) {
  return CellAtPoint(point, columns, rows, marginChars, RowHeight());
}

std::uint32_t DialogGridCellAtPointTight(std::uint32_t point, int columns, int rows, int marginChars) {
  return CellAtPoint(point, columns, rows, marginChars, ElementLists().textHeight + 1);
}

}  // namespace ui
