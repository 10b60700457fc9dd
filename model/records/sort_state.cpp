#include "model/records/sort_state.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "services/byte_fields.h"

namespace model {
namespace {

constexpr int kStoredSortKeyCount = 8;

// The single save area: the ten header bytes of the kind last saved, and how
// many elements the kind had then.
struct SortSaveArea {
  std::array<std::uint8_t, kStoredSortKeyCount> sortKeys{};
  std::uint8_t sortMode = 0;
  std::uint8_t descending = 0;
  int elementCount = 0;
};

SortSaveArea& SaveArea() {
  static SortSaveArea area;
  return area;
}

std::uint8_t* SortKeys(int kind) { return &Model().header[kSortKeysOffset + kStoredSortKeyCount * kind]; }

// Spare slot of the kind's records that holds the saved order word, and
// whether it holds the whole word (subjects, teachers) or its low byte.
struct SpareSlot {
  int offset;
  bool wholeWord;
};
constexpr std::array<SpareSlot, 4> kSpareSlots = {{{kSubjectOrderSaveOffset, true},
                                                   {kGroupOrderSaveOffset, false},
                                                   {kRoomOrderSaveOffset, false},
                                                   {kTeacherOrderSaveOffset, true}}};

}  // namespace

void SaveSortState(int kind) {
  kind &= 3;
  SortSaveArea& area = SaveArea();
  const auto& header = Model().header;
  std::copy_n(SortKeys(kind), kStoredSortKeyCount, area.sortKeys.begin());
  area.sortMode = header[kHandOrderOffset + kind];
  area.descending = header[kSortDescendingOffset + kind];
  area.elementCount = ElementCountOfKind(kind);
  const SpareSlot slot = kSpareSlots[kind];
  for (int e = 0; e < area.elementCount; ++e) {
    Record r = ElementRecordAt(kind, e);
    if (slot.wholeWord) services::WriteU16(r + slot.offset, OrderWord(r));
    else r[slot.offset] = static_cast<std::uint8_t>(OrderWord(r));
  }
}

int RestoreSortState(int kind) {
  kind &= 3;
  const SortSaveArea& area = SaveArea();
  auto& header = Model().header;
  std::copy(area.sortKeys.begin(), area.sortKeys.end(), SortKeys(kind));
  header[kHandOrderOffset + kind] = area.sortMode;
  header[kSortDescendingOffset + kind] = area.descending;
  const SpareSlot slot = kSpareSlots[kind];
  const int count = std::min(ElementCountOfKind(kind), area.elementCount);
  for (int e = 0; e < count; ++e) {
    Record r = ElementRecordAt(kind, e);
    if (slot.wholeWord) SetOrderWord(r, services::ReadU16(r + slot.offset));
    else r[kOrderWordOffset] = r[slot.offset];
  }
  return count;
}

}  // namespace model
