/*
 * Paints and steers the two week grids and the unit list of the unit-preference window. The scroll
 * positions, the chosen column and the geometry live in the shared UnitPreferences() state, which
 * SetUpPreferenceGrids has to fill before the list is loaded or anything is painted.
 * FillPreferenceUnits loads the units, and from then on a change of row or column leads to
 * ShowChosenUnit, which renews the texts and repaints. The grid of the caret unit is worked out
 * again at each painting, while the minimum grid is read from the state.
 */
#include "setup/unit_preference_grids.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "generator/element_data_check.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "setup/dialog_basics.h"
#include "setup/drawn_grid_style.h"
#include "setup/parameter_access.h"
#include "setup/trial_report_rows.h"
#include "setup/unit_preference_state.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace setup {
namespace {

using platform::WindowHandle;

constexpr int kUnitGridTitle = 720;
constexpr int kUnitRowNumber = 301;
constexpr int kStrPreferences = 4407;  // "Preferencias:"
constexpr int kStrUnit = 4306;         // "Unidad"
constexpr int kTopMargin = 5;
// The index of "-" in kValueLetters, forced on cells without class whatever their byte holds.
constexpr int kNoClassValue = 4;
// Indexed by a cell's byte divided by two; values above 5 share the last letter.
constexpr char kValueLetters[] = " ?!N-F";
constexpr int kUnitNumberColumn = 0;
constexpr int kPlacementColumn = 1;
constexpr int kPageColumns = 5;

// At least 1, because SetUpPreferenceGrids divides the grid's width by it.
int ShownDays() { return std::max(model::DayCount(), 1); }

// The row's text is the unit number itself, so no separate table has to be kept in step with the
// list. The result is 0 for a row outside the list, which callers take as no unit because units
// count from 1.
int UnitAtRow(WindowHandle list, int row) {
  return row >= 0 && row < platform::ListCount(list) ? std::atoi(platform::ListItemText(list, row).c_str()) : 0;
}
int CaretUnit(WindowHandle dialog) {
  const WindowHandle list = Item(dialog, kUnitList);
  return UnitAtRow(list, platform::ListCaret(list));
}

// The element of a column of the unit (kind -1 for the number and the
// placement).
UnitItem ColumnItem(int unit, int column) {
  // Column 0 has no entry in UnitItems, so column c reads entry c - 1: column 2 gives items[1].
  // Units have different numbers of entries, so a column chosen on a wide unit may lie past the
  // end of a narrower one and then gives a default item.
  if (column <= kUnitNumberColumn || unit < 1) return {};
  const std::vector<UnitItem> items = UnitItems(unit);
  return static_cast<std::size_t>(column - 1) < items.size() ? items[static_cast<std::size_t>(column - 1)] : UnitItem{};
}
int ColumnCount(int unit) { return 1 + UnitItemCount(unit); }
int VisibleColumns(WindowHandle dialog) {
  // At least one column, even in a very narrow list, so that the scroll limits worked out from it
  // stay usable.
  return std::max(platform::ClientRect(Item(dialog, kUnitList)).Width() / std::max(UnitPreferences().columnWidth, 1), 1);
}

// The grid of the caret unit's own lowest preferences, or of the chosen
// element's marks alone.
std::vector<std::uint8_t> UnitGridValues(WindowHandle dialog) {
  std::vector<std::uint8_t> grid(static_cast<std::size_t>(model::CellsPerWeek()), 0);
  const int unit = CaretUnit(dialog);
  // An empty grid fails the size test of DrawPreferenceGrid, which then leaves the background
  // blank.
  if (unit < 1) return {};
  const UnitItem item = ColumnItem(unit, UnitPreferences().selectedColumn);
  if (item.kind < 0) {
    generator::UnitMinPreference(unit, grid.data());
    return grid;
  }
  const std::uint8_t* marks = model::AvailabilityGrid(model::ElementRecordAt(item.kind, item.element));
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < Periods(); ++p) {
      // The mark is doubled to take the layout of the check's own grid, value in the upper bits
      // and a flag in bit 0. A mark of 2 is stored as 4, and DrawCell halves it back to 2, with
      // the flag clear.
      grid[static_cast<std::size_t>(d * Periods() + p)] = static_cast<std::uint8_t>(2 * model::GetGridMark(marks, d, p));
    }
  }
  return grid;
}

