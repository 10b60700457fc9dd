/*
 * Copies the in-set flag of each unit into one bit of the first word of its entry list and keeps
 * the word's other bits.
 */
#include "setup/listed_unit_marks.h"

#include "model/model.h"

namespace setup {
namespace {

constexpr int kUnitMarkBit = 0x8000;

}  // namespace

void StoreUnitMarkBits(const std::vector<std::uint8_t>& flags) {
  const int units = model::UnitCount();
  for (int unit = 1; unit <= units; ++unit) {
    const model::Words header = model::UnitEntryListAt(unit);
    if (header == nullptr) continue;
    // Units past the end of the vector count as not in the set.
    const bool inSet = static_cast<std::size_t>(unit) < flags.size() && (flags[unit] & kConflictInSet) != 0;
    const int word = model::WordAt(header, 0);
    model::SetWordAt(header, 0, inSet ? (word | kUnitMarkBit) : (word & ~kUnitMarkBit));
  }
  model::MarkDataModified();
}

}  // namespace setup
