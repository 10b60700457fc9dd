/*
 * Works out where a unit can be put in the week and turns the answer into a corner colour for the
 * grid's cells. The painter's call to PossibilityCornerColour picks the unit at hand and, when the
 * cached key no longer matches, has Evaluate test the current element's cells. Each test runs the
 * generator inside a PossibilityScope, which changes shared parameter words and may take the unit
 * out of the timetable, then undoes both when it ends. The cache key does not cover the timetable
 * itself, so ForgetPossibilities must be called after a change to it.
 */
#include "views/possibilities.h"

#include <algorithm>
#include <array>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "runs/run_frame.h"
#include "services/byte_fields.h"
#include "services/program_preferences.h"
#include "views/editor_grid_paint.h"
#include "views/editor_options.h"
#include "views/editor_state.h"
#include "views/unit_list.h"
#include "views/unit_move.h"

namespace views {
namespace {

// The generator settings the tests relax: words 31, 51 and 135 to 145.
constexpr std::array<int, 13> kRelaxedWords = {31, 51, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145};
constexpr int kFirstRelaxedColumn = 2;  // index of word 135
constexpr int kMarksPassWord = 51;
constexpr int kMarkNPassBit = 0x04;
constexpr int kFinalAttempt = 2;
constexpr int kNormalLevel = 1;
// Bits 0 to 3 ask for the corners of levels 0 to 3, bit 4 for the best cells; with all five clear
// nothing is evaluated.
constexpr std::uint8_t kCornerOptions = 0x1F;
constexpr std::uint8_t kBestCellsOption = 0x10;
constexpr int kBestCellsColour = 4;
constexpr int kNoCorner = -1;
constexpr int kValueMarkN = -3;

// The model is addressed with twice the word number, so word 31 is asked for as 62.
int Word(int word) { return model::ParameterWord(2 * word); }
void SetWord(int word, int value) { model::SetParameterWord(2 * word, value); }

void SetUnitUnderEvaluation(int unit) {
  services::WriteI32(model::Model().header.data() + model::kCellChoiceUnitOffset, unit);
}

// The unit whose possibilities the current element's grid shows: the unit
// list's unplaced row, else the moved unit while it is placed.
int UnitAtHand() {
  const EditorState& e = Editor();
  // An open unit list decides alone: when its selected row gives no unplaced unit the answer is 0,
  // even if a move is under way.
  if (e.unitList != 0) return SelectedUnplacedListUnit();
  if (!MoveUnderWay(e.moveMode) || !model::IsValidUnit(e.movedUnit)) return 0;
  return model::UnitCellInWorkingTimetable(e.movedUnit) != model::kNoCell ? e.movedUnit : 0;
}

struct Evaluated {
  bool valid = false;
  int unit = 0;
  int kind = -1;
  int element = -1;
  int cursorCell = -1;
  int listRow = -1;
  int options = 0;
  std::vector<std::int8_t> corner;   // per cell: the level 0..3 or kNoCorner
  // Filled only under kBestCellsOption; otherwise every cell stays kCellUnreachable.
  std::vector<std::uint8_t> reachable;
};

Evaluated& Cache() {
  static Evaluated evaluated;
  return evaluated;
}

// Values -2 to 0 take a corner; -3 does so only in a teacher's grid while bit 2 of word 51 is set.
// RelaxForCorner leaves word 51 at its saved value, so the answer stays the same between the
// levels.
bool CornerCellValue(int kind, int value) {
  if (value >= -2 && value <= 0) return true;
  return value == kValueMarkN && kind == model::kTeachers && (Word(kMarksPassWord) & kMarkNPassBit) != 0;
}

// The first relaxation level at which the unit can start at the cell; 3
// when none; kNoCorner when the options stop the levels first.
int CornerLevel(PossibilityScope& scope, int unit, int day, int period, int options) {
  static constexpr std::array<int, 3> kLevelMasks = {0x1F, 0x0E, 0x0C};
  const bool widen = (options & kWidenFirstRelaxation) != 0;
  int level = 0;
  for (; level < 3; ++level) {
    // Each mask holds the options that can still matter from this level on, which spares engine
    // runs whose result would not be drawn. With options 0x01 a cell that fails level 0 ends here
    // at level 1, as 0x01 & 0x0E is 0; with 0x08 all three levels are tried and 3 is returned.
    if ((options & kLevelMasks[static_cast<std::size_t>(level)]) == 0) return kNoCorner;
    scope.RelaxForCorner(level, widen);
    if (CanChainStartAt(unit, day, period)) break;
  }
  return level;
}

void Evaluate(Evaluated& c) {
  const int cells = model::CellsPerWeek();
  const int periods = model::PeriodsPerDay();
  c.corner.assign(static_cast<std::size_t>(cells), kNoCorner);
  c.reachable.assign(static_cast<std::size_t>(cells), kCellUnreachable);
  const EditorState& e = Editor();
  // A unit from the list is not placed, so nothing is taken out; a moved unit leaves its cell for
  // the whole evaluation, so that it does not stand in its own way.
  PossibilityScope scope(e.unitList != 0 ? 0 : c.unit);
  if (c.options & kBestCellsOption) {
    ComputeReachableCells(c.unit, c.reachable.data());
    // ComputeReachableCells has just run the engine over the week, so the counters start afresh
    // for the corner tests.
    runs::ResetStepCounters(kFinalAttempt);
  }
  for (int cell = 0; cell < cells; ++cell) {
    const int day = cell / periods;
    const int period = cell % periods;
    if (!CornerCellValue(c.kind, ElementCellValue(c.kind, c.element, day, period))) continue;
    c.corner[static_cast<std::size_t>(cell)] = static_cast<std::int8_t>(CornerLevel(scope, c.unit, day, period, c.options));
  }
}

// The chain walked from the leading unit at the period to the unit: the
// unit's period, or -1.
int UnitPeriodFromLeader(int leading, int unit, int day, int period) {
  int member = leading;
  for (int steps = 0; member != unit; ++steps) {
    // Bounds the walk should the chain run in a circle that never comes back to the leader.
    if (steps > model::PeriodsPerDay()) return -1;
    period = model::FindNextFreePeriod(period, day, 1, member);
    if (period < 0 || period >= model::PeriodsPerDay()) return -1;
    member = model::NextUnitInChain(member);
    if (member == leading || member <= 0) return -1;
  }
  return period;
}

// Step 3 of the reachable cells: the best cells by the slot codes of the
// groups with the most units.
bool MarkBestCells(int unit, std::uint8_t* buffer) {
  // Only groups with the largest unit count have a say. A larger count discards the marks made so
  // far; among equal counts the lowest code wins and ties add up. If one group marks cells 10 and
  // 11 with code 3 and an equal group has its lowest code 2 at cell 12, cells 10 and 11 go back to
  // 254 and 12 gets 2; with lowest code 3 at cell 12, all three would hold 3.
  const int cells = model::CellsPerWeek();
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(cells));
  std::vector<std::uint8_t> counts(generator::kPossibilityCounts + 1);
  int largest = -1;
  int lowest = 256;
  bool anyGroup = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry&) {
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int group) {
      if (model::IsMultipleGroup(group) != 0) return;
      anyGroup = true;
      const int count = generator::BuildGroupSlotCodes(group, codes.data(), counts.data(), 0);
      if (count < largest) return;
      if (count > largest) {
        largest = count;
        lowest = 256;
        for (int c = 0; c < cells; ++c) {
          if (buffer[c] != kCellUnreachable) buffer[c] = kCellReachable;
        }
      }
      int m = 256;
      for (int c = 0; c < cells; ++c) {
        if (buffer[c] != kCellUnreachable) m = std::min<int>(m, codes[static_cast<std::size_t>(c)]);
      }
      // Also leaves when no cell is reachable, since m is then still 256.
      if (m >= kCellReachable || m > lowest) return;
      for (int c = 0; c < cells; ++c) {
        if (buffer[c] == kCellUnreachable) continue;
        if (codes[static_cast<std::size_t>(c)] == m) {
          buffer[c] = static_cast<std::uint8_t>(m);
        } else if (m < lowest) {
          buffer[c] = kCellReachable;
        }
      }
      lowest = m;
    });
  });
  return anyGroup;
}

}  // namespace

