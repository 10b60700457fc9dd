/*
 * Takes a placed chain out of the working timetable and steps back the counters that its classes
 * moved. RemoveUnit measures the chain before anything changes, then walks it unit by unit: cell
 * loads, the unit's cell, then the room, teacher and groups of each entry. Hole allowances depend
 * on the whole chain, so they wait for the unit marked last. The Removal record carries this state
 * through the helpers, which also give relaxation credits back to the run. When the caller wants a
 * list, units standing in the way of a set or multiple group that is still short of room are
 * collected.
 */
#include "generator/remove_unit.h"

#include <algorithm>
#include <array>
#include <vector>

#include "generator/chain_walk.h"
#include "generator/class_counters.h"
#include "generator/engine_tables.h"
#include "generator/odd_gaps.h"
#include "generator/placing_call.h"
#include "generator/record_layout.h"
#include "generator/run_state.h"
#include "generator/selection.h"
#include "generator/teacher_condition_codes.h"
#include "generator/teacher_day_gaps.h"
#include "generator/teacher_windows.h"
#include "model/model.h"
#include "model/lists/unit_queries_walk.h"
#include "model/records/condition_words.h"
#include "model/working/generation_prep.h"

namespace generator {
namespace {

// The chain as it stands before the removal: its lowest and highest cell,
// the unit at the lowest (where PlaceUnit entered it) and how many of its
// units are placed.
struct ChainSpan {
  int lowest = model::kNoCell;
  int highest = -1;
  int lowestUnit = 0;
  int placed = 0;
};

// Cells 12, 11 and 13 give lowest 11, highest 13 and placed 3. With no unit placed, lowest stays
// kNoCell and placed stays 0, which RemoveUnit takes as nothing to do.
ChainSpan SpanOf(int unit) {
  ChainSpan s;
  ForEachChainUnit(unit, [&](int m) {
    const int cell = UnitCell(m);
    if (cell == model::kNoCell) return;
    ++s.placed;
    if (cell < s.lowest) s.lowest = cell, s.lowestUnit = m;
    s.highest = std::max(s.highest, cell);
  });
  return s;
}

// The span, start, selection and elements are fixed before the walk; unit, last and repairs change
// with the unit being taken out. A null collected means no list is kept, and list is not used
// then.
struct Removal {
  ChainSpan span;
  int start = 0;         // the unit the removal started from
  int unit = 0;          // the unit being taken out
  bool last = false;     // its link leads back to the start: the chain is out after it
  bool elements = true;  // rooms and teachers are taken out
  bool selection = false;
  int repairs = 0;       // relaxed kinds credited for this unit
  int* collected = nullptr;
  std::uint16_t* list = nullptr;  // the row of the current depth
};

// ChargeKind tests the same bit, so with it set the credit neither falls on placing nor rises on
// removal.
bool SeveralPreferencesPerUnit() { return (model::Condition(model::kWordRemovalWithoutDraw) & 0x800) != 0; }

// A freed preference of kind bit q gives the run's relaxation one credit,
// once per unit.
void GiveCredit(Removal& r, int q, bool due) {
  RunState& run = Run();
  // Here q is the bit itself, where ChargeKind takes the kind's number. The bit goes into repairs
  // so that a second freed preference of the same kind in this unit earns nothing.
  if (!due || (run.relaxedKind & q) == 0 || (r.repairs & q) != 0) return;
  r.repairs |= q;
  if (!SeveralPreferencesPerUnit()) ++run.relaxCredit;
}

void Collect(Removal& r, int unit) {
  // Cells may hold 0 or a negated mark instead of a unit, which the test for unit <= 0 drops. A
  // full list silently takes no more.
  if (r.collected == nullptr || unit <= 0 || unit == r.unit || *r.collected >= kRemovedUnitsPerDepth) return;
  std::uint16_t* end = r.list + *r.collected;
  if (std::find(r.list, end, unit) != end) return;
  r.list[(*r.collected)++] = static_cast<std::uint16_t>(unit);
}

int GridMark(int kind, int element, const ClassCell& c) {
  return model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(kind, element)), c.day, c.period);
}

