/*
 * Counts the classes shared by two kinds of element, or taught by each teacher at each level, into
 * one flat table with running row, column and grand totals. The settings must be in place before
 * FillCrossTotals, which clears the old state, sizes the tables, resets the report grid's keys and
 * walks the units or blocks down to single entries. Later calls read that shared state: values and
 * totals are looked up by key, while sorting rearranges the keys and leaves the counts where they
 * are. After the shown keys change, the totals have to be summed again before a sort by total can
 * use them.
 */
#include "reports/cross_totals.h"

#include <algorithm>
#include <new>
#include <utility>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "reports/report_grid.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"

namespace reports {
namespace {

// The steps nest: four column kinds of 4096 fill one row step of 16384, so one command number
// carries both kinds.
constexpr int kCommandColumnStep = 4096;
constexpr int kCommandRowStep = 16384;

struct CrossTotalsData {
  CrossTotalsSettings settings;
  CrossTotalsTables tables;
};

// One set serves the whole program, made at the first call. References to it stay valid because
// the tables are replaced by assignment into the same object.
CrossTotalsData& CrossData() {
  static CrossTotalsData data;
  return data;
}

std::size_t CrossIndex(int value) { return static_cast<std::size_t>(value); }

// The element of an entry of a kind; the group stands for the group field.
int CrossEntryElementOfKind(const model::UnpackedUnitEntry& entry, int kind, int group) {
  // The group comes from the caller, as CountCrossRecord finds the list that applies to the entry
  // and passes -1 when groups play no part. A kind not named here gives the teacher.
  switch (kind) {
    case model::kSubjects: return entry.subject;
    case model::kGroups: return group;
    case model::kRooms: return entry.room;
    default: return entry.teacher;
  }
}

bool IsCrossElementOf(int kind, int element) { return element >= 0 && element < model::ElementCountOfKind(kind); }

// Cell, row, column and grand total grow together so that they agree. Both elements must be
// checked beforehand, as nothing here tests the index. With 30 columns, row 2 and column 5 land at
// 2 x 30 + 5 = 65.
void AddCrossPair(CrossTotalsTables& t, int row, int column, int weight) {
  t.table[CrossIndex(row * t.stride + column)] = static_cast<std::uint16_t>(t.table[CrossIndex(row * t.stride + column)] + weight);
  t.rowTotals[CrossIndex(row)] += weight;
  t.columnTotals[CrossIndex(column)] += weight;
  t.grandTotal += weight;
}

// One class of the entry for a row element and a column element (an element
// outside its kind's count, as a damaged file may hold, counts nowhere).
void CountCrossPair(const CrossTotalsSettings& s, const model::UnpackedUnitEntry& entry, int group, int weight) {
  const int row = CrossEntryElementOfKind(entry, s.rowKind, group);
  const int column = CrossEntryElementOfKind(entry, s.columnKind, group);
  // Both sides are tested before anything is added, so a pair with one bad element leaves the
  // totals of its good element alone too.
  if (IsCrossElementOf(s.rowKind, row) && IsCrossElementOf(s.columnKind, column)) AddCrossPair(CrossTables(), row, column, weight);
}

// One class of the teacher under the first level and, when it has one within
// the table, the second level of the element.
void CountCrossLevels(const CrossTotalsSettings& s, const model::UnpackedUnitEntry& entry, int group, int weight) {
  CrossTotalsTables& t = CrossTables();
  const int element = CrossEntryElementOfKind(entry, s.columnKind, group);
  if (!IsCrossElementOf(model::kTeachers, entry.teacher) || !IsCrossElementOf(s.columnKind, element)) return;
  const int teacher = entry.teacher;
  const int level = model::ElementLevel(s.columnKind, element);
  // Each level owns two neighbouring cells, the first level's even and the second level's odd:
  // teacher 3 at first level 5 counts at 3 x 128 + 10 = 394, at second level 5 at 395.
  t.table[CrossIndex(teacher * kLevelStride + 2 * level)] = static_cast<std::uint16_t>(t.table[CrossIndex(teacher * kLevelStride + 2 * level)] + weight);
  t.columnTotals[CrossIndex(2 * level)] += weight;
  t.rowTotals[CrossIndex(2 * teacher)] += weight;
  t.grandTotal += weight;
  t.firstLevelTotal += weight;
  const int second = model::ElementSubLevel(s.columnKind, element);
  // The highest second level that fits is 63, at 2 x 63 + 1 = 127; level 64 would give 129 and
  // fall among the next teacher's cells. The first level is already counted and stays so.
  if (second < 0 || 2 * second + 1 >= kLevelStride) return;
  t.table[CrossIndex(teacher * kLevelStride + 2 * second + 1)] =
      static_cast<std::uint16_t>(t.table[CrossIndex(teacher * kLevelStride + 2 * second + 1)] + weight);
  t.columnTotals[CrossIndex(2 * second + 1)] += weight;
  t.rowTotals[CrossIndex(2 * teacher + 1)] += weight;
  t.grandTotal += weight;
  t.secondLevelTotal += weight;
}

// The classes of one block or unit. Entries without groups of their own
// take those of the next entry that has some; by pairs every group of that
// list counts, by levels only its first; entries with no later groups count
// only where groups are not involved.
void CountCrossRecord(const CrossTotalsSettings& s, model::ConstWords entries) {
  const bool groupsInvolved = s.byLevels ? s.columnKind == model::kGroups
                                         : s.rowKind == model::kGroups || s.columnKind == model::kGroups;
  model::ForEachEntryRun(entries, [&](const std::vector<model::UnpackedUnitEntry>& run, const std::vector<int>& groups) {
    // The call of groups.front() below relies on this exit.
    if (groupsInvolved && groups.empty()) return;
    for (const model::UnpackedUnitEntry& entry : run) {
      // By pairs, an entry of weight 3 with groups 4 and 7 adds 3 to each group's cell and 6 to
      // the grand total. By levels it adds 3 for group 4's first level and 3 more if that group
      // has a second one.
      const int weight = s.source == kCrossSourceUnits ? 1 : model::SumSubjectFormat(entry.subject);
      if (!s.byLevels && groupsInvolved) {
        for (int g : groups) CountCrossPair(s, entry, g, weight);
      } else if (!s.byLevels) {
        CountCrossPair(s, entry, -1, weight);
      } else {
        CountCrossLevels(s, entry, groupsInvolved ? groups.front() : -1, weight);
      }
    }
  });
}

void CountCrossSource(const CrossTotalsSettings& s) {
  if (s.source == kCrossSourceUnits) {
    // Units and blocks are numbered from 1, so both loops include the count itself.
    for (int unit = 1; unit <= model::UnitCount(); ++unit) {
      if (model::IsUnitInvalid(unit) == 0) CountCrossRecord(s, model::EntriesOfUnitOrBlock(unit, kCrossSourceUnits));
    }
    return;
  }
  for (int block = 1; block <= model::BlockCount(); ++block) {
    CountCrossRecord(s, model::EntriesOfUnitOrBlock(block, kCrossSourceBlocks));
  }
}

std::vector<std::int16_t> CrossKeysUpTo(int count) {
  std::vector<std::int16_t> keys(CrossIndex(count));
  for (int i = 0; i < count; ++i) keys[CrossIndex(i)] = static_cast<std::int16_t>(i);
  return keys;
}

// A key's position among the keys of its axis by display order.
int CrossKeyPosition(int axis, int key) {
  const CrossTotalsSettings& s = CrossSettings();
  // A level's number is its own display position; elements have an order kept by the model.
  if (s.byLevels && axis == kSortColumns) return key;
  return model::OrderPositionOf(axis == kSortRows ? s.rowKind : s.columnKind, key);
}

// Side by side falls to the sum as well, so a sort in that view goes by both levels together.
int ByCrossLevelView(int first, int second) {
  switch (CrossLevelView()) {
    case kLevelViewFirst: return first;
    case kLevelViewSecond: return second;
    default: return first + second;
  }
}

}  // namespace

CrossTotalsSettings& CrossSettings() { return CrossData().settings; }

CrossTotalsTables& CrossTables() { return CrossData().tables; }

CrossTotalsSettings CrossSettingsOfCommand(int command) {
  CrossTotalsSettings s;
  // Level commands are tested first. A pair command cannot pass for one: 1189 - 2602 = -1413 is no
  // multiple of 4096, and adding whole kind steps does not make it one.
  const int levelStep = command - kLevelTotalsCommand;
  if (levelStep >= 0 && levelStep % kCommandColumnStep == 0 && levelStep / kCommandColumnStep < model::kTeachers) {
    s.byLevels = true;
    s.rowKind = model::kTeachers;
    s.columnKind = levelStep / kCommandColumnStep;
    return s;
  }
  const int step = command - kCrossTotalsCommand;
  // Command 54437 leaves a step of 53248, which gives row kind 3 and, from the remaining 4096,
  // column kind 1.
  s.rowKind = (step / kCommandRowStep) & 3;
  s.columnKind = (step % kCommandRowStep) / kCommandColumnStep & 3;
  return s;
}

bool FillCrossTotals() {
  const CrossTotalsSettings& s = CrossSettings();
  CrossTotalsTables& t = CrossTables();
  ReportGrid& g = CurrentReportGrid();
  const int rows = model::ElementCountOfKind(s.rowKind);
  const int columns = s.byLevels ? kShownLevels : model::ElementCountOfKind(s.columnKind);
  // Counting adds to what is there, so it has to start from empty tables. The references g and t
  // still hold after this call.
  FreeCrossTotalsTables();
  try {
    // By levels a row is 128 cells wide although only 63 levels become columns, and each teacher
    // has two row totals.
    t.stride = s.byLevels ? kLevelStride : columns;
    t.table.assign(CrossIndex(rows) * CrossIndex(t.stride), 0);
    t.rowTotals.assign(CrossIndex(s.byLevels ? 2 * rows : rows), 0);
    t.columnTotals.assign(CrossIndex(t.stride), 0);
    g.rowKeys = CrossKeysUpTo(rows);
    g.columnKeys = CrossKeysUpTo(columns);
  } catch (const std::bad_alloc&) {
    // The failure may come after some vectors were made; dropping them all leaves no key without
    // its count.
    FreeCrossTotalsTables();
    services::ShowErrorById(services::kStrNoMemory);
    return false;
  }
  CountCrossSource(s);
  return true;
}

int CrossLevelView() { return services::pref::Byte(kPrefLevelView) & kLevelViewMask; }

int CrossCellValue(int rowKey, int columnKey) {
  const CrossTotalsTables& t = CrossTables();
  if (!CrossSettings().byLevels) return t.table[CrossIndex(rowKey * t.stride + columnKey)];
  // Keys are elements or levels, not screen positions. Row 2 and level 5 read cells 266 and 267.
  const std::size_t at = CrossIndex(rowKey * kLevelStride + 2 * columnKey);
  return ByCrossLevelView(t.table[at], t.table[at + 1]);
}

int CrossKeyTotal(int axis, int key) {
  const CrossTotalsTables& t = CrossTables();
  const std::vector<int>& totals = axis == kSortRows ? t.rowTotals : t.columnTotals;
  if (!CrossSettings().byLevels) return totals[CrossIndex(key)];
  return ByCrossLevelView(totals[CrossIndex(2 * key)], totals[CrossIndex(2 * key + 1)]);
}

void SortCrossKeys(int axis) {
  std::vector<std::int16_t>& keys = axis == kSortRows ? CurrentReportGrid().rowKeys : CurrentReportGrid().columnKeys;
  const std::uint8_t flags = services::pref::Byte(kPrefCrossSort);
  // The axis value is itself the by-total bit and its double the descending bit: 16 and 32 for
  // rows, 1 and 2 for columns.
  const bool byTotal = (flags & axis) != 0;
  const bool descending = (flags & (2 * axis)) != 0;
  // Whether key k goes before the best key b found so far.
  auto before = [&](int k, int b) {
    if (byTotal) {
      const int tk = CrossKeyTotal(axis, k);
      const int tb = CrossKeyTotal(axis, b);
      if (tk != tb) return descending ? tk > tb : tk < tb;
    }
    // Equal totals follow the chosen direction too: descending puts display position 4 before
    // position 2.
    const int pk = CrossKeyPosition(axis, k);
    const int pb = CrossKeyPosition(axis, b);
    return descending ? pk > pb : pk < pb;
  };
  // A selection sort in place: each round brings the best remaining key to position i.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::size_t best = i;
    for (std::size_t j = i + 1; j < keys.size(); ++j) {
      if (before(keys[j], keys[best])) best = j;
    }
    std::swap(keys[i], keys[best]);
  }
}

