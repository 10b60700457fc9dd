// The rows of the timetables by subject. The classes of an element are
// walked over the chosen cells in pass after pass; each pass opens at most
// one block (one subject within one cluster of related units). In the
// order "Datos" a first pass finds the subjects met and the next passes
// list them subject by subject, cluster by cluster; in the order
// "Día-hora" (always for a multiple group or room, whose classes stand in
// member rows) a subject is listed in the cluster where it is first met.
#include <algorithm>
#include <cstddef>

#include "model/model.h"
#include "print/by_subject/by_subject.h"
#include "print/entry_carry.h"
#include "print/listing_cells.h"
#include "print/output_texts.h"
#include "print/print_state.h"
#include "print/timetable_labels.h"
#include "platform/text1252.h"

namespace print {
namespace {

// Turns an element's timetable into a flat list of rows and gives the text that each column of a
// row shows. RowWalk goes over the chosen cells again and again, and state kept between passes
// (the starting cell, the subjects met, the units listed) decides what the next pass may open. The
// result is complete when a pass opens nothing and no subject is left. Outputs then ask
// RepeatedValues for the texts row by row, in order, because each answer depends on the values
// shown before.
constexpr int kNoSubject = -1;
constexpr int kNoCluster = -1;
constexpr int kHourTimesWidth = 5;      // the start time from this width
constexpr int kHourStartEndWidth = 11;  // the end time too

// Each kind has a matrix with one run of cellsPerWeek cells per row: with 60 cells a week, cell 7
// of row 3 is at 3 * 60 + 7 = 187.
int UnitAt(int kind, int row, int cell) {
  const model::WorkingTimetable& w = model::Working();
  return model::TableValue(w.base.matrix[static_cast<std::size_t>(kind & 3)], row * w.cellsPerWeek + cell);
}

// The chosen days in order, within each day the chosen periods in order.
std::vector<int> OutputCells() {
  PrintDayPeriodFlags& flags = PrintState().dayPeriods;
  const int periods = model::PeriodsPerDay();
  std::vector<int> cells;
  for (int day = 0; day < std::min(model::DayCount(), kDayPeriodSlots); ++day) {
    if ((flags.Day(day) & kSlotChosen) == 0) continue;
    for (int period = 0; period < std::min(periods, kDayPeriodSlots); ++period) {
      // A cell number counts periods through the week. With 6 periods a day, days 0 and 2 and
      // periods 1 and 3 chosen, the cells are 1, 3, 13 and 15.
      if ((flags.Period(period) & kSlotChosen) != 0) cells.push_back(day * periods + period);
    }
  }
  return cells;
}

bool UnitHasSubject(int unit, int subject) {
  bool found = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) { found = found || e.subject == subject; });
  return found;
}

// One walk for one element, run once: its state is set up by the constructor and used up by Run.
// Member rows force the day and hour order whatever the option says.
class RowWalk {
 public:
  explicit RowWalk(int element)
      : options_(BySubject()),
        kind_(options_.kind),
        element_(element),
        rows_(ListingRowsOf(kind_, element)),
        byCell_((options_.repeatOrder & kOrderByCell) != 0 || rows_.members),
        cells_(OutputCells()),
        met_(static_cast<std::size_t>(model::ElementCountOfKind(model::kSubjects)), false),
        listed_(static_cast<std::size_t>(model::UnitCount() + 1), false) {}

  std::vector<OutputRow> Run();

 private:
  bool Pass();
  std::vector<int> UnitsOfCell(int cell) const;
  bool Considered(int unit, std::size_t index);
  void VisitEntries(int unit, std::size_t index);
  bool Matches(const PrintedEntry& entry, int room) const;
  bool Prints(int subject, std::size_t index);
  bool MetEarlierInCluster(std::size_t index, int subject) const;
  void AddRows(const PrintedEntry& entry, int room, int unit, std::size_t index);
  void AddRow(OutputRow row, int unit, std::size_t index);
  bool NextMetSubject();
  bool Met(int subject) const { return subject >= 0 && static_cast<std::size_t>(subject) < met_.size() && met_[static_cast<std::size_t>(subject)]; }