void TakeOutMultipleRooms(const ClassCell& c, int first, int unit) {
  for (int row = 0; row < RoomExtraRows(first); ++row) {
    // One row holding this unit is cleared and the search stops, so other units sharing the
    // multiple room keep their rows.
    std::int16_t& extra = CellOf(model::kRooms, RoomFirstExtraRow(first) + row, c.cell);
    if (extra == unit) {
      extra = 0;
      break;
    }
  }
  const int rooms = model::ElementCountOfKind(model::kRooms);
  // The class is counted in this room and in the larger ones linked from it, so each count falls
  // by one. The step limit ends the walk should the links form a ring.
  for (int r = first, step = 0; r > 0 && r < rooms && step < rooms; r = LargerRoom(r), ++step) {
    std::int16_t& count = CellOf(model::kRooms, r, c.cell);
    // A count of 2 becomes 1 and stays a count; 1 becomes 0 and gives way to the negated
    // availability mark, the form a free cell has.
    if (--count <= 0) count = static_cast<std::int16_t>(-GridMark(model::kRooms, r, c));
  }
}

void TakeOutRoom(Removal& r, const ClassCell& c, int room) {
  if (room <= 0 || room >= model::ElementCountOfKind(model::kRooms)) return;
  if (RoomFirstExtraRow(room) == 0) {
    CellOf(model::kRooms, room, c.cell) = static_cast<std::int16_t>(-GridMark(model::kRooms, room, c));
    if (r.last && (ElementGapFlags(room) & 0x40)) {
      ReturnHoleAllowance(model::kRooms, room, r.span.lowest, r.span.highest, r.span.placed);
    }
    // An ordinary room may belong to a multiple one, whose count and rows must be taken back too;
    // without such a partner the work ends here.
    room = AssociatedMultipleRoom(room);
    if (room <= 0 || RoomFirstExtraRow(room) == 0) return;
  }
  TakeOutMultipleRooms(c, room, r.unit);
}

void TakeOutSameTimetable(Removal& r, const ClassCell& c, int teacher) {
  if (model::IsTeacherConditionIgnored(kSameTimetableCode) != 0) return;
  const SetStep s = StepSameTimetableSet(teacher, c, -1);
  if (s.set < 0) return;
  std::int16_t& budget = SameTimetableBudget(s.set);
  const int periodClass = model::Model().header[kPeriodClassOffset + c.period];
  if (s.count == 0) {
    const int field = model::GetTeacherField155(teacher);
    if (!(field & kSetBudgetSpan)) {
      ++budget;
    } else {
      const int shift = (field & kSetOneZone) ? 0 : c.shift;
      const std::uint8_t* span = Base().ringWork.data() + s.set * kSpanBytesPerSet + 4 * c.day + 2 * shift;
      // Only a class at or beyond an edge can change the span. With edges 2 and 6, removing period
      // class 4 changes nothing, while 2 or 6 has the span computed again.
      if (periodClass <= static_cast<std::int8_t>(span[0]) || periodClass >= static_cast<std::int8_t>(span[1])) {
        model::RecomputeSameTimetableSpan(teacher, s.set, field & kSetOneZone);
      }
    }
  }
  // A budget of 1 or more already leaves room in the set, so there is nobody to list.
  if (r.collected == nullptr || budget >= 1 || s.count + *r.collected >= kRemovedUnitsPerDepth) return;
  const int periods = model::PeriodsPerDay();
  for (int q = 0; q < periods; ++q) {
    if (model::Model().header[kPeriodClassOffset + q] != periodClass) continue;
    int member = teacher;
    // The teachers of a set are linked in a ring; the walk ends back at the first teacher, at a
    // link of 0 or less, or after 512 steps.
    for (int step = 0; step < 512; ++step) {
      Collect(r, CellOf(model::kTeachers, member, c.dayStart + q));
      member = model::NextSameTimetableTeacher(member);
      if (member == teacher || member <= 0) break;
    }
  }
}

void TakeOutDayCounts(const ClassCell& c, int teacher, int subject) {
  const bool counted = model::SubjectFlag80(subject) == 0;
  for (int i = 0; i < c.repeats; ++i) {
    if (counted) StepTeacherShiftClasses(teacher, c, -1);
    StepTeacherModules(teacher, subject, c, -1);
    StepTeacherPartialBands(teacher, subject, c, -1);
  }
  // Outside the loop on purpose of the count: the global bands step once per class, whatever
  // c.repeats is, while the counters above step once per repeat.
  StepTeacherGlobalBands(teacher, subject, c, -1);
}

