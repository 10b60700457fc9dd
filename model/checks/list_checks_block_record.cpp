// Tests over one block record: an element used twice at the same moment, and
// the classes that the block puts into a multiple room at once.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "services/message_boxes.h"
#include "services/numbers.h"
#include "model/lists/block_lessons.h"
#include "model/records/element_texts.h"
#include "model/records/elements.h"
#include "model/lists/entry_lists.h"
#include "model/checks/list_checks.h"
#include "model/records/model_header.h"
#include "model/relations/multiple_rooms.h"
#include "model/relations/relations.h"
#include "platform/text1252.h"

namespace model {
namespace {

constexpr int kCommonDaysOverCheck = 5376;
constexpr int kRoomBeyondCountCheck = 6202;
constexpr int kMaxShiftedPeriods = 63;

int EntryField(ConstWords e, int kind) {
  switch (kind) {
    case 0: return EntrySubject(e);
    case 2: return EntryRoom(e);
    case 3: return EntryTeacher(e);
    default: return -1;
  }
}

bool IsInEquivalentRing(int from, int room) {
  int r = from;
  for (int steps = 0; steps < ElementCount(kCountRooms); ++steps) {
    r = NextEquivalentRoom(r);
    if (r == 0 || r == from) return false;
    if (r == room) return true;
  }
  return false;
}

bool IsSmallerRoomOfChain(int multiple, int room) {
  int s = multiple;
  for (int steps = 0; steps < ElementCount(kCountRooms); ++steps) {
    s = FindSmallerRoom(s);
    if (s <= 0) return false;
    if (s == room) return true;
  }
  return false;
}

int RoomUses(int entryRoom, int room) {
  if (entryRoom == room) return 1;
  if (entryRoom == 0) return 0;
  int uses = IsInEquivalentRing(entryRoom, room) ? 1 : 0;
  if (GetRoomMaxClasses(entryRoom) == 0 && GetAssociatedMultipleRoom(entryRoom) != 0) {
    uses += GetAssociatedMultipleRoom(entryRoom) == room ? 1 : 0;
  } else if (GetRoomMaxClasses(entryRoom) > 0 && IsSmallerRoomOfChain(entryRoom, room)) {
    ++uses;
  }
  return uses;
}

}  // namespace

int TestRepeatedElementInBlockRecord(int kind, int element, ConstWords record) {
  if (element == 0 || (kind == 2 && GetRoomMaxClasses(element) > 0)) return 0;
  int common = BlockCommonDays(WordAt(record, 0));
  if (common > kFormatLessons) {
    services::Checkpoint(kCommonDaysOverCheck);
    common = kFormatLessons;
  }
  const int commonMask = (1 << common) - 1;
  std::array<std::uint64_t, kFormatLessons> occupied{};
  std::array<int, kFormatLessons> offset{};
  std::array<int, kFormatLessons> current{};
  int usedCommon = 0;
  int usedOwn = 0;
  for (ConstWords e = record + kWordBytes; WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    const ConstRecord subject = SubjectRecord(EntrySubject(e));
    if (!EntryJoined(e)) {
      for (int i = 0; i < kFormatLessons; ++i) offset[i] = EntryFollows(e) ? offset[i] + current[i] : 0;
      for (int i = 0; i < kFormatLessons; ++i) current[i] = SubjectFormat(subject, i);
      usedOwn = 0;
    } else {
      for (int i = 0; i < kFormatLessons; ++i) current[i] = std::max(current[i], SubjectFormat(subject, i));
    }
    if (EntryField(e, kind) != element) continue;
    const int lessons = FormatSessionMask(subject, kFormatLessons);
    std::array<std::uint64_t, kFormatLessons> periods{};
    bool overlap = false;
    for (int i = 0; i < common; ++i) {
      const int length = SubjectFormat(subject, i);
      if (length == 0 || offset[i] + length > kMaxShiftedPeriods) continue;
      periods[i] = ((std::uint64_t{1} << length) - 1) << offset[i];
      overlap = overlap || (periods[i] & occupied[i]) != 0;
    }
    if (((lessons & usedCommon) != 0 && overlap) || (lessons & usedOwn) != 0) return 1;
    usedOwn |= lessons & ~commonMask;
    usedCommon |= lessons & commonMask;
    for (int i = 0; i < common; ++i) occupied[i] |= periods[i];
  }
  return 0;
}

int TestBlockRecord(int kind, int element, int block) {
  return TestRepeatedElementInBlockRecord(kind, element, BlockRecordAt(block));
}

int CheckRepeatedTeacherInBlockRecord(ConstWords record) {
  std::array<std::uint8_t, 512> counts{};
  for (ConstWords e = record + kWordBytes; WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    std::uint8_t& count = counts[EntryTeacher(e)];
    if (count < 2) ++count;
  }
  for (int t = 1; t < static_cast<int>(counts.size()); ++t) {
    if (counts[t] > 1 && TestRepeatedElementInBlockRecord(3, t, record)) {
      services::ShowErrorById(kTeacherRepeatedInBlockMessage);
      return 1;
    }
  }
  return 0;
}

int CountElementUsesInEntryList(int kind, int element, ConstWords list) {
  int uses = 0;
  for (ConstWords e = list; WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    if (kind == 1) {
      for (ConstWords g = EntryGroups(e); WordAt(g, 0) != kEndWord; g += kWordBytes) uses += WordAt(g, 0) == element;
    } else if (kind == 2) {
      uses += RoomUses(EntryRoom(e), element);
    } else {
      uses += EntryField(e, kind) == element;
    }
  }
  return uses;
}

int MaxElementUseInBlockRecord(int kind, int element, ConstWords record) {
  int most = 0;
  ForEachBlockPeriod(record, kSessionMaskClearFlags, false, [&](ConstWords list) {
    most = std::max(most, CountElementUsesInEntryList(kind, element, list));
  });
  return most;
}

int TestRoomCapacityInBlockRecord(int room, ConstWords record, int report) {
  if (room == 0) return 0;
  if (room >= ElementCount(kCountRooms)) {
    services::Checkpoint(kRoomBeyondCountCheck);
    return 0;
  }
  if (GetRoomMaxClasses(room) == 0) room = GetAssociatedMultipleRoom(room);
  if (room == 0) return 0;
  const int demand = MaxElementUseInBlockRecord(2, room, record);
  const int capacity = SumRoomMaxClassesOverChain(room);
  if (capacity < demand && report) {
    char description[128] = {};
    DescribeElement(room, 2, description);
    services::ShowErrorText(platform::Utf8From1252(description) + "\n" + services::LoadResString(kRoomOverCapacityMessage));
  }
  return capacity < demand ? 1 : 0;
}

int TestBlockEntryPair(int room, int block, int report) {
  return TestRoomCapacityInBlockRecord(room, BlockRecordAt(block), report);
}

}  // namespace model
