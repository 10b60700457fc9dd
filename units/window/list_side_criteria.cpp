// The criteria that the units window and the second units window add from
// their list alike: the cursor's element and the morning or afternoon.
#include <cstdint>

#include "model/model.h"
#include "ui/selection_kind_dialog.h"
#include "units/window/unit_list_side.h"

namespace units {
namespace {

constexpr int kStrCursorElementTitle = 585;
constexpr int kCodePlacementCell = 27;
constexpr int kSideCodeLinkedUnits = 18;
constexpr int kCmdAndAfternoon = 1949;

// The criterion the cursor's item stands for; false for an item that
// stands for none (a unit not placed, the end of the row).
bool CursorCriterion(const CursorItem& item, int& code, std::int32_t& value) {
  if (item.unit == 0) return false;
  if (item.kind >= model::kItemSubject && item.kind <= model::kItemTeacher) {
    code = item.kind;
    value = item.value;
    return true;
  }
  if (item.kind == model::kItemHeader) {
    if (!model::IsPlacedHeader(item.value)) return false;
    code = kCodePlacementCell;
    value = model::CellOfPlacementWord(model::PlacementOfHeader(item.value));
    return true;
  }
  if (item.kind >= model::kItemChainLink && item.kind <= model::kItemSplit) {
    code = kSideCodeLinkedUnits;
    value = item.unit;
    return true;
  }
  return false;
}

}  // namespace

void AddCursorElementCriterion(const UnitListSide& side) {
  int code = 0;
  std::int32_t value = 0;
  if (!CursorCriterion(SideCursorItem(side), code, value)) return;
  side.storeCursor();
  const int mode = ui::AskSelectionKind(side.owner, kStrCursorElementTitle, side.state);
  if (mode >= 0) side.addCriterion(mode, code, value);
}

void AddShiftCriterionToList(const UnitListSide& side, int id) {
  side.storeCursor();
  if (model::AddShiftCriterion(side.state, id == kCmdAndAfternoon) != 0) side.changed();
}

}  // namespace units
