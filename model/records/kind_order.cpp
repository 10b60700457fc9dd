/*
 * Copies everything that decides a kind's display order and writes it back later. The sort
 * settings live in the model header, while the order words are spread over the element records, so
 * both places are read and written.
 */
#include "model/records/kind_order.h"

#include <algorithm>
#include <cassert>

#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"

namespace model {
namespace {

constexpr int kSortKeyCount = 8;

std::uint8_t* SortKeys(int kind) { return &Model().header[kSortKeysOffset + kSortKeyCount * kind]; }

}  // namespace

KindOrder SaveKindOrder(int kind) {
  // Kind 6 becomes 2; the copy stores the masked number, which satisfies the assert in
  // RestoreKindOrder.
  kind &= 3;
  const auto& header = Model().header;
  KindOrder copy;
  copy.kind = kind;
  std::copy_n(SortKeys(kind), kSortKeyCount, copy.sortKeys.begin());
  copy.handOrder = header[kHandOrderOffset + kind];
  copy.descending = header[kSortDescendingOffset + kind];
  const int count = ElementCountOfKind(kind);
  copy.orderWords.reserve(static_cast<std::size_t>(count));
  for (int e = 0; e < count; ++e) copy.orderWords.push_back(OrderWord(ElementRecordAt(kind, e)));
  return copy;
}

void RestoreKindOrder(const KindOrder& saved) {
  assert(saved.kind >= 0 && saved.kind <= 3);
  auto& header = Model().header;
  std::copy(saved.sortKeys.begin(), saved.sortKeys.end(), SortKeys(saved.kind));
  header[kHandOrderOffset + saved.kind] = saved.handOrder;
  header[kSortDescendingOffset + saved.kind] = saved.descending;
  // With 10 saved words and 8 elements now, 8 are written. Words return by record index, so
  // records must not be rearranged in between.
  const int count = std::min(ElementCountOfKind(saved.kind), static_cast<int>(saved.orderWords.size()));
  for (int e = 0; e < count; ++e) SetOrderWord(ElementRecordAt(saved.kind, e), saved.orderWords[e]);
}

}  // namespace model
