/*
 * Turns the sort order of a kind into colour steps stored in the element records. A request for a
 * position is resolved to an element, the colours are rebuilt if the kind's stale bit or its
 * option bits call for it, and the stored byte is returned. Code that changes sorted data has to
 * set the stale bit in modifiedFlags, or the old colours stay in use.
 */
#include "model/fields/key_colours.h"

#include <vector>

#include "model/fields/element_sorting.h"
#include "model/fields/fields_state.h"
#include "model/fields/sort_flags.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/model_state.h"

namespace model {
namespace {

constexpr int kColourByKeyBit = 0x02;

int KeyColourOffset(int kind) {
  static constexpr int kOffsets[4] = {164, 171, 171, 209};
  return kOffsets[kind & 3];
}

}  // namespace

int StoredKeyColour(int kind, int element) { return ElementRecordAt(kind, element)[KeyColourOffset(kind)]; }

int BuildKeyColours(int kind, int keyCount) {
  kind &= 3;
  FieldsState& f = Fields();
  // Asks SortKeyTotals to build its cache at the first totals key. An open data window of this
  // kind is left out because that cache is not consulted then.
  if (!(f.dataWindowOpen && f.currentKind == kind)) f.sortTotalsRebuild = true;
  std::vector<int> entries;
  int changed = 0;
  if (SortElementsByKeys(kind, keyCount, entries)) {
    int step = 0;
    for (int k = 0; k < ElementCountOfKind(kind); ++k) {
      if (k > 0 && CompareElementsByKeys(kind, entries[k - 1], entries[k], keyCount) != 0) {
        step = (step + 1) % kKeyColourSteps;
      }
      std::uint8_t& colour = ElementRecordAt(kind, entries[k])[KeyColourOffset(kind)];
      if (colour != step) {
        colour = static_cast<std::uint8_t>(step);
        changed = 1;
      }
    }
  }
  // The cached totals serve this one sort; dropping them keeps later comparisons from reading
  // outdated figures.
  f.sortTotals = {};
  f.sortTotalsKind = -1;
  f.sortTotalsRebuild = false;
  return changed;
}

int KeyColourOf(int kind, int element, int keyCount, const std::uint8_t* colourOptions) {
  kind &= 3;
  FieldsState& f = Fields();
  ModelState& m = Model();
  const int bits = colourOptions[kind] & 3;
  const int stale = kKeyColourStaleBit << kind;
  if ((m.modifiedFlags & stale) || f.rememberedColourOptions[kind] != bits) {
    BuildKeyColours(kind, keyCount);
    m.modifiedFlags &= ~stale;
    f.rememberedColourOptions[kind] = bits;
  }
  if (element < 0 || element >= ElementCountOfKind(kind)) return kKeyColourSteps - 1;
  return StoredKeyColour(kind, element);
}

int ElementKeyColour(int kind, int position, const std::uint8_t* colourOptions) {
  kind &= 3;
  if (!(colourOptions[kind] & kColourByKeyBit)) return 0;
  if (SortOptionByte(kind) & kNotSortedBit) return position;
  // Bit 1 is set here, so the option bits are 2 or 3 and the key count is 1 or 2.
  return KeyColourOf(kind, ElementAtOrderPosition(kind, position), (colourOptions[kind] & 3) - 1, colourOptions);
}

}  // namespace model
