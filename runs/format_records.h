#pragma once
// The day formats of one element's units. The units of a unit chain stand on
// one day, and the chains incompatible with a unit's chain stand on other
// days, so a unit with its incompatible chains makes one record of parts:
// how many of the element's units must share each of up to seven days.
#include <array>
#include <cstdint>
#include <vector>

#include "model/records/parameter_block.h"

namespace runs {

// Bytes 0..6 the parts (descending once sorted, 0 = none), byte 7 the total.
using FormatRecord = std::array<std::uint8_t, 8>;
constexpr int kFormatTotalByte = 7;

// The per-unit scratch bytes of a format check.
constexpr std::uint8_t kUnitNamesElement = 0x80;
constexpr std::uint8_t kUnitInRecord = 0x01;
using FormatScratch = std::vector<std::uint8_t>;

// Day by period: 1 where the element may hold a class.
using ClassDayGrid = std::array<std::array<std::uint8_t, model::kMaxPeriods>, model::kMaxDays>;

// The group of the half-day classification that a unit of the element
// stands for: -1 when the unit is not valid or does not name the element
// (groups in a group list, rooms and teachers as an entry's room or
// teacher); else its first group that is not a multiple group, a fictitious
// one giving way to any later such group (so that of fictitious groups only
// the last stands); kNoGroupOfUnit when it has none.
constexpr int kNoGroupOfUnit = 0xFFFF;
int RepresentativeGroupOfUnit(int unit, int kind, int element);

// The record of the unit: part 0 its chain, then one part per incompatible
// chain, counting only the element's units not yet in a record (each
// member counted is marked kUnitInRecord). Returns the total, or -1 when
// the incompatible chains are more than the days.
int BuildFormatRecord(int unit, FormatScratch& scratch, FormatRecord& record);

// Sets grid cells to 1 where the group's row of the working timetable is not
// negative, or, for kNoGroupOfUnit, where the week has a class cell.
void MarkClassCellsOfGroup(int group, ClassDayGrid& grid);

void SortPartsDescending(FormatRecord& record);

// Per group: 1 free cells only in the morning, 2 only in the afternoon, 4 in
// both, 8 a multiple group or no free cell; the byte after the last group
// holds the OR of all, which is also returned.
constexpr std::uint8_t kMorningGroups = 1;
constexpr std::uint8_t kAfternoonGroups = 2;
constexpr std::uint8_t kBothHalvesGroups = 4;
constexpr std::uint8_t kUnclassedGroups = 8;
int ClassifyGroupsByHalfDay(std::vector<std::uint8_t>& classes);

}  // namespace runs
