#pragma once
// The figures of the cell occupation window: for every cell of the week the
// teachers giving class, on guard, in a meeting, in other activities and
// free, and the weight of the groups; counted over the placed units, or as
// averages over all units and the groups' available cells. Also the units
// and elements behind one line of a cell.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace reports {

constexpr int kOccupationLines = 6;
constexpr int kClassLine = 0;
constexpr int kGuardLine = 1;
constexpr int kMeetingLine = 2;
constexpr int kOtherLine = 3;
constexpr int kFreeLine = 4;
constexpr int kGroupLine = 5;
constexpr int kAllOccupationLines = 63;

using OccupationRow = std::array<std::int16_t, kOccupationLines>;

// Totals: the class, guard, meeting and other entries; in averages mode also
// the largest number of teachers in one meeting that is not fixed and the
// teachers in such meetings altogether.
constexpr int kLargestMeetingTotal = 4;
constexpr int kMeetingTeachersTotal = 5;

struct OccupationFigures {
  int cells = 0;
  // A row per cell, then the largest figures of each line over the class
  // cells of the morning and of the afternoon, then the smallest.
  std::vector<OccupationRow> rows;
  std::array<std::int32_t, kOccupationLines> totals{};

  const OccupationRow& Cell(int cell) const { return rows[static_cast<std::size_t>(cell)]; }
  const OccupationRow& Largest(int shift) const { return rows[static_cast<std::size_t>(cells + shift)]; }
  const OccupationRow& Smallest(int shift) const { return rows[static_cast<std::size_t>(cells + 2 + shift)]; }
};

// Over the working timetable (built) and the model.
OccupationFigures ComputeCellOccupations();
OccupationFigures ComputeOccupationAverages();

// What makes up one line of a cell: the units (in unit order) and the
// elements (teachers, or groups for the group line, in display order).
struct OccupationDetails {
  std::vector<int> units;
  std::vector<int> elements;
};
OccupationDetails CellOccupationDetails(bool averages, int day, int period, int line);

// 1 when no element of the unit (subject, room and teacher of every entry,
// and every group) has a mark in its availability grid at the cell.
int IsUnitFreeOfMarksInCell(int unit, int day, int period);

// From `line`, (line + step) modulo 6 at most six times, the first line
// whose bit is set in `shown` (0 counts as every line).
int NextShownOccupationLine(int line, int step, int shown);

// Whether the cell is a class cell.
bool IsOccupationClassCell(int day, int period);
// 1 for a period after the last morning period, else 0.
int OccupationShiftOfPeriod(int period);

// "Totales: Clase: n - Guard: n - Reun.: n - Otras: n" (UTF-8).
std::string FormatOccupationTotals(const OccupationFigures& figures);
// The label of a line ("Clase: " ...), UTF-8.
std::string OccupationLineLabel(int line);

// The non-fictitious teachers 1 .. teachers - 1.
int CountOccupationTeachers();

}  // namespace reports
