/*
 * Collects the classes an element has in one period and turns each into the list of items its
 * sheet shows. SheetCellClasses picks the units in one of two ways: it scans the units placed at
 * that day and period, or it reads the element's rows of the working timetable. Either way the
 * units go to one SheetCellReader, which walks their entries, fills in carried teachers and rooms,
 * filters, and gathers the result until Take moves it out. ElementHasClassOnDay is separate and
 * asks the model directly, within the chosen days and periods.
 */
#include "print/sheets/sheet_cells.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/model.h"
#include "print/entry_carry.h"
#include "print/listing_cells.h"
#include "print/print_state.h"

namespace print {
namespace {

constexpr int kUnitEntryLists = 6;

int UnitAtRow(int kind, int row, int cell) {
  const model::WorkingTimetable& w = model::Working();
  // The matrix is stored row after row: with 40 cells per week, row 2 and cell 5 are at index 85.
  // The mask keeps the kind within 0 to 3.
  return model::TableValue(w.base.matrix[static_cast<std::size_t>(kind & 3)], row * w.cellsPerWeek + cell);
}

bool ChosenSubject(int subject) { return subject >= 0 && (PrintMark(subject) & kMarkOutput) != 0; }

class SheetCellReader {
 public:
  SheetCellReader(int kind, int element, const SheetClassOptions& options) : kind_(kind), element_(element), options_(options) {}

  // The unit's classes that count for the sheet.
  void ReadUnit(int unit, bool wholeCell);
  std::vector<SheetClass> Take() { return std::move(classes_); }

 private:
  bool Counts(const PrintedEntry& e, int room, int teacher, model::ConstWords at, bool wholeCell) const;
  void AddGroups(const PrintedEntry& e, SheetClass& items) const;

