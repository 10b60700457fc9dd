/*
 * Turns a block's two records into one flat vector of cells, so that an absolute column of the row
 * is simply an index into it. BlockRowFields does the walk; the column lookup and the column count
 * build the same vector again on each call and read their answer from it. The cells hold raw
 * pointers into the records, so they are good no longer than the block table stays where it is.
 */
#include "blocks/window/block_row_fields.h"

#include "model/lists/entry_lists.h"
#include "model/lists/entry_walk.h"
#include "services/program_preferences.h"

namespace blocks {
namespace {

using model::kWordBytes;

// The groups of one entry, as cells, up to their 0xFFFF.
std::uint8_t* AppendGroupCells(std::uint8_t* groups, const std::uint8_t* end, int entry,
                               std::vector<BlockField>& cells) {
  std::uint8_t* g = groups;
  for (int word = model::BoundedWord(g, end); word != model::kEndWord; word = model::BoundedWord(g, end)) {
    cells.push_back({kFieldGroup, word, g, entry});
    g += kWordBytes;
  }
  // Steps over the closing 0xFFFF as well, so the caller gets the first word of the next entry.
  return g + kWordBytes;
}

}  // namespace

BlockRowOptions CurrentRowOptions() {
  BlockRowOptions o;
  o.hideRooms = services::pref::AnyBit(pref::kHideRooms, 0x01);
  o.hideIncompatibles = services::pref::AnyBit(pref::kHideIncompatibles, kHideIncompatiblesBit);
  o.groupsAtEnd = services::pref::AnyBit(pref::kGroupsAtEnd, 0x01);
  return o;
}

std::vector<BlockField> BlockRowFields(int block, const BlockRowOptions& options) {
  std::vector<BlockField> cells;
  if (model::IsValidBlock(block) == 0) return cells;
  std::uint8_t* record = model::BlockRecordAt(block);
  const std::uint8_t* end = model::ListTableEnd(record);
  cells.push_back({kFieldHeader, model::BoundedWord(record, end), record, 0});
  if (!options.hideIncompatibles) {
    std::uint8_t* second = model::BlockSecondRecordAt(block);
    const std::uint8_t* secondEnd = model::ListTableEnd(second);
    const int count = model::SecondRecordCount(model::BoundedWord(second, secondEnd));
    // The incompatible blocks are words 1 to count, after the count word; the read check ends the
    // loop early if the table ends first.
    for (int i = 1; i <= count && model::CanRead(second + kWordBytes * i, secondEnd, 1); ++i) {
      std::uint8_t* word = second + kWordBytes * i;
      // The value drops the top bit, so a word 0x8005 shows block 5, while the pointer still leads
      // to the unmasked word.
      cells.push_back({kFieldIncompatible, model::WordAt(word, 0) & 0x7FFF, word, 0});
    }
  }
  std::vector<std::uint8_t*> groupLists;
  std::uint8_t* entry = record + kWordBytes;
  int number = 0;
  while (model::CanRead(entry, end, 1) && model::WordAt(entry, 0) != model::kEndWord) {
    // An entry cut short by the table's end gives no cells and no number.
    if (!model::CanRead(entry, end, model::kEntryFixedWords)) break;
    ++number;
    // In memory an entry runs room, subject, teacher, groups, but the cells go subject, teacher,
    // room. The painter's EntryOf undoes these same offsets, so both must change together.
    cells.push_back({kFieldSubject, model::EntrySubject(entry), entry + kWordBytes, number});
    cells.push_back({kFieldTeacher, model::EntryTeacher(entry), entry + 2 * kWordBytes, number});
    if (!options.hideRooms) cells.push_back({kFieldRoom, model::EntryRoom(entry), entry, number});
    std::uint8_t* groups = entry + model::kEntryFixedWords * kWordBytes;
    if (options.groupsAtEnd) {
      groupLists.push_back(groups);
      entry = const_cast<std::uint8_t*>(model::SkipGroupList(groups, end));
    } else {
      entry = AppendGroupCells(groups, end, number, cells);
    }
  }
  // Each entry pushed one list, so list i belongs to entry i + 1.
  for (std::size_t i = 0; i < groupLists.size(); ++i) {
    AppendGroupCells(groupLists[i], end, static_cast<int>(i) + 1, cells);
  }
  // Its word is where the walk stopped, after the last whole entry.
  cells.push_back({kFieldEnd, 0, entry, number});
  return cells;
}

BlockField BlockFieldAtColumn(int block, int column, const BlockRowOptions& options) {
  const std::vector<BlockField> cells = BlockRowFields(block, options);
  if (cells.empty() || column < 0) return {};
  return column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)] : cells.back();
}

int CountBlockRowColumns(int block, const BlockRowOptions& options) {
  const std::vector<BlockField> cells = BlockRowFields(block, options);
  // Leaves out the header and end cells: header, subject, teacher, room, one group and end are 6
  // cells and give 4, which is also the absolute column of the last field.
  return cells.empty() ? -1 : static_cast<int>(cells.size()) - 2;
}

}  // namespace blocks
