#pragma once
// The figures of the mixed-classes window: for each cell of the week, how
// much group a timetable places for the chosen groups (the sum of their
// group values) against how many teachers it uses there, the totals per day,
// per period and overall, the teachers of the cells marked green or blue,
// and the statistics of the summary by cells.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace reports {

// The window's marks are the model's mixed-classes cell table: indexed by
// cell (day x periods per day + period) its bits 6 and 7 mark the green and
// blue cells; indexed by group (the index of the group count standing for
// the classes without group) bit 1 marks the chosen groups.
constexpr std::uint8_t kMixedChosenGroup = 0x02;

// The categories of the units of a cell, in the order of their headings.
enum MixedCategory { kNotMixedUnits, kMixedUnits, kMixedUnitsToPlace, kUnitsWithoutGroup, kMixedCategoryCount };

struct MixedCellValue {
  float sum = 0;
  int teachers = 0;
};

// The units of one cell by category, in unit order.
using MixedCellUnits = std::array<std::vector<int>, kMixedCategoryCount>;

struct MixedClassState {
  // One byte per unit (units + 1): 0 puts a mixed unit among those to place.
  std::vector<std::uint8_t> formatFlags;
  // Days + 1 entries (the last the grand total), and periods + 1 likewise.
  std::vector<MixedCellValue> dayTotals;
  std::vector<MixedCellValue> periodTotals;
  int largestTeachers = 0;
  int greenTeachers = 0;
  int blueTeachers = 0;
  std::int32_t greenTotal = 0;
  std::int32_t blueTotal = 0;
};

// Index of the cell in the marks, or -1 outside the week or the table.
int MixedCellIndex(int day, int period);
// Index of the classes without group in the marks.
int MixedWithoutGroupIndex();

// Chosen groups (a group beyond the table is never chosen).
bool IsMixedGroupChosen(int group);
void SetMixedGroupChosen(int group, bool chosen);

// The sum of the chosen groups' values and the count of their teachers over
// the valid units placed in the cell; with `units` each unit that counts is
// put in its category.
MixedCellValue EvaluateMixedCell(const MixedClassState& state, int day, int period, MixedCellUnits* units);

// Day, period and grand totals and the largest teacher count of a cell.
void ComputeMixedClassTotals(MixedClassState& state);
// The teachers of the green cells and of the blue ones.
void CountMarkedCellTeachers(MixedClassState& state);
// Marks with `bit` the cells whose byte is not 0 (one byte per cell),
// clearing it on the others, and counts the marked cells' teachers again.
void MarkMixedCells(MixedClassState& state, const std::uint8_t* cellBytes, int cellCount, std::uint8_t bit);

// " - " and the share of value in value + other with two decimals and "%",
// or nothing unless both are above 0.
std::string MixedShareText(double value, double other);

// The summary by cells: the number of the cells with k teachers, and the
// mean and population variance of the teachers (false with no cell).
int CountCellsWithTeachers(const std::vector<int>& teachers, int k);
bool MeanAndVarianceOfTeachers(const std::vector<int>& teachers, double* mean, double* variance);

}  // namespace reports
