// "Marcar unidad(es)...", "Desmarcar unidad(es)...", "Invertir marca...",
// "Comparar 2 selecciones..." and "Comparar con no válidas...".
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/lists/set_pairing.h"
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

// ChangeUnitMarks tests just these two ids; whatever other id it receives is handled as marking.
constexpr int kCmdUnmark = 1906;
constexpr int kCmdInvert = 1907;
constexpr int kUndoMarks = 127;
constexpr int kStrNoValidUnitsToCompare = 382;
constexpr int kStrNoInvalidUnitsToCompare = 383;
constexpr int kStrDifferentUnits = 384;        // "Unidades distintas"
constexpr int kStrValidAgainstInvalid = 385;   // " (válidas-no válidas): "
constexpr int kStrFirstAgainstCurrent = 386;   // "(1ª selección-actual): "
constexpr int kCodeMarked = 38;
// Comparisons use this mark to hold their result, so a mark 3 given by hand does not outlast one
// on the units it clears.
constexpr int kComparedMark = 3;
constexpr int kNewSubselection = 0;
constexpr int kJoinComparedWithAnd = 1;

// The units of the list (only the valid or only the invalid ones when
// asked: 1 valid, 0 invalid, -1 all).
std::vector<int> ListedUnitsOf(int validity) {
  std::vector<int> units;
  for (int unit : SelectedUnits()) {
    // Comparing with 0 first turns the validity answer into a plain bool, so a nonzero answer of
    // whatever size counts as invalid. A negative argument skips the test.
    if (validity < 0 || (model::IsUnitInvalid(unit) == 0) == (validity == 1)) units.push_back(unit);
  }
  return units;
}

// Pairs each unit of the first set with an equal unit of the second; the
// unpaired units of both get the mark. The differences of each set.
std::pair<int, int> MarkUnpairedUnits(const std::vector<int>& first, const std::vector<int>& second, int options) {
  // Indexed by unit number, which starts at 1, hence the extra element. The words are read before
  // the pairing so that its callback need not fetch them again for each pair it tries.
  std::vector<UnitWords> words(static_cast<std::size_t>(model::UnitCount()) + 1);
  for (const std::vector<int>* set : {&first, &second}) {
    for (int unit : *set) words[static_cast<std::size_t>(unit)] = ReadUnitWords(unit);
  }
  const model::UnpairedMembers unpaired = model::PairEqualMembers(first, second, [&](int j, int k) {
    return UnitsEqualUnder(j, words[static_cast<std::size_t>(j)], k, words[static_cast<std::size_t>(k)], options);
  });
  for (const std::vector<int>* left : {&unpaired.first, &unpaired.second}) {
    for (int unit : *left) SetUnitMarkBit(unit, kMarkSet, kComparedMark, false);
  }
  // With units 1, 2, 3 in the first set and 7, 8 in the second, where only 1 equals 7, units 2, 3
  // and 8 are marked and the result is {2, 1}.
  return {static_cast<int>(unpaired.first.size()), static_cast<int>(unpaired.second.size())};
}

// The list narrowed to the marked units when a criterion slot is free.
void SelectComparedUnits() {
  std::uint8_t* state = model::ActiveSelectionState().data();
  const int slot = model::CountCriteria(state);
  // With the slots full the list stays as it is; the marks are already set, and the caller still
  // reports the counts.
  if (slot >= model::kCriterionSlots) return;
  model::StoreCursorInHistory();
  // AddUnitCriterion fills this same slot but leaves the negation mask alone, so a bit left from
  // an earlier criterion would turn the new one around. For slot 2 the mask is ANDed with 0xFB.
  state[model::kNegationMaskOffset] &= static_cast<std::uint8_t>(~(1 << slot));
  AddUnitCriterion(kJoinComparedWithAnd, kCodeMarked, kComparedMark);
}

}  // namespace

// A negative record splits the current list into its valid and invalid units; otherwise the
// current list is compared with the one recalled from that history record, which then stays
// active.
void CompareUnitSets(int record) {
  std::pair<int, int> differences;
  {
    // The block ends before the notice, so the wait cursor does not last while the user reads it.
    services::WaitCursor wait;
    SetUnitMarkBit(0, kMarkClear, kComparedMark, false);
    // This set must be collected before RecallSelection, because ListedUnitsOf reads whatever list
    // is active when it is called.
    const std::vector<int> first = ListedUnitsOf(record < 0 ? 1 : -1);
    if (record >= 0) {
      RecallSelection(record);
      // Cleared again once the list has changed, so that an old mark 3 does not pass for a
      // difference.
      SetUnitMarkBit(0, kMarkClear, kComparedMark, false);
    }
    differences = MarkUnpairedUnits(first, ListedUnitsOf(record < 0 ? 0 : -1), services::pref::Byte(kCompareOptionsPreference));
    // Runs after both sets are read and marked, since it changes the list they come from.
    if (record < 0) SelectComparedUnits();
  }
  RepaintUnitsPane();
  // The counts keep the order of the sets, so "2-1" means two unpaired units in the first and one
  // in the second.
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
  // Saved before the cancel test, so what the dialog left in the state is kept even when the
  // result is negative.
  services::pref::SetByte(kMarkDialogStatePreference, state);
  if (result < 0) return;
  // One preference byte serves the three commands: inverting has its own two-bit field, while
  // marking and unmarking share the low bits.
  const int choice = mode == kMarkInvert ? (state >> kInvertMarkShift) & 3 : state & kMarkChoiceBits;
  const bool linked = (state & (mode == kMarkInvert ? kInvertLinkedBit : kMarkLinkedBit)) != 0;
  // Choices from kFirstCursorChoice up act on the cursor unit alone: kFirstCursorChoice + 2 means
  // mark 2 there, while a plain 2 means mark 2 with unit 0, which names no single unit. Inverting
  // has no cursor choices.
  const bool onCursor = mode != kMarkInvert && choice >= kFirstCursorChoice;
  const int mark = onCursor ? choice - kFirstCursorChoice : choice;
  if (onCursor && !HasCursor()) return;
  // Only a change to the cursor unit that clears nothing else goes without an undo snapshot.
  if (result == 1 || !onCursor) {
    ParkUnitsSelection();
    model::TakeUndoSnapshot(kUndoMarks, 0);
  }
  // Result 1 first takes the mark from every unit of the data, listed or not, so that only this
  // change leaves it set.
  if (result == 1) {
    for (int unit = 1; unit <= model::UnitCount(); ++unit) SetUnitMarkBit(unit, kMarkClear, mark, false);
  }
  SetUnitMarkBit(onCursor ? CursorUnit() : 0, mode, mark, linked);
  // Mark 0 rebuilds the list; the other marks only repaint it and leave its contents alone.
  if (mark == 0) {
    ReapplyUnitSelection();
  } else {
    RepaintUnitsPane();
  }
}

void CompareTwoSelections(int) {
  // A copy by value, because choosing a record may alter the active state; it is put back even
  // when the user cancels, so the comparison starts from the original selection.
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
  // Both sides need at least one unit, and this is settled before the options are asked.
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
  // Must come first: in mode 0 AddUnitCriterion resets the list cursor, and the position would be
  // lost to the history.
  model::StoreCursorInHistory();
  AddUnitCriterion(kNewSubselection, kCodeMarked, kComparedMark);
}

}  // namespace units
