#pragma once
// How many cells of the week an element has free, from the plain count of
// blank cells to the count that honours the non-simultaneous cell sets and
// the element's half-day options; the blocking of the cells without class;
// the even daily load of an element's runs of classes.
#include <array>
#include <cstdint>

namespace model {

// A halves pair: [0] morning, [1] afternoon.
using Halves = std::array<int, 2>;

// Blank cells of an AvailabilityGrid; the halves counted when given.
int CountFreeCells(const std::uint8_t* grid, Halves* halves);
// The same, leaving out the no-class periods.
int CountFreeClassCells(const std::uint8_t* grid, Halves* halves);
// No-class cells of the week.
int CountNoClassCells();

// Largest number of free cells (cells 0 in a day-major byte array of the
// week) usable together under the non-simultaneous sets and the element's
// half-day options; the halves are the maxima over the walks.
int CountFreeCellsWithOptions(const std::uint8_t* cells, int kind, int element, Halves* halves);
int CountFreeClassCellsWithOptions(const std::uint8_t* cells, int kind, int element, Halves* halves);
// The same from an AvailabilityGrid; 0 for a negative element or no grid.
int CountGridFreeCellsWithOptions(const std::uint8_t* grid, int kind, int element, Halves* halves);
int CountGridFreeClassCellsWithOptions(const std::uint8_t* grid, int kind, int element, Halves* halves);

// The cells that valid placed units of the element occupy where its own
// grid is not blank, each cell once; the halves counted when given.
// Subjects give 0.
int TallyElementInUnits(int kind, int element, Halves* halves);
// Marks "N" on every no-class cell of the element (a multiple group also
// loses its counts there).
void BlockInvalidCells(int kind, int element);
// Every no-class cell of a grid: flag 0 the mark "N" in an AvailabilityGrid,
// flag 1 the count 0 in a CellCountGrid.
void BlockOrClearInvalidCells(std::uint8_t* grid, int flag);
// 1 when some period of the day belongs to no band.
int HasFreePeriodEntry();
// 1 when some period's byte of the band hours, or of the partial-maximum
// hours, has a bit of the mask.
int AnyBandHourInSet(int mask);
int AnyMaxPartialHourInSet(int mask);

// The largest number of classes that each of `days` days can get from runs
// of consecutive classes (runs[l]: how many runs of length l, 1..7), out of
// `total` classes (a negative total: the sum of the runs).
int EvenDailyLoad(const std::array<int, 8>& runs, int total, int days);

}  // namespace model