// The byte carries the value times two plus a flag in bit 0. A byte of 5 gives value 2 with the
// flag set and is written "!c"; the flag is not shown for value 0 or for cells without class. A
// period without class on the whole takes the recess colour instead of the one counted down from
// kFirstColour.
void DrawCell(platform::Canvas& canvas, const platform::Rect& cell, int day, int period, std::uint8_t byte) {
  const int value = model::IsNoClassCell(day, period) ? kNoClassValue : byte / 2;
  const int colour = model::IsNoClassPeriod(period) ? kRecessColour : kFirstColour - value;
  canvas.SetBackColour(ui::ColourTableEntry(UnitPreferences().kind, colour));
  canvas.FillRect(cell, platform::SolidBrush(canvas.BackColour()));
  std::string text(1, kValueLetters[std::min(value, 5)]);
  if ((byte & 1) != 0 && value != 0 && value != kNoClassValue) text += "c";
  platform::Rect box = cell;
  canvas.DrawText(box, text, platform::kTextCentre | kSingleLine);
}

void GridField(platform::Canvas& canvas, const platform::Rect& row, int x, const std::string& text) {
  platform::Rect box{x, row.top, x + UnitPreferences().columnWidth, row.bottom};
  canvas.DrawText(box, text, kSingleLine | platform::kTextLeft);
}

// Day and period are shown from 1, so day 0 with period 2 reads "1-3"; an unplaced unit gets three
// blanks instead. A letter for the relation with the caret unit may follow. The link is tested
// first, and its sign chooses between "I" and "S", so "D" appears just for a relation between
// units that are not linked. A caretUnit of 0 leaves the letter out.
std::string CellPlacementText(int unit, int caretUnit) {
  const int header = model::GetUnitPlacementWord(unit);
  std::string text = "   ";
  if (model::IsPlacedHeader(header)) {
    const int placement = model::PlacementOfHeader(header);
    text = std::to_string(model::DayOfPlacement(placement) + 1) + "-" +
           std::to_string(model::PeriodOfPlacement(placement) + 1);
  }
  if (caretUnit < 1 || caretUnit == unit) return text;
  const int linked = model::AreUnitsLinked(caretUnit, unit);
  if (linked > 0) return text + "I";
  if (linked < 0) return text + "S";
  return model::GetUnitRelationKind(caretUnit, unit) != 0 ? text + "D" : text;
}

// Grid 721 shows the caret unit and the chosen column, so it has to be repainted together with the
// list.
void RepaintUnitList(WindowHandle dialog) {
  platform::RedrawList(Item(dialog, kUnitList));
  platform::RedrawList(Item(dialog, kUnitGrid));
}

// Moves the chosen column and scrolls by the least that keeps it in view. With 4 visible columns
// and a lastFirstColumn of 2 the choice runs from 0 to 5; choosing 5 while column 0 is the first
// shown makes 5 - 4 + 1 = 2 the first.
void MoveColumn(WindowHandle dialog, int step) {
  UnitPreferenceState& s = UnitPreferences();
  const int visible = VisibleColumns(dialog);
  s.selectedColumn = std::clamp(s.selectedColumn + step, 0, s.lastFirstColumn + visible - 1);
  if (s.selectedColumn < s.firstColumn) s.firstColumn = s.selectedColumn;
  if (s.selectedColumn >= s.firstColumn + visible) s.firstColumn = s.selectedColumn - visible + 1;
  platform::SetScrollControlPosition(Item(dialog, kUnitScroll), s.firstColumn);
  ShowChosenUnit(dialog);
}

}  // namespace

// Both grids share one geometry, measured on the minimum grid, so the two controls are expected to
// have the same size. FillPreferenceUnits needs the columnWidth set here to know how many columns
// fit.
void SetUpPreferenceGrids(WindowHandle dialog) {
  UnitPreferenceState& s = UnitPreferences();
  const int charWidth = std::max(ui::ElementLists().charWidth, 1);
  const platform::Rect client = platform::ClientRect(Item(dialog, kMinimumGrid));
  // Each grid is an owner-drawn list with a single empty item as tall as the control, so one draw
  // request paints the whole week.
  for (int id : {kMinimumGrid, kUnitGrid}) {
    platform::ListReset(Item(dialog, id));
    platform::ListAddItem(Item(dialog, id), "");
    platform::SetListItemHeight(Item(dialog, id), std::max(client.Height(), 1));
  }
  // One and a half characters are left free on the left; taking three off the width below leaves
  // as much on the right.
  s.left = 3 * charWidth / 2;
  s.top = kTopMargin;
  s.cellWidth = std::max((client.Width() - 3 * charWidth) / ShownDays(), 1);
  s.rowHeight = ui::ElementLists().textHeight + 3;
  // One row's height is kept back from the periods. A height of 200 with rows of 16 gives 12 - 1 =
  // 11 visible periods, or fewer if the day has fewer.
  s.visibleRows = std::clamp(client.Height() / s.rowHeight - 1, 1, std::max(Periods(), 1));
  s.firstPeriod = 0;
  s.columnWidth = std::max(11 * charWidth / 2, 1);
  const WindowHandle bar = Item(dialog, kGridScroll);
  const bool scrolls = Periods() > s.visibleRows;
  if (scrolls) platform::SetScrollControl(bar, 0, Periods() - 1, s.visibleRows, 0);
  platform::EnableItem(dialog, kGridScroll, scrolls);
}

