/*
 * Rates the cells of the week as starting places for a unit's chain, one code per cell. Both
 * searches run through Evaluate, which clears the buffers, enters the codes of days and reserved
 * cells, then visits the cells in turn and tests the chain while a cell's code stays below
 * kCodeImpossible. FindFreeCell first has cells ruled out by SettleCells and evaluates only if
 * some may still be open. The displacement tables are shared, so an evaluation wipes what the one
 * before it left there.
 */
#include "generator/possible_cells.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <memory>
#include <vector>

#include "generator/cell_occupancy.h"
#include "generator/condition_phases.h"
#include "generator/day_codes.h"
#include "generator/engine_tables.h"
#include "generator/evaluation.h"
#include "generator/free_cell_bound.h"
#include "generator/reserved_cells.h"
#include "generator/run_state.h"
#include "generator/selection.h"
#include "model/model.h"
#include "model/records/condition_words.h"

namespace generator {
namespace {

constexpr std::uint8_t kNotComputed = 0xFF;

std::uint64_t evaluations = 0;

void ClearBuffers(std::uint8_t* codes, std::int16_t* record, int cells) {
  if (record != nullptr) std::fill(record, record + 4, static_cast<std::int16_t>(-1));
  model::PlacementTables& p = Placement();
  std::fill(p.cellDisplacementList.begin(), p.cellDisplacementList.end(), 0);
  std::fill(p.cellDisplacementWeight.begin(), p.cellDisplacementWeight.end(), 0);
  std::memset(codes, 0, static_cast<std::size_t>(cells));
}

// The preference-removal counters of the teachers are computed again when
// a test first needs them.
void ResetPreferenceCounters() {
  if (model::Condition(model::kWordPerKindRemovalAllowances) >= 1 || Run().relaxedKind != 0) {
    std::fill(Base().teacherWork11.begin(), Base().teacherWork11.end(), kNotComputed);
  }
}

// A facts buffer for one evaluation, lent from buffers kept between
// evaluations (one per evaluation under way, should a test evaluate another
// unit), so that gathering the facts allocates nothing once they have grown.
class BorrowedFacts {
 public:
  BorrowedFacts() {
    // The pool holds pointers, so a ChainFacts stays at its address when the vector grows and an
    // outer evaluation's facts remain valid during a nested one.
    if (pool_.size() == depth_) pool_.push_back(std::make_unique<ChainFacts>());
    facts_ = pool_[depth_++].get();
  }
  ~BorrowedFacts() { --depth_; }
  BorrowedFacts(const BorrowedFacts&) = delete;
  BorrowedFacts& operator=(const BorrowedFacts&) = delete;
  ChainFacts* Get() const { return facts_; }

