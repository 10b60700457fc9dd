/*
 * Counts, for each cell of the week, how many unplaced units of a group could give it a class
 * there. BuildGroupSlotCodes first lays out the group's present cells, then switches the parameter
 * words to the relaxation level and asks EvaluatePossibleSlots about the chain of each unplaced
 * unit; CountChain turns the answers into counts. Counts and cell codes share one grid, so
 * FillGrid has to run first. The option words and the placing level belong to the engine's shared
 * state and get their old values back at the end.
 */
#include "generator/group_possibilities.h"

#include <algorithm>
#include <array>
#include <vector>

#include "generator/chain_walk.h"
#include "generator/engine_tables.h"
#include "generator/possible_cells.h"
#include "generator/record_layout.h"
#include "generator/run_state.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "services/program_preferences.h"

namespace generator {
namespace {

// A unit adds at most 1 to a cell, so 250 units keep the counts clear of the codes from 253 up.
constexpr int kUnplacedLimit = 250;
// Lies just below the codes 253 to 255, so one comparison stops at a full count and at a taken,
// fixed or unavailable cell alike.
constexpr int kCountCeiling = 252;
constexpr int kFinalAttempt = 2;
// ParameterBlock words the levels change: 51 (teacher conditions not
// considered), 31 (the removable preference kinds, bit 0 "?", bit 1 "!",
// bits 7-10 "u", "f", "P", "U") and 135..145 (the removal settings).
constexpr int kExclusionsWord = 51;
constexpr int kKindsWord = 31;
constexpr int kFirstRemovalWord = 135;
constexpr int kRemovalWords = 11;
constexpr int kFreePeriodKinds = 0x780;
constexpr std::uint8_t kRelaxFreePeriods = 0x20;  // program preferences byte 189

void SetWord(int w, int value) { model::SetParameterWord(2 * w, value); }

// The option words as the level wants them; the saved words put back on destruction.
class LevelOptions {
 public:
  // The words are saved for level 1 too, since the destructor writes them back in every case. The
  // other levels start from zero and do not build on each other: level 3 with the free-period
  // preference on ends with word 31 at 0x780 | 3 = 0x783, while level 4 leaves words 135 and 136
  // at 0.
  explicit LevelOptions(int level) {
    for (int i = 0; i < kRemovalWords; ++i) removal_[static_cast<std::size_t>(i)] = Word(kFirstRemovalWord + i);
    exclusions_ = Word(kExclusionsWord);
    kinds_ = Word(kKindsWord);
    if (level == 1) return;
    for (int w : {kExclusionsWord, 135, 136, 141, 142, 144, 145, kKindsWord}) SetWord(w, 0);
    if (level > 1 && services::pref::AnyBit(services::pref::kPossibilitiesOptions, kRelaxFreePeriods)) {
      for (int w : {141, 142, 144, 145}) SetWord(w, 7);
      SetWord(kKindsWord, Word(kKindsWord) | kFreePeriodKinds);
    }
    switch (level) {
      case 2:
        SetWord(135, 15);
        SetWord(kKindsWord, Word(kKindsWord) | 1);
        break;
      case 3:
        SetWord(135, 15);
        SetWord(136, 15);
        SetWord(kKindsWord, Word(kKindsWord) | 3);
        break;
      case 4: SetWord(kExclusionsWord, 1); break;
      case 5: SetWord(kExclusionsWord, 3); break;
      default: break;
    }
  }
  ~LevelOptions() {
    for (int i = 0; i < kRemovalWords; ++i) SetWord(kFirstRemovalWord + i, removal_[static_cast<std::size_t>(i)]);
    SetWord(kExclusionsWord, exclusions_);
    SetWord(kKindsWord, kinds_);
  }
  LevelOptions(const LevelOptions&) = delete;
  LevelOptions& operator=(const LevelOptions&) = delete;

