/*
 * Turns a record number and a column number into the cell shown there, and works out the row
 * lengths, period texts and group counts that go with it. SubstitutionCellAt takes the first three
 * columns from the head of the record, then goes through the periods, finding the class of each
 * with ClassOfPeriod and letting PeriodCell count its columns. Periods differ in width, so a cell
 * is found only by walking from the left. The view flags are read anew on each walk, so a column
 * number keeps its meaning only while they stay the same.
 */
#include "substitutions/substitution_cell_walk.h"

#include <algorithm>

#include "model/model.h"
#include "model/records/parameter_block.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "substitutions/substitution_cells.h"

namespace substitutions {
namespace {

constexpr int kStrPeriodWord = 519;  // "Hora"
constexpr int kFirstPeriodColumn = 3;

bool GroupListHolds(model::ConstWords groups, int group) {
  const std::uint8_t* end = model::ListTableEnd(groups);
  for (model::ConstWords g = groups; model::BoundedWord(g, end) != model::kEndWord; g += model::kWordBytes) {
    if (model::WordAt(g, 0) == group) return true;
  }
  return false;
}

// The class a period of the record shows: the unit at the absent teacher's
// (or group's) cell, and its entry.
struct PeriodClass {
  int unit = 0;
  model::ConstWords entry = nullptr;
  model::ConstWords groups = nullptr;
};

// An absence looks up the teacher's cell and entry, an excursion the group's. With no unit there,
// entry and groups stay null; a unit whose entries do not match also leaves them null, so callers
// test entry and groups apart from unit.
PeriodClass ClassOfPeriod(model::ConstWords r, int period) {
  PeriodClass c;
  const bool absence = model::IsAbsenceRecord(r);
  const int element = model::RecordElement(r);
  c.unit = UnitAtCell(absence ? model::kTeachers : model::kGroups, element, model::RecordWeekday(r), period);
  if (c.unit == 0) return c;
  if (absence) {
    c.entry = TeacherEntry(c.unit, element);
  } else {
    // GroupListOf also gives the list an entry shares with a later entry of its run, so the match
    // can be an entry that has no groups of its own.
    c.entry = FindUnitEntry(c.unit, [element](model::ConstWords e, model::ConstWords) {
      return GroupListHolds(GroupListOf(e), element);
    });
  }
  if (c.entry != nullptr) c.groups = GroupListOf(c.entry);
  return c;
}

bool RoomExists(int room) { return room >= 0 && room < model::ElementCountOfKind(model::kRooms); }

// The cells of one shown period, in their fixed order: subject, substitute,
// room, then the groups of the class. Returns the cell at `target` counted
// from the period's first column, or the number of its columns in `used`.
SubstitutionCell PeriodCell(model::Words r, int period, const PeriodClass& c, int target, int& used) {
  const int flags = SubstitutionViewFlags();
  const bool absence = model::IsAbsenceRecord(r);
  SubstitutionCell cell;
  cell.period = period;
  cell.unit = c.unit;
  cell.entry = c.entry;
  // Points into the record itself, past its head words, so a caller holding the cell can reach the
  // stored period word.
  cell.word = r + model::kWordBytes * (model::kSubstitutionHeadWords + period);
  cell.periodWord = model::PeriodWord(r, period);
  if (c.entry != nullptr) {
    cell.subject = model::EntrySubject(c.entry);
    cell.room = model::EntryRoom(c.entry);
    if (!absence) cell.teacher = model::EntryTeacher(c.entry);
  }
  if (c.groups != nullptr) {
    cell.group = absence ? model::BoundedWord(c.groups, model::ListTableEnd(c.groups)) : model::RecordElement(r);
  }
  int column = 0;
  // Each call uses up one column, so at() must stand last in the conditions below; called earlier
  // it would count hidden columns. An absence with all columns shown, a room and two groups has
  // subject 0, substitute 1, room 2 and groups 3 and 4. A target of 7 finds nothing and leaves
  // used at 5.
  auto at = [&](CellKind kind) {
    if (column++ != target) return false;
    cell.kind = kind;
    return true;
  };
  if ((flags & kViewSubjects) != 0 && at(kCellSubject)) return cell;
  // This column depends on no flag and no class, so a shown period is at least one column wide.
  if (at(absence ? kCellSubstitute : kCellExcursionPeriod)) {
    if (absence) cell.teacher = model::SubstituteOf(cell.periodWord);
    return cell;
  }
  if ((flags & kViewRooms) != 0 && c.entry != nullptr && RoomExists(cell.room) && at(kCellRoom)) return cell;
  if ((flags & kViewGroups) != 0 && c.groups != nullptr) {
    const std::uint8_t* end = model::ListTableEnd(c.groups);
    for (model::ConstWords g = c.groups; model::BoundedWord(g, end) != model::kEndWord; g += model::kWordBytes) {
      if (at(kCellGroup)) {
        if (absence) cell.group = model::WordAt(g, 0);
        return cell;
      }
      // An excursion shows just its own group, however many groups the class lists.
      if (!absence) break;
    }
  }
  used = column;
  cell.kind = kCellNone;
  return cell;
}

}  // namespace

int SubstitutionViewFlags() { return services::pref::Byte(services::pref::kSubstitutionView); }

SubstitutionCell SubstitutionCellAt(int record, int column) {
  SubstitutionCell cell;
  const model::Words r = model::GetSubstitutionRecord(record);
  if (r == nullptr || column < 0) return cell;
  const bool absence = model::IsAbsenceRecord(r);
  cell.date = model::RecordDate(r);
  cell.type = model::RecordType(r);
  cell.absent = model::RecordElement(r);
  switch (column) {
    case 0: cell.kind = kCellDate; cell.word = r; return cell;
    case 1:
      cell.kind = absence ? kCellAbsent : kCellExcursionGroup;
      if (!absence) cell.group = cell.absent;
      // The absent element and the type are both reached through this same word of the record.
      cell.word = r + 2 * model::kWordBytes;
      return cell;
    case 2: cell.kind = kCellType; cell.word = r + 2 * model::kWordBytes; return cell;
    default: break;
  }
  const bool showAll = (SubstitutionViewFlags() & kViewPeriodsWithoutClass) != 0;
  int first = kFirstPeriodColumn;
  int last = -1;
  for (int p = 0; p < model::SubstitutionPeriods(); ++p) {
    const PeriodClass c = ClassOfPeriod(r, p);
    // A skipped period takes up no columns, so the same column can fall in different periods on
    // different rows.
    if (c.unit == 0 && !showAll) continue;
    last = p;
    int used = 0;
    SubstitutionCell found = PeriodCell(r, p, c, column - first, used);
    if (found.kind != kCellNone) {
      // PeriodCell builds its cell afresh, so what belongs to the whole record is copied in here.
      found.date = cell.date;
      found.type = cell.type;
      found.absent = cell.absent;
      return found;
    }
    first += used;
  }
  // Past the end the kind stays kCellNone, but period tells the last one shown, or -1 when none
  // was.
  cell.period = last;
  return cell;
}

int SubstitutionRowLength(int record) {
  if (!model::IsValidSubstitutionNumber(record)) return 0;
  // The three head columns exist for a valid record, so the count can start after them.
  int length = kFirstPeriodColumn;
  while (SubstitutionCellAt(record, length).kind != kCellNone) ++length;
  return length;
}

std::string FormatPeriodText(int period) {
  std::string text = services::LoadResString(kStrPeriodWord);
  if (period < 0 || period >= model::PeriodsPerDay()) return text;
  char start[8] = {};
  char end[8] = {};
  model::FormatMinutesBlank(model::ParameterWord(model::kPeriodStartOffset + 2 * period), start);
  model::FormatMinutesBlank(model::ParameterWord(model::kPeriodEndOffset + 2 * period), end);
  const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period]);
  auto trimmed = [](const char* s) {
    std::string t(s);
    // For a text of blanks find_first_not_of gives npos, and the erase then empties the string.
    t.erase(0, t.find_first_not_of(' '));
    return t;
  };
  return text + " " + std::to_string(period + 1) + " (" + std::string(1, label) + "): " + trimmed(start) + "-" +
         trimmed(end);
}

std::string FormatPeriodTimes(int period) {
  // As wide as the label, the bracket, two times of five characters and the dash.
  if (!PeriodInDay(period)) return std::string(13, ' ');
  char start[8] = {};
  char end[8] = {};
  model::FormatMinutesBlank(model::ParameterWord(model::kPeriodStartOffset + 2 * period), start);
  model::FormatMinutesBlank(model::ParameterWord(model::kPeriodEndOffset + 2 * period), end);
  return std::string(1, static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period])) + ")" + start + "-" + end;
}

int MaxGroupsPerEntry() {
  int most = 1;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    // The visitor returns false throughout, which makes the search run over all entries of the
    // unit.
    FindUnitEntry(unit, [&most](model::ConstWords e, model::ConstWords) {
      const model::ConstWords groups = model::EntryGroups(e);
      const std::uint8_t* end = model::ListTableEnd(groups);
      int count = 0;
      for (model::ConstWords g = groups; model::BoundedWord(g, end) != model::kEndWord; g += model::kWordBytes) ++count;
      most = std::max(most, count);
      return false;
    });
  }
  return most;
}

}  // namespace substitutions
