#include "runs/change_search.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "model/lists/unit_queries_walk.h"
#include "model/working/generation_prep.h"
#include "runs/placing_moves.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "runs/run_poll.h"
#include "runs/run_shorthands.h"
#include "runs/teacher_day_flags.h"
#include "runs/unit_flags.h"
#include "services/random.h"
#include "services/polling.h"

namespace runs {
namespace {

constexpr int kIntensityWord = 12;      // "G - Intensificar intentos hasta profundidad: "
constexpr int kExtraAttemptsWord = 26;  // "G - Intentos extras al poner clases: "
constexpr int kBreadthFirstWord = 27;   // "G - Pruebas con unidad poniéndose: "
constexpr int kBreadthOtherWord = 28;   // "G - Pruebas con las restantes:"
constexpr int kNoExtraLimit = 9999;
constexpr int kDefaultBreadth = 512;
constexpr int kBlockersPerCell = 8;
constexpr int kFirstDepthSnapshot = 4;
constexpr int kFillGroupFlag = 0x40;    // UnitPlacingFlags: a unit of a group to fill
constexpr int kRefillPhase = 1;
constexpr int kNotPlaced = model::kNoCell;
constexpr int kNoEvaluatedCell = 255;

bool IsCell(int c) { return c >= 0 && c < Cells(); }
int UnitCell(int unit) { return model::UnitCellInWorkingTimetable(unit); }
int TraitFlagsOf(int unit) {
  const model::ByteTable& flags = model::Working().base.unitTraitFlags;
  return unit >= 0 && static_cast<std::size_t>(unit) < flags.size() ? flags[unit] : 0;
}

// The depth limit, held within the search tables built with the working timetable.
int DepthLimit() {
  const int tables = static_cast<int>(model::Working().placement.searchUnitPerDepth.size());
  return std::clamp(ParameterWordAt(kDepthWord), 0, std::max(tables - 1, 0));
}

// The shared SlotCodeBuffer of the search and of the units PlaceAtRandomCell pushes aside.
std::uint8_t* SlotCodes() {
  static std::vector<std::uint8_t> codes;
  codes.resize(static_cast<std::size_t>(std::max(Cells(), 1)));
  return codes.data();
}

int Evaluate(int unit, int current, int first, int count, int level, int mode) {
  return generator::EvaluatePossibleSlots(unit, SlotCodes(), current, first, count, level, mode, nullptr);
}

// What differs between the variants (the table of the three variants).
struct Rules {
  bool refuseMoved;          // a unit already moved is refused above the last level
  bool snapshotUnplaced;     // snapshot 4 for an unplaced unit at depth 0
  int blockingMode;          // FindBlockingUnit's mode in the obstacle loop
  int preferredMode;         // the mode p must qualify with in 9.3
  int firstScanMode;         // the first scan evaluation
  int nextScanMode;          // the following ones
  bool restoreAtLevelTwo;    // 12.1
  bool markOnSuccess;        // MarkUnitMoved at the success and unchanged endings
  bool markOnFailure;        // and at the failure ending
  bool cleanEachScannedCell; // at depth 0 each scanned cell starts clean
};

Rules RulesOf(SearchVariant v) {
  switch (v) {
    case SearchVariant::kGap:
      return {false, false, 0, 2, 6, 2, false, false, false, true};
    case SearchVariant::kFill:
      return {true, true, 2, 7, 6, 7, true, true, false, false};
    case SearchVariant::kPlacing:
    default:
      return {true, true, 2, 7, 7, 7, true, true, true, false};
  }
}

// The variant the dependents of a step are placed again with.
SearchVariant DependentVariant(SearchVariant v) { return v == SearchVariant::kGap ? v : SearchVariant::kPlacing; }

// kRestored: the final attempt at depth 0 failed and snapshot 4 is back.
enum class Ending { kSuccess, kUnchanged, kFailure, kRestored };

struct Step {
  SearchVariant variant;
  Rules rules;
  int unit = 0;        // the leading unit the step handles
  int old = kNotPlaced;
  bool placed = false;
  int back = 0;        // the unit RemoveUnit handed back, with its cell
  int backCell = kNotPlaced;
  int count = 0;       // dependents taken out with it
  int day = -1;        // the day of the cell the step above suggested
};

std::uint16_t* DependentList(int depth) {
  auto& lists = model::Working().placement.dependentUnits;
  return depth >= 0 && static_cast<std::size_t>(depth) < lists.size() ? lists[depth].data() : nullptr;
}

// The leaf and the closing placements: a cell other than its own first,
// then any cell: kSuccess, kUnchanged (back in its own cell) or kFailure (no cell).
Ending RandomPlacement(const Step& s, bool tryOthersFirst) {
  if (tryOthersFirst && PlaceAtRandomCell(s.unit, s.old, 2, 2) >= 0) return Ending::kSuccess;
  const int r = PlaceAtRandomCell(s.unit, kNotPlaced, 2, 0);
  if (r < 0) return Ending::kFailure;
  if (r == s.old) return Ending::kUnchanged;
  generator::Run().searchClean = false;
  return Ending::kSuccess;
}

// The unit handed back by the removal goes back into its old cell.
bool PutBack(const Step& s) {
  if (!s.placed) return false;
  if (Evaluate(s.back, kNotPlaced, s.backCell, 1, generator::kLevelProbe, 0) != s.backCell) return false;
  return generator::TryPlaceUnit(s.back, s.backCell) == 0;
}

Ending Finish(const Step& s, Ending ending) {
  generator::RunState& run = generator::Run();
  if (ending != Ending::kFailure) {
    if (s.rules.markOnSuccess) generator::MarkUnitMoved(s.unit);
    if (s.count == 0 || ReplaceDependentUnits(s.variant, s.count) != 0) {
      --run.searchDepth;
      return ending;
    }
  }
  generator::RestoreTimetableSnapshot(kFirstDepthSnapshot + run.searchDepth);
  if (run.searchDepth > 0) generator::RestoreStepCountersFrom(run.searchDepth);
  if (s.rules.markOnFailure) generator::MarkUnitMoved(s.unit);
  --run.searchDepth;
  return Ending::kFailure;
}

int ResultOf(Ending e) { return e == Ending::kSuccess ? 1 : e == Ending::kUnchanged ? 0 : -1; }

// The obstacle loop for cell c with the fallback f: moves the units that
// block c one level deeper until c takes the unit. True on success.
bool ClearCellFor(const Step& s, int c, int f) {
  generator::SetSearchMark(s.unit, c);
  for (int k = 0; k < kBlockersPerCell; ++k) {
    const int b = generator::FindBlockingUnit(s.unit, c, s.rules.blockingMode);
    if (b <= 0) {
      if (b == generator::kNoBlockingUnit && Evaluate(s.unit, s.old, c, 1, 0, 0) != kNoEvaluatedCell &&
          generator::TryPlaceUnit(s.unit, c) == 0) {
        return true;
      }
      break;
    }
    const int suggested = generator::Run().suggestedFreeCell;
    if (ChangeSearchStep(s.variant, b, suggested != generator::kNoSuggestedCell ? suggested : f) <= 0) break;
  }
  generator::SetSearchMark(s.unit, model::kSearchUntouched);
  return false;
}

// Step 6: takes the placed unit out, with its dependents above the last level.
void TakeOut(Step& s, int depth) {
  generator::SaveTimetableSnapshot(kFirstDepthSnapshot + depth);
  if (depth > 0) generator::SaveStepCountersAt(depth);
  s.back = s.unit;
  s.backCell = generator::RemoveUnit(s.back, &s.count);
  if (s.back != s.unit && !(model::UnitRunFlagsInWorkingTimetable(s.unit) & kChainMember)) s.old = s.backCell;
  std::uint16_t* list = DependentList(depth);
  if (depth >= DepthLimit() || list == nullptr) {
    s.count = 0;
    return;
  }
  for (int i = 0; i < s.count; ++i) {
    int dependent = list[i];
    if (UnitCell(dependent) == kNotPlaced || IsFixed(dependent)) continue;
    generator::RemoveUnit(dependent);
    list[i] = static_cast<std::uint16_t>(dependent);
  }
}

bool IsCurrentUnit(int unit) { return unit == generator::Run().currentUnit; }

// Steps 7 to 12 once the unit is out.
Ending Search(Step& s, int p) {
  generator::RunState& run = generator::Run();
  const int depth = run.searchDepth;
  const bool fill = s.variant == SearchVariant::kFill;
  // 7. Leaf step.
  if (depth == DepthLimit() || run.failedSteps > run.extraAttemptsLimit) {
    if (fill && IsCurrentUnit(s.unit)) {
      if (Evaluate(s.unit, kNotPlaced, p, 1, 0, 0) == p && IsCell(p) && generator::TryPlaceUnit(s.unit, p) == 0) {
        return Ending::kSuccess;
      }
    } else {
      const Ending e = RandomPlacement(s, true);
      if (e != Ending::kFailure) return e;
    }
    return PutBack(s) || !s.placed ? Ending::kUnchanged : Ending::kFailure;
  }
  // 8. First try.
  const bool skipFirst = s.day != -1 || (s.variant != SearchVariant::kGap && p == run.searchTargetCell) ||
                         (fill && IsCurrentUnit(s.unit));
  if (!skipFirst && PlaceAtRandomCell(s.unit, s.old, 2, 2) >= 0) return Ending::kSuccess;
  // 9. The preferred cell.
  int mode = 0;
  if (IsCell(p) && (s.day == -1 || fill)) {
    Evaluate(s.unit, s.old, p, 1, 3, 7);
    mode = SlotCodes()[p] <= 3 ? 1 : 2;
  }
  if ((!IsCell(p) || mode == 2) && (TraitFlagsOf(s.unit) & kFillGroupFlag)) {
    p = FindFreeGroupCellForUnit(s.unit, s.old);
  }
  if (IsCell(p)) {
    const bool qualifies = (s.variant == SearchVariant::kPlacing && mode == 1) ||
                           Evaluate(s.unit, s.old, p, 1, 3, s.rules.preferredMode) == p;
    if (qualifies && ClearCellFor(s, p, s.old)) return Ending::kSuccess;
  }
  // 10. The scan.
  bool scanned = !(fill && IsCurrentUnit(s.unit));
  if (scanned) {
    const int level = depth <= ParameterWordAt(kIntensityWord) ? 3 : 2;
    int first;
    if (IsCell(p)) {
      first = p + 1;
    } else {
      p = s.old;
      first = Cells();
    }
    int end;
    if (s.day != -1 && IsCell(first)) {
      end = p;
      first = Evaluate(s.unit, s.old, first, CyclicDistance(end, first), level, s.rules.firstScanMode);
    } else {
      first = Evaluate(s.unit, s.old, 0, Cells(), generator::kLevelAllCells, s.rules.firstScanMode);
      if (IsCell(first) && generator::TryPlaceUnit(s.unit, first) == 0) return Ending::kSuccess;
      if (IsCell(first)) SlotCodes()[first] = generator::kCodeImpossible;
      first = ChooseScanStart(SlotCodes(), level, p);
      end = first;
    }
    int n = SearchBreadth(depth);
    if (first == kNoEvaluatedCell) {
      const Ending e = RandomPlacement(s, false);
      if (e != Ending::kFailure) return e;
    } else {
      for (int c = first; c != kNoEvaluatedCell;) {
        if (c != p) {
          if (s.rules.cleanEachScannedCell && depth == 0) {
            run.failedSteps = 0;
            run.searchClean = true;
          }
          if (ClearCellFor(s, c, p)) return Ending::kSuccess;
          if (--n == 0) break;
        }
        c = c + 1 == Cells() ? 0 : c + 1;
        if (c == end) break;
        c = Evaluate(s.unit, s.old, c, CyclicDistance(end, c), level, s.rules.nextScanMode);
      }
      // 11.
      const Ending e = RandomPlacement(s, true);
      if (e != Ending::kFailure) return e;
    }
  }
  // 12. Failure of a normal step.
  if (depth == 0 && generator::Run().placingLevel > 1 && s.rules.restoreAtLevelTwo) {
    generator::RestoreTimetableSnapshot(kFirstDepthSnapshot);
    return Ending::kRestored;
  }
  if (PutBack(s)) return Ending::kUnchanged;
  if (run.failedSteps <= run.extraAttemptsLimit) ++run.failedSteps;
  return s.placed ? Ending::kFailure : Ending::kUnchanged;
}

int Start(SearchVariant v, int unit, int preferred) {
  generator::RunState& run = generator::Run();
  run.suggestedFreeCell = generator::kNoSuggestedCell;
  generator::ResetChangeSearch();
  const bool refilling = run.phases[kRefillSwitch] != 0;
  if (v == SearchVariant::kGap || (v == SearchVariant::kPlacing && refilling)) ComputeTeacherDayFlags();
  DrawSearchClock();
  const int extra = ParameterWordAt(kExtraAttemptsWord);
  run.extraAttemptsLimit = extra == kNoExtraLimit ? std::numeric_limits<std::uint32_t>::max() : static_cast<std::uint32_t>(extra);
  if (v != SearchVariant::kFill) generator::RecordGroupExcessAtStart();
  return ChangeSearchStep(v, unit, preferred);
}

}  // namespace

bool RefillPhaseOn() { return generator::Run().phases[kRefillPhase] != 0; }

bool RunClockSecondChanged() {
  generator::RunState& run = generator::Run();
  const int seconds = static_cast<int>((services::RunClockNow() - run.timers[0]) / 1000);
  if (seconds == run.searchClockSecond) return false;
  run.searchClockSecond = seconds;
  return true;
}

void DrawSearchClock() {
  if (!RunClockSecondChanged()) return;
  // The fields stand 9, 17 and 25 columns after the column given.
  const bool gapRemoval = generator::Run().runMode == kRunRemoveGaps;
  DrawElapsedTime(gapRemoval ? 15 : 21, gapRemoval ? 47 : 0, 0);
}

int SearchBreadth(int depth) {
  const int breadth = ParameterWordAt(depth == 0 ? kBreadthFirstWord : kBreadthOtherWord);
  return breadth == 0 ? kDefaultBreadth : breadth;
}

int StartChangeSearch(int unit, int preferred) { return Start(SearchVariant::kPlacing, unit, preferred); }
int StartGapChangeSearch(int unit, int preferred) { return Start(SearchVariant::kGap, unit, preferred); }
int StartFillChangeSearch(int unit, int preferred) { return Start(SearchVariant::kFill, unit, preferred); }

int ChangeSearchStep(SearchVariant variant, int unit, int preferred) {
  PollOrStop();
  generator::RunState& run = generator::Run();
  const int depth = ++run.searchDepth;
  Step s{variant, RulesOf(variant)};
  // 3. Refusals.
  if (depth > DepthLimit() || (s.rules.refuseMoved && generator::SearchMark(unit) == model::kSearchMoved && depth != DepthLimit()) ||
      IsFixed(unit)) {
    --run.searchDepth;
    return 0;
  }
  const int suggested = run.suggestedFreeCell;
  s.day = IsCell(suggested) ? suggested / model::PeriodsPerDay() : -1;
  s.unit = model::LeadingUnitOfChain(unit);
  s.old = UnitCell(s.unit);
  model::Working().placement.searchUnitPerDepth[depth] = static_cast<std::uint16_t>(s.unit);
  s.placed = s.old != kNotPlaced;
  if (s.placed) {
    TakeOut(s, depth);
  } else if (depth == 0 && s.rules.snapshotUnplaced) {
    generator::SaveTimetableSnapshot(kFirstDepthSnapshot);
  }
  const Ending ending = Search(s, IsCell(preferred) ? preferred : kNotPlaced);
  if (ending == Ending::kRestored) {  // no search mark is set
    --run.searchDepth;
    return -1;
  }
  return ResultOf(Finish(s, ending));
}

int ReplaceDependentUnits(SearchVariant variant, int count) {
  // The deeper steps write the lists of the depths below this one.
  const std::uint16_t* list = DependentList(generator::Run().searchDepth);
  if (list == nullptr) return 1;
  for (int i = 0; i < count && i < model::kDependentUnitsPerDepth; ++i) {
    if (UnitCell(list[i]) == kNotPlaced && ChangeSearchStep(DependentVariant(variant), list[i], kNotPlaced) <= 0) return 0;
  }
  return 1;
}

int ScanStartThreshold(int smallestCost) {
  if (smallestCost == 0) return 0;
  return std::max({smallestCost + 2, 4, (ParameterWordAt(kOrderWord) & 0x0F) + 1});
}

int ChooseScanStart(std::uint8_t* codes, int level, int preferred) {
  constexpr int kExcluded = 0x04 | 0x08 | 0x20 | 0x40 | 0x80;
  const std::vector<std::int32_t>& costs = model::Working().placement.cellDisplacementWeight;
  std::vector<int> candidates;
  int smallest = std::numeric_limits<int>::max();
  for (int c = 0; c < Cells(); ++c) {
    if (c == preferred || (codes[c] & kExcluded) || (codes[c] & 3) > level) continue;
    if (codes[c] == 0) return c;
    codes[c] = 1;
    candidates.push_back(c);
    smallest = std::min(smallest, static_cast<int>(costs[c]));
  }
  if (candidates.empty()) return kNoEvaluatedCell;
  const int threshold = ScanStartThreshold(smallest);
  std::vector<int> cheap;
  for (int c : candidates) {
    if (costs[c] <= threshold) cheap.push_back(c);
  }
  return cheap.empty() ? kNoEvaluatedCell : cheap[static_cast<std::size_t>(services::RandomBelow(static_cast<int>(cheap.size())))];
}

int FindFreeGroupCellForUnit(int unit, int excludedCell) {
  const model::ByteTable& full = model::Working().base.groupFullMarks;
  int group = -1;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry&) {
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
      if (group < 0 && g >= 0 && static_cast<std::size_t>(g) < full.size() && full[g] != 0) group = g;
    });
  });
  if (group < 0) return kNotPlaced;
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(Cells()));
  const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, group);
  const int start = services::RandomBelow(Cells());
  for (int i = 1; i <= Cells(); ++i) {
    const int c = (start + i) % Cells();
    if (c == excludedCell || row[c] != 0) continue;
    if (generator::EvaluatePossibleSlots(unit, codes.data(), excludedCell, c, 1, 3, 7, nullptr) == c) return c;
  }
  return kNotPlaced;
}

int PlaceWithRetries(int unit, int retries) {
  generator::RunState& run = generator::Run();
  int result = 0;
  if (IsPlaced(unit)) {
    result = 1;
  } else {
    model::MarkDataModified();
    run.searchTargetCell = generator::kNoTargetCell;
    ResetStepCounters(1);
    for (int i = 0; i <= retries && result == 0; ++i) {
      if (StartChangeSearch(unit, model::kNoCell) > 0) result = 1;
    }
    if (result == 0) {
      ResetStepCounters(2);
      result = StartChangeSearch(unit, model::kNoCell) > 0 ? 1 : 0;
    }
  }
  run.placingLevel = RefillPhaseOn() ? 0 : 1;
  return result;
}

}  // namespace runs
