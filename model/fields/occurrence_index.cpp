/*
 * Builds a compact index from elements to record numbers in two passes over the records: the first
 * counts, the second fills one shared list. Both passes must see the same records, as the first
 * one fixes the room of each element. The result lives in the shared fields state, so a new build
 * replaces the index before it.
 */
#include "model/fields/occurrence_index.h"

#include <algorithm>
#include <cassert>
#include <new>

#include "model/fields/fields_state.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"

namespace model {
namespace {

constexpr int kUnitList = 6;

int RecordCount(int listKind) { return listKind == kUnitList ? UnitCount() : BlockCount(); }

bool Skipped(int number, int listKind) { return listKind == kUnitList && IsUnitInvalid(number); }

}  // namespace

int BuildElementOccurrenceIndex(int kind, int listKind) {
  FreeElementOccurrenceIndex();
  ElementOccurrenceIndex& index = Fields().occurrences;
  kind &= 3;
  const int count = ElementCountOfKind(kind);
  int largest = 0;
  try {
    index.counts.assign(static_cast<std::size_t>(count) + 1, 0);
    index.starts.assign(static_cast<std::size_t>(count) + 1, 0);
    const int records = RecordCount(listKind);
    for (int r = 1; r <= records; ++r) {
      if (Skipped(r, listKind)) continue;
      ForEachElementInRecord(kind, r, listKind, [&](int e) {
        if (e < 0 || e >= count) return;
        largest = std::max(largest, ++index.counts[e]);
      });
    }
    // Running sums give each element its slice: counts 2, 0, 3 make starts 0, 2, 2, 5.
    for (int e = 0; e < count; ++e) index.starts[e + 1] = index.starts[e] + index.counts[e];
    index.list.assign(static_cast<std::size_t>(index.starts[count]), 0);
    // From here counts is the fill position, and it ends as the number of distinct records.
    std::fill(index.counts.begin(), index.counts.end(), 0);
    for (int r = 1; r <= records; ++r) {
      if (Skipped(r, listKind)) continue;
      ForEachElementInRecord(kind, r, listKind, [&](int e) {
        if (e < 0 || e >= count) return;
        const int first = index.starts[e];
        const int n = index.counts[e];
        // Records come in ascending order, so a repeat can only equal the entry written last. The
        // slot counted for it stays unused.
        if (n > 0 && index.list[first + n - 1] == r) return;
        assert(first + n < index.starts[e + 1]);
        index.list[first + n] = static_cast<std::uint16_t>(r);
        ++index.counts[e];
      });
    }
  } catch (const std::bad_alloc&) {
    FreeElementOccurrenceIndex();
    return -1;
  }
  index.kind = kind;
  return largest;
}

void FreeElementOccurrenceIndex() { Fields().occurrences = ElementOccurrenceIndex{}; }

std::span<const std::uint16_t> OccurrencesOf(int element) {
  const ElementOccurrenceIndex& index = Fields().occurrences;
  // Without an index starts is empty, so every element fails this test.
  if (element < 0 || element + 1 >= static_cast<int>(index.starts.size())) return {};
  return {index.list.data() + index.starts[element], static_cast<std::size_t>(index.counts[element])};
}

}  // namespace model
