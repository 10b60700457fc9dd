// The blocks list rebuilt from a selection state: the fold of the criteria
// over each block with the hours that made it match, the list kept in sort
// order by binary insertion, and the totals of the selected blocks.
#include "model/selection/block_selection.h"

#include <algorithm>
#include <array>
#include <new>
#include <span>
#include <vector>

#include "model/lists/block_sessions.h"
#include "model/lists/criteria.h"
#include "model/lists/entry_lists.h"
#include "model/lists/group_shares.h"
#include "model/lists/record_lengths.h"
#include "model/records/day_tables.h"
#include "model/records/element_kind.h"
#include "model/records/model_header.h"
#include "model/selection/block_criteria.h"
#include "model/selection/sort_order.h"
#include "model/selection/unit_criteria.h"
#include "model/selection/unit_selection.h"
#include "services/wait_cursor.h"

namespace model {
namespace {

constexpr int kBlockSelectionList = 4;
constexpr int kUnitSelectionList = 6;
// Session lengths 1 to 7 are counted; place 0 of the eight-byte length array is not read.
constexpr int kSessionLengthSlots = 7;

struct BlockSelectionBuffers {
  SelectionList list;
  SelectionTotals totals;
  SelectionList second;
  SelectionTotals secondTotals;
};

BlockSelectionBuffers& BlockBuffers() {
  // One set for the whole program. References from the accessors stay valid across rebuilds, but
  // their contents are replaced.
  static BlockSelectionBuffers buffers;
  return buffers;
}

// What the criteria of one rebuild share: the state and, for the
// subject-pair criteria, the blocks holding one of their subjects.
struct BlockFoldPass {
  const std::uint8_t* state = nullptr;
  // One byte per block number, with bit j for the criterion in slot j; it stays empty when no
  // subject-pair criterion is in use.
  std::vector<std::uint8_t> pairMap;
};

struct CriterionHours {
  bool holds = false;
  int classHours = 0;
  int blockHours = 0;
};

// Judges one criterion and says which hours it accounts for. A class-hours criterion brings the
// hours of its matching entries; a test speaks for the block as a whole and so brings the whole
// hours.
CriterionHours EvaluateBlockCriterion(const BlockFoldPass& pass, int block, int slot, int wholeClass, int wholeBlock) {
  const int code = CriterionCode(pass.state, slot);
  const auto value = static_cast<std::uint32_t>(CriterionValue(pass.state, slot));
  const BlockCriterionRow* row = BlockCriterionOf(code);
  if (row == nullptr) return {false, wholeClass, wholeBlock};
  if (row->kind == BlockTestKind::kClassHours) {
    const int hours = SumBlockEntriesMatching(block, code, value);
    // No matching class hours means the criterion is not met, and the sessions need not be
    // measured.
    if (hours == 0) return {false, 0, 0};
    return {true, hours, SumBlockSessionsMatching(block, code, value, nullptr)};
  }
  BlockTestContext context;
  context.state = pass.state;
  context.pairMap = pass.pairMap.empty() ? nullptr : pass.pairMap.data();
  context.slot = slot;
  context.code = code;
  const int result = row->test(context, block, value);
  // With kEqualsValue an answer of 0 meets a value of 0, whereas a test with its own answer is
  // never met by 0.
  const bool holds = row->kind == BlockTestKind::kEqualsValue ? result == static_cast<std::int32_t>(value) : result != 0;
  return {holds, wholeClass, wholeBlock};
}

// Left to right, without precedence: "A o B y C" is (A or B) and C.
BlockVerdict FoldBlockCriteria(const BlockFoldPass& pass, int block, int wholeClass, int wholeBlock) {
  const int used = CountCriteria(pass.state);
  const std::uint32_t negation = NegationMask(pass.state);
  // The fold starts from "selected with all hours", so a block stays selected in full when there
  // are no criteria.
  BlockVerdict verdict{true, wholeClass, wholeBlock};
  for (int slot = 0; slot < used; ++slot) {
    CriterionHours c = EvaluateBlockCriterion(pass, block, slot, wholeClass, wholeBlock);
    // A negated criterion that holds has no matching entries to measure, so it counts with the
    // whole hours.
    if (((negation >> slot) & 1) != 0) c = {!c.holds, wholeClass, wholeBlock};
    const bool orJoined = slot > 0 && CriterionJoiner(pass.state, slot) == kJoinOr;
    if (c.holds && orJoined) {
      verdict.selected = true;
      // A met "or" adds its class hours but takes the larger block hours. If A fails and B brings
      // 3 class hours, the result is 0 + 3; a following "and" with 2 lowers it to 2.
      verdict.matchedClassHours += c.classHours;
      verdict.matchedBlockHours = std::max(verdict.matchedBlockHours, c.blockHours);
    } else if (c.holds) {
      // A met "and" can only lower the hours. It leaves the selected flag alone, so a block that
      // has already failed stays out until an "or" brings it back.
      verdict.matchedClassHours = std::min(verdict.matchedClassHours, c.classHours);
      verdict.matchedBlockHours = std::min(verdict.matchedBlockHours, c.blockHours);
    } else if (!orJoined) {
      // A failed "and" clears what was gathered so far; a failed "or" changes nothing.
      verdict = {false, 0, 0};
    }
  }
  // The negation of the whole turns only the selection and leaves the folded hours. Without
  // criteria it is ignored, so an empty state still lists every block.
  if (used > 0 && (negation & kWholeNegationBit) != 0) verdict.selected = !verdict.selected;
  return verdict;
}

// Work that serves every block, done once before the first: the element
// values brought into the data, the group shares of the mixed-class test
// and key, the tutorship flags, the subject-pair marks.
void PrepareBlockFold(BlockFoldPass& pass, std::uint8_t* state, bool entryFlags) {
  bool mixed = (SortOptions(state) & kSortMixedValueOption) != 0;
  for (int slot = 0; slot < CountCriteria(state); ++slot) {
    const int code = CriterionCode(state, slot);
    const auto value = static_cast<std::uint32_t>(CriterionValue(state, slot));
    // The clamped value is written back, so the caller's state can change during a rebuild.
    if (code <= kTeachers) SetCriterionValue(state, slot, static_cast<std::int32_t>(ClampElementCriterionValue(code, value)));
    mixed = mixed || code == kBlockCriterionMixedClass;
    if (code == kBlockCriterionSubjectPair) {
      // Allocated at the first subject-pair criterion and shared by the later ones, each marking
      // its own bit. The extra place is there because blocks are numbered from 1.
      if (pass.pairMap.empty()) pass.pairMap.assign(static_cast<std::size_t>(BlockCount()) + 1, 0);
      MarkListsWithSubject(kBlockSelectionList, value, pass.pairMap.data(), slot);
    }
  }
  // The shares are needed when either the sort key or a criterion reads them, so both are gathered
  // before this single call.
  if (mixed) PrepareFormatTable(kSharesFromBlocks);
  if (entryFlags) UpdateEntryFlagBits(kBlockSelectionList);
}

void AddSelectedBlock(SelectionTotals& totals, int block, const BlockVerdict& verdict, int wholeClass, int wholeBlock,
                      const std::array<std::uint8_t, 8>& lengths, bool countHourTypes) {
  totals.classHours += wholeClass;
  totals.blockHours += wholeBlock;
  totals.matchedClassHours += verdict.matchedClassHours;
  totals.matchedBlockHours += verdict.matchedBlockHours;
  // The lengths are indexed from 1 and the totals from 0: sessions of length 3 go to chains[2].
  for (int slot = 1; slot <= kSessionLengthSlots; ++slot) totals.chains[static_cast<std::size_t>(slot - 1)] += lengths[static_cast<std::size_t>(slot)];
  const ConstWords record = BlockRecordAt(block);
  // The widest record sets the list width, in bytes; BuildBlockList applies the cap after the last
  // block.
  totals.listWidth = std::max(totals.listWidth, BlockRecordLength(record) * kWordBytes);
  if (DayTables().dayHalfCount > 1) {
    // The clamp keeps the class within the three totals that it indexes.
    const int half = std::clamp(ClassifyListTimetableType(record + kWordBytes), 0, 2);
    totals.shiftClasses[static_cast<std::size_t>(half)] = static_cast<std::int16_t>(totals.shiftClasses[static_cast<std::size_t>(half)] + wholeBlock);
  }
  if (countHourTypes) BlockHourTypes(block, totals.hourTypes.data());
}

// The blocks that meet the state's criteria, in its sort order, and their
// totals; false when the list cannot be grown.
bool BuildBlockList(std::uint8_t* state, bool entryFlags, SelectionList& list, SelectionTotals& totals) {
  services::WaitCursor wait;
  const int blocks = BlockCount();
  try {
    // Room for every block is taken at once, so the insertions below never have to grow the list
    // and a shortage of memory shows up here. The maximum keeps a negative count from turning into
    // a huge size.
    list.items.reserve(static_cast<std::size_t>(std::max(blocks, 0)) + 1);
  } catch (const std::bad_alloc&) {
    return false;
  }
  BlockFoldPass pass;
  pass.state = state;
  // This must come before the loop, because the fold reads the clamped values and the subject-pair
  // marks.
  PrepareBlockFold(pass, state, entryFlags);
  BuildElementPositionTables();
  // The key cache stays open for all the searches of the loop and is closed after the last one.
  BeginSortKeyCache(kBlockSelectionList, state);
  const bool countHourTypes = HourTypesDefined();
  for (int block = 1; block <= blocks; ++block) {
    std::array<std::uint8_t, 8> lengths{};
    // The code 255 is passed as the value too; that code is met before any value is looked at.
    const int wholeClass = SumBlockEntriesMatching(block, kBlockCriterionEveryEntry, kBlockCriterionEveryEntry);
    const int wholeBlock = SumBlockSessionsMatching(block, kBlockCriterionEveryEntry, kBlockCriterionEveryEntry, &lengths);
    const BlockVerdict verdict = FoldBlockCriteria(pass, block, wholeClass, wholeBlock);
    // Blocks that are not selected add nothing to the totals, not even to the whole hours.
    if (!verdict.selected) continue;
    AddSelectedBlock(totals, block, verdict, wholeClass, wholeBlock, lengths, countHourTypes);
    // The search relies on the blocks already listed being in sort order, and inserting at the
    // place it returns keeps them so.
    const int at = FindInSelectionList(kBlockSelectionList, block, list.items, state);
    list.items.insert(list.items.begin() + at, static_cast<std::uint16_t>(block));
  }
  EndSortKeyCache();
  totals.listWidth = std::min(totals.listWidth, kListWidthCap);
  list.count = static_cast<int>(list.items.size());
  return true;
}

}  // namespace

const SelectionList* RebuildBlockSelection(std::uint8_t* state) {
  SelectionList list;
  SelectionTotals totals;
  // The list is built in locals, so a failure returns null and leaves the previous list and totals
  // as they were. A null state stands for the active one.
  if (!BuildBlockList(state == nullptr ? ActiveSelectionState().data() : state, true, list, totals)) return nullptr;
  BlockSelectionBuffers& b = BlockBuffers();
  b.list = std::move(list);
  b.totals = totals;
  return &b.list;
}

// The second list leaves the entries' flag bits as the blocks window set them.
const SelectionList* RebuildSecondBlockSelection() {
  SelectionList list;
  SelectionTotals totals;
  if (!BuildBlockList(SecondSelectionState().data(), false, list, totals)) return nullptr;
  BlockSelectionBuffers& b = BlockBuffers();
  b.second = std::move(list);
  b.secondTotals = totals;
  return &b.second;
}

SelectionList& EditableSecondBlockSelectionList() { return BlockBuffers().second; }
const SelectionTotals& SecondBlockSelectionTotals() { return BlockBuffers().secondTotals; }

const SelectionList& BlockSelectionList() { return BlockBuffers().list; }
// Whoever edits the list must keep count no larger than the number of items, since
// FindBlockInSelection indexes by count alone.
SelectionList& EditableBlockSelectionList() { return BlockBuffers().list; }
const SelectionTotals& BlockSelectionTotals() { return BlockBuffers().totals; }

int SelectedBlockAt(int position) {
  const SelectionList& list = BlockBuffers().list;
  // Block numbers start at 1, so 0 can stand for a position without a block.
  if (position < 0 || position >= list.count || position >= static_cast<int>(list.items.size())) return 0;
  return list.items[static_cast<std::size_t>(position)];
}

int FindBlockInSelection(int block) {
  const SelectionList& list = BlockBuffers().list;
  // A plain search from the front, because InsertBlocksIntoSelection can leave the list out of
  // sort order.
  for (int p = 0; p < list.count; ++p) {
    if (list.items[static_cast<std::size_t>(p)] == block) return p;
  }
  return -1;
}

int FindBlockInSelectionClamped(int block, const std::uint8_t* state) {
  const SelectionList& list = BlockBuffers().list;
  const int found = FindBlockInSelection(block);
  // An empty list answers 0, so the caller must still check that there is a block at that
  // position.
  if (found >= 0 || list.count == 0) return std::max(found, 0);
  const std::span<const std::uint16_t> items(list.items.data(), static_cast<std::size_t>(list.count));
  // A block that is not listed gives the place where it would be inserted, held to the last row:
  // place 5 in a list of 5 becomes 4.
  return std::min(FindInSelectionList(kBlockSelectionList, block, items, state), list.count - 1);
}

bool InsertBlocksIntoSelection(int listKind, int first, int after, int count) {
  const bool units = listKind == kUnitSelectionList;
  const auto valid = [&](int n) { return units ? IsValidUnit(n) != 0 : IsValidBlock(n) != 0; };
  // An after of 0 is accepted and names no row, which leads to appending below.
  if (first == after || !valid(first) || (after != 0 && !valid(after))) return false;
  SelectionList& list = units ? EditableUnitSelectionList() : BlockBuffers().list;
  list.items.resize(static_cast<std::size_t>(list.count));
  const int before = list.count;
  // The run ends at the first number that is not valid, even if count is not used up.
  for (int n = first; n < first + count && valid(n); ++n) {
    auto& items = list.items;
    const auto number = static_cast<std::uint16_t>(n);
    const auto at = std::find(items.begin(), items.end(), number);
    // Without the row to insert behind, a missing number goes to the end and a listed one keeps
    // its place.
    if (std::find(items.begin(), items.end(), static_cast<std::uint16_t>(after)) == items.end()) {
      if (at == items.end()) items.push_back(number);
      continue;
    }
    if (at != items.end()) items.erase(at);
    // The row is looked up again because the erase may have moved it. Each number goes directly
    // behind it: with after 5, inserting 8 and 9 gives 5, 9, 8.
    items.insert(std::find(items.begin(), items.end(), static_cast<std::uint16_t>(after)) + 1, number);
  }
  list.count = static_cast<int>(list.items.size());
  // True only if the list grew; moving numbers that were already listed returns false.
  return list.count != before;
}

}  // namespace model