PossibilityScope::PossibilityScope(int takenOut) {
  // Saved before anything is relaxed, in the order of kRelaxedWords, so saved_[0] is word 31.
  for (std::size_t i = 0; i < kRelaxedWords.size(); ++i) saved_[i] = Word(kRelaxedWords[i]);
  if (takenOut > 0 && model::UnitCellInWorkingTimetable(takenOut) != model::kNoCell) {
    takenOut_ = takenOut;
    oldCell_ = generator::RemoveUnit(takenOut_);
  }
  runs::ResetStepCounters(kFinalAttempt);
}

PossibilityScope::~PossibilityScope() {
  // The words go back first, so the unit is placed again under the data's own settings.
  for (std::size_t i = 0; i < kRelaxedWords.size(); ++i) SetWord(kRelaxedWords[i], saved_[i]);
  SetUnitUnderEvaluation(0);
  generator::Run().placingLevel = kNormalLevel;
  if (takenOut_ > 0) generator::PlaceUnit(takenOut_, oldCell_);
}

void PossibilityScope::PrepareEvaluation(int unit) {
  runs::ResetStepCounters(kFinalAttempt);
  SetUnitUnderEvaluation(unit);
}

// For a relaxed word this is its value when the scope began, whatever level is set now; other
// words are read live.
int PossibilityScope::SavedWord(int word) const {
  for (std::size_t i = 0; i < kRelaxedWords.size(); ++i) {
    if (kRelaxedWords[i] == word) return saved_[i];
  }
  return Word(word);
}