void DrawPreferenceGrid(const platform::DrawItemInfo& item) {
  const UnitPreferenceState& s = UnitPreferences();
  if (item.canvas == nullptr || item.item < 0) return;
  platform::Canvas& canvas = *item.canvas;
  services::SetSystemColours(canvas, 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  // The minimum grid is a copy kept in the state, whereas the other grid depends on the caret unit
  // and the chosen column and is built at this moment.
  const std::vector<std::uint8_t> grid =
      item.controlId == kMinimumGrid ? s.minimumGrid : UnitGridValues(platform::ParentOf(item.control));
  // The background is already cleared here, so without a chosen problem or a complete grid the old
  // cells vanish.
  if (s.element < 0 || grid.size() < static_cast<std::size_t>(model::CellsPerWeek())) return;
  ui::DrawDayHourGrid(canvas, s.left, s.top, s.cellWidth, s.rowHeight, model::DayCount(), s.visibleRows, 0,
                      s.firstPeriod);
  for (int r = 0; r < s.visibleRows && s.firstPeriod + r < Periods(); ++r) {
    const int p = s.firstPeriod + r;
    const int y = s.top + r * s.rowHeight;
    for (int d = 0; d < model::DayCount(); ++d) {
      // The cell starts one pixel inside its left and top edges, which leaves the lines drawn by
      // DrawDayHourGrid visible.
      const platform::Rect cell{s.left + d * s.cellWidth + 1, y + 1, s.left + (d + 1) * s.cellWidth, y + s.rowHeight};
      DrawCell(canvas, cell, d, p, grid[static_cast<std::size_t>(d * Periods() + p)]);
    }
  }
  services::SetSystemColours(canvas, 0);
}

// One bar moves both grids, since they share firstPeriod.
void ScrollPreferenceGrids(WindowHandle dialog, const platform::Message& m) {
  UnitPreferenceState& s = UnitPreferences();
  int first = s.firstPeriod;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: --first; break;
    case platform::ScrollCode::LineDown: ++first; break;
    case platform::ScrollCode::PageUp:
    case platform::ScrollCode::Top: first -= s.visibleRows; break;
    case platform::ScrollCode::PageDown:
    case platform::ScrollCode::Bottom: first += s.visibleRows; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: first = m.scrollPosition; break;
    default: break;
  }
  // Keeps the last page full: with 12 periods and 8 visible rows the first period goes no further
  // than 4.
  first = std::clamp(first, 0, std::max(Periods() - s.visibleRows, 0));
  if (first == s.firstPeriod) return;
  s.firstPeriod = first;
  platform::SetScrollControlPosition(Item(dialog, kGridScroll), first);
  platform::RedrawList(Item(dialog, kMinimumGrid));
  platform::RedrawList(Item(dialog, kUnitGrid));
}

// Follows the same choice as UnitGridValues, so the title names what the grid shows: the unit for
// the number and placement columns, otherwise the element's code. It is empty when the list has no
// caret unit.
std::string UnitGridTitle(WindowHandle dialog) {
  const int unit = CaretUnit(dialog);
  if (unit < 1) return "";
  const std::string heading = services::LoadResString(kStrPreferences) + " ";
  const UnitItem item = ColumnItem(unit, UnitPreferences().selectedColumn);
  if (item.kind < 0) return heading + services::LoadResString(kStrUnit) + " " + std::to_string(unit);
  char code[16] = {};
  model::FormatCodeLevel(item.kind, item.element, code);
  return heading + platform::Utf8From1252(code);
}

void FillPreferenceUnits(WindowHandle dialog, const std::vector<int>& units) {
  UnitPreferenceState& s = UnitPreferences();
  const WindowHandle list = Item(dialog, kUnitList);
  platform::ListReset(list);
  int widest = 0;
  for (int u : units) {
    platform::ListAddItem(list, std::to_string(u));
    widest = std::max(widest, ColumnCount(u));
  }
  s.firstColumn = 0;
  s.selectedColumn = 0;
  // Scrolling stops when the widest unit's last column is in view: 9 columns with 6 visible give
  // 3. The result is 0 when they all fit.
  s.lastFirstColumn = std::max(widest - VisibleColumns(dialog), 0);
  platform::SetScrollControl(Item(dialog, kUnitScroll), 0, std::max(widest - 1, 0), VisibleColumns(dialog), 0);
  // The caret has to be set before ShowChosenUnit, which reads the unit from it.
  if (!units.empty()) platform::SetListCaret(list, 0);
  ShowChosenUnit(dialog);
}

