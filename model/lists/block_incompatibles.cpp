/*
 * Adds and removes pairs of incompatible blocks by copying both stored lists into vectors, editing
 * the copies and writing each one back whole. A record is one word, with flags above a count in
 * its low byte, followed by the listed numbers, and the records lie back to back in one table. A
 * new length moves the records behind it, so the shared offset tables are rebuilt before and after
 * each write. The R mark is cleared on both groups before the lists change.
 */
#include "model/lists/block_incompatibles.h"

#include <algorithm>
#include <cstring>

#include "model/lists/offset_tables.h"
#include "model/records/model_header.h"
#include "model/records/table_registry.h"

#include "model/lists/entry_lists.h"
#include "model/lists/entry_walk.h"
#include "model/lists/generating_blocks.h"
#include "model/selection/r_mark_checks.h"
#include "services/message_boxes.h"

namespace model {
namespace {

// The count has only the low byte of the record's first word, which it shares with the flags.
constexpr int kMostIncompatible = 255;
constexpr int kStrTooManyIncompatibles = 4444;  // "Demasiadas incompatibilidades"
constexpr int kPairGrowthBytes = 8;             // one word in each list, with room to spare

// The listed words as stored, bit 15 included.
std::vector<int> ListedWordsOf(int block) {
  // Bit 15 stays because these words are edited and then written back as they are.
  std::vector<int> words;
  ConstWords record = BlockSecondRecordAtUnchecked(block);
  const std::uint8_t* end = ListTableEnd(record);
  const int n = SecondRecordCount(BoundedWord(record, end));
  for (int i = 1; i <= n && CanRead(record, end, i + 1); ++i) words.push_back(WordAt(record, i));
  return words;
}

std::vector<int>::iterator FindListed(std::vector<int>& words, int block) {
  return std::find_if(words.begin(), words.end(), [block](int w) { return (w & kBlockNumberBits) == block; });
}

// Both blocks lose the R mark of their groups and count as changed.
void TouchPair(int a, int b) {
  for (int block : {a, b}) {
    SetIncompatibleGroupRFlag(block, false);
    MarkBlockChangedAfterGeneration(block);
  }
}

}  // namespace

std::vector<int> IncompatibleBlocksOf(int block) {
  std::vector<int> blocks;
  if (!IsValidBlock(block)) return blocks;
  ConstWords record = BlockSecondRecordAtUnchecked(block);
  const std::uint8_t* end = ListTableEnd(record);
  const int n = SecondRecordCount(BoundedWord(record, end));
  // Word i exists only if i + 1 words can be read, so a record cut short by the table's end gives
  // a shorter list.
  for (int i = 1; i <= n && CanRead(record, end, i + 1); ++i) blocks.push_back(WordAt(record, i) & kBlockNumberBits);
  return blocks;
}

void SetBlockSecondRecordFlag(int block, int flag, bool on) {
  // Numbers taken from another block's list arrive here unchecked, so both the block range and the
  // offset table are tested before the unchecked access.
  if (!IsValidBlock(block) || OffsetTables().blockSeconds.size() <= static_cast<std::size_t>(block)) return;
  Words record = BlockSecondRecordAtUnchecked(block);
  if (!CanRead(record, ListTableEnd(record), 1)) return;
  const int word = WordAt(record, 0);
  SetWordAt(record, 0, on ? word | flag : word & ~flag);
}

bool SetIncompatibleBlocksOf(int block, const std::vector<int>& blocks) {
  if (!IsValidBlock(block) || static_cast<int>(blocks.size()) > kMostIncompatible || BuildBlockOffsets() == nullptr) return false;
  const ListOffsetTables& t = OffsetTables();
  const int used = OffsetOf(t.blockSeconds, BlockCount() + 1);
  const int start = OffsetOf(t.blockSeconds, block);
  const int oldBytes = OffsetOf(t.blockSeconds, block + 1) - start;
  const int newBytes = kWordBytes * (kSecondRecordFixedWords + static_cast<int>(blocks.size()));
  // Offsets that reach past the table, or a record without even its count word, stop the write
  // before any byte moves.
  if (used > TableCapacity(kBlockSecondTable) || oldBytes < kWordBytes) return false;
  std::uint8_t* data = TableData(kBlockSecondTable);
  // Growing can return a new address, so data is replaced before the record is touched.
  if (newBytes > oldBytes && (data = GrowTable(kBlockSecondTable, used + newBytes - oldBytes, 0)) == nullptr) return false;
  const int flags = WordAt(data + start, 0) & ~0xFF;
  // Going from 3 numbers to 4 turns 8 bytes into 10 and moves the later records up by 2; going
  // from 4 to 3 moves them down by 2 and zeroes the last 2 bytes that were in use.
  std::memmove(data + start + newBytes, data + start + oldBytes, static_cast<std::size_t>(used - start - oldBytes));
  if (newBytes < oldBytes) std::memset(data + used - (oldBytes - newBytes), 0, static_cast<std::size_t>(oldBytes - newBytes));
  SetWordAt(data + start, 0, flags | static_cast<int>(blocks.size()));
  for (std::size_t i = 0; i < blocks.size(); ++i) SetWordAt(data + start, static_cast<int>(i) + 1, blocks[i]);
  return BuildBlockOffsets() != nullptr;
}

bool SetIncompatibleGroupRFlag(int block, bool on) {
  if (!IsValidBlock(block) || IncompatibilityGroupOf(block).empty()) return false;
  SetBlockSecondRecordFlag(block, kBlockMarkR, on);
  for (int other : IncompatibleBlocksOf(block)) SetBlockSecondRecordFlag(other, kBlockMarkR, on);
  return true;
}

int AddIncompatibleBlocks(int a, int b) {
  if (a == b || !IsValidBlock(a) || !IsValidBlock(b) || BuildBlockOffsets() == nullptr) return 0;
  std::vector<int> listedA = ListedWordsOf(a);
  std::vector<int> listedB = ListedWordsOf(b);
  if (FindListed(listedA, b) != listedA.end()) return 0;
  if (static_cast<int>(listedA.size()) >= kMostIncompatible || static_cast<int>(listedB.size()) >= kMostIncompatible) {
    services::ShowErrorById(kStrTooManyIncompatibles);
    return 0;
  }
  // Memory for both new words is requested before the marks or lists change.
  if (GrowTable(kBlockSecondTable, kPairGrowthBytes, 1) == nullptr) return -1;
  TouchPair(a, b);
  const auto insertSorted = [](std::vector<int>& words, int block) {
    // Inserting 7 into 3, 9 gives 3, 7, 9; a 9 stored with bit 15 set still compares as 9.
    words.insert(std::find_if(words.begin(), words.end(), [block](int w) { return (w & kBlockNumberBits) > block; }), block);
  };
  insertSorted(listedA, b);
  insertSorted(listedB, a);
  const bool aFirst = a > b;
  if (!SetIncompatibleBlocksOf(aFirst ? a : b, aFirst ? listedA : listedB)) return -1;
  return SetIncompatibleBlocksOf(aFirst ? b : a, aFirst ? listedB : listedA) ? 1 : -1;
}

void RemoveIncompatibleBlocks(int a, int b) {
  if (!IsValidBlock(a) || !IsValidBlock(b) || BuildBlockOffsets() == nullptr) return;
  std::vector<int> listedA = ListedWordsOf(a);
  const auto inA = FindListed(listedA, b);
  if (inA == listedA.end()) return;
  // The groups are cleared while a and b still list each other, so the mark leaves the group as it
  // was before the split.
  TouchPair(a, b);
  listedA.erase(inA);
  std::vector<int> listedB = ListedWordsOf(b);
  const auto inB = FindListed(listedB, a);
  if (inB != listedB.end()) listedB.erase(inB);
  // Shrinking needs no memory.
  SetIncompatibleBlocksOf(std::max(a, b), a > b ? listedA : listedB);
  SetIncompatibleBlocksOf(std::min(a, b), a > b ? listedB : listedA);
}

}  // namespace model
