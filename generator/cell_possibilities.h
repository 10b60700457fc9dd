#pragma once
// The possibilities of each cell of the week with the teachers' preferences
// as they stand: how many of the pending units of the ordinary groups could
// give their group a class there, against the groups still free there and
// the teachers available.
#include <array>
#include <cstdint>
#include <vector>

namespace generator {

struct CellPossibilities {
  // Per cell: the summed slot codes of the ordinary groups and the summed
  // counts of their pending units; the denominator is 0 for a cell that is
  // not counted (no value, or a '-' period).
  std::vector<std::int32_t> possibilities;
  std::vector<std::int32_t> denominator;
  // Per cell: possibilities x 10,000 / denominator, for the counted cells.
  std::vector<std::int32_t> value;
  // Per cell: the summed values of the free groups (group record float),
  // and the teachers available there.
  std::vector<float> groupValue;
  std::vector<std::uint16_t> teachers;
  // Per half of the day (morning, afternoon): the least value and the least
  // balance of available teachers less rounded group value over the counted
  // cells; INT32_MAX when the half has none.
  std::array<std::int32_t, 2> minValue{};
  std::array<std::int32_t, 2> minBalance{};
};

// The rounded group value of a cell, and its teachers less that.
int RoundedGroupValue(const CellPossibilities& p, int cell);
int CellBalance(const CellPossibilities& p, int cell);

// Fills the tables over the working timetable, which must be built with the
// placement tables; false when memory was short.
bool ComputeCellPossibilities(CellPossibilities& p);

}  // namespace generator