// Columns are painted from firstColumn until the unit's columns or the width run out.
void DrawPreferenceUnitRow(const platform::DrawItemInfo& item) {
  if (item.item < 0 || item.canvas == nullptr) return;
  const UnitPreferenceState& s = UnitPreferences();
  platform::Canvas& canvas = *item.canvas;
  const int unit = UnitAtRow(item.control, item.item);
  const int caret = platform::ListCaret(item.control);
  const int caretUnit = UnitAtRow(item.control, caret);
  canvas.SelectFont(services::ShellState().fonts.listFont);
  services::SetSystemColours(canvas, 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  const int columns = ColumnCount(unit);
  int x = item.rect.left;
  for (int c = s.firstColumn; c < columns; ++c) {
    // A column that would not fit whole is replaced by the row-end mark, which tells that more
    // columns follow.
    if (x + s.columnWidth > item.rect.right) {
      GridField(canvas, item.rect, x, kRowEnd);
      break;
    }
    const platform::Rect box{x, item.rect.top, x + s.columnWidth, item.rect.bottom};
    const UnitItem element = ColumnItem(unit, c);
    // The chosen cell takes the selection colours. The others take their element's colours, looked
    // up by display position, and fall back to the plain ones when there is no element or
    // SetElementColours returns a negative number.
    if (item.item == caret && c == s.selectedColumn) {
      services::SetSystemColours(canvas, 1);
    } else if (element.kind < 0 ||
               ui::SetElementColours(canvas, element.kind, model::OrderPositionOf(element.kind, element.element),
                                     ui::kViewDialogs) < 0) {
      services::SetSystemColours(canvas, 0);
    }
    canvas.FillRect(box, platform::SolidBrush(canvas.BackColour()));
    if (c == kUnitNumberColumn) {
      GridField(canvas, item.rect, x, std::to_string(unit));
    } else if (c == kPlacementColumn) {
      // The caret row passes 0 so that it shows no relation with itself.
      GridField(canvas, item.rect, x, CellPlacementText(unit, item.item == caret ? 0 : caretUnit));
    } else {
      GridField(canvas, item.rect, x, ElementCodeText(element.kind, element.element));
    }
    services::SetSystemColours(canvas, 0);
    x += s.columnWidth;
  }
}

bool PreferenceUnitInput(WindowHandle dialog, const platform::Message& m) {
  UnitPreferenceState& s = UnitPreferences();
  if (m.id == platform::Msg::LeftButtonDown) {
    // The click counts from the first column shown: with columns 40 wide and firstColumn 2, x = 90
    // chooses 2 + 2 = 4. Returning false lets the list handle the click too and move its caret.
    s.selectedColumn = s.firstColumn + m.point.x / std::max(s.columnWidth, 1);
    RepaintUnitList(dialog);
    return false;
  }
  if (m.id != platform::Msg::KeyDown) return false;
  // Left and Right are reported as handled, so the list does not also act on them.
  if (m.key == platform::key::kLeft) {
    MoveColumn(dialog, -1);
    return true;
  }
  if (m.key == platform::key::kRight) {
    MoveColumn(dialog, 1);
    return true;
  }
  return false;
}

// Scrolling leaves the chosen column as it is, even out of view, and MoveColumn brings it back at
// the next arrow key. Grid 721 does not depend on firstColumn, so repainting the list is enough.
void ScrollPreferenceUnits(WindowHandle dialog, const platform::Message& m) {
  UnitPreferenceState& s = UnitPreferences();
  int first = s.firstColumn;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: --first; break;
    case platform::ScrollCode::LineDown: ++first; break;
    case platform::ScrollCode::PageUp:
    case platform::ScrollCode::Top: first -= kPageColumns; break;
    case platform::ScrollCode::PageDown:
    case platform::ScrollCode::Bottom: first += kPageColumns; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: first = m.scrollPosition; break;
    default: break;
  }
  first = std::clamp(first, 0, s.lastFirstColumn);
  if (first == s.firstColumn) return;
  s.firstColumn = first;
  platform::SetScrollControlPosition(Item(dialog, kUnitScroll), first);
  platform::RedrawList(Item(dialog, kUnitList));
}

void ShowChosenUnit(WindowHandle dialog) {
  const WindowHandle list = Item(dialog, kUnitList);
  platform::SetItemText(dialog, kUnitRowNumber,
                        std::to_string(platform::ListCaret(list) + 1) + "/" + std::to_string(platform::ListCount(list)));
  platform::SetItemText(dialog, kUnitGridTitle, UnitGridTitle(dialog));
  const UnitItem element = ColumnItem(CaretUnit(dialog), UnitPreferences().selectedColumn);
  // With the number or placement column chosen the description is left alone, which keeps the
  // problem's text on show until an element is picked.
  if (element.kind >= 0) platform::SetItemText(dialog, kProblemDescription, ElementDescriptionText(element.kind, element.element));
  RepaintUnitList(dialog);
}

}  // namespace setup
