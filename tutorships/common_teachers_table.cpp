// The building of the common teachers table: the class pairs of every group
// merged over the records of the data source, the common teachers of two
// groups (their subgroups' classes counted as their own), the cells with
// the union letters, the recount with its dissolve request, the zero
// triples and the sort.
#include "tutorships/common_teachers_table.h"

#include <algorithm>
#include <vector>

#include "model/model.h"
#include "model/lists/group_counts.h"
#include "model/lists/related_unit_counts.h"
#include "tutorships/tutorship_tables.h"

namespace tutorships {
namespace {

// The counters are single bytes, so a larger count stays at 255 instead of wrapping round to a
// small one.
constexpr int kCounterTop = 255;

// Teacher 0 means no teacher and is ruled out before the model is asked about the element.
bool IsRealTeacherOfClass(int teacher) {
  return teacher != 0 && model::IsFictitiousElement(model::kTeachers, teacher) == 0;
}

// Each entry is checked against the end of the table before it is read, so the walk stops at the
// end word or where a whole fixed part no longer fits.
template <typename Visit>
void ForEachClassOf(const std::uint8_t* entries, Visit visit) {
  const std::uint8_t* end = model::ListTableEnd(entries);
  for (model::ConstWords e = entries; model::CanRead(e, end, model::kEntryFixedWords) && model::BoundedWord(e, end) != model::kEndWord;
       e = model::SkipEntry(e, end)) {
    visit(e);
  }
}

bool ClassIncludesGroup(model::ConstWords entry, int group) {
  bool found = false;
  model::ForEachGroupOfClass(entry, [&](int g) { found = found || g == group; });
  return found;
}

// Two subjects count as one for a group's pairs: the same subject, or the
// same category and abbreviation with the same weekly classes.
bool EquivalentSubjects(int a, int b) {
  return a == b || (model::SubjectsDiffer(a, b) == 0 && model::SumSubjectFormat(a) == model::SumSubjectFormat(b));
}

// The first subject met stands for its equivalents, and fewest keeps the smallest count. A pair
// met with 3 teachers in one record and 2 in another stays one pair with fewest 2.
void AddClassPair(std::vector<ClassPair>& pairs, int subject, int teacher, int fewest) {
  for (ClassPair& p : pairs) {
    if (p.teacher == teacher && EquivalentSubjects(subject, p.subject)) {
      p.fewest = std::min(p.fewest, fewest);
      return;
    }
  }
  pairs.push_back({subject, teacher, fewest});
}

// The counters are filled anew for each record, so the fewest handed on is the number of teachers
// the group has in this record alone. A record without groups adds nothing.
void CollectPairsOfRecord(CommonTeacherTable& t, const std::uint8_t* entries, std::vector<std::uint8_t>& counters) {
  if (CountTeachersPerGroup(entries, counters) == 0) return;
  ForEachClassOf(entries, [&](model::ConstWords e) {
    const int teacher = model::EntryTeacher(e);
    const int subject = model::EntrySubject(e);
    if (!IsRealTeacherOfClass(teacher) || model::IsFictitiousElement(model::kSubjects, subject) != 0) return;
    model::ForEachGroupOfClass(e, [&](int g) {
      // The group number indexes both the pairs and the counters, so one outside the table is
      // dropped here.
      if (g < 0 || g >= t.groups) return;
      AddClassPair(t.pairs[static_cast<std::size_t>(g)], subject, teacher, counters[static_cast<std::size_t>(g)]);
    });
  });
}

// The group and its subgroups, the group first.
std::vector<int> SidesOf(int group) {
  std::vector<int> sides{group};
  for (const int subgroup : model::SubgroupsOf(group)) sides.push_back(subgroup);
  return sides;
}

// Subjects and teachers share one vector of marks, indexed by element number and told apart by
// their bits. An element beyond the vector counts as not ignored.
bool CountsAsCommon(const CommonTeacherTable& t, int subject, int teacher) {
  const auto ignored = [&](int element, std::uint8_t bit) {
    return element >= 0 && static_cast<std::size_t>(element) < t.ignoreMarks.size() && (t.ignoreMarks[static_cast<std::size_t>(element)] & bit) != 0;
  };
  return model::SumSubjectFormat(subject) >= t.minimumHours && !ignored(subject, kIgnoredSubject) && teacher != 0 &&
         !ignored(teacher, kIgnoredTeacher);
}

int Capped(int value) { return std::min(value, kMostCommonTeachersShown); }

// The records of the list kept in the teachers' display order: the pair of
// the first side met with a pair of the second side.
bool AddCommonRecord(CommonTeacherList& list, std::vector<int>& keys, const ClassPair& p, const ClassPair& q) {
  // The keys run parallel to the records, one display position each, so both must be inserted at
  // the same place. Passing over equal keys puts a new record after those already kept for the
  // teacher.
  const int key = model::OrderPositionOf(model::kTeachers, p.teacher);
  std::size_t at = 0;
  for (; at < list.records.size() && keys[at] <= key; ++at) {
    CommonTeacherRecord& r = list.records[at];
    // The same two subjects with the same teacher are no new record. The second side gains an
    // occurrence, and the false returned tells the caller that the list has not grown.
    if (keys[at] == key && r.subjectFirst == p.subject && r.subjectSecond == q.subject) {
      r.occurrencesSecond = Capped(r.occurrencesSecond + 1);
      return false;
    }
  }
  list.records.insert(list.records.begin() + static_cast<std::ptrdiff_t>(at),
                      {Capped(p.fewest), 1, p.subject, p.teacher, Capped(q.fewest), 1, q.subject});
  keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(at), key);
  return true;
}

// A subgroup's pair already met for the first group: one more occurrence.
bool CountAgain(CommonTeacherList& list, const ClassPair& p, bool sameGroups) {
  for (CommonTeacherRecord& r : list.records) {
    if (r.subjectFirst != p.subject || r.teacher != p.teacher) continue;
    r.occurrencesFirst = Capped(r.occurrencesFirst + 1);
    // With one group on both sides the caller skips the second side for this pair, so its
    // occurrence is added here too.
    if (sameGroups) r.occurrencesSecond = Capped(r.occurrencesSecond + 1);
    return true;
  }
  return false;
}

// Follows the ring of linked groups from the one after a and letters column a for each group
// passed. With the ring 3, 7, 9 and a = 3, cells (7, 3) and (9, 3) are lettered; the mirrored
// cells come from the calls for 7 and 9. A group linked to itself letters its diagonal cell.
void LetterUnion(CommonTeacherTable& t, int a) {
  const int b = model::LinkedGroupOf(a);
  if (b < 0 || b >= t.groups) return;
  t.unionFixed[static_cast<std::size_t>(b)] = model::GroupRecord(b)[model::kKindSpecificOffset] & 1;
  int x = b;
  // The step limit ends the walk when the links run into a ring that never comes back to a.
  for (int step = 0; step < kUnionRingSteps; ++step) {
    std::uint8_t& cell = t.Cell(x, a);
    // Adding the offset twice would spoil the digit kept under the letter, so a lettered cell is
    // left alone.
    if (cell < 'A') cell = static_cast<std::uint8_t>(cell + kUnitedCell);
    x = model::LinkedGroupOf(x);
    if (x == a || x < 0 || x >= t.groups) return;
  }
}

}  // namespace

