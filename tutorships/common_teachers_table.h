#pragma once
// The table of the common teachers window: for every group the (subject,
// teacher) pairs of its classes over the blocks or units; for every pair of
// chosen groups the teachers who teach both (with their subgroups, subjects
// of at least the minimum common hours, indifferent subjects and teachers
// left out); the cells with their digits and, for united groups, letters;
// the union-fixed flags, the totals, the zero triples, and the sort.
#include <cstdint>
#include <span>
#include <vector>

namespace tutorships {

// Ignore marks of subjects and teachers.
constexpr std::uint8_t kIgnoredSubject = 0x01;
constexpr std::uint8_t kIgnoredTeacher = 0x08;
// A united pair's cell: its digit plus this ("A" for "0").
constexpr int kUnitedCell = 17;
// Bit 15 of a total: the group is united.
constexpr std::uint16_t kUnitedTotal = 0x8000;
constexpr int kDissolveUnions = -1;
constexpr int kMostCommonTeachersShown = 9;
constexpr int kMostZeroTriples = 99;
constexpr int kNoUnionStep = 255;  // an empty place of the union history
constexpr int kUnionRingSteps = 255;  // the most steps of a walk round a ring of linked groups

// View flags of the window.
constexpr std::uint8_t kCommonSortByMinimum = 0x01;
constexpr std::uint8_t kShowSubjectCounts = 0x04;
constexpr std::uint8_t kSortThirdByMinimum = 0x08;
constexpr std::uint8_t kThreeGroups = 0x10;
constexpr std::uint8_t kCommonAutomaticSort = 0x40;
constexpr std::uint8_t kCommonSortPending = 0x80;

// A class pair of a group: the subject, the teacher and the fewest real
// teachers with whom the group shares one record holding the pair.
struct ClassPair {
  int subject = 0;
  int teacher = 0;
  int fewest = 0;
};

// A teacher who teaches the first group one subject and the second another.
struct CommonTeacherRecord {
  int fewestFirst = 0;       // at most 9
  int occurrencesFirst = 0;  // at most 9
  int subjectFirst = 0;
  int teacher = 0;
  int fewestSecond = 0;
  int occurrencesSecond = 0;
  int subjectSecond = 0;
};

struct CommonTeacherList {
  int first = 0;
  int second = 0;
  std::vector<CommonTeacherRecord> records;
};

struct CommonTeacherTable {
  int groups = 0;
  std::vector<std::uint8_t> ignoreMarks;  // per subject or teacher number
  int minimumHours = 1;
  std::vector<std::vector<ClassPair>> pairs;  // per group
  std::vector<std::uint8_t> cells;            // row group x groups + column group
  std::vector<std::uint8_t> unionFixed;       // per group
  std::vector<std::uint8_t> zeroTriples;      // per group
  std::vector<std::int16_t> order;            // the listed groups: rows and columns
  std::vector<std::uint16_t> totals;          // per group
  int unions = 0;                             // or kDissolveUnions
  std::uint8_t viewFlags = 0;
  // The unions made and undone in the window, two groups a step; the
  // marker is the next free place.
  std::vector<std::uint8_t> history;
  int marker = 0;

  std::uint8_t& Cell(int row, int column) {
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(groups) + static_cast<std::size_t>(column)];
  }
  std::uint8_t CellAt(int row, int column) const {
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(groups) + static_cast<std::size_t>(column)];
  }
};
CommonTeacherTable& CommonTeachers();

// 1 for a lettered cell (the two groups are united).
bool IsUnitedCell(std::uint8_t cell);
// 1 for "0" or "A": no common teacher.
bool IsFreeCell(std::uint8_t cell);

// The table made anew over every group, its pairs collected from the data
// source (4 blocks, 6 units), nothing listed yet.
void CollectClassPairs(int source);
// For each group of the record's classes, the number of distinct real
// teachers whose class includes it (at most 255); the number of distinct
// groups met.
int CountTeachersPerGroup(const std::uint8_t* entries, std::span<std::uint8_t> counters);
// The common teachers of two groups, ordered by the teachers' display
// position; at most `limit` records.
CommonTeacherList CollectCommonTeachers(int first, int second, int limit);
// Cells of every listed pair, the union letters and flags from the data,
// the totals and the zero triples.
void BuildCommonTeacherMatrix();
// Totals and union count again (a dissolve request applied) and the sort
// the view flags ask for.
void RecountCommonTeachers();
void CountZeroTriples();
void SortCommonTeacherKeys(std::vector<std::int16_t>& order, const std::vector<std::uint16_t>& totals);
void ReleaseCommonTeacherTables();

}  // namespace tutorships
