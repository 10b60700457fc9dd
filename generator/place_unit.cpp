/*
 * Enters a whole chain of units into the timetable from a given cell and returns word0 of the
 * call, where bit 0 stands for a refusal. PlaceUnit goes ahead only if no unit of the chain has a
 * cell yet, and one PlacingCall then carries the flags, the current unit and the broken conditions
 * through every step. For each unit it records the cell, steps the loads and has EnterEntries pass
 * on the entries, then looks for the next unit's period on the same day. A refusal undoes nothing:
 * the units stay entered. Tests of the whole chain come last.
 */
#include "generator/place_unit.h"

#include "generator/chain_walk.h"
#include "generator/day_hour_tests.h"
#include "generator/engine_tables.h"
#include "generator/placing_call.h"
#include "generator/record_layout.h"
#include "generator/run_state.h"
#include "generator/selection.h"
#include "generator/subject_order.h"
#include "model/model.h"
#include "model/lists/unit_queries_walk.h"
#include "model/records/condition_words.h"
#include "model/working/occupancy.h"

namespace generator {
namespace {

constexpr int kGapsAtEveryUnit = 0x02;  // UnitRunFlags bit 1
constexpr int kSubjectMarkBit = 0x80;   // per subject and cell
constexpr int kSplitOptionsWord = 157;

bool IsChainUnplaced(int unit) {
  bool unplaced = true;
  ForEachChainUnit(unit, [&](int member) { unplaced = unplaced && UnitCell(member) == model::kNoCell; });
  return unplaced;
}

void TestSubjectMark(PlacingCall& call, const ClassCell& c, int subject) {
  const model::ByteTable& marks = Base().subjectCellTable;
  const std::size_t at = static_cast<std::size_t>(subject) * model::Working().cellsPerWeek + c.cell;
  if (at < marks.size() && (marks[at] & kSubjectMarkBit)) SetConditionOf(call, 88, model::kSubjects, subject);
}

// The entries of the current unit: room, subject, teacher, then the groups.
// An entry without groups passes its subject's difficulty and group-edge
// category to the groups of the entries that follow, up to the first entry
// after a group list.
void EnterEntries(PlacingCall& call, const ClassCell& c) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  bool groupEdge = false;
  bool difficult = false;
  bool listed = false;
  model::ForEachEntry(model::EntriesOfUnitOrBlock(call.currentUnit, 6), [&](model::ConstWords entry, const model::UnpackedUnitEntry& x) {
    if (listed) groupEdge = difficult = listed = false;
    // The walk hands out entries as const, but PlaceRoomClass may store an equivalent room in this
    // one, so the cast is needed.
    if (call.elements) PlaceRoomClass(call, c, const_cast<std::uint8_t*>(entry));
    if (call.editor) TestSubjectMark(call, c, x.subject);
    groupEdge = groupEdge || model::GetSubjectField156Low(x.subject) == kCategoryOfGroupCell;
    difficult = difficult || model::GetSubjectField156High(x.subject) != 0;
    if (call.elements && x.teacher > 0 && x.teacher < teachers) PlaceTeacherClass(call, c, x.teacher, x.subject);
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
      PlaceGroupClass(call, c, g, groupEdge, difficult);
      listed = true;
    });
    return true;
  });
}

}  // namespace

std::uint32_t PlaceUnit(int unit, int cell, bool* entered) {
  if (entered != nullptr) *entered = false;
  // The 0 returned here looks the same as a placing without broken conditions; only entered tells
  // the two apart.
  if (!model::IsValidUnit(unit) || cell < 0 || cell >= model::Working().cellsPerWeek || !IsChainUnplaced(unit)) return 0;
  if (entered != nullptr) *entered = true;
  const bool levelTwo = Run().placingLevel == 2;
  // Read before any unit is entered, since only a staggering that this call breaks may use up the
  // second budget.
  const bool staggeringBefore = levelTwo && model::IsStaggeringBroken(unit);
  PlacingCall call;
  call.unit = unit;
  call.cell = cell;
  call.editor = model::CurrentRunOptions().editorFlag;
  call.level = call.editor ? -1 : EvaluationLevel(unit);
  call.selection = Run().selectedClassCells > 0;
  call.elements = !call.selection || CountsOutsideSelection(unit, cell) != 0;
  // Cleared for a selection only after the level is set, so the level stays -1 whenever the editor
  // flag was on.
  call.editor = call.editor && !call.selection;
  call.gapsEveryUnit = (UnitRunFlags(unit) & kGapsAtEveryUnit) != 0;
  if (!call.selection && model::Working().runParameters.teachersWithTypeMarks > 0) {
    std::fill(Base().teacherType5Count.begin(), Base().teacherType5Count.end(), 0);
  }
  const int periods = model::PeriodsPerDay();
  const int day = cell / periods;
  int period = cell % periods;
  for (call.currentUnit = unit;; ++call.position) {
    const ClassCell c = ClassCellOf(day * periods + period);
    Base().unitCellTable[call.currentUnit] = static_cast<std::uint8_t>(c.cell);
    PlaceCellLoads(call, c);
    const int next = model::NextUnitInChainUnchecked(call.currentUnit);
    // Must be known before the entries are entered, because the hole allowance and gap tests
    // depend on it. The chain normally closes when next is the first unit again; the limit on
    // position ends one that does not.
    call.last = next == unit || !model::IsValidUnit(next) || call.position >= model::kMaxChainUnits;
    EnterEntries(call, c);
    if (call.last) break;
    period = model::FindNextFreePeriod(period, day, 1, next);
    if (period < 0) {
      // The callers test the cell first; a chain that finds no next period
      // in its shift stops here, refused, and RemoveUnit takes out exactly
      // the units entered.
      call.word0 |= 1u;
      break;
    }
    call.currentUnit = next;
  }
  if (levelTwo && model::IsDaySpreadBroken(unit)) --Run().levelTwoBudgets[0];
  if (levelTwo && !staggeringBefore && model::IsStaggeringBroken(unit)) --Run().levelTwoBudgets[1];
  if (call.editor) {
    CheckSubjectOrderForUnit(unit, true);
    CheckNonSimultaneousCellSets(unit);
  }
  const bool split = (UnitPlacingFlags(unit) & model::kTraitRelatedSplit) != 0;
  if (!call.selection && !call.editor && split &&
      model::IsAnySplitUnitViolated(unit, model::ParameterWord(2 * kSplitOptionsWord) & model::kDayWideningBits) != 0) {
    call.word0 |= 1u;
  }
  // Only the low byte decides, so bits from 8 up do not keep the flags from being cleared.
  if (!call.selection && (call.word0 & 0xFF) == 0) model::ClearResolvedUnitFlags(unit);
  return call.word0;
}

}  // namespace generator
