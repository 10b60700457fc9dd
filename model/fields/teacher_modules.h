#pragma once
// The modules a teacher teaches, sorted by timetable type: the units (or,
// without units, the blocks) with the teacher, one row per cluster of
// related units, morning, afternoon and indifferent apart.
#include <array>
#include <string>
#include <vector>

#include "model/lists/unit_entry.h"

namespace model {

// The timetable type of a unit or block (its first entry at `entries`): 0
// morning, 1 afternoon, 2 indifferent (and 0 with one half a day), with in
// *days the days on which its subjects and groups have a free cell in the
// morning (bits 0-7) and in the afternoon (bits 8-15).
int UnitTypeAndDays(ConstWords entries, int* days);

// CountClusterUnits (classes_text.h) with marks kept between calls, one per
// unit from 0: the units taken are marked, and units already marked are left
// out.
int CountClusterUnitsMarked(int unit, std::array<int, 16>& counts, int kind, int element, int* fixedDays,
                            std::vector<bool>& marks);

constexpr int kMorningModules = 0;
constexpr int kAfternoonModules = 1;
constexpr int kIndifferentModules = 2;

// A module row as the lists hold it (code page 1252): from position 1 the
// subject number and from 6 the first group number (5 digits each), from 11
// eight cluster counts of units or session lengths of blocks, from 19 seven
// day characters ("0" no class, "1" class, "2" a fixed unit placed that
// day), from 26 the unit or block number.
struct TeacherModuleRows {
  std::array<std::vector<std::string>, 3> rows;
  std::array<int, 3> counts{};  // from the teacher's totals, plus the complementary modules
};
constexpr std::size_t kModuleSubjectAt = 1;
constexpr std::size_t kModuleGroupAt = 6;
constexpr std::size_t kModuleCountsAt = 11;
constexpr std::size_t kModuleDaysAt = 19;
constexpr std::size_t kModuleNumberAt = 26;
constexpr std::size_t kModuleCounts = 8;
constexpr std::size_t kModuleDays = 7;
int ModuleRowField(const std::string& row, std::size_t at);

// The rows of the teacher's modules, from the units or from the blocks.
TeacherModuleRows CollectTeacherModules(int teacher, bool fromUnits);
// The units of the clusters around a module's unit, or the block with the
// blocks of its second record that the teacher shares, in increasing order.
std::vector<int> ModuleMembers(int teacher, int number, bool fromUnits);

}  // namespace model
