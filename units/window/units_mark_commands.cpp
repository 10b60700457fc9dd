// "Marcar unidad(es)...", "Desmarcar unidad(es)...", "Invertir marca...",
// "Comparar 2 selecciones..." and "Comparar con no válidas...".
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/model.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/wait_cursor.h"
#include "units/dialogs/selection_history_dialogs.h"
#include "units/dialogs/unit_choice_dialog.h"
#include "units/dialogs/unit_comparison.h"
#include "units/dialogs/unit_marks.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kCmdUnmark = 1906;
constexpr int kCmdInvert = 1907;
constexpr int kUndoMarks = 127;
constexpr int kStrNoValidUnitsToCompare = 382;
constexpr int kStrNoInvalidUnitsToCompare = 383;
constexpr int kStrDifferentUnits = 384;        // "Unidades distintas"
constexpr int kStrValidAgainstInvalid = 385;   // " (válidas-no válidas): "
constexpr int kStrFirstAgainstCurrent = 386;   // "(1ª selección-actual): "
constexpr int kCodeMarked = 38;
constexpr int kComparedMark = 3;
constexpr int kNewSubselection = 0;
constexpr int kJoinComparedWithAnd = 1;
constexpr int kInFirstSet = 1;
constexpr int kInSecondSet = 2;

// The units of the list put into a set of the map (only the valid or only
// the invalid ones when asked: 1 valid, 0 invalid, -1 all).
void PutListIntoSet(std::vector<std::uint8_t>& sets, int bit, int validity) {
  for (int unit : SelectedUnits()) {
    if (validity < 0 || (model::IsUnitInvalid(unit) == 0) == (validity == 1)) sets[static_cast<std::size_t>(unit)] |= bit;
  }
}

// Pairs each unit of the first set, by number, with the first equal unit
// still free in the second; the unpaired units of both get the mark. The
// differences of each set.
std::pair<int, int> MarkUnpairedUnits(std::vector<std::uint8_t>& sets, int options) {
  const int units = model::UnitCount();
  std::vector<UnitWords> words(static_cast<std::size_t>(units) + 1);
  for (int unit = 1; unit <= units; ++unit) {
    if (sets[static_cast<std::size_t>(unit)] != 0) words[static_cast<std::size_t>(unit)] = ReadUnitWords(unit);
  }
  int first = 0;
  for (int j = 1; j <= units; ++j) {
    if ((sets[static_cast<std::size_t>(j)] & kInFirstSet) == 0) continue;
    bool paired = false;
    for (int k = 1; k <= units && !paired; ++k) {
      if ((sets[static_cast<std::size_t>(k)] & kInSecondSet) == 0) continue;
      if (!UnitsEqualUnder(j, words[static_cast<std::size_t>(j)], k, words[static_cast<std::size_t>(k)], options)) continue;
      sets[static_cast<std::size_t>(k)] &= ~kInSecondSet;
      paired = true;
    }
    if (!paired) {
      SetUnitMarkBit(j, kMarkSet, kComparedMark, false);
      ++first;
    }
  }
  int second = 0;
  for (int k = 1; k <= units; ++k) {
    if ((sets[static_cast<std::size_t>(k)] & kInSecondSet) == 0) continue;
    SetUnitMarkBit(k, kMarkSet, kComparedMark, false);
    ++second;
  }
  return {first, second};
}

// The list narrowed to the marked units when a criterion slot is free.
void SelectComparedUnits() {
  std::uint8_t* state = model::ActiveSelectionState().data();
  const int slot = model::UsedCriterionSlots(state);
  if (slot >= model::kCriterionSlots) return;
  model::StoreCursorInHistory();
  state[model::kNegationMaskOffset] &= static_cast<std::uint8_t>(~(1 << slot));
  AddUnitCriterion(kJoinComparedWithAnd, kCodeMarked, kComparedMark);
}

}  // namespace