 private:
  std::array<int, kRemovalWords> removal_{};
  int exclusions_ = 0;
  int kinds_ = 0;
};

bool HasGroup(int unit, int group) {
  bool found = false;
  model::ForEachUnitGroup(unit, [&](model::ConstWords, int g) { found = found || g == group; });
  return found;
}

// Step 1: the group's cells as they stand.
void FillGrid(int group, std::uint8_t* grid, std::uint8_t* counts) {
  const bool multiple = GroupFirstExtraRow(group) != 0;
  for (int c = 0; c < model::Working().cellsPerWeek; ++c) {
    const int v = CellOf(model::kGroups, group, c);
    bool taken = false;
    // An unavailable cell enters neither the taken nor the free count.
    if (v < 0) {
      grid[c] = kPossibilityUnavailable;
      continue;
    }
    // In a multiple group a cell above 0 can still be free: against an extra cell of 3, a value of
    // 2 is free and 3 is taken.
    if (multiple) {
      taken = v >= model::GetGroupExtraCell(group, c);
      grid[c] = taken ? kPossibilityTaken : 0;
    } else if (v > 0) {
      taken = true;
      grid[c] = IsUnitKept(v) ? kPossibilityFixed : kPossibilityTaken;
    } else {
      grid[c] = 0;
    }
    ++counts[taken ? 0 : 1];
  }
}

// Step 4: the chain laid out from each possible start cell of its leading
// unit adds 1 to the cells where the group's classes fall, once per cell.
void CountChain(int leader, int group, const std::uint8_t* codes, std::uint8_t* grid, std::vector<std::uint8_t>& marks) {
  const int periods = model::PeriodsPerDay();
  std::vector<int> withGroup;
  ForEachChainUnit(leader, [&](int member) { withGroup.push_back(HasGroup(member, group) ? 1 : 0); });
  for (int start = 0; start < model::Working().cellsPerWeek; ++start) {
    if (codes[start] != kCodeFree) continue;
    int cell = start;
    int index = 0;
    int member = leader;
    for (;;) {
      if (withGroup[static_cast<std::size_t>(index)]) {
        // Ends the whole walk from this start, so the later members of the chain are not laid out
        // from it.
        if (grid[cell] >= kCountCeiling || marks[static_cast<std::size_t>(cell)]) break;
        marks[static_cast<std::size_t>(cell)] = 1;
        ++grid[cell];
      }
      const int next = model::NextUnitInChainUnchecked(member);
      if (next == leader || !model::IsValidUnit(next) || ++index >= static_cast<int>(withGroup.size())) break;
      // The search stays within the day of the cell, so a chain does not run on into the next day.
      // Cells counted before the walk breaks off keep their 1.
      const int period = model::FindNextFreePeriod(cell % periods, cell / periods, 1, next);
      if (period < 0) break;
      cell = cell - cell % periods + period;
      member = next;
    }
  }
}

}  // namespace

int BuildGroupSlotCodes(int group, std::uint8_t* grid, std::uint8_t* counts, int level) {
  const int cells = model::Working().cellsPerWeek;
  std::fill(counts, counts + 3, 0);
  // Cleared separately because the fill covers only the first three bytes, and before the group
  // test, so that an invalid group gets zero counts; its grid is left untouched.
  counts[3 + level] = 0;
  if (group < 0 || group >= model::ElementCountOfKind(model::kGroups)) return 0;
  FillGrid(group, grid, counts);
  // Must live until the chains are laid out, as the evaluation below reads the level's words.
  const LevelOptions options(level);
  RunState& run = Run();
  const int placingLevel = run.placingLevel;
  run.placingLevel = kFinalAttempt;
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(cells));
  std::vector<std::uint8_t> marks(static_cast<std::size_t>(cells));
  int units = 0;
  for (int u = 1; u <= model::Working().units; ++u) {
    if (!model::IsValidUnit(u) || !HasGroup(u, group)) continue;
    ++units;
    if (UnitCell(u) != model::kNoCell || counts[2] >= kUnplacedLimit) continue;
    ++counts[2];
    // Cleared for each unit, not each chain: a chain with two unplaced units of the group is laid
    // out twice and can add 2 to a cell.
    std::fill(marks.begin(), marks.end(), 0);
    const int leader = model::LeadingUnitOfChain(u);
    run.currentUnit = leader;
    EvaluatePossibleSlots(leader, codes.data(), model::kNoCell, 0, cells, kLevelAllCells, 0, nullptr);
    CountChain(leader, group, codes.data(), grid, marks);
  }
  counts[3 + level] = static_cast<std::uint8_t>(std::count_if(grid, grid + cells, [](std::uint8_t v) {
    return v >= 1 && v <= kCountCeiling;
  }));
  run.currentUnit = 0;
  run.placingLevel = placingLevel;
  return units;
}

}  // namespace generator