void TakeOutHalfDays(Removal& r, const ClassCell& c, int teacher) {
  model::BaseTables& b = Base();
  for (int i = 0; i < c.repeats; ++i) {
    const HalfStep h = StepTeacherHalfDay(teacher, c, -1);
    if (!h.changed) continue;
    // Bit 4 stands for shift 0 and 8 for shift 1. With a limit of 2, freeDays of 2 earns the
    // credit and 3 does not.
    GiveCredit(r, 4 << c.shift, h.freeDays <= b.teacherHalfDayLimits[0][2 * teacher + c.shift]);
    if (h.otherUsed) GiveCredit(r, 2, b.teacherWholeDayLimit[0][teacher] <= h.fullDays);
  }
  const HalfStep z = StepTeacherZone(teacher, c, -1);
  if (z.zone < 0 || !z.changed) return;
  // The zone kinds use bits of their own: shift 0 takes 0x20 << zone, shift 1 takes 0x100 << zone,
  // so shift 1 with zone 1 gives 0x200. The whole-day kinds below use 0x10 and 0x80.
  GiveCredit(r, (c.shift == 0 ? 0x20 : 0x100) << z.zone, z.freeDays <= b.teacherHalfDayLimits[1 + c.shift][2 * teacher + z.zone]);
  if (z.otherUsed) GiveCredit(r, c.shift == 0 ? 0x10 : 0x80, b.teacherWholeDayLimit[1 + c.shift][teacher] <= z.fullDays);
}

void TakeOutGapLimitState(Removal& r, int teacher) {
  RunState& run = Run();
  model::PlacementTables& p = Placement();
  if (r.selection || p.teacherGapLimitState.empty()) return;
  std::int16_t& state = p.teacherGapLimitState[teacher];
  const int pending = Base().unplacedChainCounts[2][teacher];
  std::array<std::uint8_t, model::kMaxDays> days{};
  auto gaps = [&] { return CountTeacherDayGaps(teacher, days.data(), model::HasTeacherTwoShiftsFlag(teacher), nullptr, nullptr); };
  if (run.weakEssentialBudget < 0) {
    // In this mode the state is a number: 5 gaps less 2 pending give 3, and if the state was 4 the
    // run's total falls by 1. The total thus follows the sum of the changes.
    const int g = std::max(0, gaps() - pending);
    run.gapLimitTotal += g - state;
    state = static_cast<std::int16_t>(g);
    return;
  }
  const bool mode = (run.gapMode != 0 && run.weakEssentialBudget != 0) || (run.placingLevel == 2 && run.gapMode == 1);
  // The gaps are judged once the chain is out, or after every unit when the start unit carries run
  // flag 0x02.
  const bool unitTested = r.last || (UnitRunFlags(r.start) & 0x02);
  const int limit = model::TeacherRecord(teacher)[158];
  if (!(run.placingPhase & 1) || state == 0 || !mode || !unitTested || Base().teacherClassGapLimit[teacher] == kExcludedFromGapCounting ||
      limit >= kNoWeeklyLimit) {
    return;
  }
  const bool strict = model::Model().runParameters.values[2] != 0;
  // Here a nonzero state marks a teacher over the limit. With limit 3 and 1 pending, 4 gaps clear
  // it; in strict mode 3 are needed.
  if (gaps() <= limit + (strict ? 0 : pending)) {
    state = 0;
    --run.gapLimitTotal;
  }
}

void TakeOutPosition(Removal& r, const ClassCell& c, int teacher, int subject) {
  if (r.selection) return;
  model::BaseTables& b = Base();
  const int category = model::GetSubjectField156Low(subject);
  if (category >= 1 && category <= 5) {
    if (std::uint8_t* cells = model::TeacherTypeCells(teacher)) cells[c.cell] = 0;
  }
  const int flags = At(b.teacherTypeFlags, teacher);
  // Bits 1 and 2 remember which counter was already raised for the teacher, so several classes of
  // one chain raise each counter once until the marks are cleared.
  std::uint8_t& marks = b.teacherType5Count[teacher];
  if ((flags & kPositionEdges) && category != 4 && !(marks & 1)) {
    marks |= 1;
    ++b.typeCounters[0][teacher];
  }
  if ((flags & kPositionTable) && !(marks & 2) && (UnitRunFlags(r.unit) & kUnitInPositionRule)) {
    marks |= 2;
    ++b.typeCounters[1][teacher];
  }
}

