/*
 * Finds the next place that meets a chosen criterion and moves the editor there.
 * RunPositionSearchCommand sorts each command into one of two walks: an element search tests whole
 * elements, and a cell search goes cell by cell from just after the cursor, round the element list
 * and back. For each cell a CellProbe is filled and passed to CellTest, which sends the criteria
 * about a placed unit on to UnitTest. Criteria and their parameters come partly from the
 * preferences and the shared EditorState, which the optional dialogs are shown ahead of.
 */
#include "views/position_searches.h"

#include "generator/generator.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "views/cell_colours.h"
#include "views/command_ids.h"
#include "views/editor_grid_paint.h"
#include "views/editor_layout.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/element_stepping.h"
#include "views/half_day_runs.h"
#include "views/highlighted_marks.h"
#include "views/search_dialogs.h"
#include "views/string_ids.h"

namespace views {
namespace {

constexpr int kOtherRoomBit = 1 << 17;
// One preference byte serves both kinds: the low five bits choose the teacher checks, the next two
// the group checks.
constexpr int kTeacherPositionMask = 0x1F;
constexpr int kGroupFreePosition = 0x20;
constexpr int kGroupSeparated = 0x40;

// The numbers ending in Kept run the same test as their namesakes, but AskSearchParameters shows
// no dialog for them, so the settings already stored apply.
enum PositionSearch {
  kDoubleCursor = 1651,
  kFixed = 1652,
  kLarge = 1653,
  kQuestionMark = 1654,
  kDouble = 1655,
  kNotStaggered = 1656,
  kSelectedUnplaced = 1657,
  kNotAlternating = 1658,
  kNotDistanced = 1659,
  kIncompatibleHours = 1660,
  kOtherRoom = 1661,
  kMoreTeachers = 1662,
  kMoreTeachersCursor = 1663,
  kWithoutRoom = 1664,
  kOtherUnplaced = 1679,
  kBlankOfKind = 1694,
  kDifficultDays = 1700,
  kBreakSplit = 1701,
  kGapOfKind = 1705,
  kExclamation = 1706,
  kSubjectAtEnd = 1712,
  kRoomRuns = 1713,
  kSplitBroken = 1715,
  kPeriodTypeChange = 1716,
  kClassesPlusGaps = 1719,
  kClassesPlusGapsKept = 2719,
  kRuns = 1720,
  kRunsKept = 720,
  kPositions = 1721,
  kPositionsKept = 721,
  kLoneComplementary = 1722,
  kMarkN = 1728,
  kMostMarks = 2480,
  kDayDistance = 1707,
  kCellBalance = 1714,
  kGroupDistance = 1738,
  kHighlightedMarks = 2493,
};


// One cell as the tests see it. The cell number is day * periods per day + period: with six
// periods, day 2 and period 3 give 15. The unit is 0 for a free cell, for a preference mark and
// for an element without a timetable of its own.
struct CellProbe {
  int kind;
  int element;
  int day;
  int period;
  int cell;
  int unit;        // > 0: the element's unit at the cell
  bool linked;     // the unit belongs to the cursor unit's cluster
  bool* saveOffered;  // the timetable's save dialog was offered in this search
};

// Names the teacher whose classes the spread is judged for; -1 when the element is of another
// kind.
int DaySpreadTeacher(const CellProbe& c) { return c.kind == model::kTeachers ? c.element : -1; }

// Subjects are looked up in a byte table laid out element by element: with 30 cells a week, cell 4
// of subject 2 is at 64. The top bit is not part of the test, so a byte with nothing else set
// means no class.
bool HasClass(const CellProbe& c) {
  if (c.kind != model::kSubjects) return model::GetElementTimetableRow(c.kind, c.element)[c.cell] > 0;
  const model::ByteTable& counts = model::Working().base.subjectCellTable;
  const std::size_t at = static_cast<std::size_t>(c.element) * model::CellsPerWeek() + c.cell;
  return at < counts.size() && (counts[at] & 0x7F) != 0;
}

// A class of the teacher alone in its half day, next to a complementary
// class, or with a real gap to its one neighbour.
bool IsLoneComplementary(const CellProbe& c) {
  if (c.unit <= 0 || model::TeacherEntryWithFlag04(c.element, c.unit) == 0) return false;
  const std::int16_t* row = model::GetElementTimetableRow(c.kind, c.element) + c.day * model::PeriodsPerDay();
  const HalfDay half = HalfDayOf(c.period);
  int before = -1;
  int after = -1;
  // Both loops run towards the class, so the last hit is the nearest neighbour: with classes at 0
  // and 2 before period 4, before ends as 2. Nothing outside the half day is looked at.
  for (int q = half.first; q < c.period; ++q) {
    if (row[q] > 0) before = q;
  }
  for (int q = half.last; q > c.period; --q) {
    if (row[q] > 0) after = q;
  }
  // With classes on both sides it cannot be alone.
  if (before >= 0 && after >= 0) return false;
  const int other = before >= 0 ? before : after;
  // No neighbour at all, or one that is itself complementary, settles the matter without looking
  // at the gap.
  if (other < 0 || model::TeacherEntryWithFlag04(c.element, row[other]) != 0) return true;
  // Goes through the periods strictly between the two classes, 3 and 4 for classes at 2 and 5. A
  // period makes a real gap only if it shares a non-simultaneous set with neither end; adjacent
  // classes have nothing between them and give false.
  for (int r = std::min(other, c.period) + 1; r < std::max(other, c.period); ++r) {
    if (model::IsInNonSimultaneousSet(c.period, r) == 0 && model::IsInNonSimultaneousSet(r, other) == 0) return true;
  }
  return false;
}

// Only the next class in the same half day is compared, whatever lies free in between; when there
// is none, nothing changes and the result is false.
bool NextClassChangesType(const CellProbe& c) {
  const std::int16_t* row = model::GetElementTimetableRow(c.kind, c.element) + c.day * model::PeriodsPerDay();
  const HalfDay half = HalfDayOf(c.period);
  const auto type = [](int p) { return model::Parameters()[model::kPeriodLabel2Offset + p]; };
  for (int q = c.period + 1; q <= half.last; ++q) {
    if (row[q] > 0) return type(q) != type(c.period);
  }
  return false;
}

// With the option byte at 0x21, a teacher is checked with 0x01 and a group for its free position
// only. Subjects and rooms never match.
bool PositionBroken(const CellProbe& c) {
  const int options = services::pref::Byte(kPrefPositionTypes);
  if (c.kind == model::kTeachers) {
    return generator::CheckTeacherSubjectPositionAtSlot(c.element, c.cell, options & kTeacherPositionMask) != 0;
  }
  if (c.kind != model::kGroups) return false;
  if ((options & kGroupFreePosition) && generator::CheckGroupSubjectPositionAtSlot(c.element, c.cell) != 0) return true;
  return (options & kGroupSeparated) && generator::FindAdjacentSeparatedClass(c.element, c.cell, true) >= 0;
}

// The tests that need the element's unit at the cell.
bool UnitTest(int command, const CellProbe& c) {
  // CellTest calls this only with a unit above 0. Where a test asks for an unlinked unit, the
  // cursor unit's own cluster is passed over, so the search moves on to a different case.
  const int u = c.unit;
  switch (command) {
    case kFixed: return model::GetUnitFixCode(u) != 0;
    case kLarge: return !c.linked && model::CountChainUnits(u) > 1;
    case kDouble: return IsMultiEntryUnit(u) != 0;
    // The three spread searches share one evaluation and differ in its second argument and in the
    // letter they accept: E here, D for the distance, and anything but a blank for the
    // alternation.
    case kNotStaggered: return !c.linked && model::EvaluateUnitDaySpread(u, 1, 3, DaySpreadTeacher(c)) == 'E';
    case kNotAlternating: return !c.linked && model::EvaluateUnitDaySpread(u, 0, 3, DaySpreadTeacher(c)) != ' ';
    case kNotDistanced: return !c.linked && model::EvaluateUnitDaySpread(u, 2, 3, DaySpreadTeacher(c)) == 'D';
    case kOtherRoom: return !c.linked && (model::GetUnitEntryStatus(u, c.kind, c.element) & kOtherRoomBit) != 0;
    case kMoreTeachers: {
      int groups = 0;
      return model::CountUnitElements(u, &groups, nullptr, nullptr, 0) > 0 && groups > 0;
    }
    case kWithoutRoom:
      return (c.kind == model::kGroups || c.kind == model::kTeachers) && model::HasEntryWithoutRoom(u) != 0;
    case kBreakSplit: return !c.linked && model::UnitChainBreakLetter(u, -1) == 'R';
    // The subject comes from the editor state and not from the probe, so this test depends on
    // searchResultElement as well as on the cell.
    case kSubjectAtEnd: return IsSubjectClassAtHalfDayEnd(Editor().searchResultElement[0], c.kind, c.element, c.day, c.period) != 0;
    case kSplitBroken: return model::CheckSplitUnit(u) != 0;
    case kRuns: case kRunsKept:
      // A run of the chosen subject is enough; the complementary run is looked for only when its
      // bit is set in the preference.
      if (HasSubjectRunFrom(Editor().searchResultElement[0], c.kind, c.element, c.day, c.period) != 0) return true;
      return (services::pref::Byte(kPrefConsecutiveClasses) & kComplementaryRuns) &&
             HasComplementaryRunFrom(c.kind, c.element, c.day, c.period) != 0;
    default: return false;
  }
}

// Must name the same commands as the switch in UnitTest. One left out here would go on to
// CellTest's own switch and find nothing.
bool IsUnitTest(int command) {
  switch (command) {
    case kFixed: case kLarge: case kDouble: case kNotStaggered: case kNotAlternating: case kNotDistanced: case kOtherRoom:
    case kMoreTeachers: case kWithoutRoom: case kBreakSplit: case kSubjectAtEnd: case kSplitBroken: case kRuns: case kRunsKept:
      return true;
    default: return false;
  }
}

bool CellTest(int command, const CellProbe& c) {
  if (IsUnitTest(command)) {
    // A free cell cannot meet a unit criterion, and multiple groups are left out of these searches
    // altogether.
    return c.unit > 0 && !(c.kind == model::kGroups && IsMultipleElement(model::kGroups, c.element)) && UnitTest(command, c);
  }
  const bool teachers = c.kind == model::kTeachers;
  switch (command) {
    // The mark alone does not count: the three mark searches want a class standing on it.
    case kQuestionMark: return ElementMarkAt(c.kind, c.element, c.day, c.period) == 1 && HasClass(c);
    case kExclamation: return ElementMarkAt(c.kind, c.element, c.day, c.period) == 2 && HasClass(c);
    case kMarkN: return ElementMarkAt(c.kind, c.element, c.day, c.period) == 3 && HasClass(c);
    case kIncompatibleHours: return generator::CountOptionBitsPerDay(c.kind, c.element, c.day, c.period) == 1;
    case kBlankOfKind: case kGapOfKind: {
      if (teachers && IsBreakPeriod(c.period)) return false;
      const bool blank = command == kBlankOfKind;
      if (c.kind == model::kGroups) {
        // The blank search takes -1 and every positive value, the gap search just 1. So a cell
        // with 2 is found as a blank only, and one with 1 by both.
        const int v = model::IsUncoveredGroupGap(c.day, c.period, c.element);
        return blank ? (v == -1 || v > 0) : v == 1;
      }
      const int v = model::ClassifyFreeCell(c.day, c.period, c.kind, c.element, 0);
      return blank ? v != 0 : v == 1;
    }
    case kRoomRuns:
      return c.kind == model::kRooms && generator::CountDayRunExcess(model::kRooms, c.element, c.day, c.period, true) == 1;
    case kPeriodTypeChange: return teachers && c.unit > 0 && NextClassChangesType(c);
    case kPositions: case kPositionsKept: return PositionBroken(c);
    case kLoneComplementary: return teachers && IsLoneComplementary(c);
    case kCentralMarks: {
      if (!teachers || c.unit <= 0) return false;
      // With firstAfternoonPeriod at 6, periods 0 to 4 belong to half 0 and period 5 onwards to
      // half 1.
      const int half = c.period < model::DayTables().firstAfternoonPeriod - 1 ? 0 : 1;
      return model::IsCellRangeFree(c.element, c.day, half) != 0 || model::IsCellRunAllowed(c.element, c.day, c.period) != 0;
    }
    case kGroupDistance: return teachers && generator::CheckTeacherGroupDistanceAtSlot(c.element, c.cell, true) != 0;
    case kHighlightedMarks: {
      const int run = teachers && c.unit > 0 ? model::IsCellRunAllowed(c.element, c.day, c.period) : 0;
      // This test talks to the user during the walk: Cancel ends the search at this cell, any
      // other answer lets it go on. The shared saveOffered flag carries over from one question to
      // the next.
      return run != 0 && AskAboutHighlightedMarks(c.element, c.day, c.period, run, *c.saveOffered) == platform::kAnswerCancel;
    }
    default: return false;
  }
}

// Reads the element's row at the editor cursor's cell, which is the same cell for each element
// tested. Negative values are marks and count as no unit.
int CursorUnitOf(int kind, int element) {
  if (HasNoOwnTimetable(kind, element)) return 0;
  const EditorState& e = Editor();
  const int v = model::GetElementTimetableRow(kind, element)[e.cursorDay * model::PeriodsPerDay() + e.cursorPeriod];
  return v > 0 ? v : 0;
}

// A multiple group with a first-free count that uses more cells than its
// maximum; a teacher of a set with equal timetables whose cells are
// overspent or whose shifts are out of balance.
bool CellBalanceBroken(int kind, int element) {
  const model::BaseTables& b = model::Working().base;
  const auto at = static_cast<std::size_t>(element);
  if (kind == model::kGroups) {
    return model::MultipleGroupFirstFreeCount(element) >= 0 && at < b.multipleGroupPartCounts.size() && b.multipleGroupPartCounts[at] < 0;
  }
  // A teacher who belongs to no ring has nothing to balance.
  if (at >= b.teacherRingOf.size() || b.teacherRingOf[at] == model::kNoRing) return false;
  const auto set = static_cast<std::size_t>(b.teacherRingOf[at]);
  return (set < b.ringFreeSlots.size() && b.ringFreeSlots[set] < 0) || model::CheckTeacherShiftBalance(element) != 0;
}

bool ElementTest(int command, int kind, int element) {
  const model::WordTable& pending = model::Working().base.elementUnplacedCounts[static_cast<std::size_t>(kind)];
  // Each element has two neighbouring counts, the selected units first and the others after them:
  // element 3 uses places 6 and 7.
  const std::size_t at = 2 * static_cast<std::size_t>(element);
  const bool multiple = kind == model::kGroups && IsMultipleElement(model::kGroups, element);
  switch (command) {
    case kSelectedUnplaced: return at < pending.size() && pending[at] > 0;
    case kOtherUnplaced: return at + 1 < pending.size() && pending[at + 1] > 0;
    case kMostMarks: {
      // Finds elements with hardly more free cells than classes to place. A subject is allowed
      // eight spare cells: with a format sum of 20 it is found at 28 free cells but not at 29.
      // Other kinds are found when the free cells do not exceed their first two totals.
      const int free = model::CountFreeCells(model::AvailabilityGrid(model::ElementRecordAt(kind, element)), nullptr);
      if (kind == model::kSubjects) return free <= model::SumSubjectFormat(element) + 8;
      model::ElementTotals totals;
      model::CountElementTotals(kind, element, &totals, 0, nullptr);
      return free <= totals.values[0] + totals.values[1];
    }
    case kDifficultDays: {
      if (kind != model::kGroups) return false;
      const model::ByteTable& counts = model::Working().base.groupDayCounts;
      // Eight bytes belong to each group, the day counts first and the limit they are held against
      // in the last: group 2 starts at 16 and has its limit at 23. One day above the limit is
      // enough.
      const std::size_t g = 8 * static_cast<std::size_t>(element);
      for (int d = 0; d < model::DayCount() && g + 7 < counts.size(); ++d) {
        if (counts[g + static_cast<std::size_t>(d)] > counts[g + 7]) return true;
      }
      return false;
    }
    case kClassesPlusGaps: case kClassesPlusGapsKept:
      return kind == model::kTeachers && generator::ComputeGapBalanceByOptions(element, services::pref::Byte(kPrefClassesPlusGaps),
                                                                                services::pref::Byte(kPrefClassesPlusGapsNumber)) > 0;
    case kDoubleCursor: return !multiple && IsMultiEntryUnit(CursorUnitOf(kind, element)) != 0;
    case kDayDistance: {
      int smallest = 0;
      return kind == model::kTeachers && generator::EvalDistClassesTeacher(element, smallest) > 0;
    }
    case kCellBalance: return kind != model::kSubjects && kind != model::kRooms && CellBalanceBroken(kind, element);
    case kMoreTeachersCursor: {
      if (multiple) return false;
      const int unit = CursorUnitOf(kind, element);
      int groups = 0;
      return unit > 0 && model::CountUnitElements(unit, &groups, nullptr, nullptr, 0) > 0 && groups > 0;
    }
    default: return false;
  }
}

// Decides which walk a command takes, so it has to list the commands ElementTest knows; a command
// in neither this list nor IsCellSearch is not answered here at all.
bool IsElementSearch(int command) {
  switch (command) {
    case kSelectedUnplaced: case kOtherUnplaced: case kMostMarks: case kDifficultDays: case kClassesPlusGaps:
    case kClassesPlusGapsKept: case kDoubleCursor: case kMoreTeachersCursor: case kDayDistance: case kCellBalance:
      return true;
    default: return false;
  }
}

bool IsCellSearch(int command) {
  if (IsUnitTest(command)) return true;
  switch (command) {
    case kQuestionMark: case kExclamation: case kMarkN: case kIncompatibleHours: case kBlankOfKind: case kGapOfKind:
    case kRoomRuns: case kPeriodTypeChange: case kPositions: case kPositionsKept: case kLoneComplementary: case kCentralMarks:
    case kGroupDistance: case kHighlightedMarks:
      return true;
    default: return false;
  }
}

// The searches without a menu item that the editor offers for teachers only.
bool IsTeachersOnlySearch(int command) {
  return command == kCentralMarks || command == kPeriodTypeChange || command == kHighlightedMarks;
}

// The dialog some searches ask first; false when it was cancelled.
bool AskSearchParameters(int command) {
  // The dialog for runs is accepted with 0 as well, whereas the other two need a result above 0.
  switch (command) {
    case kClassesPlusGaps: return AskClassesPlusGapsSetting() > 0;
    case kRuns: return AskConsecutiveClassesSetting() >= 0;
    case kPositions: return AskPositionTypes() > 0;
    default: return true;
  }
}

}  // namespace

// Gives 1 for a second entry or for more than one group in the first. The walk stops at the second
// entry because that already decides it, so groups of later entries are never counted.
int IsMultiEntryUnit(int unit) {
  if (!model::IsValidUnit(unit)) return 0;
  int entries = 0;
  int firstGroups = 0;
  model::ForEachEntry(model::EntriesOfUnitOrBlock(unit, 6), [&](model::ConstWords entry, const model::UnpackedUnitEntry&) {
    if (++entries == 1) model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int) { ++firstGroups; });
    return entries < 2;
  });
  return entries >= 2 || firstGroups > 1 ? 1 : 0;
}

