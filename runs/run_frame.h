#pragma once
// The frame of every generation run: the write-back of the cells the run
// chose into the units' placement words.
#include <cstdint>

namespace runs {

// FinishRunWritePlacements: the number that writes the given table unchanged.
constexpr int kWriteTableAsGiven = 100;

// The placement bits of a UnitHeaderWord for a cell: day * 256 + period,
// 254 (not placed) unchanged.
int EncodePlacementWord(int cell);
// Restores timetable snapshot k first when k is a snapshot number; then
// writes the cell of every valid unit from cells (indexed from 1) into its
// placement word, keeping the word's high five bits.
void FinishRunWritePlacements(const std::uint8_t* cells, int k);

}  // namespace runs