void TakeOutTeacher(Removal& r, const ClassCell& c, int teacher, int subject) {
  RunState& run = Run();
  if (run.saveMode != 0) {
    if (run.touchedTeachers.size() <= static_cast<std::size_t>(teacher)) {
      run.touchedTeachers.resize(static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers)) + 1, 0);
    }
    run.touchedTeachers[static_cast<std::size_t>(teacher)] = 1;
  }
  const int mark = GridMark(model::kTeachers, teacher, c);
  GiveCredit(r, 1, mark == model::kMarkQuestion);
  CellOf(model::kTeachers, teacher, c.cell) = static_cast<std::int16_t>(-mark);
  TakeOutSameTimetable(r, c, teacher);
  StepTeacherPending(teacher, subject, c, -1);
  TakeOutDayCounts(c, teacher, subject);
  TakeOutHalfDays(r, c, teacher);
  if (r.last && (ElementGapFlags(teacher) & 0x80)) {
    ReturnHoleAllowance(model::kTeachers, teacher, r.span.lowest, r.span.highest, r.span.placed);
  }
  TakeOutGapLimitState(r, teacher);
  if (!r.selection) StepTeacherClassRange(teacher, c, -1);
  TakeOutPosition(r, c, teacher, subject);
}

// The count is the group's own before this removal. If it falls from 2 to 1 while the first
// partner holds 2, the group's deficit rises; if instead the second partner holds 1, that
// partner's deficit falls.
void TakeOutLinkedGroups(const ClassCell& c, int group, int count) {
  const int first = FirstLinkedGroup(group);
  if (first != model::kNoPartner) {
    if (model::GetGroupCellOccupant(first, c.cell) >= count) ++Base().partnerDeficit[group];
    return;
  }
  const int second = SecondLinkedGroup(group);
  if (second != model::kNoPartner && model::GetGroupCellOccupant(second, c.cell) < count) --Base().partnerDeficit[second];
}

void TakeOutOrdinaryGroup(Removal& r, const ClassCell& c, int group, bool category6, bool difficult,
                          std::vector<int>& counted) {
  if (category6) {
    if (std::uint8_t* cells = model::GroupType6Cells(group)) cells[c.cell] = 0;
  }
  std::int16_t& cell = CellOf(model::kGroups, group, c.cell);
  // When a group appears in two entries of the unit, the first pass overwrites the cell, so the
  // second finds it not held and leaves the counters alone.
  const bool held = cell == r.unit;
  if (held) {
    StepGroupPending(group, -1);
    TakeOutLinkedGroups(c, group, 1);
    // The counted list spans the whole chain, so a difficult chain of two units lowers the group's
    // day count once, not twice.
    if (difficult && r.elements && std::find(counted.begin(), counted.end(), group) == counted.end()) {
      counted.push_back(group);
      StepGroupDifficult(group, c.day, -1);
    }
  }
  cell = static_cast<std::int16_t>(-GridMark(model::kGroups, group, c));
  if (held && r.last && (ElementGapFlags(group) & 0x20)) {
    ReturnHoleAllowance(model::kGroups, group, r.span.lowest, r.span.highest, r.span.placed);
  }
}

void TakeOutMultipleGroup(Removal& r, const ClassCell& c, int group) {
  model::BaseTables& b = Base();
  std::int16_t& count = CellOf(model::kGroups, group, c.cell);
  // The count before the decrement is kept, because the excess test and the linked groups below
  // compare against it.
  const int v = count;
  if (--count <= 0) {
    ++b.multipleGroupPartCounts[group];
    count = static_cast<std::int16_t>(-GridMark(model::kGroups, group, c));
  }
  StepGroupPending(group, -1);
  if (v <= model::GetGroupExtraCell(group, c.cell)) ++b.multipleGroupExcess[group];
  TakeOutLinkedGroups(c, group, v);
  for (int row = 0; row < GroupExtraRows(group); ++row) {
    std::int16_t& extra = CellOf(model::kGroups, GroupFirstExtraRow(group) + row, c.cell);
    if (extra == r.unit) {
      extra = 0;
      break;
    }
  }
  if (r.collected == nullptr || MultipleGroupFreeCells(group) >= 1 || v + *r.collected >= kRemovedUnitsPerDepth) return;
  for (int row = 0; row < GroupExtraRows(group); ++row) Collect(r, CellOf(model::kGroups, GroupFirstExtraRow(group) + row, c.cell));
}

