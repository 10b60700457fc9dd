// The cells of a unit's row and the type-ahead over the rows of the list.
#include <algorithm>

#include "model/model.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "ui/type_ahead.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kStrNotFound = 181;

// The day digit of a placement cell: the day + 1, "0" when not placed.
int DayDigit(int header) {
  if (!model::IsPlacedHeader(header)) return '0';
  return '1' + model::DayOfPlacement(model::PlacementOfHeader(header));
}

// A letter of upper and lower case; the typed code points below 256 are
// the same characters in code page 1252 (Ñ, the accented vowels, Ü).
bool HasCase(int character) {
  if (character < 0 || character > 0xFF) return false;
  const auto byte = static_cast<unsigned char>(character);
  return platform::Upper1252(byte) != platform::Lower1252(byte);
}

std::vector<ui::ListCellItem> TypedCellsOfUnit(int unit) {
  std::vector<ui::ListCellItem> cells;
  for (const RowItem& item : UnitRowItems(unit)) {
    if (item.kind == model::kItemPastEnd) break;
    cells.push_back({item.kind, item.kind == model::kItemHeader ? DayDigit(item.value) : item.value});
  }
  return cells;
}

}  // namespace

std::vector<RowItem> UnitRowItems(int unit) {
  std::vector<RowItem> items;
  const int length = model::ComputeUnitListLength(unit);
  for (int column = 0; column <= length; ++column) {
    RowItem item;
    item.kind = model::GetUnitListItem(unit, column, &item.address, &item.value);
    items.push_back(item);
  }
  return items;
}

ui::ListCellPosition FindTypedCell(int character, int kind, bool backwards, const model::SelectionList& list,
                                   const ui::ListViewState& v) {
  const int count = std::min(list.count, static_cast<int>(list.items.size()));
  const ui::ListCellPosition found = ui::TypeAheadInList(
      character, kind, backwards && HasCase(character), count,
      {ui::AbsoluteCursorRow(v), v.firstColumn + v.cursorColumn},
      [&list](int row) { return TypedCellsOfUnit(list.items[static_cast<std::size_t>(row)]); });
  if (found.row < 0) services::ShowNoticeById(kStrNotFound);
  return found;
}

void JumpByTyping(int character, int kind, bool backwards) {
  const ui::ListCellPosition found =
      FindTypedCell(character, kind, backwards, model::UnitSelectionList(), UnitsWindow().view);
  if (found.row >= 0) MoveCursorToCell(found.row, found.column);
}

}  // namespace units