  const BySubjectOptions& options_;
  int kind_;
  int element_;
  ListingRows rows_;
  bool byCell_;
  std::vector<int> cells_;
  std::vector<bool> met_;     // by subject
  std::vector<bool> listed_;  // by unit
  std::size_t start_ = 0;     // the pass starts at this output cell
  int subjectPosition_ = -1;  // in the subjects' display order; -1 the first pass
  int current_ = kNoSubject;
  bool blockOpen_ = false;
  int cluster_ = kNoCluster;
  std::vector<OutputRow> out_;
};

std::vector<OutputRow> RowWalk::Run() {
  // In day and hour order start_ stays on the cell that opened the block, since another subject
  // may stand there too. Each opened block marks a new subject as met, so the loop ends.
  for (;;) {
    const bool opened = Pass();
    if (byCell_) {
      if (!opened) break;
    } else if (opened) {
      // In subject order the next pass starts after the opening cell and picks up other clusters.
      // If cells A, B and C hold the subject in clusters 1, 2 and 1, the first pass lists A and C,
      // the second lists B, and the third finds C already listed and opens nothing.
      ++start_;
    } else {
      if (!NextMetSubject()) break;
      start_ = 0;
      // A unit can hold several subjects, so the marks made for one subject must not hide it from
      // the next.
      std::fill(listed_.begin(), listed_.end(), false);
    }
  }
  return out_;
}

bool RowWalk::Pass() {
  blockOpen_ = false;
  cluster_ = kNoCluster;
  for (std::size_t index = start_; index < cells_.size(); ++index) {
    const int cell = cells_[index];
    if (!rows_.members) {
      const int own = UnitAt(kind_, element_, cell);
      // A cell where the element has no unit, or none meant for output, is passed over; with
      // member rows this is left to the test of each unit.
      if (own <= 0 || model::UnitHasElementForOutput(kind_, element_, own) == 0) continue;
    }
    for (int unit : UnitsOfCell(cell)) {
      if (Considered(unit, index)) VisitEntries(unit, index);
    }
  }
  return blockOpen_;
}

// The element's own unit, or each unit of its member rows once.
std::vector<int> RowWalk::UnitsOfCell(int cell) const {
  std::vector<int> units;
  for (int r = 0; r < rows_.count; ++r) {
    const int unit = UnitAt(kind_, rows_.first + r, cell);
    // The same unit can stand in several member rows, and without the search its classes would be
    // listed once for each of them.
    if (unit > 0 && unit <= model::UnitCount() && std::find(units.begin(), units.end(), unit) == units.end()) units.push_back(unit);
  }
  return units;
}

bool RowWalk::Considered(int unit, std::size_t index) {
  if (model::UnitHasElementForOutput(kind_, element_, unit) == 0) return false;
  // With member rows a block stays within the cell that opened it; otherwise it may run through
  // later cells but only within its cluster.
  if (rows_.members && blockOpen_ && index != start_) return false;
  if (listed_[static_cast<std::size_t>(unit)]) return false;
  if (blockOpen_ && !rows_.members && model::UnitClusterNumber(unit) != cluster_) return false;
  // Only subject order marks units, so there a unit that fills several cells is listed once, at
  // the first of them, while day and hour order lists every cell. A unit of another cluster is
  // turned away before this line and stays free for a later pass.
  if (!byCell_) listed_[static_cast<std::size_t>(unit)] = true;
  return true;
}

void RowWalk::VisitEntries(int unit, std::size_t index) {
  model::ConstWords cursor = model::EntriesOfUnitOrBlock(unit, 6);
  if (cursor == nullptr) return;
  ListedEntryRules rules((options_.rows & kRowsPreviousTeacher) != 0, (options_.rows & kRowsRoomPerEntry) != 0);
  PrintedEntry entry;
  // The start of the entry is kept in at, because NextUnitEntry moves the cursor on and the
  // printable test needs the entry just read.
  for (model::ConstWords at = cursor;; at = cursor) {
    int room = NextUnitEntry(cursor, entry);
    if (room == kNoMoreEntries) break;
    // The rules see every entry, including those the next line skips, and run before the match.
    rules.Apply(room, entry);
    if (model::EntryIsPrintable(at) == 0 || !Matches(entry, room)) continue;
    if (Prints(entry.subject, index)) AddRows(entry, room, unit, index);
  }
}

