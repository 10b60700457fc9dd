#include "blocks/block_list.h"

#include <algorithm>
#include <cstdint>

#include "blocks/window/block_row_fields.h"
#include "model/model.h"
#include "model/records/elements.h"

namespace blocks {
namespace {

constexpr int kCodeErrorSelection = 63;
constexpr int kLastElementCode = 3;

struct BlockListData {
  model::SelectionList list;
  int longestRow = 0;
};

BlockListData& Data() {
  static BlockListData data;
  return data;
}

bool MatchesElement(const BlockField& field, int kind, std::uint32_t value) {
  if (field.kind != kind) return false;
  const std::uint32_t low = value & 0xFFFF;
  const std::uint32_t high = value >> 16;
  const auto element = static_cast<std::uint32_t>(field.value);
  return element == low || (high != 0 && high == element + 1);
}

bool HoldsElement(const std::vector<BlockField>& cells, int kind, std::uint32_t value) {
  return std::any_of(cells.begin(), cells.end(), [&](const BlockField& f) { return MatchesElement(f, kind, value); });
}

bool HoldsMarkedElement(const std::vector<BlockField>& cells, int kind, int mark) {
  return std::any_of(cells.begin(), cells.end(), [&](const BlockField& f) {
    return f.kind == kind && model::TestElementMarkBit(mark, f.value, kind) != 0;
  });
}

bool MeetsCriterion(int block, const std::vector<BlockField>& cells, int code, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  if (code <= kLastElementCode) return HoldsElement(cells, code, v);
  if (code == kCodeErrorSelection) return block == model::CheckErrorRecord();
  if (code >= kCodeMarkedElements && code <= kCodeMarkedElements + kLastElementCode) {
    return HoldsMarkedElement(cells, code - kCodeMarkedElements, value);
  }
  return true;
}

bool MeetsCriteria(int block, const std::uint8_t* state) {
  const int slots = model::UsedCriterionSlots(state);
  if (slots == 0) return true;
  // Every field of the row, with rooms and groups in place.
  const std::vector<BlockField> cells = BlockRowFields(block, BlockRowOptions{});
  bool result = false;
  for (int slot = 0; slot < slots; ++slot) {
    bool met = MeetsCriterion(block, cells, model::CriterionCode(state, slot), model::CriterionValue(state, slot));
    if (model::IsCriterionNegated(state, slot)) met = !met;
    if (slot == 0) {
      result = met;
    } else if (model::CriterionJoiner(state, slot) == model::kJoinOr) {
      result = result || met;
    } else {
      result = result && met;
    }
  }
  if ((model::NegationMask(state) & model::kWholeNegationBit) != 0) result = !result;
  return result;
}

}  // namespace

const model::SelectionList& RebuildBlockSelection() {
  BlockListData& d = Data();
  const std::uint8_t* state = model::ActiveSelectionState().data();
  const BlockRowOptions options = CurrentRowOptions();
  std::vector<std::uint16_t> items;
  int longest = 0;
  items.reserve(static_cast<std::size_t>(std::max(model::BlockCount(), 0)));
  model::BuildElementPositionTables();
  model::BeginSortKeyCache(model::kSortBlockList, state);
  for (int block = 1; block <= model::BlockCount(); ++block) {
    if (!MeetsCriteria(block, state)) continue;
    const int at = model::FindInSelectionList(model::kSortBlockList, block, items, state);
    items.insert(items.begin() + at, static_cast<std::uint16_t>(block));
    longest = std::max(longest, CountBlockRowColumns(block, options) + 2);
  }
  model::EndSortKeyCache();
  d.list.items = std::move(items);
  d.list.count = static_cast<int>(d.list.items.size());
  d.longestRow = std::min(longest, model::kListWidthCap);
  return d.list;
}

const model::SelectionList& BlockSelectionList() { return Data().list; }

int SelectedBlockAt(int position) {
  const model::SelectionList& list = Data().list;
  return position >= 0 && position < list.count ? list.items[static_cast<std::size_t>(position)] : 0;
}

int FindBlockInSelection(int block) {
  const model::SelectionList& list = Data().list;
  for (int p = 0; p < list.count; ++p) {
    if (list.items[static_cast<std::size_t>(p)] == block) return p;
  }
  return -1;
}

int FindBlockPosition(int block) {
  const model::SelectionList& list = Data().list;
  const int found = FindBlockInSelection(block);
  if (found >= 0 || list.count == 0) return std::max(found, 0);
  const int at = model::FindInSelectionList(model::kSortBlockList, block, list.items,
                                            model::ActiveSelectionState().data());
  return std::min(at, list.count - 1);
}

int LongestListedRow() { return Data().longestRow; }

}  // namespace blocks
