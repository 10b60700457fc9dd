#pragma once
// The pairs of classes that a teacher gives to one group in different
// clusters of units (or in different blocks), which the minimum distance
// between classes of different subjects given to one group concerns.
#include <cstdint>
#include <vector>

#include "model/lists/unit_entry.h"

namespace model {

// Over a unit's or block's entries, read in runs that end at an entry with
// a group list: the entries with a teacher of every run whose list holds
// the group, when some run holds both the teacher and the group; else 0.
int TeacherGroupRunCount(ConstWords entries, int teacher, int group);
int FindTeacherGroupEntryPosition(int teacher, int group, int unit);
// The same count over a unit (0 for an invalid unit); *subject (may be null)
// gets the subject of the unit's last entry with the teacher.
int CountTeacherEntriesWithGroup(int teacher, int group, int unit, int* subject);
int FindTeacherGroupInBlock(int teacher, int group, int block);
// The block's entries with the teacher.
int CountBlockEntriesWithTeacher(int block, int teacher);

struct TeacherGroupPair {
  int record = 0;  // unit, or block when there are no units
  int group = 0;
  int teacher = 0;
};
// Which records the pair list looks at: the units marked in `eligible`
// (indexed by unit; all valid units without it), and the blocks once each
// or once per entry of the teacher.
struct TeacherGroupScope {
  const std::vector<std::uint8_t>* eligible = nullptr;
  bool blockPerEntry = false;
};
// The rows of the pair list: for each group the teacher teaches, the first
// unit of the cluster where it is first met, then one unit of every later
// cluster with the teacher and the group (the one with the smallest run
// count); units when there are units and their totals come from them, else
// blocks.
std::vector<TeacherGroupPair> BuildTeacherGroupPairs(int teacher, bool units, const TeacherGroupScope& scope = {});

}  // namespace model
