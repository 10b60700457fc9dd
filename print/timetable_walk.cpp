// Which timetables a timetable output writes and how each is laid out: the
// run's choices turned into widths and modes, the work tables, the rows a
// timetable combines, its printed periods, its columns and rows; the same for
// the printed pages and the HTML pages.
#include <algorithm>
#include <array>
#include <functional>

#include "model/model.h"
#include "model/records/period_incompatibilities.h"
#include "print/element_notes.h"
#include "print/optional_subject_cells.h"
#include "print/print_state.h"
#include "print/printed_periods.h"
#include "print/timetable_geometry.h"
#include "print/timetable_page_run.h"

namespace print {
namespace {

constexpr int kFootnoteTableSpare = 4;

int WalkCells() { return model::DayCount() * model::PeriodsPerDay(); }
// The day and period flags have a fixed number of slots, so the loops over them stop there even
// when the timetable has more periods in a day.
int WalkPeriodSlots() { return std::min(model::PeriodsPerDay(), kDayPeriodSlots); }
int WalkDaySlots() { return std::min(model::DayCount(), kDayPeriodSlots); }

// ---- Which rows a timetable combines.

// The rows of the further groups: next(previous, element) from `first` on.
void AddRowChain(TimetablePageRun& run, int first, int (*next)(int, int)) {
  // A negative number from next ends the chain. An element that is not printable adds no row, but
  // the chain still goes on from it.
  for (int e = next(first, run.element); e >= 0; e = next(e, run.element)) {
    if (model::IsElementPrintable(run.kind, e) != 0) run.rows.push_back({e, e});
  }
}

// Gives NextSelectedGroup the two-argument form AddRowChain calls; the second argument is not
// used.
int NextSelectedGroupAfter(int group, int) { return NextSelectedGroup(group); }

// Starts from the plain case, one row for the element itself, and replaces or extends it. A group
// or room that has rows of its own for its members takes these, whatever the options say; then the
// combined option decides, and for groups the linked-groups option last.
void DecideCombinedRows(TimetablePageRun& run) {
  const model::BaseTables& b = model::Working().base;
  const int element = run.element;
  run.rows = {{element, element}};
  run.combine = TimetableCombine::kSingle;
  if (run.free || run.kind == model::kSubjects || run.kind == model::kTeachers) return;
  if (run.kind == model::kGroups) {
    const int start = model::TableValue(b.multipleGroupRowStart, element);
    if (start != 0) {
      run.combine = TimetableCombine::kMembers;
      run.rows.clear();
      // The member rows replace the first row and follow one another: a start of 40 and a count of
      // 3 give rows 40, 41 and 42, with the combining group kept as the element of them all.
      for (int r = 0; r < model::TableValue(b.multipleGroupRowCount, element); ++r) run.rows.push_back({start + r, element});
    } else if (Option(run, kOptCombined) != 0) {
      run.combine = TimetableCombine::kAllSelectedGroups;
      AddRowChain(run, element, NextSelectedGroupAfter);
    } else if ((Option(run, kOptUnits) & kOptUnitsLinkedGroups) != 0) {
      run.combine = TimetableCombine::kLinkedGroups;
      // Starts at -1 so that the chain is searched from its beginning, whereas the selected groups
      // continue after the element.
      AddRowChain(run, -1, NextLinkedUnselectedGroup);
    }
    return;
  }
  const int start = model::TableValue(b.roomRowStart, element);
  if (start != 0) {
    run.combine = TimetableCombine::kMembers;
    run.rows.clear();
    for (int r = 0; r < model::SumRoomChainCount(element); ++r) run.rows.push_back({start + r, element});
  } else if (Option(run, kOptCombined) != 0) {
    int room = model::TableValue(b.equivalentRoomNext, element, element);
    // Follows the links from room to room until they lead back to the starting room or to 0 or
    // below. The step limit ends the walk if the links never come back.
    for (int steps = 0; room != element && room > 0 && steps < model::kEquivalentRoomSteps; ++steps) {
      run.rows.push_back({room, room});
      room = model::TableValue(b.equivalentRoomNext, room, element);
    }
    // A room without equivalents keeps kSingle, so it is treated as an ordinary timetable.
    if (run.rows.size() > 1) run.combine = TimetableCombine::kEquivalentRooms;
  }
}

// The printed periods of the timetable: the element's own, or, for a
// timetable that combines other elements, those any of them prints.
int MarkPrintedRows(TimetablePageRun& run) {
  if (run.free) return PrintState().dayPeriods.chosenPeriods;
  PrintDayPeriodFlags& flags = PrintState().dayPeriods;
  std::array<std::uint8_t, kDayPeriodSlots> printed{};
  std::vector<int> elements{run.element};
  // Member rows carry the combining element itself, so its own marking is enough.
  if (run.combine != TimetableCombine::kSingle && run.combine != TimetableCombine::kMembers) {
    for (const TimetableRowSource& source : run.rows) {
      if (source.element != run.element) elements.push_back(source.element);
    }
  }
  for (int element : elements) {
    // Marks one element at a time in the shared flags, so the result is gathered in a local table
    // before the next call. If one element prints periods 0 and 1 and another 1 to 3, the table
    // ends with four periods.
    MarkPrintedPeriods(run.kind, element);
    for (int p = 0; p < WalkPeriodSlots(); ++p) printed[static_cast<std::size_t>(p)] |= flags.Period(p) & kSlotPrinted;
  }
  int count = 0;
  for (int p = 0; p < WalkPeriodSlots(); ++p) {
    // Writes the union back into the printed bit and keeps the slot's other bits.
    flags.Period(p) = static_cast<std::uint8_t>((flags.Period(p) & ~kSlotPrinted) | printed[static_cast<std::size_t>(p)]);
    if (printed[static_cast<std::size_t>(p)] != 0) ++count;
  }
  flags.chosenPeriods = count;
  return count;
}

// Reads the printed bits, so MarkPrintedRows must have run for this timetable. With relative hours
// the rows count a group's classes of the day from 0 instead of naming periods: at most 6 classes
// a day gives rows 0 to 5.
void ChooseColumnsAndRows(TimetablePageRun& run) {
  PrintDayPeriodFlags& flags = PrintState().dayPeriods;
  std::vector<int> days;
  std::vector<int> periods;
  for (int d = 0; d < WalkDaySlots(); ++d) {
    if ((flags.Day(d) & kSlotChosen) != 0) days.push_back(d);
  }
  for (int p = 0; p < WalkPeriodSlots(); ++p) {
    if ((flags.Period(p) & kSlotPrinted) != 0) periods.push_back(p);
  }
  run.rowValues.clear();
  if (run.relativeHours) {
    run.columns = days;
    for (int n = 0; n < model::MaxGroupClassesPerDay(run.element); ++n) run.rowValues.push_back(n);
  } else if (run.periodsAcross) {
    run.columns = periods;
    run.rowValues = days;
  } else {
    run.columns = days;
    run.rowValues = periods;
  }
}

void PrepareTimetable(TimetablePageRun& run) {
  // The tables are cleared but not resized, so PrepareTimetableWorkTables must have sized them
  // before the first timetable.
  std::fill(run.footnotes.begin(), run.footnotes.end(), 0);
  std::fill(run.subjectClasses.begin(), run.subjectClasses.end(), 0);
  run.teacherMarks.clear();
  if (run.kind == model::kTeachers && !run.free && run.element != 0 && model::HasPeriodIncompatibilities(-1)) {
    // MarkTeacherColumnCells gets a bare pointer and no size, so the table holds at least
    // kMaxCells entries even when the week is smaller.
    run.teacherMarks.assign(static_cast<std::size_t>(std::max(WalkCells(), model::kMaxCells)), 0);
    model::MarkTeacherColumnCells(run.element, run.teacherMarks.data());
  }
  run.optionalCodes.assign(static_cast<std::size_t>(WalkCells()), 0);
  if (run.optionalSubjects) run.optionalCodes = NumberManySubjectCells(run.element, run.choices.optionalThreshold);
  run.fills.Reset();
  std::fill(run.cellCodes.begin(), run.cellCodes.end(), static_cast<std::uint8_t>(kNoFill));
  ChooseColumnsAndRows(run);
}


// After a timetable: whether it showed every element at once.
bool EndsWalk(const TimetablePageRun& run) {
  return run.free || run.combine == TimetableCombine::kAllSelectedGroups ||
         (run.kind == model::kSubjects && Option(run, kOptCombined) != 0);
}

bool HasTimetableToShow(TimetablePageRun& run) {
  // Must come before MarkPrintedRows, which reads the rows and the way of combining chosen here.
  DecideCombinedRows(run);
  const int printed = MarkPrintedRows(run);
  // A timetable that combines several rows is shown even if none of its periods is printed.
  return run.free || run.rows.size() > 1 || printed > 0;
}

}  // namespace

void SetUpTimetableRun(TimetablePageRun& run) {
  const int kind = run.kind;
  TimetableWidths widths;
  for (int k = 0; k < 4; ++k) widths.items[static_cast<std::size_t>(k)] = run.choices.widths[static_cast<std::size_t>(k)];
  widths.cell = run.choices.widths[4];
  run.cellWidth = CombinedCellWidth(widths);
  // Decided before the next two settings: with relative hours the rows are not periods, so neither
  // periods across nor the half-day line can apply.
  run.relativeHours = kind == model::kGroups && !run.free && (Option(run, kOptUnits) & kOptUnitsKindExtra) != 0;
  run.periodsAcross = Option(run, kOptPeriodsInColumns) != 0 && !run.relativeHours;
  run.halfDayLine = Option(run, kOptHalfDayLine) != 0 && !run.relativeHours;
  const int threshold = run.choices.optionalThreshold;
  // Both 0 and 255 as threshold switch the numbering of optional subjects off.
  run.optionalSubjects = kind == model::kGroups && !run.free && threshold != 0 && threshold != 255;
  run.teacherItemKind = Option(run, kOptTeacherNumbers) != 0 ? model::kTeachers + 4 : model::kTeachers;
}

void PrepareTimetableWorkTables(TimetablePageRun& run) {
  // Sized for the largest kind, since teachers and subjects mark their footnotes in the same table
  // by element number.
  const int elements = std::max(model::ElementCountOfKind(model::kSubjects), model::GetLargestElementCount());
  run.footnotes.assign(static_cast<std::size_t>(elements + kFootnoteTableSpare), 0);
  run.subjectClasses.assign(static_cast<std::size_t>(model::ElementCountOfKind(model::kSubjects) + 1), 0);
  run.unitPrinted.assign(static_cast<std::size_t>(model::UnitCount() + 1), 0);
  run.fills = TimetableFillCodes(WalkCells());
  run.cellCodes.assign(static_cast<std::size_t>(WalkCells()), static_cast<std::uint8_t>(kNoFill));
}

// For each chosen element this settles rows, periods and work tables before calling write, which
// can rely on run being ready. False means that write failed; a timetable with nothing to show is
// noted in leftOut and the walk goes on. A free timetable makes a single pass with element 0.
bool ForEachChosenTimetable(TimetablePageRun& run, const std::function<bool()>& write) {
  const int count = model::ElementCountOfKind(run.kind);
  run.leftOut.clear();
  for (int position = 0; position < (run.free ? 1 : count); ++position) {
    run.element = run.free ? 0 : model::ElementAtOrderPosition(run.kind, position);
    run.noteCounts.clear();
    if (!run.free) {
      if (run.element < 0 || (PrintMark(run.element) & kMarkOutput) == 0) continue;
      if (model::IsElementPrintable(run.kind, run.element) == 0) continue;
      if ((Option(run, kOptCellTimesNotes) & kOptNotes) != 0) CountCellNotes(run.noteCounts, run.kind, run.element);
    }
    if (!HasTimetableToShow(run)) {
      // The no-room and no-teacher elements are no one to miss.
      if (run.element != 0 || run.kind == model::kSubjects || run.kind == model::kGroups) run.leftOut.push_back(run.element);
      continue;
    }
    PrepareTimetable(run);
    if (!write()) return false;
    if (EndsWalk(run)) return true;
    // The equivalent rooms were just shown together with this one. Their marks are read again at
    // their own positions, so removing them here keeps them from being written twice.
    if (run.combine == TimetableCombine::kEquivalentRooms) UnmarkEquivalentRooms(run.element);
  }
  return true;
}

}  // namespace print