void TakeOutEntries(Removal& r, const ClassCell& c, std::vector<int>& counted) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  const int groups = model::ElementCountOfKind(model::kGroups);
  bool category6 = false;
  bool difficult = false;
  bool listed = false;
  model::ForEachEntry(model::EntriesOfUnitOrBlock(r.unit, 6), [&](model::ConstWords entry, const model::UnpackedUnitEntry& x) {
    // Entries without groups pass their subject's flags on to the next entry with groups. The
    // entry after that one starts afresh, so flags do not leak into another set of groups.
    if (listed) category6 = difficult = listed = false;
    if (r.elements) TakeOutRoom(r, c, x.room);
    category6 = category6 || model::GetSubjectField156Low(x.subject) == kCategoryOfGroupCell;
    difficult = difficult || model::GetSubjectField156High(x.subject) != 0;
    if (r.elements && x.teacher > 0 && x.teacher < teachers) TakeOutTeacher(r, c, x.teacher, x.subject);
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
      listed = true;
      if (g < 0 || g >= groups) return;
      if (GroupFirstExtraRow(g) == 0) {
        TakeOutOrdinaryGroup(r, c, g, category6, difficult, counted);
      } else {
        TakeOutMultipleGroup(r, c, g);
      }
    });
    return true;
  });
}

}  // namespace

std::uint16_t* RemovedUnitsRow() {
  std::vector<std::array<std::uint16_t, kRemovedUnitsPerDepth>>& lists = Placement().dependentUnits;
  if (lists.empty()) return nullptr;
  const std::size_t last = lists.size() - 1;
  // Depths below 0 use the first row and depths past the end share the last one.
  return lists[std::min(static_cast<std::size_t>(std::max(Run().searchDepth, 0)), last)].data();
}

// On return, unit is the one at the chain's lowest cell and the result is that cell, the pair
// PlaceUnit needs to enter the chain again. If nothing is placed, kNoCell comes back and neither
// unit nor the list is touched.
int RemoveUnit(int& unit, int* collected) {
  Removal r;
  r.start = unit;
  r.span = SpanOf(unit);
  if (r.span.placed == 0) return model::kNoCell;
  RunState& run = Run();
  r.selection = run.selectedClassCells > 0;
  r.elements = !r.selection || CountsOutsideSelection(unit, r.span.lowest) != 0;
  if (collected != nullptr) {
    *collected = 0;
    r.list = RemovedUnitsRow();
    if (r.list != nullptr) r.collected = collected;
  }
  const bool levelTwo = run.placingLevel == 2;
  if (levelTwo && model::IsDaySpreadBroken(unit)) ++run.levelTwoBudgets[0];
  // Staggering is read before and after the walk, and the budget gets its 1 back only if the
  // removal mended it.
  const bool staggeringBefore = levelTwo && model::IsStaggeringBroken(unit);
  if (run.clearTeacherMarks && !r.selection) std::fill(Base().teacherType5Count.begin(), Base().teacherType5Count.end(), 0);
  static std::vector<int> counted;
  counted.clear();
  ForEachChainUnit(unit, [&](int m) {
    const int cell = UnitCell(m);
    if (cell == model::kNoCell) return;
    r.unit = m;
    r.repairs = 0;
    const int next = model::NextUnitInChainUnchecked(m);
    r.last = next == r.start || !model::IsValidUnit(next);
    const ClassCell c = ClassCellOf(cell);
    StepCellLoads(m, cell, -1);
    // The cell number lives on in c, since the table entry is overwritten before the entries are
    // taken out.
    Base().unitCellTable[m] = model::kNoCell;
    TakeOutEntries(r, c, counted);
  });
  if (staggeringBefore && !model::IsStaggeringBroken(unit)) ++run.levelTwoBudgets[1];
  unit = r.span.lowestUnit;
  return r.span.lowest;
}

}  // namespace generator
