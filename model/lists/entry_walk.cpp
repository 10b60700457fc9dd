/*
 * Steps over entries one by one up to the end word, stopping early at the table's end.
 */
#include "model/lists/entry_walk.h"

namespace model {

const std::uint8_t* SkipEntries(const std::uint8_t* entries, const std::uint8_t* end) {
  while (BoundedWord(entries, end) != kEndWord) entries = SkipEntry(entries, end);
  // A walk cut short by the table's end has no end word to step over.
  return CanRead(entries, end, 1) ? entries + kWordBytes : entries;
}

}  // namespace model
