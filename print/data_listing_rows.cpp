/*
 * Turns the timetable entries of blocks or units into sorted rows of display positions without
 * repeats. ClassesOf walks one entry list and settles the carried teacher and room; AddRowsOf
 * filters those classes, gives each its groups and hands one row per group to InsertListingRow.
 * The carried values start afresh with each block or unit, while the rows of all numbers gather in
 * one vector.
 */
#include "print/data_listing_rows.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "model/model.h"

namespace print {
namespace {

// One class of a block or unit with the carried teacher and room applied.
struct ListedClass {
  int subject = 0;
  int room = 0;
  int teacher = 0;
  // Points into the entry table itself, so it holds only while that table stays unchanged.
  model::ConstWords groups = nullptr;
};

// The groups of a list that pass the level-63 filter.
std::vector<int> ListedGroups(model::ConstWords groups, const std::uint8_t* end) {
  std::vector<int> listed;
  for (model::ConstWords g = groups; model::BoundedWord(g, end) != model::kEndWord; g += model::kWordBytes) {
    const int group = model::WordAt(g, 0);
    if (model::PassesLevel63Filter(model::kGroups, group) != 0) listed.push_back(group);
  }
  return listed;
}

bool HasGroups(model::ConstWords groups, const std::uint8_t* end) { return model::BoundedWord(groups, end) != model::kEndWord; }

// The classes of a block or unit in order, each with the teacher and room
// the carry rules give it.
std::vector<ListedClass> ClassesOf(model::ConstWords entry, const DataListingOptions& options) {
  std::vector<ListedClass> classes;
  const std::uint8_t* end = model::ListTableEnd(entry);
  // Teacher and room are remembered as a pair: with takePreviousTeacher, an entry (teacher 5, room
  // 2) followed by one without either lists the second with teacher 5 and room 2 as well.
  int rememberedTeacher = 0;
  int teacherRoom = 0;
  int keptRoom = 0;
  while (entry != nullptr && model::CanRead(entry, end, model::kEntryFixedWords + 1) && model::WordAt(entry, 0) != model::kEndWord) {
    ListedClass c{model::EntrySubject(entry), model::EntryRoom(entry), model::EntryTeacher(entry), model::EntryGroups(entry)};
    if (c.teacher != 0) {
      rememberedTeacher = c.teacher;
      teacherRoom = c.room;
    } else if (options.takePreviousTeacher) {
      c.teacher = rememberedTeacher;
      if (c.room == 0) c.room = teacherRoom;
    }
    if (c.room == 0) {
      // keptRoom stays 0 unless roomPerEntry is set, so without the option this changes nothing.
      // With it, entries with teachers and rooms 4, 0, 0, of which the second has groups, get
      // rooms 4, 4, 0.
      c.room = keptRoom;
    } else if (options.roomPerEntry) {
      keptRoom = c.room;
    }
    // Groups close the run that shares a room; this must follow the lines above, as the closing
    // class still takes the kept room itself.
    if (HasGroups(c.groups, end)) keptRoom = 0;
    classes.push_back(c);
    entry = model::SkipEntry(entry, end);
  }
  return classes;
}

// The groups a class is listed with: its own, else those of the next class
// of the block or unit that has some; none at all gives the one row without
// a group.
std::vector<int> GroupsOfClass(const std::vector<ListedClass>& classes, std::size_t index) {
  // Looks forward only: three classes with groups none, none and {3, 4} are each listed with 3 and
  // 4. A class whose groups all fail the filter looks on in the same way.
  for (std::size_t i = index; i < classes.size(); ++i) {
    const std::vector<int> groups = ListedGroups(classes[i].groups, model::ListTableEnd(classes[i].groups));
    if (!groups.empty()) return groups;
  }
  return {-1};
}

int PositionOf(int kind, int element) { return element < 0 ? kDataListingNoGroup : model::OrderPositionOf(kind, element); }

void AddRowsOf(model::ConstWords entries, const DataListingOptions& options, const DataListingColumns& columns,
               std::vector<DataListingRow>& rows) {
  const std::vector<ListedClass> classes = ClassesOf(entries, options);
  for (std::size_t i = 0; i < classes.size(); ++i) {
    const ListedClass& c = classes[i];
    // A filtered teacher drops the whole class, whereas a filtered room below only becomes room 0
    // and the row stays.
    if (model::IsElementPrintable(model::kSubjects, c.subject) == 0 || model::PassesLevel63Filter(model::kTeachers, c.teacher) == 0) continue;
    const int room = model::PassesLevel63Filter(model::kRooms, c.room) != 0 ? c.room : 0;
    for (int group : GroupsOfClass(classes, i)) {
      const DataListingRow row{PositionOf(model::kSubjects, c.subject), PositionOf(model::kGroups, group),
                               PositionOf(model::kRooms, room), PositionOf(model::kTeachers, c.teacher)};
      InsertListingRow(rows, row, columns);
    }
  }
}

bool SameSubjectAbbreviation(int a, int b) {
  const int subjectA = model::ElementAtOrderPosition(model::kSubjects, a);
  const int subjectB = model::ElementAtOrderPosition(model::kSubjects, b);
  // A position without an element has no abbreviation to compare, so the two match only if both
  // lookups gave the same value.
  if (subjectA < 0 || subjectB < 0) return subjectA == subjectB;
  return std::memcmp(model::Abbreviation(model::SubjectRecord(subjectA)), model::Abbreviation(model::SubjectRecord(subjectB)),
                     model::kAbbreviationLength) == 0;
}

bool EqualInColumns(const DataListingRow& a, const DataListingRow& b, const DataListingColumns& columns) {
  for (int c = 0; c < columns.count; ++c) {
    const int kind = columns.Kind(c);
    const bool same = kind == model::kSubjects ? SameSubjectAbbreviation(a[kind], b[kind]) : a[kind] == b[kind];
    if (!same) return false;
  }
  return true;
}

// The first column leads the comparison, which keeps the rows of one first-column element
// together; the output walk depends on that.
bool OrderedBefore(const DataListingRow& a, const DataListingRow& b, const DataListingColumns& columns) {
  for (int c = 0; c < columns.count; ++c) {
    const int kind = columns.Kind(c);
    if (a[kind] != b[kind]) return a[kind] < b[kind];
  }
  return false;
}

}  // namespace

void InsertListingRow(std::vector<DataListingRow>& rows, const DataListingRow& row, const DataListingColumns& columns) {
  // All rows are searched because subjects match by abbreviation but sort by position, so equal
  // rows need not be neighbours.
  if (std::any_of(rows.begin(), rows.end(), [&](const DataListingRow& r) { return EqualInColumns(r, row, columns); })) return;
  const auto at = std::upper_bound(rows.begin(), rows.end(), row,
                                   [&](const DataListingRow& a, const DataListingRow& b) { return OrderedBefore(a, b, columns); });
  rows.insert(at, row);
}

std::vector<DataListingRow> BuildListingRows(int source, std::span<const int> numbers, const DataListingColumns& columns,
                                                 const DataListingOptions& options) {
  std::vector<DataListingRow> rows;
  for (int number : numbers) {
    if (source == kDataListingUnits ? model::IsValidUnit(number) == 0 || model::IsUnitInvalid(number) != 0
                                    : model::IsValidBlock(number) == 0) {
      continue;
    }
    AddRowsOf(model::EntriesOfUnitOrBlock(number, source), options, columns, rows);
  }
  return rows;
}

}  // namespace print
