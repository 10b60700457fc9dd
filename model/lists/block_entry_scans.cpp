/*
 * Works out which periods an element takes within a block's common days, and tests whether many
 * entries carry a teacher mark. The period scan replays the entries in record order, keeping for
 * each session the offset and length of the current run of joined entries, from which the next
 * entry is placed.
 */
#include "model/lists/block_entry_scans.h"

#include <algorithm>

#include "model/lists/block_lessons.h"
#include "model/lists/entry_lists.h"
#include "model/lists/unit_entry.h"
#include "model/records/model_header.h"

namespace model {
namespace {

constexpr int kMaskBits = 64;
constexpr int kMarkV = 0x1000;  // teacher word bit 12
constexpr int kMarkZ = 0x2000;  // teacher word bit 13
constexpr int kModeMarkZ = 1;
constexpr int kModeMarkV = 2;
constexpr int kManyMarkedEntries = 5;

bool EntryHasElement(ConstWords e, int kind, int element) {
  switch (kind) {
    case kSubjects: return EntrySubject(e) == element;
    case kRooms: return EntryRoom(e) == element;
    case kTeachers: return EntryTeacher(e) == element;
    default:
      for (ConstWords g = EntryGroups(e); WordAt(g, 0) != kEndWord; g += kWordBytes) {
        if (WordAt(g, 0) == element) return true;
      }
      return false;
  }
}

std::uint64_t PeriodBits(int offset, int length) {
  if (offset >= kMaskBits) return 0;
  const int end = std::min(offset + length, kMaskBits);
  // A shift by 64 is undefined for a 64-bit value, so a full mask is written out. Offset 2 with
  // length 3 gives bits 2 to 4.
  const std::uint64_t upTo = end == kMaskBits ? ~std::uint64_t{0} : (std::uint64_t{1} << end) - 1;
  return upTo & ~((std::uint64_t{1} << offset) - 1);
}

}  // namespace

int ElementPeriodMasksInBlock(int kind, int element, int block, DayPeriodMasks& masks) {
  masks.fill(0);
  if (!IsValidBlock(block)) return 0;
  const ConstWords record = BlockRecordAt(block);
  const int common = std::min(BlockCommonDays(WordAt(record, 0)), kFormatLessons);
  std::array<int, kFormatLessons> previous{};
  std::array<int, kFormatLessons> offset{};
  int usedDays = 0;
  for (ConstWords e = record + kWordBytes; WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    std::uint8_t lengths[kFormatLessons] = {};
    ReadSubjectFormat(EntrySubject(e), lengths);
    for (int i = 0; i < kFormatLessons; ++i) {
      if (EntryJoined(e)) {
        // A joined entry keeps the offset and can only lengthen the run. Lengths 2, then 3 joined,
        // then 1 following place the last entry at offset 3, after the longer of the two.
        previous[i] = std::max<int>(previous[i], lengths[i]);
        continue;
      }
      offset[i] = EntryFollows(e) ? offset[i] + previous[i] : 0;
      previous[i] = lengths[i];
    }
    // This test comes after the offsets are updated, since entries without the element still push
    // back those that follow them.
    if (element == 0 || !EntryHasElement(e, kind, element)) continue;
    for (int i = 0; i < common; ++i) {
      if (lengths[i] == 0) continue;
      usedDays |= 1 << i;
      masks[static_cast<std::size_t>(i)] |= PeriodBits(offset[i], lengths[i]);
    }
  }
  return usedDays;
}

int CountEntriesWithTeacherFlag(int mode) {
  const int mark = mode == kModeMarkV ? kMarkV : mode == kModeMarkZ ? kMarkZ : 0;
  if (mark == 0) return 0;
  int count = 0;
  for (int block = 1; block <= BlockCount(); ++block) {
    for (ConstWords e = BlockRecordAt(block) + kWordBytes; WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
      // The count rises only for marked entries, and the fifth ends both loops; four or fewer fall
      // through to 0.
      if ((WordAt(e, 2) & mark) != 0 && ++count >= kManyMarkedEntries) return kManyMarkedEntries;
    }
  }
  return 0;
}

}  // namespace model