void PossibilityScope::RelaxForCorner(int level, bool widen) {
  // Starting from the saved words keeps the levels from adding up: level 2 sets word 136 to 15 but
  // leaves word 135 at the data's own value.
  for (std::size_t i = 0; i < kRelaxedWords.size(); ++i) SetWord(kRelaxedWords[i], saved_[i]);
  if (level == 0) return;
  int word31 = saved_[0];
  if (widen) {
    for (int w : {141, 142, 144, 145}) SetWord(w, 7);
    // Bits are added to the saved word 31: a saved 0x10 becomes 0x791 at level 1 with widening,
    // 0x11 without.
    word31 |= 0x0780;
  }
  if (level == 1) {
    SetWord(135, 15);
    word31 |= 0x01;
  } else {
    SetWord(136, 15);
    word31 |= 0x02;
  }
  SetWord(31, word31);
}

void PossibilityScope::RelaxForListLevel(int level, bool widen) {
  for (std::size_t i = 0; i < kRelaxedWords.size(); ++i) SetWord(kRelaxedWords[i], saved_[i]);
  if (level == 1) return;
  // Unlike the corner levels, levels other than 1 start from zero in these eight words, while 137
  // to 140 and 143 keep their saved values. Level 0 stops at that.
  for (int w : {31, 51, 135, 136, 141, 142, 144, 145}) SetWord(w, 0);
  const int saved31 = saved_[0];
  switch (level) {
    case 2:
      SetWord(135, 15);
      SetWord(31, 0x01 | (widen ? 0x0780 : 0));
      if (widen) {
        for (int w : {141, 142, 144, 145}) SetWord(w, 7);
      }
      return;
    case 3:
      SetWord(31, 0x03);
      SetWord(135, 15);
      SetWord(136, 15);
      return;
    case 4:
      SetWord(136, SavedWord(136));
      // Only bit 1 of the saved word survives, so 0x13 gives 0x02.
      SetWord(31, saved31 & 0x02);
      SetWord(51, 1);
      return;
    case 5: SetWord(51, 3); return;
    default: return;
  }
}

bool CanChainStartAt(int unit, int day, int period) {
  int leading = unit;
  const int start = ChainStartPeriod(leading, period, day, unit);
  // A negative start period rejects the cell without running the engine.
  return start >= 0 && CanLeaderStartAt(leading, day, start);
}

bool CanLeaderStartAt(int leading, int day, int start) {
  SetUnitUnderEvaluation(leading);
  const int startCell = day * model::PeriodsPerDay() + start;
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(model::CellsPerWeek()));
  // Asks about a single cell, so only that cell's own index counts as success. With 6 periods a
  // day, day 2 and start 3 give cell 15.
  return generator::EvaluatePossibleSlots(leading, codes.data(), model::kNoCell, startCell, 1, 0, 0, nullptr) == startCell;
}