CommonTeacherTable& CommonTeachers() {
  static CommonTeacherTable table;
  return table;
}

// A cell holds '0' plus the number of common teachers, plus kUnitedCell when the groups are
// united. The plain digits must therefore stay below 'A'.
bool IsUnitedCell(std::uint8_t cell) { return cell >= 'A'; }
bool IsFreeCell(std::uint8_t cell) { return cell == '0' || cell == '0' + kUnitedCell; }

// Fills each group's counter with its different real teachers in the record and returns how many
// groups were met, fictitious ones included. If group 4 has three classes with real teachers 11,
// 12 and 11, its counter is 2 and the result 1.
int CountTeachersPerGroup(const std::uint8_t* entries, std::span<std::uint8_t> counters) {
  std::fill(counters.begin(), counters.end(), 0);
  std::vector<std::uint8_t> groupMet(counters.size(), 0);
  std::vector<int> teachersMarked;
  std::vector<model::ConstWords> classes;
  ForEachClassOf(entries, [&](model::ConstWords e) { classes.push_back(e); });
  int count = 0;
  std::size_t runStart = 0;
  for (std::size_t c = 0; c < classes.size(); ++c) {
    bool newRealGroup = false;
    const std::uint8_t* end = model::ListTableEnd(classes[c]);
    for (model::ConstWords g = model::EntryGroups(classes[c]); model::CanRead(g, end, 1) && model::WordAt(g, 0) != model::kEndWord;
         g += model::kWordBytes) {
      const int group = model::WordAt(g, 0);
      // A group is counted at its first class, with the later classes searched at once, so meeting
      // it again must not count it twice.
      if (group < 0 || static_cast<std::size_t>(group) >= counters.size() || groupMet[static_cast<std::size_t>(group)] != 0) continue;
      ++count;
      teachersMarked.clear();
      for (std::size_t k = runStart; k < classes.size(); ++k) {
        const int teacher = model::EntryTeacher(classes[k]);
        if (!IsRealTeacherOfClass(teacher) || std::find(teachersMarked.begin(), teachersMarked.end(), teacher) != teachersMarked.end()) continue;
        if (ClassIncludesGroup(classes[k], group)) teachersMarked.push_back(teacher);
      }
      counters[static_cast<std::size_t>(group)] = static_cast<std::uint8_t>(std::min<std::size_t>(teachersMarked.size(), kCounterTop));
      groupMet[static_cast<std::size_t>(group)] = 1;
      if (model::IsFictitiousElement(model::kGroups, group) == 0) newRealGroup = true;
    }
    if (newRealGroup) runStart = c + 1;
  }
  return count;
}

