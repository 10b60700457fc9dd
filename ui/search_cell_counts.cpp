/*
 * Counts the week's cells whose mark byte has a given bit, and shows the count of each search set
 * in a dialog.
 */
#include "ui/search_cell_counts.h"

#include <algorithm>

#include "model/model.h"
#include "platform/dialog.h"

namespace ui {
namespace {

constexpr int kSetOneCount = 800;
constexpr int kSetTwoCount = 801;
constexpr int kMaxCellMarks = 256;

}  // namespace

int CountSearchCells(int bit) {
  const std::uint8_t* marks = model::Model().header.data() + model::kCellChoiceMarksOffset;
  // Held between 0 and 256 with the max below: of 300 cells only the first 256 marks would be
  // counted.
  const int cells = std::min(model::CellsPerWeek(), kMaxCellMarks);
  return static_cast<int>(std::count_if(marks, marks + std::max(cells, 0), [bit](std::uint8_t m) { return (m & bit) != 0; }));
}

void ShowSearchCellCounts(platform::WindowHandle dialog) {
  platform::SetItemInt(dialog, kSetOneCount, CountSearchCells(kSearchSetOneBit));
  platform::SetItemInt(dialog, kSetTwoCount, CountSearchCells(kSearchSetTwoBit));
}

}  // namespace ui
