// Return on the placement of a unit: its new cell chosen on the week grid,
// after the questions for the marks its elements have there, the fix code
// of hand placements given to its chain, and on request the same cell for
// every unit of the selection.
#include <string>

#include "model/lists/unit_chain_edits.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "setup/setup.h"
#include "units/links/unit_chains.h"
#include "units/links/unit_element_choice.h"
#include "units/window/units_cursor_edits.h"

namespace units {
namespace {

constexpr int kStrNoClassCell = 203;
constexpr int kStrWholeSelection = 4794;
constexpr int kUndoSelectionCell = 200;
constexpr int kPlacementBits = 0x7FF;
constexpr int kPlacementWordBits = 0xFFFF;
constexpr int kClearCode = 3;  // UpdateChainFlagBits: clear any code
constexpr int kAddCode = 4;    // UpdateChainFlagBits: OR the code

int CellParameter(int unit) {
  const int placement = model::GetUnitPlacementWord(unit);
  if (!model::IsPlacedHeader(placement)) return model::kNotPlaced;
  return model::DayOfPlacement(placement) * model::PeriodsPerDay() + model::PeriodOfPlacement(placement);
}

// The question for an element marked at the cell; false when the user
// keeps the unit where it was.
bool AcceptMark(int kind, int element, int day, int period) {
  return ConfirmElementMarkAtCell(kind, element, day * model::PeriodsPerDay() + period) == 0;
}

// Every element of every class of the unit, subject, room and teacher, then
// the groups, asked about its mark at the cell.
bool AcceptMarksAt(int unit, int placement) {
  const int day = model::DayOfPlacement(placement);
  const int period = model::PeriodOfPlacement(placement);
  bool accepted = true;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
    accepted = accepted && AcceptMark(model::kSubjects, u.subject, day, period) && AcceptMark(model::kRooms, u.room, day, period) &&
               AcceptMark(model::kTeachers, u.teacher, day, period);
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { accepted = accepted && AcceptMark(model::kGroups, g, day, period); });
  });
  return accepted;
}

void SetPlacement(int unit, int placement) {
  const model::Words header = model::UnitEntryListAt(unit);
  model::SetWordAt(header, 0, (model::WordAt(header, 0) & ~kPlacementBits) | placement);
  model::Model().modifiedFlags |= kUnitsChanged;
}

// The chain takes the fix code of hand placements in place of the one it
// had (so "f" becomes "F", not "J"), or loses its code when none is set.
void GivePlacementFixCode(int unit) {
  model::UpdateChainFlagBits(unit, kClearCode, 0);
  const int code = UnitsWindow().placementFixCode;
  if (code != kFixNone) model::UpdateChainFlagBits(unit, kAddCode, code);
}

void Unplace(int unit) {
  UnplaceUnitChain(unit);
  model::Model().modifiedFlags |= kUnitsChanged;
}

void PlaceSelection(int unit, int placement) {
  model::TakeUndoSnapshot(kUndoSelectionCell, unit);
  const model::SelectionList& list = model::UnitSelectionList();
  for (int p = 0; p < list.count; ++p) {
    const int other = model::SelectedItemAt(p);
    if (placement == model::kNotPlaced) {
      if (other != unit) Unplace(other);
      continue;
    }
    if (other != unit) SetPlacement(other, placement);
    GivePlacementFixCode(other);
  }
  RepaintUnitsPane();
}

// The week grid's answer: the cell (or no cell) and the selection bit;
// -1 when cancelled. The grid offers the fix code of hand placements and
// hands back the one chosen.
int ChooseCell(int unit) {
  UnitsWindowState& w = UnitsWindow();
  setup::DayHourFixChoice() = static_cast<std::uint8_t>(w.placementFixCode);
  const int result = setup::OpenElijaDiaHoraCuadro(w.window, CellParameter(unit) | (unit << 16));
  if (result >= 0) w.placementFixCode = setup::DayHourFixChoice();
  UpdateUnitsMenuChecks();
  return result;
}

}  // namespace

void EditCursorPlacement(int unit) {
  const int current = model::GetUnitPlacementWord(unit) & kPlacementBits;
  if (model::IsPlacedHeader(current) && !ConfirmJUnit(unit)) return;
  const int result = ChooseCell(unit);
  if (result < 0) return;
  const bool wholeSelection = (result & setup::kCellToSelection) != 0;
  const int placement = result & kPlacementWordBits;
  if (placement == model::kNotPlaced) {
    Unplace(unit);
    if (model::CountChainUnits(unit) > 1) RepaintUnitsPane();
  } else {
    if (placement != current) {
      if (model::IsNoClassCell(model::DayOfPlacement(placement), model::PeriodOfPlacement(placement))) {
        services::ShowErrorById(kStrNoClassCell);
        return;
      }
      if (!AcceptMarksAt(unit, placement)) return;
      SetPlacement(unit, placement);
    }
    GivePlacementFixCode(unit);
  }
  if (wholeSelection && AnsweredYes(services::AskYesNoById(kStrWholeSelection, services::kStyleExclamation | services::kStyleSecondDefault))) {
    PlaceSelection(unit, placement);
  }
}

}  // namespace units