// Starts the table afresh, keeping just the view flags and the ignore marks. The column order and
// the minimum of hours go back to their defaults, so they have to be set after this call and
// before the matrix is built.
void CollectClassPairs(int source) {
  CommonTeacherTable& t = CommonTeachers();
  const std::uint8_t viewFlags = t.viewFlags;
  const std::vector<std::uint8_t> ignoreMarks = std::move(t.ignoreMarks);
  t = CommonTeacherTable{};
  t.viewFlags = viewFlags;
  t.ignoreMarks = ignoreMarks;
  t.groups = model::ElementCountOfKind(model::kGroups);
  const auto groups = static_cast<std::size_t>(t.groups);
  t.pairs.assign(groups, {});
  t.cells.assign(groups * groups, '0');
  t.unionFixed.assign(groups, 0);
  t.zeroTriples.assign(groups, 0);
  t.totals.assign(groups, 0);
  // A step takes two bytes, so there is room for one step more than there are groups: 30 groups
  // give 62 bytes, or 31 steps.
  t.history.assign(2 * groups + 2, kNoUnionStep);
  std::vector<std::uint8_t> counters(groups);
  const int count = source == kBlocksSource ? model::BlockCount() : model::UnitCount();
  for (int n = 1; n <= count; ++n) {
    if (source == kUnitsSource && model::IsUnitInvalid(n) != 0) continue;
    CollectPairsOfRecord(t, model::EntriesOfUnitOrBlock(n, source), counters);
  }
}

// The limit is tested after each new record, so the matrix can stop early once a cell has reached
// its highest digit.
CommonTeacherList CollectCommonTeachers(int first, int second, int limit) {
  const CommonTeacherTable& t = CommonTeachers();
  CommonTeacherList list{first, second, {}};
  std::vector<int> keys;
  const std::vector<int> firstSides = SidesOf(first);
  const std::vector<int> secondSides = SidesOf(second);
  const bool sameGroups = first == second;
  for (std::size_t xs = 0; xs < firstSides.size(); ++xs) {
    for (const ClassPair& p : t.pairs[static_cast<std::size_t>(firstSides[xs])]) {
      if (!CountsAsCommon(t, p.subject, p.teacher)) continue;
      // Index 0 is the group itself, so just the pairs of its subgroups can be repeats. A repeat
      // raises the occurrences and is not matched with the second side again.
      if (xs > 0 && CountAgain(list, p, sameGroups)) continue;
      for (const int y : secondSides) {
        for (const ClassPair& q : t.pairs[static_cast<std::size_t>(y)]) {
          // For a group with itself the addresses are compared, so a pair meets itself and no
          // other; the diagonal then counts the group's own pairs.
          if ((sameGroups && &q != &p) || q.teacher != p.teacher || !CountsAsCommon(t, q.subject, q.teacher)) continue;
          if (AddCommonRecord(list, keys, p, q) && static_cast<int>(list.records.size()) >= limit) return list;
        }
      }
    }
  }
  return list;
}

void BuildCommonTeacherMatrix() {
  CommonTeacherTable& t = CommonTeachers();
  for (std::size_t i = 0; i < t.order.size(); ++i) {
    for (std::size_t j = i; j < t.order.size(); ++j) {
      const int a = t.order[i];
      const int b = t.order[j];
      const auto n = static_cast<int>(CollectCommonTeachers(a, b, kMostCommonTeachersShown).records.size());
      // Both halves are written from one count, and any letter in the cell is lost. The unions are
      // lettered again from the links in the data, so one made in the window and not put into the
      // data does not outlast a rebuild.
      t.Cell(a, b) = t.Cell(b, a) = static_cast<std::uint8_t>('0' + n);
    }
  }
  for (const int a : t.order) LetterUnion(t, a);
  RecountCommonTeachers();
  CountZeroTriples();
}

