/*
 * Decides which chosen elements of a timetable print stay in it and which period rows each of them
 * shows, both by asking whether the element has a class at a given day and period. The choice of
 * elements works on the mark array: it reads the day and period bits and clears output bits. The
 * choice of rows works on the day and period flags of the shared print state, whose chosen bits
 * must be filled in beforehand. Those flags are rewritten for each element, so they describe only
 * the latest one asked about.
 */
#include "print/printed_periods.h"

#include "model/lists/entry_lists.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "print/print_state.h"
#include "print/timetable_option_choices.h"
#include "services/message_boxes.h"

namespace print {
namespace {

constexpr int kStrNothingToPrint = 4246;  // "No hay elementos que imprimir"
constexpr int kSubjectClassCount = 0x7F;
constexpr int kFirstLinkedEntry = 16;
constexpr int kEndLinkedEntries = 40;

// The cap matches the 48 slots that the flags hold for days and for periods; a larger index would
// run past its half of the array.
int PrintedPeriodSlots() { return model::PeriodsPerDay() < kDayPeriodSlots ? model::PeriodsPerDay() : kDayPeriodSlots; }
int PrintedDaySlots() { return model::DayCount() < kDayPeriodSlots ? model::DayCount() : kDayPeriodSlots; }

// Element 0 of rooms and teachers, and multiple groups and rooms, have
// classes that their own row does not show: they are asked by the cell.
bool AskedByCell(int kind, int element) {
  const model::BaseTables& b = model::Working().base;
  if (element == 0 && (kind == model::kRooms || kind == model::kTeachers)) return true;
  if (kind == model::kGroups) return model::TableValue(b.multipleGroupRowStart, element) != 0;
  return kind == model::kRooms && model::TableValue(b.roomRowStart, element) != 0;
}

// The element has a class for output at the cell (of the chosen hour types
// with hourTypes).
bool HasOutputClassAt(int kind, int element, int day, int period, bool hourTypes) {
  const model::WorkingTimetable& w = model::Working();
  // Cells run day by day: with 6 periods a day, day 2 and period 3 give cell 15, and the element's
  // row starts at element * cellsPerWeek.
  const int cell = day * model::PeriodsPerDay() + period;
  const auto busy = hourTypes ? model::IsElementBusyAtCellOfHourTypes : model::IsElementBusyAtCell;
  if (kind == model::kSubjects) {
    // Only the low seven bits hold the count, so a byte of 0x80 means no classes here. A count
    // above 0 is still put to the busy test, which decides whether a class counts for this output.
    const int classes = model::TableValue(w.base.subjectCellTable, element * w.cellsPerWeek + cell) & kSubjectClassCount;
    return classes != 0 && busy(kind, element, day, period) != 0;
  }
  const int unit = model::TableValue(w.base.matrix[static_cast<std::size_t>(kind & 3)], element * w.cellsPerWeek + cell);
  if (unit <= 0) return false;
  if (AskedByCell(kind, element)) return busy(kind, element, day, period) != 0;
  return (hourTypes ? model::UnitHasElementInHourTypes : model::UnitHasElementForOutput)(kind, element, unit) != 0;
}

// An empty chosen period linked (entries 16-39 of its non-simultaneous
// row) with a period printed or already taken as compatible.
bool IsLinkedToPrintedPeriod(int period) {
  PrintDayPeriodFlags& flags = PrintState().dayPeriods;
  for (int i = kFirstLinkedEntry; i < kEndLinkedEntries; ++i) {
    const int linked = model::NonSimultaneousEntry(period, i);
    // Entries outside the printed slots are skipped, since they have no flag to look up.
    if (linked < 0 || linked >= PrintedPeriodSlots()) continue;
    if ((flags.Period(linked) & (kSlotPrinted | kSlotCompatible)) != 0) return true;
  }
  return false;
}

// A teacher with, in some unit, an entry of theirs followed (in it or a
// later entry) by a group that is not fictitious.
bool TeacherHasRealGroupClass(int teacher) {
  // Units are numbered from 1, so the count itself is included. Once the teacher is seen the flag
  // stays set for the rest of the unit, so groups in later entries count but those in earlier
  // entries do not.
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    bool seenTeacher = false;
    bool found = false;
    model::ForEachUnitEntry(unit, [&](model::ConstWords e, const model::UnpackedUnitEntry& u) {
      seenTeacher = seenTeacher || u.teacher == teacher;
      if (!seenTeacher) return;
      model::ForEachGroupOfEntry(e, [&](model::ConstWords, int group) {
        found = found || model::IsFictitiousElement(model::kGroups, group) == 0;
      });
    });
    if (found) return true;
  }
  return false;
}

// Reads the chosen days and periods from the mark array, not from the print state's flags, and
// stops at the first class found.
bool PrintsInChosenCells(int kind, int element, bool hourTypes) {
  for (int day = 0; day < PrintedDaySlots(); ++day) {
    if ((PrintMark(day) & kMarkDayPrinted) == 0) continue;
    for (int period = 0; period < PrintedPeriodSlots(); ++period) {
      if ((PrintMark(period) & kMarkPeriodPrinted) != 0 && HasOutputClassAt(kind, element, day, period, hourTypes)) return true;
    }
  }
  return false;
}

}  // namespace