void CompareUnitSets(int record) {
  std::vector<std::uint8_t> sets(static_cast<std::size_t>(model::UnitCount()) + 1, 0);
  std::pair<int, int> differences;
  {
    services::WaitCursor wait;
    SetUnitMarkBit(0, kMarkClear, kComparedMark, false);
    PutListIntoSet(sets, kInFirstSet, record < 0 ? 1 : -1);
    if (record >= 0) {
      RecallSelection(record);
      SetUnitMarkBit(0, kMarkClear, kComparedMark, false);
    }
    PutListIntoSet(sets, kInSecondSet, record < 0 ? 0 : -1);
    differences = MarkUnpairedUnits(sets, services::pref::Byte(kCompareOptionsPreference));
    if (record < 0) SelectComparedUnits();
  }
  RepaintUnitsPane();
  const std::string text = services::LoadResString(kStrDifferentUnits) +
                           services::LoadResString(record < 0 ? kStrValidAgainstInvalid : kStrFirstAgainstCurrent) +
                           std::to_string(differences.first) + "-" + std::to_string(differences.second);
  services::ShowNoticeText(text);
}

void ChangeUnitMarks(int id) {
  const int mode = id == kCmdInvert ? kMarkInvert : id == kCmdUnmark ? kMarkClear : kMarkSet;
  std::uint8_t state = services::pref::Byte(kMarkDialogStatePreference);
  const int result = mode == kMarkInvert ? AskInvertMarkChoice(UnitsWindowHandle(), "PideNumeroInvUniMarcar", state)
                                         : AskMarkChoice(UnitsWindowHandle(),
                                                         mode == kMarkSet ? "PideTipoUniMarcar" : "PideTipoUniDesmarcar", state);
  services::pref::SetByte(kMarkDialogStatePreference, state);
  if (result < 0) return;
  const int choice = mode == kMarkInvert ? (state >> kInvertMarkShift) & 3 : state & kMarkChoiceBits;
  const bool linked = (state & (mode == kMarkInvert ? kInvertLinkedBit : kMarkLinkedBit)) != 0;
  const bool onCursor = mode != kMarkInvert && choice >= kFirstCursorChoice;
  const int mark = onCursor ? choice - kFirstCursorChoice : choice;
  if (onCursor && !HasCursor()) return;
  if (result == 1 || !onCursor) {
    ParkUnitsSelection();
    model::TakeUndoSnapshot(kUndoMarks, 0);
  }
  if (result == 1) {
    for (int unit = 1; unit <= model::UnitCount(); ++unit) SetUnitMarkBit(unit, kMarkClear, mark, false);
  }
  SetUnitMarkBit(onCursor ? CursorUnit() : 0, mode, mark, linked);
  if (mark == 0) {
    ReapplyUnitSelection();
  } else {
    RepaintUnitsPane();
  }
}

void CompareTwoSelections(int) {
  const model::SelectionStateBytes active = [] {
    model::SelectionStateBytes copy{};
    std::copy(model::ActiveSelectionState().begin(), model::ActiveSelectionState().end(), copy.begin());
    return copy;
  }();
  const int record = ChooseHistoryRecord(UnitsWindowHandle(), model::UnitHistory(), UnitHistoryLine);
  std::copy(active.begin(), active.end(), model::ActiveSelectionState().begin());
  if (record < 0 || AskComparisonOptions(UnitsWindowHandle()) != 1) return;
  CompareUnitSets(record);
}

void CompareWithInvalidUnits(int) {
  const model::SelectionTotals& totals = model::UnitSelectionTotals();
  if (totals.valid == 0) {
    services::ShowErrorById(kStrNoValidUnitsToCompare);
    return;
  }
  if (totals.invalid == 0) {
    services::ShowErrorById(kStrNoInvalidUnitsToCompare);
    return;
  }
  if (AskComparisonOptions(UnitsWindowHandle()) == 1) CompareUnitSets(-1);
}

void ChooseSubselection(int) {
  if (OpenSeleccionUnidades(UnitsWindowHandle(), 0, kChooseSubselection, CursorUnit()) <= 0) return;
  model::StoreCursorInHistory();
  AddUnitCriterion(kNewSubselection, kCodeMarked, kComparedMark);
}

}  // namespace units
