/*
 * Builds the padded texts that open the unit and block rows, so that their columns line up, and
 * finds the largest number of cells in a list's rows.
 */
#include "units/dialogs/record_leading_cells.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "ui/record_grid.h"
#include "units/dialogs/unit_list_rows.h"

namespace units {
namespace {

constexpr int kCellOfNumber = 1;

// Pads on the right and never cuts: 7 in width 3 gets two spaces, while 123 in width 2 stays
// whole.
std::string PaddedNumber(int value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

DetailCell PlacementRelationCell(int unit, int other) {
  const int placement = model::PlacementOfHeader(model::WordAt(model::UnitEntryListAt(unit), 0));
  const bool placed = placement != model::kNotPlaced;
  DetailCell cell;
  // Day index 0 and period index 2 give "1 " and "3  " before the relation letter.
  cell.text = PaddedNumber(placed ? model::DayOfPlacement(placement) + 1 : 0, 2) +
              PaddedNumber(placed ? model::PeriodOfPlacement(placement) + 1 : 0, 3) + UnitRelationText(unit, other).substr(0, 1);
  return cell;
}

DetailCell BlockHeaderCell(int block) {
  const int header = model::WordAt(model::BlockRecordAt(block), 0);
  // Spaces keep the width of the cell for a letter that is not set.
  char letters[2] = {' ', ' '};
  model::BlockIncompatibilityLetters(header, letters);
  DetailCell cell;
  cell.text = PaddedNumber(model::BlockCommonDays(header), 3) + std::string(letters, 2);
  return cell;
}

// An empty list gives 0, without the number cell; a longest record of 4 cells gives 5.
int WidestRecordRow(const std::vector<int>& numbers, bool blocks) {
  int widest = 0;
  for (int n : numbers) {
    const std::uint8_t* record = blocks ? model::BlockRecordAt(n) : model::UnitEntryListAt(n);
    widest = std::max(widest, static_cast<int>(ui::RecordCells(record).size()) + kCellOfNumber);
  }
  return widest;
}

}  // namespace units