// The first pass marks the united groups, or takes the letters off when dissolving was asked; the
// second counts free cells and needs all those marks in place.
void RecountCommonTeachers() {
  CommonTeacherTable& t = CommonTeachers();
  std::fill(t.totals.begin(), t.totals.end(), 0);
  int united = 0;
  for (const int a : t.order) {
    for (const int b : t.order) {
      std::uint8_t& cell = t.Cell(b, a);
      if (!IsUnitedCell(cell)) continue;
      if (t.unions == kDissolveUnions) {
        cell = static_cast<std::uint8_t>(cell - kUnitedCell);
        continue;
      }
      for (const int g : {a, b}) {
        // A total still at zero has not been marked, so each united group is counted once however
        // many lettered cells it has.
        if (t.totals[static_cast<std::size_t>(g)] != 0) continue;
        t.totals[static_cast<std::size_t>(g)] = kUnitedTotal;
        ++united;
      }
    }
  }
  // The field carries the dissolve request in and the number of united groups out, so storing the
  // count also ends the request.
  t.unions = united;
  for (const int a : t.order) {
    std::uint16_t& total = t.totals[static_cast<std::size_t>(a)];
    const bool aUnited = (total & kUnitedTotal) != 0;
    for (const int b : t.order) {
      const bool bUnited = (t.totals[static_cast<std::size_t>(b)] & kUnitedTotal) != 0;
      // A group outside any union does not count its free cells with united groups. If it is free
      // with one single and one united group it gets 1, while a united group in its place gets 2
      // besides its mark.
      if (IsFreeCell(t.Cell(b, a)) && (!bUnited || aUnited)) ++total;
    }
  }
  if ((t.viewFlags & (kCommonAutomaticSort | kCommonSortPending)) == 0) return;
  // The pending flag asks for one sort and is cleared here, while the automatic flag stays and
  // sorts at each recount.
  t.viewFlags &= static_cast<std::uint8_t>(~kCommonSortPending);
  SortCommonTeacherKeys(t.order, t.totals);
}

// Each triple is visited once, by rising positions, and counts for its three groups when all three
// pairs are free. Four groups all free with one another give each of them 3, if the cap allows it.
void CountZeroTriples() {
  CommonTeacherTable& t = CommonTeachers();
  std::fill(t.zeroTriples.begin(), t.zeroTriples.end(), 0);
  const std::size_t n = t.order.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      const int a = t.order[i];
      const int b = t.order[j];
      if (!IsFreeCell(t.Cell(a, b))) continue;
      for (std::size_t k = j + 1; k < n; ++k) {
        const int c = t.order[k];
        if (!IsFreeCell(t.Cell(a, c)) || !IsFreeCell(t.Cell(b, c))) continue;
        for (const int g : {a, b, c}) {
          std::uint8_t& triples = t.zeroTriples[static_cast<std::size_t>(g)];
          triples = static_cast<std::uint8_t>(std::min(triples + 1, kMostZeroTriples));
        }
      }
    }
  }
}

void SortCommonTeacherKeys(std::vector<std::int16_t>& order, const std::vector<std::uint16_t>& totals) {
  const bool byMinimum = (CommonTeachers().viewFlags & kCommonSortByMinimum) != 0;
  const auto before = [&](int a, int b) {
    if (byMinimum) {
      // Read as signed, a total with its top bit set is negative and sorts before the others.
      const auto ta = static_cast<std::int16_t>(totals[static_cast<std::size_t>(a)]);
      const auto tb = static_cast<std::int16_t>(totals[static_cast<std::size_t>(b)]);
      if (ta != tb) return ta < tb;
    }
    // Equal totals fall back on the display order, which keeps the result the same from one sort
    // to the next.
    return model::OrderPositionOf(model::kGroups, a) < model::OrderPositionOf(model::kGroups, b);
  };
  // The totals are indexed by group and not by position, so moving the keys leaves them valid.
  for (std::size_t i = 0; i < order.size(); ++i) {
    std::size_t smallest = i;
    for (std::size_t j = i + 1; j < order.size(); ++j) {
      if (before(order[j], order[smallest])) smallest = j;
    }
    std::swap(order[i], order[smallest]);
  }
}

// Unlike the reset in CollectClassPairs, this drops the view flags and the ignore marks as well.
void ReleaseCommonTeacherTables() { CommonTeachers() = CommonTeacherTable{}; }

}  // namespace tutorships