// Starts one row after the cursor, goes through the other elements in list order and ends with the
// starting element up to the row before the cursor, so the cursor's own cell is not visited.
// rowIndex counts shown rows, which ShownPeriod turns into periods. The walk stops at the first
// visit that returns true and gives back that element.
int WalkSearchCells(int kind, int element, int day, int rowIndex, const std::function<bool(int, int, int)>& visit) {
  const int shown = ShownPeriodCount();
  const int days = model::DayCount();
  const int count = model::ElementCountOfKind(kind);
  int el = element;
  // One visit more than there are elements leaves room for the return to the first; the bound also
  // ends the walk if the list never leads back to it.
  for (int visitNumber = 0; visitNumber <= count; ++visitNumber) {
    if (visitNumber > 0) el = NextElementInList(el, kind);
    const bool back = visitNumber > 0 && el == element;  // the starting element again, up to its cursor cell
    if (IsSearchableElement(kind, el)) {
      for (int d = visitNumber == 0 ? day : 0; d < days; ++d) {
        for (int r = visitNumber == 0 && d == day ? rowIndex + 1 : 0; r < shown; ++r) {
          // This leaves just the current day's loop, but on later days the first condition holds
          // at once, so nothing more is visited.
          if (back && (d > day || (d == day && r >= rowIndex))) break;
          if (visit(el, d, ShownPeriod(r))) return el;
        }
      }
    }
    if (back) break;
  }
  return kNothingFound;
}