int MarkPrintedPeriods(int kind, int element) {
  TimetablePrintState& state = PrintState();
  PrintDayPeriodFlags& flags = state.dayPeriods;
  // Every class for output counts here, whatever its hour type: the types
  // chosen decide which elements print (CountElementsWithClasses).
  for (int period = 0; period < PrintedPeriodSlots(); ++period) {
    std::uint8_t& slot = flags.Period(period);
    // Keeps only the chosen bit, which wipes what the previous element left: a slot of 3 goes back
    // to 1. Periods not chosen stay 0 through all the passes.
    slot &= kSlotChosen;
    if (slot == 0) continue;
    for (int day = 0; day < PrintedDaySlots() && (slot & kSlotPrinted) == 0; ++day) {
      if ((flags.Day(day) & kSlotChosen) != 0 && HasOutputClassAt(kind, element, day, period, false)) slot |= kSlotPrinted;
    }
  }
  // This needs the first pass finished, because a period may be linked to a later one that prints.
  // The order of periods matters too: if empty periods 2 and 3 are linked only to each other, 2
  // becomes compatible and 3, now linked to a compatible one, incompatible.
  for (int period = 0; period < PrintedPeriodSlots(); ++period) {
    std::uint8_t& slot = flags.Period(period);
    if (slot != kSlotChosen) continue;
    slot |= IsLinkedToPrintedPeriod(period) ? kSlotIncompatible : kSlotCompatible;
  }
  const bool blankCompatible = state.optionBytes[kOptBlankCompatible] != 0;
  const bool blankIncompatible = (state.optionBytes[kOptBlankIncompatible] & 1) != 0;
  int printed = 0;
  // Blank periods get their printed bit only in this last pass. Set earlier, it would make an
  // incompatible blank look like a period with classes and turn those linked to it incompatible.
  // With compatible blanks on, a slot of 5 becomes 7 and is counted.
  for (int period = 0; period < PrintedPeriodSlots(); ++period) {
    std::uint8_t& slot = flags.Period(period);
    if (((slot & kSlotCompatible) != 0 && blankCompatible) || ((slot & kSlotIncompatible) != 0 && blankIncompatible)) {
      slot |= kSlotPrinted;
    }
    if ((slot & kSlotPrinted) != 0) ++printed;
  }
  flags.chosenPeriods = printed;
  return printed;
}

int CountElementsWithClasses(int kind) {
  model::OutputOptions& output = model::Output();
  const bool onlyWithClasses = PrintState().optionBytes[kOptOnlyWithClasses] != 0;
  const int filter = output.hourTypeFilter;
  int left = 0;
  for (int element = 0; element < model::ElementCountOfKind(kind) && element < model::kElementMarkArraySize; ++element) {
    if ((PrintMark(element) & kMarkOutput) == 0) continue;
    // With neither restriction in force a marked element is counted without looking at its
    // classes.
    bool prints = !onlyWithClasses && filter == 0;
    if (!prints) {
      if (kind == model::kTeachers && element != 0 && (filter & model::kTeachersThroughRealGroups) != 0 &&
          !TeacherHasRealGroupClass(element)) {
        // The shared filter is changed just for this teacher's test and put back right after it,
        // so the next element sees the full choice. The call below still passes the original
        // filter != 0, so the hour-type queries are used even if this leaves 0.
        output.hourTypeFilter = filter & ~model::kTeachersThroughRealGroups;
      }
      prints = PrintsInChosenCells(kind, element, filter != 0);
      output.hourTypeFilter = filter;
    }
    if (prints) {
      ++left;
    } else {
      // Only the output bit may go: the same byte also holds the day and period bits for that
      // index, which the tests of later elements still read.
      PrintMark(element) &= static_cast<std::uint8_t>(~kMarkOutput);
    }
  }
  if (left == 0) services::ShowNoticeById(kStrNothingToPrint);
  return left;
}

void UnmarkEquivalentRooms(int room) {
  const TimetablePrintState& state = PrintState();
  if (state.elementKind != model::kRooms || state.freeTimetable || state.optionBytes[kOptCombined] == 0) return;
  const model::ByteTable& ring = model::Working().base.equivalentRoomNext;
  // The room itself keeps its mark, as the walk stops on coming back to it: in a ring 4, 7, 9,
  // asking with 4 unmarks 7 and 9. The step limit ends the walk if the links never lead back.
  int next = model::TableValue(ring, room, room);
  for (int steps = 0; next != room && steps < model::kEquivalentRoomSteps; ++steps) {
    if (next >= 0 && next < model::kElementMarkArraySize) PrintMark(next) &= static_cast<std::uint8_t>(~kMarkOutput);
    next = model::TableValue(ring, next, room);
  }
}

}  // namespace print