bool RowWalk::Matches(const PrintedEntry& entry, int room) const {
  if (kind_ == model::kRooms) return ClassNamesListedRoom(room, element_);
  if (kind_ == model::kTeachers) return entry.teacher == element_;
  bool holds = false;
  ForEachPrintedGroup(entry, [&](int group) { holds = holds || group == element_; });
  return holds;
}

// Decides whether an entry's subject belongs to the current block, and in day and hour order also
// chooses the subject of a new one. A true result must be followed by AddRows, which adds at least
// one row and so really opens the block.
bool RowWalk::Prints(int subject, std::size_t index) {
  if (subject < 0 || static_cast<std::size_t>(subject) >= met_.size()) return false;
  if (byCell_) {
    if (blockOpen_) return subject == current_;
    if (Met(subject) || MetEarlierInCluster(index, subject)) return false;
    current_ = subject;
    met_[static_cast<std::size_t>(subject)] = true;
    return true;
  }
  // The first pass in subject order only collects: it marks the subjects and prints nothing, so no
  // block opens and the walk covers every cluster.
  if (subjectPosition_ < 0) {
    met_[static_cast<std::size_t>(subject)] = true;
    return false;
  }
  return subject == current_;
}

// Whether the element's own row holds, in an output cell before this one, a
// unit of the same cluster as the unit here with a class of the subject.
bool RowWalk::MetEarlierInCluster(std::size_t index, int subject) const {
  if (rows_.members) return false;
  const int unit = UnitAt(kind_, element_, cells_[index]);
  if (unit <= 0) return false;
  const int cluster = model::UnitClusterNumber(unit);
  for (std::size_t i = 0; i < index; ++i) {
    const int earlier = UnitAt(kind_, element_, cells_[i]);
    if (earlier > 0 && model::UnitClusterNumber(earlier) == cluster && UnitHasSubject(earlier, subject)) return true;
  }
  return false;
}

// A group listing gives one row; the others one row per group shown (the
// first not a continuation), or one row without a group.
void RowWalk::AddRows(const PrintedEntry& entry, int room, int unit, std::size_t index) {
  const int periods = std::max(model::PeriodsPerDay(), 1);
  OutputRow row;
  row.subject = entry.subject;
  row.room = room;
  row.teacher = entry.teacher;
  row.day = cells_[index] / periods;
  // This undoes the cell numbering of OutputCells: with 6 periods, cell 13 is day 2, period 1.
  row.period = cells_[index] % periods;
  if (kind_ == model::kGroups) {
    row.group = element_;
    AddRow(row, unit, index);
    return;
  }
  const bool multipleToo = (options_.rows & kRowsMultipleGroups) != 0;
  bool any = false;
  ForEachPrintedGroup(entry, [&](int group) {
    if (group < 0 || group >= model::ElementCountOfKind(model::kGroups) || model::IsElementPrintable(model::kGroups, group) == 0) return;
    if (model::IsMultipleGroup(group) != 0 && !multipleToo) return;
    row.group = group;
    // Only groups that give a row count here. If the first of three groups is a multiple one that
    // is not wanted, the second starts the class and just the third is a continuation.
    row.continuation = any;
    AddRow(row, unit, index);
    any = true;
  });
  if (any) return;
  // The class still needs its row when no group can be shown; group -1 fails ValidElement, so its
  // column stays empty.
  row.group = -1;
  AddRow(row, unit, index);
}