// Cells in hidden periods are not searched, so the user is told beforehand when some are hidden. A
// hit is scrolled into view, and the element is returned for the caller to select.
int FindCellByCriterion(int kind, int element, int day, int rowIndex, int command, int cursorUnit) {
  if (ShownPeriodCount() < model::PeriodsPerDay()) services::ShowNoticeById(kStrNotAllPeriods);
  const int periods = model::PeriodsPerDay();
  bool saveOffered = false;
  int found = -1;
  const int el = WalkSearchCells(kind, element, day, rowIndex, [&](int el, int d, int period) {
    CellProbe c{kind, el, d, period, d * periods + period, 0, false, &saveOffered};
    // Preference marks are stored as negative values; they become 0 here so that the tests see no
    // unit.
    if (!HasNoOwnTimetable(kind, el)) c.unit = std::max(0, static_cast<int>(model::GetElementTimetableRow(kind, el)[c.cell]));
    c.linked = c.unit > 0 && cursorUnit > 0 && model::AreUnitsLinked(c.unit, cursorUnit) != 0;
    if (!CellTest(command, c)) return false;
    // The walk returns the element only, so the cell is kept here and split again below: 15 with
    // six periods gives day 2, period 3.
    found = c.cell;
    return true;
  });
  if (el >= 0) {
    ScrollViewToCell(found / periods, found % periods);
    return el;
  }
  services::ShowNoticeById(kStrNotFound);
  return kNothingFound;
}

