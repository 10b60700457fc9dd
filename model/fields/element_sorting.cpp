/*
 * Sorts the elements of a kind by the sort keys kept in the model header and stores the result as
 * the kind's order. BuildSortedElementOrder has SortElementsByKeys work out the sequence in a
 * separate list and then writes it to the order slots, raising the change flags.
 * FindEqualOrderRunEnd walks the stored order with the same comparison. The remaining functions
 * compare texts and abbreviations and count marked cells.
 */
#include "model/fields/element_sorting.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <vector>

#include "model/fields/fields_state.h"
#include "model/fields/sort_flags.h"
#include "model/fields/totals_buffer.h"
#include "model/records/cell_grids.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/parameter_block.h"
#include "platform/text1252.h"

namespace model {
namespace {

constexpr int kTextCompareLimit = 269;
constexpr int kOrderChangedFlags = 0x06;
constexpr int kTrialReportKindOffset = kTrialSettingsOffset;
constexpr int kTrialReportPositionOffset = kTrialSettingsOffset + 4;

std::uint8_t* Header() { return Model().header.data(); }

}  // namespace

int SortOptionByte(int kind) { return Header()[kHandOrderOffset + (kind & 3)]; }

// Each kind owns kMaxSortKeys consecutive bytes, so k must stay below that number or the keys of
// the next kind are read.
int SortKey(int kind, int k) { return Header()[kSortKeysOffset + kMaxSortKeys * (kind & 3) + k]; }

// Slots without a key are filled with kNoSortKey, and keys beyond kMaxSortKeys are dropped
// silently.
void SetSortKeys(int kind, std::initializer_list<int> keys, int descendingBits) {
  std::uint8_t* slot = Header() + kSortKeysOffset + kMaxSortKeys * (kind & 3);
  std::fill(slot, slot + kMaxSortKeys, kNoSortKey);
  int k = 0;
  for (int key : keys) {
    if (k < kMaxSortKeys) slot[k++] = static_cast<std::uint8_t>(key);
  }
  Header()[kSortDescendingOffset + (kind & 3)] = static_cast<std::uint8_t>(descendingBits);
}

// Binary insertion: each element is placed among those before it, and equal ones go behind, so
// ties keep ascending numbers. The list is four entries longer than the element count; only the
// first count entries belong to the order.
bool SortElementsByKeys(int kind, int keyCount, std::vector<int>& entries) {
  const int count = ElementCountOfKind(kind);
  try {
    entries.assign(static_cast<std::size_t>(count) + 4, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (int i = 1; i < count; ++i) {
    int lo = 0;
    int hi = i - 1;
    int place = 0;
    while (true) {
      const int mid = (lo + hi) / 2;
      if (CompareElementsByKeys(kind, entries[mid], i, keyCount) > 0) {
        if (lo == hi) {
          place = mid;
          break;
        }
        hi = mid;
      } else {
        if (lo == hi) {
          place = mid + 1;
          break;
        }
        // With two places left, mid equals lo, so lo must jump to hi or the search would not end.
        // For i = 3 belonging at place 1, the range goes 0..2, 0..1, 1..1.
        lo = mid == lo ? hi : mid;
      }
    }
    std::copy_backward(entries.begin() + place, entries.begin() + i, entries.begin() + i + 1);
    entries[place] = i;
  }
  return true;
}

// The result 0 covers three cases: the kind is set to stay unsorted, memory ran out, or no slot
// changed.
int BuildSortedElementOrder(int kind) {
  kind &= 3;
  if (SortOptionByte(kind) & kNotSortedBit) return 0;
  std::vector<int> entries;
  if (!SortElementsByKeys(kind, kMaxSortKeys, entries)) return 0;
  int changed = 0;
  for (int k = 0; k < ElementCountOfKind(kind); ++k) changed |= SetOrderSlotAt(kind, k, entries[k]);
  ModelState& m = Model();
  if (changed) m.modifiedFlags |= kOrderChangedFlags;
  // Set even when the order stayed the same, unlike the flags above.
  m.modifiedFlags |= kKeyColourStaleBit << kind;
  if (changed && services::ReadI32(Header() + kTrialReportKindOffset) == kind) {
    services::WriteI32(Header() + kTrialReportPositionOffset, 0);
  }
  return changed;
}

// Moves from the cursor in the direction of step while the keys equal those of the starting
// element. With positions 4 to 7 equal and the cursor at 5, step 1 gives 7 and -1 gives 4. Step
// must not be 0.
int FindEqualOrderRunEnd(int step) {
  const int kind = Fields().currentKind;
  const int count = ElementCountOfKind(kind);
  int p = services::ReadI32(Header() + kCursorsOffset + 4 * kind);
  if (p < 0 || p >= count || (SortOptionByte(kind) & kNotSortedBit)) return p;
  const int current = ElementAtOrderPosition(kind, p);
  const bool zeroApart = kind == kRooms || kind == kTeachers;
  while (true) {
    const int c = p + step;
    if (c < 0 || c >= count || (zeroApart && (p == 0 || c == 0))) break;
    if (CompareElementsByKeys(kind, current, ElementAtOrderPosition(kind, c), kMaxSortKeys) != 0) break;
    p = c;
  }
  return p;
}

int CompareTextNoCase(const char* a, const char* b, int length) {
  // The views take n bytes without looking for a terminator, so both buffers must hold that many.
  const std::size_t n = static_cast<std::size_t>(std::clamp(length, 0, kTextCompareLimit));
  return platform::CollateNoCase1252(std::string_view(a, n), std::string_view(b, n));
}

int SameAbbreviation(const char* a, const char* b, int strict) {
  for (int i = 0; i < 5; ++i) {
    const unsigned char ca = platform::Upper1252(static_cast<unsigned char>(a[i]));
    const unsigned char cb = platform::Upper1252(static_cast<unsigned char>(b[i]));
    if (ca == cb) continue;
    const auto loose = [](unsigned char c) { return c == ' ' || (c >= '0' && c <= '9'); };
    // Unless strict, digits and spaces match one another: "MA1  " equals "MA 2 ".
    if (!strict && loose(ca) && loose(cb)) continue;
    return 0;
  }
  return 1;
}

int CountCellsWithMark(const std::uint8_t* grid, int mark, int cellSet) {
  const int periods = PeriodsPerDay();
  // Bit 0 wins when both bits are given; with neither, every cell is counted.
  const int wanted = (cellSet & 1) ? kSearchSet1 : (cellSet & 2) ? kSearchSet2 : 0;
  int count = 0;
  for (int d = 0; d < DayCount(); ++d) {
    for (int p = 0; p < periods; ++p) {
      const int cell = d * periods + p;
      if (wanted != 0 && (cell >= 256 || !(Header()[kCellChoiceMarksOffset + cell] & wanted))) continue;
      if (GetGridMark(grid, d, p) == mark) ++count;
    }
  }
  return count;
}

}  // namespace model