  int kind_;
  int element_;
  SheetClassOptions options_;
  std::vector<SheetClass> classes_;
};

// With wholeCell the unit was found by its place in the week and not through the element, so the
// entry itself must show that it belongs: by its subject, by having no teacher, or by having no
// room and being placeable. Otherwise the entry is matched against the element. The subject and
// the teacher must be printable in both cases.
bool SheetCellReader::Counts(const PrintedEntry& e, int room, int teacher, model::ConstWords at, bool wholeCell) const {
  if (model::IsElementPrintable(model::kSubjects, e.subject) == 0 || model::IsElementPrintable(model::kTeachers, teacher) == 0) return false;
  if (wholeCell) {
    if (kind_ == model::kSubjects) return e.subject == element_ || (options_.oneTimetable && ChosenSubject(e.subject));
    if (kind_ == model::kTeachers) return teacher == 0;
    return room == 0 && model::IsEntryPlaceable(at) != 0;
  }
  if (kind_ == model::kTeachers) return teacher == element_;
  if (kind_ == model::kRooms) return ClassNamesListedRoom(room, element_);
  bool listed = false;
  ForEachPrintedGroup(e, [&](int group) { listed = listed || group == element_; });
  return listed && model::IsElementPrintable(model::kGroups, element_) != 0;
}

void SheetCellReader::AddGroups(const PrintedEntry& e, SheetClass& items) const {
  ForEachPrintedGroup(e, [&](int group) {
    if (group >= model::ElementCountOfKind(model::kGroups) || model::IsElementPrintable(model::kGroups, group) == 0) return;
    // A multiple group is named only when the option asks for it; the entry's other groups are
    // still added.
    if (model::IsMultipleGroup(group) != 0 && !options_.multipleGroups) return;
    items.push_back({model::kGroups, group});
  });
}

void SheetCellReader::ReadUnit(int unit, bool wholeCell) {
  model::ConstWords cursor = model::EntriesOfUnitOrBlock(unit, kUnitEntryLists);
  if (cursor == nullptr) return;
  // One carry serves the whole unit and sees an entry before Counts can reject it, so a class left
  // off the sheet still takes part in what is carried to later ones.
  UnitEntryCarry carry(options_.previousTeacher, options_.roomPerEntry);
  PrintedEntry e;
  // NextUnitEntry moves the cursor on, so the start of the entry is kept in at for the placeable
  // test in Counts.
  for (model::ConstWords at = cursor;; at = cursor) {
    int room = NextUnitEntry(cursor, e);
    if (room == kNoMoreEntries) break;
    carry.Apply(room, e);
    if (!Counts(e, room, e.teacher, at, wholeCell)) continue;
    SheetClass items;
    const bool subjectShown = kind_ != model::kSubjects || options_.oneTimetable;
    if (subjectShown) items.push_back({model::kSubjects, e.subject});
    // Teacher 0 and room 0 stand for none and give no item. The class is added below even when its
    // list stays empty.
    if (kind_ != model::kTeachers && e.teacher != 0) items.push_back({model::kTeachers, e.teacher});
    if (kind_ != model::kRooms && room != 0) items.push_back({model::kRooms, room});
    if (kind_ != model::kGroups) AddGroups(e, items);
    classes_.push_back(std::move(items));
  }
}

bool IsPlacedAt(int unit, int day, int period) {
  // The header is read only after the unit has passed both validity tests.
  if (model::IsValidUnit(unit) == 0 || model::IsUnitInvalid(unit) != 0) return false;
  const int header = model::GetUnitPlacementWord(unit);
  const int placement = model::PlacementOfHeader(header);
  return model::IsPlacedHeader(header) && model::DayOfPlacement(placement) == day && model::PeriodOfPlacement(placement) == period;
}

}  // namespace

std::vector<SheetClass> SheetCellClasses(int kind, int element, int day, int period, const SheetClassOptions& options) {
  SheetCellReader reader(kind, element, options);
  // Subject sheets, and element 0 of teachers and rooms, are answered by going through the units,
  // since their classes are recognised entry by entry in Counts.
  if (kind == model::kSubjects || (element == 0 && kind != model::kGroups)) {
    for (int unit = 1; unit <= model::UnitCount(); ++unit) {
      if (IsPlacedAt(unit, day, period)) reader.ReadUnit(unit, true);
    }
    return reader.Take();
  }
  // With 6 periods a day, day 2 and period 3 give cell 15; both count from 0.
  const int cell = day * model::PeriodsPerDay() + period;
  const ListingRows rows = ListingRowsOf(kind, element);
  int unit = UnitAtRow(kind, rows.first, cell);
  // For an element without member rows, the first row's unit must hold the element for output, or
  // the cell comes back empty.
  if (!rows.members && unit > 0 && model::UnitHasElementForOutput(kind, element, unit) == 0) unit = 0;
  if (unit < 1) return {};
  std::vector<int> taken;
  for (int n = 0; n < rows.count; ++n) {
    unit = UnitAtRow(kind, rows.first + n, cell);
    // The same unit can stand in several member rows; taken lets its classes in once.
    if (unit < 1 || std::find(taken.begin(), taken.end(), unit) != taken.end()) continue;
    if (model::UnitHasElementForOutput(kind, element, unit) == 0) continue;
    taken.push_back(unit);
    reader.ReadUnit(unit, false);
  }
  return reader.Take();
}

bool ElementHasClassOnDay(int kind, int element, int day) {
  PrintDayPeriodFlags& flags = PrintState().dayPeriods;
  if ((flags.Day(day) & kSlotChosen) == 0) return false;
  // The flags hold kDayPeriodSlots periods, so a longer day is cut there and does not read past
  // them.
  for (int period = 0; period < std::min(model::PeriodsPerDay(), kDayPeriodSlots); ++period) {
    if ((flags.Period(period) & kSlotChosen) == 0) continue;
    if (model::IsElementBusyAtCell(kind, element, day, period) != 0) return true;
  }
  return false;
}

}  // namespace print