void RowWalk::AddRow(OutputRow row, int unit, std::size_t index) {
  row.opensBlock = !blockOpen_;
  if (!blockOpen_) {
    blockOpen_ = true;
    // The opening cell and cluster are fixed by the first row and limit what the rest of the pass
    // may add.
    start_ = index;
    cluster_ = model::UnitClusterNumber(unit);
  }
  out_.push_back(row);
}

// Carries on from the position reached last time, so subjects come in display order and each is
// taken once; false ends the walk.
bool RowWalk::NextMetSubject() {
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  while (++subjectPosition_ < subjects) {
    const int subject = model::ElementAtOrderPosition(model::kSubjects, subjectPosition_);
    if (Met(subject)) {
      current_ = subject;
      return true;
    }
  }
  return false;
}

// Number 0 is not shown for rooms and teachers, while groups and subjects start at 0.
bool ValidElement(int kind, int element) {
  const int lowest = kind == model::kRooms || kind == model::kTeachers ? 1 : 0;
  return element >= lowest && element < model::ElementCountOfKind(kind);
}

int RowValue(const OutputRow& row, int column) {
  switch (column) {
    case kColSubject: return row.subject;
    case kColDay: return row.day;
    case kColHour: return row.period;
    case kColGroup: return row.group;
    case kColRoom: return row.room;
    default: return row.teacher;
  }
}

// Day and hour have their own bits and are dealt with first, because their kind is -1 and cannot
// be a shift count.
bool RepeatBitSet(int column) {
  const std::uint8_t bits = BySubject().repeatOrder;
  if (column == kColDay) return (bits & kRepeatDay) != 0;
  if (column == kColHour) return (bits & kRepeatHour) != 0;
  return (bits & (1u << ColumnKind(column))) != 0;
}

std::string ClockText(int minutes) {
  char text[8] = {};
  model::FormatMinutesBlank(minutes, text);
  return text;
}

}  // namespace

// The name is cut after conversion to one byte per character, so the cut cannot split an accented
// letter. A negative width gives an empty text.
std::string BySubjectDayText(int day, int width) {
  return platform::Cp1252FromUtf8(TimetableLabel(kLabelFirstDay + day)).substr(0, static_cast<std::size_t>(std::max(width, 0)));
}

std::string BySubjectHourText(int day, int period, int width) {
  int start = model::ParameterWord(model::kPeriodStartOffset + 2 * period);
  int end = model::ParameterWord(model::kPeriodEndOffset + 2 * period);
  // A cell with an end time of its own replaces both the start and the end of the period's general
  // times.
  if (model::CellEndEntry(day, period) != 0) {
    start = model::CellTableEntry(day, period);
    end = model::CellEndEntry(day, period);
  }
  // Without an end time, or in a column under 5 wide, the period's one-character label stands in.
  // Widths of 5 to 10 show the start only, and from 11 the start and end with a hyphen.
  if (end == 0 || width < kHourTimesWidth) return std::string(1, static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period]));
  return ClockText(start) + (width >= kHourStartEndWidth ? "-" + ClockText(end) : std::string());
}

std::vector<OutputRow> BySubjectRows(int element) { return RowWalk(element).Run(); }

std::string RepeatedValues::Take(const OutputRow& row, int column) {
  const int kind = ColumnKind(column);
  const int width = ColumnWidth(column);
  const int value = RowValue(row, column);
  int& last = last_[static_cast<std::size_t>(column)];
  // A value shows when it differs from the last one shown in its column, or when its repeat bit is
  // set. Continuation rows ignore the bit, so a class with groups 5 and 8 shows its subject on the
  // first row only.
  const bool due = value != last || (!row.continuation && RepeatBitSet(column));
  if (!due || width <= 0 || !ColumnExists(column) || (kind >= 0 && !ValidElement(kind, value))) return {};
  // Only a value that is really shown is remembered; one rejected above leaves the earlier value
  // in place.
  last = value;
  if (column == kColDay) return BySubjectDayText(row.day, width);
  if (column == kColHour) return BySubjectHourText(row.day, row.period, width);
  return ElementTextForWidth(kind, value, std::min(width, kMaxNameLength));
}

}  // namespace print