 private:
  static inline std::vector<std::unique_ptr<ChainFacts>> pool_;
  static inline std::size_t depth_ = 0;
  ChainFacts* facts_;
};

bool MeetsLevel(int code, int level) {
  // Levels from 4 up, such as 32 and 255, never stop at a cell. Level 2 accepts codes 0 to 2 and
  // 0x10 to 0x12; 0x13 fails because its low bits give 3.
  if (level >= 4) return false;
  if (code <= level) return true;
  return level >= 1 && (code & 3) <= level && (code & ~3) == kCodeSoft;
}

// The evaluation; the per-cell tests of the chain are left out at the cells
// `settled` marks (null: none), which they could never make free.
int Evaluate(int unit, std::uint8_t* codes, int currentCell, int firstCell, int cellCount, int level, int options,
             std::int16_t* record, const std::uint8_t* settled) {
  const int cells = model::Working().cellsPerWeek;
  const int periods = model::PeriodsPerDay();
  // The displacement tables come with the generator half of the working timetable.
  const bool built = Placement().cellDisplacementWeight.size() == static_cast<std::size_t>(cells);
  assert(built);
  if (!built) {
    std::memset(codes, 0, static_cast<std::size_t>(cells));
    return kNoResult;
  }
  ClearBuffers(codes, record, cells);
  // This test follows the clearing, so unit 0 still leaves zeroed codes and empty displacement
  // tables behind.
  if (unit == 0 || !model::IsValidUnit(unit) || cells == 0) return kNoResult;
  ++evaluations;
  const BorrowedFacts facts;
  Evaluation e;
  e.facts = facts.Get();
  e.unit = unit;
  e.codes = codes;
  e.level = EvaluationLevel(unit);
  e.callLevel = level;
  e.options = Run().searchClean ? options : options & ~kOptionChangeStep;
  e.record = record;
  if (currentCell >= 0 && currentCell < cells) {
    // A moved unit's own cell is closed from the start, so it skips the tests and cannot come back
    // as the result.
    codes[currentCell] = kCodeImpossible;
    e.currentDay = currentCell / periods;
    e.currentPeriod = currentCell % periods;
  }
  e.chainOthers = model::CountChainUnits(unit) - 1;
  // The walk ends at a link back to the start, at an invalid link or at kMaxChainUnits, whichever
  // comes first, so e.chain cannot overflow.
  for (int u = unit; e.chainLength < model::kMaxChainUnits && model::IsValidUnit(u); u = model::NextUnitInChainUnchecked(u)) {
    e.chain[e.chainLength++] = u;
    if (model::NextUnitInChainUnchecked(u) == unit) break;
  }
  const int start = firstCell >= 0 && firstCell < cells ? firstCell : 0;
  // The clamp to one week keeps a cell from being visited twice.
  int remaining = std::min(std::max(cellCount, 0), cells);
  ResetPreferenceCounters();
  e.selection = Run().selectedClassCells > 0;
  DayDistributionCodes(unit, e.dayCodes, codes, e.chainOthers, e.options);
  if (e.options & kOptionChangeStep) ReservedCellCodes(unit, codes);
  int result = kNoResult;
  for (int visit = 0; visit < remaining; ++visit) {
    const int cell = (start + visit) % cells;
    const int day = cell / periods;
    if (model::IsNoClassCell(day, cell % periods)) codes[cell] |= kCodeImpossible;
    if (!e.selection || CountsOutsideSelection(unit, cell)) codes[cell] |= e.dayCodes[day];
    if (codes[cell] < kCodeImpossible) {
      // Codes 1 to 3 found here were set before the phases ran; such a cell gets 2 added to its
      // displacement weight.
      const bool displaces = codes[cell] >= kCodeRoomOrGroup && codes[cell] <= kCodeRelatedGroup;
      if (displaces) Placement().cellDisplacementWeight[cell] += 2;
      // A false from the phases ends the whole evaluation; cells not yet visited keep their
      // earlier codes.
      if (!RunConditionPhases(e, cell)) return result;
      if (settled != nullptr && settled[cell] != 0) {
        // Any code other than 0 will do, since the caller looks for free cells at level 0.
        codes[cell] |= kCodeRoomOrGroup;
      } else if (codes[cell] < kCodeImpossible) {
        TestChainAtCell(e, cell);
      }
    }
    if (result == kNoResult && codes[cell] == kCodeFree) result = cell;
    if (MeetsLevel(codes[cell], level)) return cell;
  }
  return result;
}

}  // namespace

std::uint64_t EvaluationsDone() { return evaluations; }

int EvaluatePossibleSlots(int unit, std::uint8_t* codes, int currentCell, int firstCell, int cellCount, int level,
                          int options, std::int16_t* record) {
  return Evaluate(unit, codes, currentCell, firstCell, cellCount, level, options, record, nullptr);
}

int FindFreeCell(int unit, std::uint8_t* codes, int currentCell, int firstCell, int options) {
  static std::vector<std::uint8_t> settled;
  const int open = SettleCells(unit, currentCell, options, settled);
  // The codes buffer is not written on this path, so it still holds what the caller had in it.
  if (open == 0) return kNoResult;
  const int cells = model::Working().cellsPerWeek;
  return Evaluate(unit, codes, currentCell, firstCell, cells, 0, options, nullptr,
                  open == kBoundDoesNotApply ? nullptr : settled.data());
}

}  // namespace generator
