// The two lists of units seen through one shape: the cell tips, the cursor
// put on a cell and the cursor's element, for the units window and the
// second units window alike.
#include "units/window/unit_list_side.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "ui/cell_hover_text.h"
#include "ui/hover_tips.h"
#include "ui/preferences_popup.h"

namespace units {
namespace {

// Resolves a cell to its unit and item and acts on it through the side's callbacks, without
// knowing which window it serves. Shown rows and columns are made absolute before the list or the
// unit is read. Unit 0 stands for no unit, and the tip and preferences routines stop on it.
constexpr int kStrPlacementTip = 13179;
constexpr int kTipOtherItem = 10;

platform::Point CellCorner(const ui::ListViewState& v, int column, int row) {
  return {v.leftMargin + column * v.columnWidth, row * v.rowHeight};
}

}  // namespace

int SideUnitAt(const UnitListSide& side, int row) {
  // The count and the vector are separate, so the smaller one bounds the index.
  const int count = std::min(side.list.count, static_cast<int>(side.list.items.size()));
  return row >= 0 && row < count ? side.list.items[static_cast<std::size_t>(row)] : 0;
}

int ListedRowOf(const UnitListSide& side, int unit) {
  const int count = std::min(side.list.count, static_cast<int>(side.list.items.size()));
  for (int row = 0; row < count; ++row) {
    if (side.list.items[static_cast<std::size_t>(row)] == unit) return row;
  }
  return -1;
}

bool IsPointableItem(int kind, int value) {
  return kind >= model::kItemSubject && kind <= model::kItemSplit && !(kind == model::kItemChainLink && value == 0);
}

CursorItem SideCursorItem(const UnitListSide& side) {
  CursorItem item;
  const ui::ListViewState& v = side.view;
  // Both early returns give the item as constructed, with unit 0.
  if (v.cursorRow < 0) return item;
  item.unit = SideUnitAt(side, ui::AbsoluteCursorRow(v));
  if (item.unit == 0) return item;
  item.kind = model::GetUnitListItem(item.unit, v.firstColumn + v.cursorColumn, &item.address, &item.value);
  return item;
}

void PutCursorOnCell(const UnitListSide& side, int row, int column) {
  const ui::ListViewState& v = side.view;
  // The order matters: row and column are scrolled first, and the last call then reads the new
  // first column and cursor row through the view reference.
  side.putCursorOnRow(row);
  // A column out of sight is brought to the middle: with 10 visible columns, column 25 asks for
  // first column 20 and the cursor lands on shown column 5. A column already in sight keeps the
  // first column.
  side.scrollToColumn(column < v.firstColumn || column >= v.firstColumn + v.visibleColumns
                          ? column - v.visibleColumns / 2
                          : v.firstColumn);
  side.moveCursor(column - v.firstColumn, v.cursorRow);
}

void ShowCellTip(const UnitListSide& side, int column, int row) {
  const ui::ListViewState& v = side.view;
  const int unit = SideUnitAt(side, v.firstRow + row);
  if (unit == 0) return;
  model::ConstWords address = nullptr;
  int value = 0;
  const int kind = model::GetUnitListItem(unit, v.firstColumn + column, &address, &value);
  const platform::Point at = CellCorner(v, column, row);
  if (kind >= model::kItemSubject && kind <= model::kItemTeacher) {
    const model::ConstWords record = model::UnitEntryListAt(unit);
    // The byte distance from the start of the record, divided by the word size, gives the index of
    // the item's word.
    ui::ShowUnitCommonTip(kind, kListKindUnits, unit, side.pane, record,
                          static_cast<int>((address - record) / model::kWordBytes), at.x, at.y);
  } else if (kind == model::kItemHeader) {
    const int placement = model::PlacementOfHeader(value);
    const std::string text =
        model::IsPlacedHeader(value)
            ? ui::BuildCellHoverText(model::DayOfPlacement(placement), model::PeriodOfPlacement(placement), -1, -1)
            : services::LoadResString(kStrPlacementTip);
    ui::ShowTextTip(side.pane, at, kTipWidthCharacters, text);
  } else if (kind >= model::kItemChainLink && kind <= model::kItemSplit && value > 0) {
    // A link with value 0 names no unit and falls to the last branch, the tip of the row's own
    // unit.
    ui::ShowInfoTip(side.pane, kind, value, at.x, at.y, 0);
  } else {
    ui::ShowInfoTip(side.pane, kTipOtherItem, unit, at.x, at.y, 0);
  }
}

void ShowPreferencesOfCursor(const UnitListSide& side) {
  const platform::WindowHandle popup = ui::PreferencesPopup().window;
  if (popup != platform::kNoWindow && platform::WindowVisible(popup)) return;
  const CursorItem item = SideCursorItem(side);
  if (item.unit == 0) return;
  if (item.kind >= model::kItemSubject && item.kind <= model::kItemTeacher) {
    ui::SelectCurrentElement(item.kind, item.value, 0);
  } else {
    ui::SelectCurrentElement(ui::kPopupUnit, 0, item.unit);
  }
}

}  // namespace units
