/*
 * Compares two blocks or units by the eight sort keys of a selection state, and searches lists
 * sorted that way. Each item's entries are walked once to gather what the keys need;
 * CompareBySortSpec then tries the keys by priority until one decides. Two static stores save
 * work: a cache of the gathered keys, opened and closed around the rebuilding of a list, and
 * tables of element positions. Both are optional, and without them the same data is worked out for
 * each comparison. The tables must be rebuilt when elements or their display order change, because
 * a table entry is used in preference to a search.
 */
#include "model/selection/sort_order.h"

#include <string>
#include <array>
#include <cstdint>
#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/group_shares.h"
#include "model/lists/unit_queries_walk.h"
#include "model/records/condition_access.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/relations/multiple_groups.h"
#include "model/selection/selection_records.h"

namespace model {
namespace {

constexpr int kElementKinds = 4;
constexpr std::uint32_t kNoElementPosition = 0xFFFFFFFFu;  // an item without the element sorts last
constexpr std::uint32_t kNoGroupRatioBits = 0x0FFFF000u;  // bits 12-27 of the ratio without groups
// Sorts before placements from 0 up.
constexpr int kUnitNotPlacedKey = -1;

// Kept in a function so that the tables exist at first use. An empty table means positions are
// searched.
std::array<std::vector<std::int32_t>, kElementKinds>& PositionTables() {
  static std::array<std::vector<std::int32_t>, kElementKinds> tables;
  return tables;
}

// An element outside the table, or any element while the table is empty, takes the slower search.
std::uint32_t DisplayPosition(int kind, int element) {
  const std::vector<std::int32_t>& table = PositionTables()[kind];
  if (element >= 0 && element < static_cast<int>(table.size())) return static_cast<std::uint32_t>(table[element]);
  return static_cast<std::uint32_t>(OrderPositionOf(kind, element));
}

// What one item brings to the comparison.
struct SortKeysOfItem {
  // Set for units only; blocks leave it false.
  bool invalid = false;
  // The placement for a unit, the low 12 bits of the first word for a block.
  int header = 0;
  // Counted in words: the fixed words of each entry and one for each of its groups.
  int length = 0;
  std::array<std::uint32_t, kElementKinds> element{kNoElementPosition, kNoElementPosition, kNoElementPosition,
                                                    kNoElementPosition};
  std::uint32_t ratio = 0;
  // Filled only when the options ask for the mixed value, and then used in place of ratio.
  float mixed = 0.0f;
};

// Keeps the chosen element of one kind: 0 first, 1 last, 2 lowest, 3 highest.
void Choose(std::uint32_t& kept, bool& any, std::uint32_t position, int choice) {
  // The first position is taken whatever the choice. Positions 5, 9, 2, 4 in that order leave 5,
  // 4, 2 and 9 for choices 0 to 3.
  const bool replace = !any || choice == 1 || (choice == 2 && position < kept) || (choice == 3 && position >= kept);
  if (replace) kept = position;
  any = true;
}

void AddDistinct(std::vector<int>& seen, int value) {
  for (int v : seen) {
    if (v == value) return;
  }
  seen.push_back(value);
}

// One walk over the item's entries gathers the values of all keys, so an item costs the same
// whichever key decides. Its result depends on the item, its kind and the options, which is why
// the cache checks these.
SortKeysOfItem CollectSortKeys(int item, int kind, std::uint32_t options) {
  SortKeysOfItem keys;
  const int headerWord = kind == kSortUnitList ? WordAt(UnitEntryListAt(item), 0) : WordAt(BlockRecordAt(item), 0);
  if (kind == kSortUnitList) {
    keys.invalid = (headerWord & kUnitInvalidBit) != 0;
    keys.header = IsPlacedHeader(headerWord) ? PlacementOfHeader(headerWord) : kUnitNotPlacedKey;
  } else {
    keys.header = headerWord & 0xFFF;
  }
  std::array<bool, kElementKinds> any{};
  std::vector<int> teachers;
  std::vector<int> groups;
  // The options hold two bits per element kind from bit 0 up: the choice for kind 2 is in bits
  // 4-5.
  auto choice = [&](int k) { return static_cast<int>((options >> (2 * k)) & 3); };
  ForEachEntry(EntriesOfUnitOrBlock(item, kind), [&](ConstWords entry, const UnpackedUnitEntry& e) {
    keys.length += kEntryFixedWords;
    Choose(keys.element[kSubjects], any[kSubjects], DisplayPosition(kSubjects, e.subject), choice(kSubjects));
    Choose(keys.element[kRooms], any[kRooms], DisplayPosition(kRooms, e.room), choice(kRooms));
    Choose(keys.element[kTeachers], any[kTeachers], DisplayPosition(kTeachers, e.teacher), choice(kTeachers));
    // Teacher 0 and fictitious teachers still take part in the element key above, but are not
    // counted for the ratio.
    if (e.teacher != 0 && !IsFictitiousElement(kTeachers, e.teacher)) AddDistinct(teachers, e.teacher);
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) {
      ++keys.length;
      Choose(keys.element[kGroups], any[kGroups], DisplayPosition(kGroups, g), choice(kGroups));
      // Multiple and fictitious groups are left out of the count in the same way, though they add
      // to the length.
      if (!IsMultipleGroup(g) && !IsFictitiousElement(kGroups, g)) AddDistinct(groups, g);
    });
    return true;
  });
  const auto t = static_cast<std::uint32_t>(teachers.size());
  const auto g = static_cast<std::uint32_t>(groups.size());
  // The percentage goes above bit 16 and the total below, so equal ratios are ordered by size: 3
  // teachers and 2 groups give 150 * 65536 + 5. Without groups the fixed high bits avoid a
  // division by 0 and place the item after percentages below 4095, ordered by its teachers.
  keys.ratio = g > 0 ? (t * 100 / g) * 65536u + (t + g) : (t | kNoGroupRatioBits);
  if ((options & kSortMixedValueOption) != 0) MixedClassValue(item, kind, &keys.mixed, nullptr);
  return keys;
}

