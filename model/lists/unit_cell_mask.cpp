/*
 * Collects into one byte map the cells marked for the elements that a list of entries uses. The
 * unit and block variants check the number, fetch the entries and hand them to
 * CombineEntryListElementCells, which adds each element to the same map.
 */
#include "model/lists/unit_cell_mask.h"

#include "model/lists/entry_list_kinds.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"

namespace model {
namespace {

// Larger than the cells alone need, since the marking also keeps its counts in bytes 252 and 253.
constexpr std::size_t kCellMapBytes = 256;

}  // namespace

std::vector<std::uint8_t> CombineEntryListElementCells(ConstWords entries) {
  std::vector<std::uint8_t> mask(kCellMapBytes, 0);
  ForEachEntry(entries, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    AddElementToCellMask(mask.data(), e.subject, kSubjects);
    // Number 0 means no room, and likewise no teacher below, so it must not add marks.
    if (e.room != 0) AddElementToCellMask(mask.data(), e.room, kRooms);
    if (e.teacher != 0) AddElementToCellMask(mask.data(), e.teacher, kTeachers);
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) { AddElementToCellMask(mask.data(), g, kGroups); });
    return true;
  });
  return mask;
}

std::vector<std::uint8_t> CombineUnitElementCells(int unit) {
  if (!IsValidUnit(unit)) return std::vector<std::uint8_t>(kCellMapBytes, 0);
  return CombineEntryListElementCells(EntriesOfUnitOrBlock(unit, kUnitsKind));
}

std::vector<std::uint8_t> CombineBlockElementCells(int block) {
  if (!IsValidBlock(block)) return std::vector<std::uint8_t>(kCellMapBytes, 0);
  return CombineEntryListElementCells(EntriesOfUnitOrBlock(block, kBlocksKind));
}

}  // namespace model