void RecomputeCrossTotals() {
  const ReportGrid& g = CurrentReportGrid();
  CrossTotalsTables& t = CrossTables();
  const bool byLevels = CrossSettings().byLevels;
  // Every total is cleared, so the elements not shown end with 0 instead of their old sums.
  std::fill(t.rowTotals.begin(), t.rowTotals.end(), 0);
  std::fill(t.columnTotals.begin(), t.columnTotals.end(), 0);
  t.grandTotal = 0;
  t.firstLevelTotal = 0;
  t.secondLevelTotal = 0;
  for (const std::int16_t row : g.rowKeys) {
    for (const std::int16_t column : g.columnKeys) {
      if (!byLevels) {
        const int v = t.table[CrossIndex(row * t.stride + column)];
        t.rowTotals[CrossIndex(row)] += v;
        t.columnTotals[CrossIndex(column)] += v;
        t.grandTotal += v;
        continue;
      }
      const std::size_t at = CrossIndex(row * kLevelStride + 2 * column);
      for (int level = 0; level < 2; ++level) {
        const int v = t.table[at + CrossIndex(level)];
        t.rowTotals[CrossIndex(2 * row + level)] += v;
        t.columnTotals[CrossIndex(2 * column + level)] += v;
        (level == 0 ? t.firstLevelTotal : t.secondLevelTotal) += v;
        t.grandTotal += v;
      }
    }
  }
}

// Keys and counts go together, as a key left behind would index an empty table. The settings stay.
void FreeCrossTotalsTables() {
  ReportGrid& g = CurrentReportGrid();
  g.rowKeys = {};
  g.columnKeys = {};
  CrossTables() = CrossTotalsTables{};
}

}  // namespace reports