struct SortKeyCache {
  int kind = 0;
  // Compared as an address only; changed contents behind the same pointer are noticed just for the
  // options.
  const std::uint8_t* state = nullptr;
  std::uint32_t options = 0;
  // Indexed by item number; items count from 1, so place 0 stays unused.
  std::vector<SortKeysOfItem> keys;
  std::vector<std::uint8_t> filled;
};

SortKeyCache& KeyCache() {
  static SortKeyCache cache;
  return cache;
}

// Returns a reference into the cache, or to the caller's scratch when the cache is not open for
// this kind, state and options. The scratch must outlive the result, and two items compared
// together need one each.
const SortKeysOfItem& KeysOf(int item, int kind, const std::uint8_t* state, SortKeysOfItem& scratch) {
  SortKeyCache& cache = KeyCache();
  const auto at = static_cast<std::size_t>(item);
  if (cache.state != state || cache.kind != kind || cache.options != SortOptions(state) || at >= cache.keys.size()) {
    scratch = CollectSortKeys(item, kind, SortOptions(state));
    return scratch;
  }
  // Filled when the item is first compared, so items that are never compared cost nothing.
  if (cache.filled[at] == 0) {
    cache.keys[at] = CollectSortKeys(item, kind, SortOptions(state));
    cache.filled[at] = 1;
  }
  return cache.keys[at];
}

// Compares instead of subtracting, as differences of the unsigned positions would wrap.
template <typename T>
int CompareValues(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareKey(int key, int a, int b, const SortKeysOfItem& ka, const SortKeysOfItem& kb, std::uint32_t options) {
  switch (key) {
    case 0: return CompareValues(a, b);
    case 1: return CompareValues(ka.element[kSubjects], kb.element[kSubjects]);
    case 2: return CompareValues(ka.element[kGroups], kb.element[kGroups]);
    case 3: return CompareValues(ka.element[kRooms], kb.element[kRooms]);
    case 4: return CompareValues(ka.element[kTeachers], kb.element[kTeachers]);
    case 5: return CompareValues(ka.length, kb.length);
    case 6: return CompareValues(ka.header, kb.header);
    default:
      // The last key has two meanings; both items were gathered under the same options, so like is
      // compared with like.
      return (options & kSortMixedValueOption) != 0 ? CompareValues(ka.mixed, kb.mixed) : CompareValues(ka.ratio, kb.ratio);
  }
}

int ItemCount(int kind) { return kind == kSortUnitList ? UnitCount() : BlockCount(); }

}  // namespace