int FindElementByCriterion(int element, int command) {
  const int kind = Editor().currentKind;
  const int found = FindNextElement(kind, element, model::ElementCountOfKind(kind), [&](int e) { return ElementTest(command, kind, e); });
  // kNothingFound has to be negative, because the caller takes any result from 0 up as an element.
  return found < 0 ? kNothingFound : found;
}

bool IsPositionSearchCommand(int command) { return IsElementSearch(command) || IsCellSearch(command); }

// True means the command was one of these searches, even when it did not apply, was cancelled or
// found nothing; false leaves it to others.
bool RunPositionSearchCommand(int command) {
  EditorState& e = Editor();
  if (!IsPositionSearchCommand(command)) return false;
  const bool element = IsElementSearch(command);
  const bool markSearch = command == kQuestionMark || command == kExclamation || command == kMarkN;
  // For subjects, the mark searches are the only cell searches that run; element searches are not
  // held back here.
  if (!element && !markSearch && e.currentKind == model::kSubjects) return true;
  if (IsTeachersOnlySearch(command) && e.currentKind != model::kTeachers) return true;
  if (!AskSearchParameters(command)) return true;
  // The cursor row is relative to the first visible row, so the two are added to give the row
  // among the shown periods.
  const int found = element ? FindElementByCriterion(e.currentElement, command)
                            : FindCellByCriterion(e.currentKind, e.currentElement, e.cursorDay, e.firstRow + e.cursorRow, command,
                                                  e.cursorUnit);
  if (found >= 0) {
    // The element must be set before SelectEditorElement, which takes no argument and works from
    // the editor state.
    e.currentElement = found;
    SelectEditorElement();
  } else {
    const platform::WindowHandle pane = EditorChild(kUnitPane);
    if (pane != platform::kNoWindow) platform::InvalidateWindow(pane);
  }
  return true;
}

}  // namespace views
