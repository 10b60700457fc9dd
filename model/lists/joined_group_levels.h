#pragma once
// The level (or course) of the groups that take each subject's classes: a
// class is a run of entries up to the first that lists groups, whose groups
// are the class's. The marks go into the ElementMarkArray, one byte per
// subject, and bit 7 flags a subject whose classes reach groups of more than
// one level (course).
#include <functional>
#include <vector>

#include "model/lists/unit_entry.h"

namespace model {

constexpr int kJoinedInBlocks = 4;
constexpr int kJoinedInUnits = 6;
constexpr int kNoLevelSeen = 64;  // the callers' start value of the level scan
constexpr int kNoCourseSeen = 0;  // and of the course scan

// Over the blocks or the valid units: the first common level of a subject's
// classes is stored, a different one sets bit 7; a class whose groups are
// all fictitious counts as level 63. A class of groups of mixed levels sets
// bit 7 when `markMixed`, else adds nothing.
void MarkSubjectsByGroupLevel(int list, bool markMixed);
// The same with the groups' courses (stored as course + 1; a class without
// any group course counts as the number of courses + 1); `lists` bit 0 the
// blocks, bit 1 the units.
void MarkSubjectsByGroupCourse(int lists, bool markMixed);

// A class of a block or unit: its record's number in its list, the
// addresses of its entries (the last lists the groups) and its groups.
struct JoinedClass {
  int record = 0;
  std::vector<Words> entries;
  std::vector<int> groups;
};
// Calls visit for every class of the blocks (kJoinedInBlocks) or of the
// valid units (kJoinedInUnits) with a subject that is not fictitious.
void ForEachJoinedClass(int list, const std::function<void(const JoinedClass&)>& visit);

// The level (course) the groups of a class share, leaving out the groups of
// level 62 (and, for courses, those without one): kNoCommonValue when no
// group counts, kMixedValues when two differ.
constexpr int kNoCommonValue = -1;
constexpr int kMixedValues = -2;
int CommonGroupLevel(const std::vector<int>& groups);
int CommonGroupCourse(const std::vector<int>& groups);

// The 1-based position in the list of the first block or unit with a class
// of groups of mixed levels (courses); invalid units are counted but not
// examined; 0 when none.
int FirstRecordWithMixedLevels(int list);
int FirstRecordWithMixedCourses(int list);

}  // namespace model
