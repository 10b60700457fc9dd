// The rebuild after a raise of the gap limits ("Reconstruir"): the unit
// that the raise let in keeps its cell and the other units of the movable
// range go back, where the engine allows it, to their cells before the
// raise, so that the lowering starts from a timetable close to the old one.
#include <algorithm>
#include <array>
#include <vector>

#include "files/run_parameter_block.h"
#include "generator/chain_walk.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "runs/gap_raise.h"
#include "runs/panel_lines.h"
#include "runs/place_change_panel.h"
#include "runs/place_change_search.h"
#include "runs/place_one_unit.h"
#include "runs/placing_moves.h"
#include "runs/placing_order_moves.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "runs/run_shorthands.h"

namespace runs {
namespace {

constexpr int kFinalLevel = 2;
constexpr int kReservedOptions = 0x80;

// The member of the unit's chain whose cell in the snapshot is the lowest.
int LowestMember(int unit, const std::uint8_t* snapshot) {
  // The comparison is strict, so on equal cells the member met first stays, beginning with the
  // unit itself.
  int entry = unit;
  generator::ForEachChainUnit(unit, [&](int member) {
    if (snapshot[member] < snapshot[entry]) entry = member;
  });
  return entry;
}

std::vector<int> RangeUnits() {
  std::vector<int> units;
  const model::WordTable& order = model::Working().base.unitPlacementOrder;
  // The range ends before firstPending and is also clipped to the table, so the index stays valid.
  // The units are copied out, which lets the rebuild walk the same list on each pass.
  for (int p = MovableRangeStart(); p < generator::Run().firstPending && p < static_cast<int>(order.size()); ++p) {
    units.push_back(order[static_cast<std::size_t>(p)]);
  }
  return units;
}

// Works on the leading unit of the chain and tries in turn a random cell, PlaceOneUnit and the
// fallback, each only when the one before reports failure. The answer is read from the unit
// afterwards, so the fallback needs no result of its own.
bool PlaceInRaisedTimetable(int unit) {
  ResetStepCounters(kFinalLevel);
  const int lead = model::LeadingUnitOfChain(unit);
  generator::Run().currentUnit = lead;
  if (PlaceAtRandomCell(lead, kNoExcludedCell, kPushAsideLevel, 0) < 0 && PlaceOneUnit(lead, 4, 1) <= 0) {
    PlaceUnitFallback(lead, 1);
  }
  return IsPlaced(unit);
}

// The limits with the raise of the current counter again.
void RaisedLimitsBack() {
  // The kept limits are written first, so that the raise by the counter starts from them and not
  // from the limits the rebuild has set.
  const GapRaiseState& r = GapRaise();
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    model::Working().base.teacherWeekGapLimit[1][static_cast<std::size_t>(t)] = r.kept[static_cast<std::size_t>(t)];
  }
  if (r.counter > 0) RaiseTeacherGapLimits(r.counter);
}

}  // namespace

// Expects the snapshot at Depth() + 5 to hold the timetable before the raise; the one at Depth() +
// 6 is taken here from the raised timetable.
void RebuildAfterGapRaise(int unit) {
  generator::RunState& run = generator::Run();
  GapRaiseState& r = GapRaise();
  if (!(r.mode & kRaiseRebuild) || (r.mode & kRaiseTotals) || run.selectedClassCells != 0 || r.counter <= 0 ||
      files::RunInt8(files::RunByte::UnfixAtGroupEnd) != 0) {
    return;
  }
  model::BaseTables& b = model::Working().base;
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  for (int t = 1; t < teachers; ++t) b.teacherWeekGapLimit[1][static_cast<std::size_t>(t)] = r.kept[static_cast<std::size_t>(t)];
  ComputeTeacherGapLimits();
  // The computed cap can only lift a maximum: a limit of 3 with a cap of 5 becomes 5, a limit of 6
  // stays 6.
  for (int t = 1; t < teachers && static_cast<std::size_t>(t) < run.teacherGapCap.size(); ++t) {
    std::uint8_t& maximum = b.teacherWeekGapLimit[1][static_cast<std::size_t>(t)];
    maximum = std::max(maximum, run.teacherGapCap[static_cast<std::size_t>(t)]);
  }
  DrawMaxGapsLine();
  run.placingLevel = kFinalLevel;
  run.placingPhase = 1;
  generator::SaveTimetableSnapshot(Depth() + 6);
  // Both snapshots are copied, with one entry more than there are units because the unit number is
  // the index.
  const std::vector<std::uint8_t> raised(model::GetTimetableSnapshot(Depth() + 6),
                                         model::GetTimetableSnapshot(Depth() + 6) + model::Working().units + 1);
  const std::vector<std::uint8_t> before(model::GetTimetableSnapshot(Depth() + 5),
                                         model::GetTimetableSnapshot(Depth() + 5) + model::Working().units + 1);
  // Marked units go back to their raised cells, the others to their old ones. At first only the
  // unit that the raise let in is marked.
  std::vector<std::uint8_t> marked(static_cast<std::size_t>(model::Working().units + 1), 0);
  marked[static_cast<std::size_t>(unit)] = 1;
  const std::vector<int> range = RangeUnits();
  // Each pass empties the range and fills it again: marked units, then old cells, then a search
  // for whatever is left. A unit that the search cannot place is marked and the pass starts over.
  for (;;) {
    if (Controls().jumpRequest != 0) {
      // A jump request gives up the rebuild: the raised timetable and the raised limits both come
      // back.
      generator::RestoreTimetableSnapshot(Depth() + 6);
      RaisedLimitsBack();
      DrawMaxGapsLine();
      return;
    }
    for (int u : range) {
      int v = u;
      if (IsPlaced(u)) generator::RemoveUnit(v);
    }
    // Marked units come first, so that no unit returning to its old cell can take their place.
    for (int u : range) {
      if (!marked[static_cast<std::size_t>(u)] || IsPlaced(u) || raised[static_cast<std::size_t>(u)] == model::kNoCell) continue;
      const int member = LowestMember(u, raised.data());
      generator::PlaceUnit(member, raised[static_cast<std::size_t>(member)]);
      model::UpdateChainRunFlags(member, false);
    }
    for (int u : range) {
      if (IsPlaced(u) || before[static_cast<std::size_t>(u)] == model::kNoCell) continue;
      const int member = LowestMember(u, before.data());
      const int cell = before[static_cast<std::size_t>(member)];
      std::array<std::uint8_t, 256> codes{};
      // The evaluation covers just one cell, the old one. Getting that cell back means the engine
      // allows it; otherwise the unit waits for the search below.
      if (generator::EvaluatePossibleSlots(member, codes.data(), model::kNoCell, cell, 1, 0, kReservedOptions, nullptr) == cell) {
        generator::TryPlaceUnit(member, cell);
      }
    }
    bool all = true;
    for (int u : range) {
      if (IsPlaced(u)) continue;
      DrawUnitLine(u);
      if (PlaceInRaisedTimetable(u)) continue;
      marked[static_cast<std::size_t>(u)] = 1;
      all = false;
      break;
    }
    if (all) break;
  }
  ResetStepCounters(1);
  generator::TotalTeacherGapsByType(0);
  DrawGapScoreStatistics();
  // After a finished rebuild the raised limits return as well, while the rebuilt timetable stays.
  RaisedLimitsBack();
}

}  // namespace runs