int KeyAtPriority(const std::uint8_t* keys, int priority) {
  for (int k = 0; k < kSortKeyCount - 1; ++k) {
    // When two keys share a priority the lower one is returned.
    if ((keys[k] & kSortKeyPriorityBits) == priority) return k;
  }
  return kSortKeyCount - 1;
}

int CompareBySortSpec(int a, int b, int kind, const std::uint8_t* state) {
  if (kind != kSortUnitList && kind != kSortBlockList) return 0;
  const int count = ItemCount(kind);
  if (a < 1 || b < 1 || a == b || a > count || b > count) return 0;
  const std::uint32_t options = SortOptions(state);
  SortKeysOfItem scratchA;
  SortKeysOfItem scratchB;
  const SortKeysOfItem& ka = KeysOf(a, kind, state, scratchA);
  const SortKeysOfItem& kb = KeysOf(b, kind, state, scratchB);
  // Decided before the keys, so a descending key does not move the invalid units. With any other
  // setting they are sorted among the rest.
  if (kind == kSortUnitList && ka.invalid != kb.invalid) {
    const int view = InvalidUnitsViewSetting();
    if (view == kInvalidUnitsFirst) return ka.invalid ? -1 : 1;
    if (view == kInvalidUnitsLast) return ka.invalid ? 1 : -1;
  }
  std::array<int, kSortKeyCount> order{};
  // Turns key-to-priority into priority-to-key. The priorities should be a permutation of 0-7:
  // with a duplicate the later key wins, and a priority nobody has stays at key 0, the item
  // number, which ends the comparison there.
  for (int k = 0; k < kSortKeyCount; ++k) order[SortKeyByte(state, k) & kSortKeyPriorityBits] = k;
  for (int key : order) {
    const int decision = CompareKey(key, a, b, ka, kb, options);
    if (decision != 0) return (SortKeyByte(state, key) & kSortKeyDescending) != 0 ? -decision : decision;
  }
  return CompareValues(a, b);
}

// The list must already be sorted under the same state. The result is the place to insert the item
// when it is absent and may equal the list's size, so test it before reading the list there.
int FindInSelectionList(int kind, int item, std::span<const std::uint16_t> list, const std::uint8_t* state) {
  int lo = 0;
  int hi = static_cast<int>(list.size());
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    const int at = list[static_cast<std::size_t>(mid)];
    if (at == item) return mid;
    if (CompareBySortSpec(at, item, kind, state) < 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

// Takes the item count and options as they are now. Entries must not change until EndSortKeyCache,
// since keys already filled are not read again.
void BeginSortKeyCache(int kind, const std::uint8_t* state) {
  SortKeyCache& cache = KeyCache();
  const int count = ItemCount(kind);
  cache.kind = kind;
  cache.state = state;
  cache.options = SortOptions(state);
  cache.keys.assign(static_cast<std::size_t>(count) + 1, SortKeysOfItem{});
  cache.filled.assign(static_cast<std::size_t>(count) + 1, 0);
}

// The empty cache has a null state, so later comparisons gather into their scratch again.
void EndSortKeyCache() { KeyCache() = SortKeyCache{}; }

// Inverts the display order: if positions 0, 1, 2 hold elements 2, 0, 1, the table becomes 1, 2,
// 0.
void BuildElementPositionTables() {
  for (int kind = 0; kind < kElementKinds; ++kind) {
    const int count = ElementCountOfKind(kind);
    std::vector<std::int32_t>& table = PositionTables()[kind];
    // Elements the order does not mention keep count as their position and sort after the listed
    // ones.
    table.assign(static_cast<std::size_t>(count > 0 ? count : 0), count);
    for (int position = 0; position < count; ++position) {
      const int element = ElementAtOrderPosition(kind, position);
      if (element >= 0 && element < count) table[static_cast<std::size_t>(element)] = position;
    }
  }
}

void FreeElementPositionTables() {
  for (std::vector<std::int32_t>& table : PositionTables()) table = {};
}

}  // namespace model
