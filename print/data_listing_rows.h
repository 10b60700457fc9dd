#pragma once
// The rows of the data listings of blocks and units: every class the blocks
// or units describe as its subject, group, room and teacher (display
// positions), sorted by the chosen columns, a row equal to another in every
// chosen column kept once.
#include <array>
#include <span>
#include <vector>

#include "print/print.h"

namespace print {

constexpr int kDataListingMaxColumns = 4;
constexpr int kDataListingNameBit = 0x80;  // the column shows names
constexpr int kDataListingNoGroup = 255;   // a class without a group

// The chosen columns in order: each an element kind, with
// kDataListingNameBit for names instead of abbreviations.
struct DataListingColumns {
  int count = 0;
  std::array<int, kDataListingMaxColumns> codes{};

  int Kind(int column) const { return codes[static_cast<std::size_t>(column)] & 3; }
  bool Names(int column) const { return (codes[static_cast<std::size_t>(column)] & kDataListingNameBit) != 0; }
};

// The display positions of a class's subject, group (kDataListingNoGroup
// without), room and teacher, by element kind.
using DataListingRow = std::array<int, 4>;

struct DataListingOptions {
  bool roomPerEntry = false;         // "Varios profesores a un aula"
  bool takePreviousTeacher = false;  // "Sin Profesor, tomar el anterior"
};

// The rows of the blocks or units (in the order given; invalid units are
// passed over).
std::vector<DataListingRow> BuildListingRows(int source, std::span<const int> numbers, const DataListingColumns& columns,
                                                 const DataListingOptions& options);
// Adds the row in its sorted place unless a row equal in every chosen
// column is there (subjects of one abbreviation count as equal).
void InsertListingRow(std::vector<DataListingRow>& rows, const DataListingRow& row, const DataListingColumns& columns);

}  // namespace print
