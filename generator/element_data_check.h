#pragma once
// The check of one group, room or teacher for data that make a full
// timetable impossible or unlikely: more classes than free cells, too many
// free cells, positional subjects and day limits that cannot be met, multiple
// and disjoint groups whose numbers do not add up. The first problem found
// is a code from 1 to 30 whose text is string 15400 + code.
#include <cstdint>
#include <string>
#include <vector>

namespace generator {

// Problem codes.
constexpr int kMoreClassesThanCells = 1;
constexpr int kMoreCellsThanClasses = 3;
constexpr int kMoreClassesThanUsefulCells = 9;
constexpr int kMoreUsefulCellsThanClasses = 10;
constexpr int kFewMaximumClasses = 11;
constexpr int kTooManyMinimumClasses = 12;
constexpr int kFirstPeriodClasses = 15;
constexpr int kLastPeriodClasses = 16;
constexpr int kExtremeClasses = 17;
constexpr int kAllExtremeClasses = 18;
constexpr int kCentralClasses = 19;
constexpr int kMoreMinimumDaysThanDays = 21;
constexpr int kFewDayMaximumClasses = 22;
constexpr int kTooManyDayMinimumClasses = 23;
constexpr int kFewUnitsInSessions = 25;
constexpr int kDifferentFromMultipleGroup = 26;
constexpr int kLimitedWithoutDisjointGroups = 27;
constexpr int kDisjointGroupsDiffer = 28;
constexpr int kMoreMorningClassesThanCells = 29;
constexpr int kMoreAfternoonClassesThanCells = 30;

// Options.
constexpr int kCheckGroupSessions = 0x01;      // groups: test 25, the units per session
constexpr int kCheckTeacherDayMinimum = 0x02;  // teachers: test 23 against the units to place

// Code filters: absent (every code), one code alone, or 0 followed by the
// codes already reported and a 0 (those are skipped). kCountsOnly alone
// computes the counts and the grid and produces no code.
constexpr std::uint8_t kCountsOnly = 255;
constexpr int kMaxCodeFilter = 80;

// Values of the minimum-preference grid.
constexpr std::uint8_t kMinBlank = 0;
constexpr std::uint8_t kMinNo = 6;
constexpr std::uint8_t kMinTaken = 10;  // with the group sessions: a teacher of the unit is held by a fixed unit

struct ElementDataCheck {
  int code = 0;
  // Classes in the high 16 bits, the compared number of cells (0 when no
  // test ran) in the low 16 bits.
  int counts = 0;
  // The two numbers of the message, low 16 bits first (or the extra data
  // of codes 23, 26 and 28).
  int values = 0;
  // The element's units, in unit order.
  std::vector<int> units;
  // Code 25: the sessions with fewer units than free cells, as listed
  // after the message.
  std::string sessions;
};

// 1 when the filter lets the code be produced.
int CheckCodeWanted(int code, const std::uint8_t* filter);

// Checks element `element` of kind 1..3 (element 0 of rooms and teachers is
// never tested). Leaves the element's minimum-preference grid in
// MinimumPreferenceGrid().
ElementDataCheck CheckElementData(int kind, int element, int options, const std::uint8_t* filter);

// One byte per cell of the week: for the last element checked, the lowest
// over its units to place of the highest mark any element of the unit has
// in the cell (0 blank, 2 "?", 4 "!", 6 "N", with the group sessions 10
// where a teacher of the unit is held by a fixed unit; a teacher's "?" or
// "!" inside an allowed run of marked cells adds 1).
const std::vector<std::uint8_t>& MinimumPreferenceGrid();

// The highest mark of the unit's elements per cell, written into `grid`
// (one byte per cell), valued as in the minimum-preference grid.
void UnitMinPreference(int unit, std::uint8_t* grid);

}  // namespace generator
