// The tables of the teaching teams: the team columns from the grouping
// values, the (entry, group) records of the blocks or units sorted by row
// element, group and cell element, the rows of each team, and the lookup of
// a cell's class.
#include "tutorships/teaching_teams.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "model/lists/entry_walk.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "reports/reports.h"
#include "services/program_preferences.h"
#include "ui/element_list.h"

namespace tutorships {
namespace {

constexpr int kMaxGroupingValue = 255;
// The counters are bytes; stopping here keeps them from wrapping to 0, which would make a later
// entry look like the first of its subject.
constexpr int kSubjectCounterLimit = 255;

// The count doubles as the group number of entries taught to no group, one past the last real
// group. Tables indexed by group therefore have one slot more than there are groups.
int TeamGroupCount() { return model::ElementCountOfKind(model::kGroups); }

// Units outside the table fall into cluster 0, so without clusters the units are joined by cell
// element and occurrence alone.
int UnitCluster(int unit) {
  const auto& c = Teams().clusters;
  return unit >= 0 && static_cast<std::size_t>(unit) < c.size() ? c[static_cast<std::size_t>(unit)] : 0;
}

// The sort keys of an entry: row element, group, cell element, then for
// units the cluster, the occurrence and the unit, for blocks the block and
// the entry's place in it.
auto SortKeys(const TeamEntry& e) {
  // RunEnd and ClassEnd only compare neighbours, so whatever they join must be adjacent in this
  // order. FindFirstTeamEntry searches on the first two keys, which must stay row element and
  // group.
  const bool units = TeamsFromUnits();
  return std::make_tuple(TeamEntryRowElement(e), static_cast<int>(e.group), TeamEntryCellElement(e),
                         units ? UnitCluster(e.number) : static_cast<int>(e.number),
                         units ? static_cast<int>(e.occurrence) : e.entryOffset, units ? static_cast<int>(e.number) : 0);
}

// The groups the entry is taught to: its own list, or that of the next entry
// of its record with one; each group once.
std::vector<int> EntryGroupList(model::ConstWords entry) {
  std::vector<int> groups;
  const std::uint8_t* end = model::ListTableEnd(entry);
  for (model::ConstWords g = model::FirstEntryWithGroups(const_cast<model::Words>(entry));
       model::BoundedWord(g, end) != model::kEndWord; g += model::kWordBytes) {
    const int group = model::WordAt(g, 0);
    if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
  }
  return groups;
}

// Adds one record per group of each entry: an entry taught to groups 3 and 7 gives two records
// with the same offset. The place is kept as an offset from the record's first entry, so it holds
// only while those entries keep their layout.
void CollectRecordEntries(int number) {
  TeachingTeamsState& s = Teams();
  const bool units = TeamsFromUnits();
  const model::ConstWords first = model::EntriesOfUnitOrBlock(number, s.source);
  std::vector<std::uint8_t> subjectCounter;
  model::ForEachEntry(first, [&](model::ConstWords at, const model::UnpackedUnitEntry& e) {
    int occurrence = 0;
    if (units) {
      if (subjectCounter.size() <= static_cast<std::size_t>(e.subject)) subjectCounter.resize(static_cast<std::size_t>(e.subject) + 1, 0);
      std::uint8_t& counter = subjectCounter[static_cast<std::size_t>(e.subject)];
      if (counter < kSubjectCounterLimit) ++counter;
      // The first entry of a subject in the unit keeps occurrence 0. Later ones are looked up, so
      // that ClassEnd can tell repeated entries of a subject apart.
      if (counter > 1) occurrence = model::IndexOfUnitEntry(number, e.subject, e.teacher, at);
    }
    TeamEntry record;
    record.entryOffset = static_cast<std::int32_t>(at - first);
    record.number = static_cast<std::int16_t>(number);
    record.occurrence = static_cast<std::int16_t>(occurrence);
    std::vector<int> groups = EntryGroupList(at);
    // An entry without groups still gets one record, under the extra number that sorts after the
    // real groups.
    if (groups.empty()) groups.push_back(TeamGroupCount());
    for (const int g : groups) {
      record.group = static_cast<std::int16_t>(g);
      s.entries.push_back(record);
    }
    return true;
  });
}

// The end of the run of entries from i with the row element and group of i.
int RunEnd(int i) {
  // The result is at least i + 1, so loops stepping by it go forward. The index i must be a valid
  // entry.
  const int n = static_cast<int>(Teams().entries.size());
  const int row = TeamEntryRowElement(TeamEntryAt(i));
  const int group = TeamEntryAt(i).group;
  int j = i + 1;
  while (j < n && TeamEntryRowElement(TeamEntryAt(j)) == row && TeamEntryAt(j).group == group) ++j;
  return j;
}

// The end of the class from i within a run ending at runEnd: blocks give
// each entry its own class; units join the following entries of the same
// cell element, cluster and occurrence.
int ClassEnd(int i, int runEnd) {
  // Units 4 and 9 of one cluster, with the same cell element and occurrence, form one class of two
  // entries. Row element and group are not compared here; the caller's runEnd keeps the class
  // within them.
  if (!TeamsFromUnits()) return i + 1;
  const TeamEntry& first = TeamEntryAt(i);
  const int cell = TeamEntryCellElement(first);
  const int cluster = UnitCluster(first.number);
  int j = i + 1;
  while (j < runEnd && TeamEntryCellElement(TeamEntryAt(j)) == cell && UnitCluster(TeamEntryAt(j).number) == cluster &&
         TeamEntryAt(j).occurrence == first.occurrence) {
    ++j;
  }
  return j;
}

int CountClasses(int i, int runEnd) {
  int classes = 0;
  for (int k = i; k < runEnd; k = ClassEnd(k, runEnd)) ++classes;
  return classes;
}

// Teams count from 1 here, and 0 means the group belongs to none.
int TeamOfGroup(int group) {
  const auto& teams = Teams().groupTeams;
  return group >= 0 && static_cast<std::size_t>(group) < teams.size() ? teams[static_cast<std::size_t>(group)] : 0;
}

// The rows each shown row element takes in team t (1-based); the total.
int CountTeamRows(int team) {
  // The counts are overwritten on each call, so rowsPerElement describes only the team counted
  // last.
  TeachingTeamsState& s = Teams();
  std::fill(s.rowsPerElement.begin(), s.rowsPerElement.end(), 0);
  int total = 0;
  const int n = static_cast<int>(s.entries.size());
  for (int i = 0; i < n;) {
    const int element = TeamEntryRowElement(TeamEntryAt(i));
    int most = 0;
    int j = i;
    for (; j < n && TeamEntryRowElement(TeamEntryAt(j)) == element; j = RunEnd(j)) {
      // The team's groups are columns side by side and share the rows, so the largest count
      // decides: a teacher with 2 classes in one group and 3 in another takes 3 rows, not 5.
      if (TeamOfGroup(TeamEntryAt(j).group) == team) most = std::max(most, CountClasses(j, RunEnd(j)));
    }
    // Moving on before the checks below lets a skipped element leave the loop running. Its count
    // stays 0.
    i = j;
    if (element < 0 || static_cast<std::size_t>(element) >= s.rowsPerElement.size()) continue;
    if ((s.shownRowElements[static_cast<std::size_t>(element)] & kShownRow) == 0) continue;
    s.rowsPerElement[static_cast<std::size_t>(element)] = static_cast<std::uint16_t>(most);
    total += most;
  }
  return total;
}

// Needs CountTeamRows for the same team just before. Each team owns rowCount slots: with 5 rows,
// team 2 starts at slot 5, and if it needs 3 rows, slots 8 and 9 keep their -1.
void LayTeamRows(int team) {
  TeachingTeamsState& s = Teams();
  const int kind = TeamsRowKind();
  std::size_t at = static_cast<std::size_t>(team - 1) * static_cast<std::size_t>(s.rowCount);
  for (int p = 0; p < model::ElementCountOfKind(kind); ++p) {
    const int e = model::ElementAtOrderPosition(kind, p);
    if (e < 0 || static_cast<std::size_t>(e) >= s.rowsPerElement.size()) continue;
    for (int k = 0; k < s.rowsPerElement[static_cast<std::size_t>(e)]; ++k) s.rows[at++] = static_cast<std::int16_t>(e);
  }
}

}  // namespace

TeachingTeamsState& Teams() {
  static TeachingTeamsState state;
  return state;
}

// The view also decides the sort keys, so entries built under one view must be rebuilt after it
// changes.
int TeamsRowKind() { return Teams().view == kTeamsBySubjects ? model::kSubjects : model::kTeachers; }
int TeamsCellKind() { return Teams().view == kTeamsBySubjects ? model::kTeachers : model::kSubjects; }
bool TeamsFromUnits() { return Teams().source == kTeamsFromUnits; }
int TeamsRecordCount() { return TeamsFromUnits() ? model::UnitCount() : model::BlockCount(); }

const TeamEntry& TeamEntryAt(int i) { return Teams().entries[static_cast<std::size_t>(i)]; }

// The words are located through the model on each call, as a record stores no pointer.
model::Words TeamEntryWords(const TeamEntry& e) {
  return model::EntriesOfUnitOrBlock(e.number, Teams().source) + e.entryOffset;
}

int TeamEntryRowElement(const TeamEntry& e) {
  const model::ConstWords w = TeamEntryWords(e);
  return Teams().view == kTeamsBySubjects ? model::EntrySubject(w) : model::EntryTeacher(w);
}

int TeamEntryCellElement(const TeamEntry& e) {
  const model::ConstWords w = TeamEntryWords(e);
  return Teams().view == kTeamsBySubjects ? model::EntryTeacher(w) : model::EntrySubject(w);
}

// Each grouping value in use becomes a team, numbered without gaps by ascending value; value 0
// means no team. If groups 2 and 5 have value 3 and group 1 has value 7, the column keys are -1,
// 2, 5, -2, 1, with groups 2 and 5 in display order.
int BuildTeamColumns() {
  TeachingTeamsState& s = Teams();
  const int groups = TeamGroupCount();
  s.teamCount = 0;
  s.columnKeys.clear();
  // Resizing keeps the values already chosen and gives only new slots a 0, while the team table is
  // rebuilt from nothing.
  s.groupingValues.resize(static_cast<std::size_t>(groups) + 1, 0);
  s.groupTeams.assign(static_cast<std::size_t>(groups) + 1, 0);
  std::array<bool, kMaxGroupingValue + 1> occurs{};
  for (const std::uint8_t v : s.groupingValues) occurs[v] = v != 0;
  for (int v = 1; v <= kMaxGroupingValue; ++v) {
    if (!occurs[static_cast<std::size_t>(v)]) continue;
    // Adding one makes the first header -1; a 0 would read as a group column.
    s.columnKeys.push_back(static_cast<std::int16_t>(-(s.teamCount + 1)));
    // The range includes the group count itself, the slot that stands for entries without groups.
    for (int p = 0; p <= groups; ++p) {
      const int g = model::ElementAtOrderPosition(model::kGroups, p);
      if (g < 0 || g > groups || s.groupingValues[static_cast<std::size_t>(g)] != v) continue;
      s.groupTeams[static_cast<std::size_t>(g)] = static_cast<std::uint8_t>(s.teamCount + 1);
      s.columnKeys.push_back(static_cast<std::int16_t>(g));
    }
    ++s.teamCount;
  }
  return s.teamCount;
}

// In unit mode the clusters must be in place before this runs, because they are part of the sort
// order. Invalid units are left out.
int BuildTeamEntries() {
  TeachingTeamsState& s = Teams();
  s.entries.clear();
  const int records = TeamsRecordCount();
  for (int n = 1; n <= records; ++n) {
    if (TeamsFromUnits() && model::IsUnitInvalid(n) != 0) continue;
    CollectRecordEntries(n);
  }
  std::stable_sort(s.entries.begin(), s.entries.end(), [](const TeamEntry& a, const TeamEntry& b) { return SortKeys(a) < SortKeys(b); });
  return static_cast<int>(s.entries.size());
}

// Needs the team columns, the sorted entries and the per-element tables. The first pass finds the
// tallest team, whose height all teams get; the second counts each team again, because LayTeamRows
// needs that team's own counts.
bool BuildTeamRows() {
  TeachingTeamsState& s = Teams();
  s.rowCount = 0;
  for (int t = 1; t <= s.teamCount; ++t) s.rowCount = std::max(s.rowCount, CountTeamRows(t));
  s.rows.assign(static_cast<std::size_t>(s.rowCount) * static_cast<std::size_t>(s.teamCount), -1);
  for (int t = 1; t <= s.teamCount; ++t) {
    CountTeamRows(t);
    LayTeamRows(t);
  }
  reports::ReportGrid& g = reports::CurrentReportGrid();
  g.rowKeys.assign(static_cast<std::size_t>(s.rowCount), 0);
  g.columnKeys = s.columnKeys;
  return true;
}

int FindFirstTeamEntry(int rowElement, int group) {
  const auto& entries = Teams().entries;
  // Comparing only row element and group lands on the first entry of the run, whatever its later
  // keys.
  const auto it = std::lower_bound(entries.begin(), entries.end(), std::make_pair(rowElement, group),
                                   [](const TeamEntry& e, const std::pair<int, int>& key) {
                                     return std::make_pair(TeamEntryRowElement(e), static_cast<int>(e.group)) < key;
                                   });
  if (it == entries.end() || TeamEntryRowElement(*it) != rowElement || it->group != group) return -1;
  return static_cast<int>(it - entries.begin());
}

// Walks left to the nearest negative key. With keys -1, 2, 5, -2, 1, column 2 leads to 0 and
// column 4 to 3. The column must be within the keys.
int TeamHeaderColumn(int column) {
  const auto& keys = Teams().columnKeys;
  while (column > 0 && keys[static_cast<std::size_t>(column)] >= 0) --column;
  return column;
}

// The team counts from 0 here, unlike in the group table. A result of -1 means out of range or a
// filler row below a shorter team.
int TeamRowElement(int team, int row) {
  const TeachingTeamsState& s = Teams();
  if (team < 0 || team >= s.teamCount || row < 0 || row >= s.rowCount) return -1;
  return s.rows[static_cast<std::size_t>(team) * static_cast<std::size_t>(s.rowCount) + static_cast<std::size_t>(row)];
}

// The entry should be the first of its class; from the middle only the remaining entries are
// counted.
int TeamClassLength(int firstEntry) {
  if (firstEntry < 0 || firstEntry >= static_cast<int>(Teams().entries.size())) return 0;
  return ClassEnd(firstEntry, RunEnd(firstEntry)) - firstEntry;
}

TeamCell GetTeamCell(int row, int column) {
  const TeachingTeamsState& s = Teams();
  TeamCell cell;
  if (row < 0 || column < 0 || row >= s.rowCount || column >= static_cast<int>(s.columnKeys.size())) return cell;
  // Header key -2 gives team 1, counted from 0 as TeamRowElement expects.
  const int team = -s.columnKeys[static_cast<std::size_t>(TeamHeaderColumn(column))] - 1;
  cell.rowElement = TeamRowElement(team, row);
  // The repeat says which of the element's classes this row shows: on the third row of a teacher
  // it is 2, so two classes are stepped over below.
  for (int r = row - 1; r >= 0 && TeamRowElement(team, r) == cell.rowElement; --r) ++cell.repeat;
  const int group = s.columnKeys[static_cast<std::size_t>(column)];
  // Header columns and filler rows stop here, with the row element and repeat set but no class.
  if (group < 0 || cell.rowElement < 0) return cell;
  const int first = FindFirstTeamEntry(cell.rowElement, group);
  if (first < 0) return cell;
  const int runEnd = RunEnd(first);
  int i = first;
  for (int k = 0; k < cell.repeat && i < runEnd; ++k) i = ClassEnd(i, runEnd);
  // This group has fewer classes than the element has rows, so the cell stays without a class.
  if (i >= runEnd) return cell;
  cell.firstEntry = i;
  cell.unitCount = ClassEnd(i, runEnd) - i;
  cell.element = TeamEntryCellElement(TeamEntryAt(i));
  return cell;
}

void ClampTeamCellSize() {
  // The sizes are multiples of the list's character width and text height, held to at least 1 so
  // that none becomes 0. With a width of 8 and a height of 16 the last two figures are 88 and 24.
  const int w = std::max(ui::ElementLists().charWidth, 1);
  const int h = std::max(ui::ElementLists().textHeight, 1);
  const platform::Size cell = reports::KeepSavedGridCellSize(
      {services::pref::kTeamsColumnWidth, services::pref::kTeamsRowHeight, {4 * w, 16 * w, h, 2 * h}, 11 * w, 3 * h / 2});
  reports::ReportGrid& g = reports::CurrentReportGrid();
  g.leftMargin = 0;
  g.topMargin = cell.height;
  g.cellWidth = cell.width;
  g.cellHeight = cell.height;
}

void FreeTeamTables() {
  TeachingTeamsState& s = Teams();
  // The source is part of the state, so it must be tested before the reset below. The view alone
  // outlives the tables.
  if (TeamsFromUnits()) model::FreeSelectionBuffers();
  const int view = s.view;
  s = TeachingTeamsState{};
  s.view = view;
  reports::FreeReportGridTables();
}

}  // namespace tutorships