// The engine judges the leading unit over the whole week, and each free start is then carried
// along the chain to the cell this unit would take. The buffer must hold CellsPerWeek bytes.
// UnitUnderEvaluation is left naming the leader; a surrounding PossibilityScope clears it.
int ComputeReachableCells(int unit, std::uint8_t* buffer) {
  const int cells = model::CellsPerWeek();
  const int periods = model::PeriodsPerDay();
  runs::ResetStepCounters(kFinalAttempt);
  const int leading = model::LeadingUnitOfChain(unit);
  SetUnitUnderEvaluation(leading);
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(cells));
  generator::EvaluatePossibleSlots(leading, codes.data(), model::kNoCell, 0, cells, generator::kLevelAllCells, 0, nullptr);
  for (int c = 0; c < cells; ++c) buffer[c] = kCellUnreachable;
  for (int c = 0; c < cells; ++c) {
    if (codes[static_cast<std::size_t>(c)] != generator::kCodeFree) continue;
    if (leading == unit) {
      buffer[c] = kCellReachable;
      continue;
    }
    const int day = c / periods;
    const int period = UnitPeriodFromLeader(leading, unit, day, c % periods);
    if (period >= 0) buffer[day * periods + period] = kCellReachable;
  }
  // Needs the 254 marks made above, as best cells are chosen only among those not 255.
  const bool anyGroup = MarkBestCells(unit, buffer);
  generator::Run().placingLevel = kNormalLevel;
  if (anyGroup) return 1;
  for (int c = 0; c < cells; ++c) buffer[c] = kCellUnreachable;
  return 0;
}

// Evaluates the given unit itself, not its leader, and leaves the step counters and
// UnitUnderEvaluation as the caller set them, for instance through PrepareEvaluation.
int CountPossibleCells(int unit) {
  const int cells = model::CellsPerWeek();
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(cells));
  generator::EvaluatePossibleSlots(unit, codes.data(), model::kNoCell, 0, cells, generator::kLevelAllCells, 0, nullptr);
  return static_cast<int>(std::count(codes.begin(), codes.end(), generator::kCodeFree));
}

int SelectedUnplacedListUnit() {
  const int unit = SelectedUnitListUnit();
  if (unit <= 0 || !model::IsValidUnit(unit)) return 0;
  return model::UnitCellInWorkingTimetable(unit) == model::kNoCell ? unit : 0;
}

int PossibilityCornerColour(int kind, int element, int cell, int value) {
  const EditorState& e = Editor();
  const int options = services::pref::Byte(kPrefPossibilities);
  if ((options & kCornerOptions) == 0 || cell < 0 || kind != e.currentKind || element != e.currentElement) return kNoCorner;
  if (!CornerCellValue(kind, value)) return kNoCorner;
  const int unit = UnitAtHand();
  if (unit <= 0) return kNoCorner;
  Evaluated& c = Cache();
  const int listRow = e.unitList != 0 ? unit : -1;
  // Painting asks cell by cell, so the week is evaluated once and read from the cache until part
  // of this key changes. listRow is -1 without the list, so opening or closing it evaluates again
  // even for the same unit.
  if (!c.valid || c.unit != unit || c.kind != kind || c.element != element || c.cursorCell != e.currentCell ||
      c.listRow != listRow || c.options != options) {
    c = Evaluated{true, unit, kind, element, e.currentCell, listRow, options, {}, {}};
    Evaluate(c);
  }
  if (cell >= static_cast<int>(c.corner.size())) return kNoCorner;
  const int level = c.corner[static_cast<std::size_t>(cell)];
  if (level < 0) return kNoCorner;
  // A best cell holds a slot code below 254 and takes colour 4 in place of level 0, even when bit
  // 0 is off. Otherwise the level shows only if its own bit is set: level 2 under options 0x08
  // gives no corner.
  if (level == 0 && (options & kBestCellsOption) && c.reachable[static_cast<std::size_t>(cell)] < kCellReachable) return kBestCellsColour;
  return (options >> level) & 1 ? level : kNoCorner;
}

void ForgetPossibilities() { Cache().valid = false; }

}  // namespace views
