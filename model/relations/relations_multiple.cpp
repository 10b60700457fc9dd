/*
 * Repairs contradictory settings of multiple groups and multiple rooms, reports them, and works
 * out which groups share units so that their hours can be compared. The whole-model checks run the
 * single-element checks in index order and sum the rows; for rooms a second pass follows the
 * chains of larger rooms. A flags word limits most messages to one showing without holding back
 * repairs. Group and room flags use the same low bits, so each of the two runs needs its own word.
 * The counting functions fill one byte per group from a walk over the units, and the hours test
 * builds on them.
 */
#include "model/relations/relations_multiple.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/records/string_ids.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "model/records/condition_access.h"
#include "model/records/element_totals.h"
#include "model/model.h"
#include "model/relations/multiple_groups.h"
#include "model/relations/multiple_rooms.h"
#include "model/lists/unit_queries_walk.h"
#include "platform/text1252.h"

namespace model {
namespace {

constexpr int kGroupDataErrorMessage = 95;
constexpr int kDisjointMinimumsMessage = 301;
constexpr int kGroupIncompatibleHoursMessage = 97;
constexpr int kGroupDistanceMessage = 396;
constexpr int kGroupDifficultMessage = 98;
constexpr int kRoomDropMultipleMessage = 447;
constexpr int kRoomSharingMessage = 4420;
constexpr int kRoomDropSharingMessage = 4421;
constexpr int kRoomNotMultipleMessage = 449;
constexpr int kRoomDropChainMessage = 450;
constexpr int kChainSumMessage = 455;
constexpr int kChainCellsMessage = 454;
constexpr int kChainSharingMessage = 4422;
constexpr int kNoDifficultLimit = 48;
constexpr int kSharedMultipleRoomBit = 0x04;

// Shows a message once per run: only when its flag is still clear.
bool FirstTime(int* flags, int flag) {
  if (*flags & flag) return false;
  *flags |= flag;
  return true;
}

// The room's code and level, a line break, then the two strings.
std::string RoomMessage(int room, int firstId, int secondId) {
  char code[16] = {};
  FormatCodeSpaceLevel(kRooms, room, code);
  return platform::Utf8From1252(code) + "\n" + services::LoadResString(firstId) + services::LoadResString(secondId);
}

void WarnRoom(int room, int* flags, int flag, int firstId, int secondId, bool asError) {
  if (!FirstTime(flags, flag)) return;
  const std::string text = RoomMessage(room, firstId, secondId);
  if (asError) {
    services::ShowErrorText(text);
  } else {
    services::ShowNoticeText(text);
  }
}

void WarnOnce(int* flags, int flag, int id) {
  if (FirstTime(flags, flag)) services::ShowErrorById(id);
}

// Brings the extra record into line with the group: a cell the group has marked gets 0, a blank
// cell keeps at most the group's multiple and no more than 15. With a multiple of 4 a count of 6
// becomes 4; with a multiple of 20 the limit is 15.
void CapExtraRecordCounts(int group, Record extra) {
  const int limit = GroupMultiple(GroupRecord(group)) < 15 ? GroupMultiple(GroupRecord(group)) : 15;
  const std::uint8_t* marks = AvailabilityGrid(GroupRecord(group));
  for (int day = 0; day < DayCount(); ++day) {
    for (int period = 0; period < PeriodsPerDay(); ++period) {
      if (GetGridMark(marks, day, period) != kMarkBlank) {
        SetGridCount(extra, day, period, 0);
      } else if (GetGridCount(extra, day, period) > limit) {
        SetGridCount(extra, day, period, limit);
      }
    }
  }
}

bool CellBlanknessDiffers(int roomA, int roomB) {
  const std::uint8_t* a = AvailabilityGrid(RoomRecord(roomA));
  const std::uint8_t* b = AvailabilityGrid(RoomRecord(roomB));
  for (int day = 0; day < DayCount(); ++day) {
    for (int period = 0; period < PeriodsPerDay(); ++period) {
      // Only blank against not blank matters: two different marks still count as equal.
      if ((GetGridMark(a, day, period) == kMarkBlank) != (GetGridMark(b, day, period) == kMarkBlank)) return true;
    }
  }
  return false;
}

// 1 when a room other than `except` (from 1) names `room` as its larger room.
bool NamedAsLargerByAnother(int room, int except) {
  for (int other = 1; other < ElementCountOfKind(kRooms); ++other) {
    if (other != except && RoomNextLarger(RoomRecord(other)) == room) return true;
  }
  return false;
}

// Walks the chain of larger rooms from room i, checking what the chain must
// share. A link that loops, is shared with another room or leaves the room
// table is cleared.
void CheckLargerRoomChain(int start, std::vector<std::uint8_t>& visited, int* flags) {
  const int rooms = ElementCountOfKind(kRooms);
  // The caller passes the same buffer for each start room, so the marks of the previous walk must
  // go first.
  std::fill(visited.begin(), visited.end(), 0);
  visited[start] = 1;
  int sum = RoomMultiple(RoomRecord(start));
  int current = start;
  int next = RoomNextLarger(RoomRecord(current));
  while (next != 0) {
    // The range test comes first because it guards the index into visited. With links 3 to 5 and 5
    // to 3, a walk from 3 finds 3 already visited and clears the link of 5; the earlier part of
    // the chain stays.
    if (next >= rooms || visited[next] || NamedAsLargerByAnother(next, current)) {
      SetRoomNextLarger(RoomRecord(current), 0);
      MarkDataModified();
      WarnOnce(flags, kFlagChainLink, kSmallerRoomLinkMessage);
      if (Notifications().refreshDataWindows) Notifications().refreshDataWindows();
      return;
    }
    visited[next] = 1;
    sum += RoomMultiple(RoomRecord(next));
    // Maxima of 200 and 60 add up to 260 and bring the message; the walk goes on, since later
    // links still need checking.
    if (sum > 255) WarnOnce(flags, kFlagChainSum, kChainSumMessage);
    if ((RoomSharing(RoomRecord(current)) & 3) != (RoomSharing(RoomRecord(next)) & 3)) {
      WarnOnce(flags, kFlagChainSharing, kChainSharingMessage);
    }
    // Cells are compared with the start room, while sharing is compared between neighbours.
    // Testing the flag first saves scanning both grids once the message has been shown.
    if (!(*flags & kFlagChainCells) && CellBlanknessDiffers(start, next)) {
      WarnOnce(flags, kFlagChainCells, kChainCellsMessage);
    }
    current = next;
    next = RoomNextLarger(RoomRecord(current));
  }
}

int GroupTotalHours(int group, const std::int16_t* groupTotals, int listKind) {
  if (groupTotals != nullptr) return groupTotals[group];
  ElementTotals totals{};
  if (listKind == 6) {
    CountElementTotals(kGroups, group, &totals, 0, nullptr);
  } else {
    CountElementTotalsInBlocks(kGroups, group, &totals, 0, nullptr);
  }
  return totals.values[0];
}

// The single partner named among bytes 152-155 of group h, or -1 when none
// or more than one is named.

bool IsGroupIndex(int group) { return group >= 0 && group < ElementCountOfKind(kGroups); }

}  // namespace

int CheckMultipleGroup(int group, int* flags) {
  if (!IsGroupIndex(group)) return 0;
  const Record record = GroupRecord(group);
  const int multiple = GroupMultiple(record);
  // An ordinary group must not keep an extra record number, so a leftover one is reported and set
  // to 0.
  if (multiple == 0) {
    if (GroupExtraRecordNumber(record) != 0) {
      services::ShowErrorById(kGroupDataErrorMessage);
      SetGroupExtraRecordNumber(record, 0);
      MarkDataModified();
    }
    return 0;
  }
  if (GroupIncompatibleSets(record) != 0 && FirstTime(flags, kFlagGroupIncompatibleHours)) {
    services::ShowNoticeById(kGroupIncompatibleHoursMessage);
  }
  if (GroupDistance(record) != 0 && FirstTime(flags, kFlagGroupDistance)) services::ShowNoticeById(kGroupDistanceMessage);
  const int difficult = GroupMaxDifficult(record);
  // With 6 periods a day a value of 5 brings the notice and a value of 6 does not. The setting
  // itself is left as it is.
  if (!(*flags & kFlagGroupDifficult) && difficult < kNoDifficultLimit && difficult < PeriodsPerDay()) {
    *flags |= kFlagGroupDifficult;
    services::ShowNoticeById(kGroupDifficultMessage);
  }
  // Extra records follow the groups in the same array and are numbered from 1, so with 40 groups
  // number 1 is record 40.
  const int extra = ElementCountOfKind(kGroups) + GroupExtraRecordNumber(record) - 1;
  if (GroupExtraRecordNumber(record) == 0 || extra >= ElementCountOfKind(kGroups) + ElementCount(kCountExtraGroups)) {
    // No extra record, or one the group array does not hold: the group can
    // no longer be multiple.
    services::ShowErrorById(kGroupDataErrorMessage);
    SetGroupMultiple(record, 0);
    MarkDataModified();
    return multiple;
  }
  CapExtraRecordCounts(group, ElementRecordAt(kGroups, extra));
  return multiple;
}

int CheckMultipleRoom(int room, int* flags) {
  const int rooms = ElementCountOfKind(kRooms);
  if (room < 0 || room >= rooms) return 0;
  const Record record = RoomRecord(room);
  // This part may set the multiple to 0. The test after it reads the record again, so a room that
  // has just become ordinary also loses its chain links.
  if (RoomMultiple(record) != 0) {
    const int ringNext = RoomEquivalentNext(record);
    if (ringNext > 0 && ringNext < rooms) {
      WarnRoom(room, flags, kFlagRoomInRing, kRoomContradictionMessage, kRoomDropMultipleMessage, false);
      SetRoomMultiple(record, 0);
    } else if (RoomField61(record) != 0) {
      WarnRoom(room, flags, kFlagRoomSeparated, kRoomContradictionMessage, kRoomDropMultipleMessage, false);
      SetRoomMultiple(record, 0);
    }
    const int sharing = RoomSharing(record);
    // A sharing value of 6 has this bit and a low bit set, so it becomes 2; a value of 4 stays.
    if ((sharing & kSharedMultipleRoomBit) && (sharing & 3)) {
      WarnRoom(room, flags, kFlagRoomSharingNoSmaller, kRoomSharingMessage, kRoomDropSharingMessage, false);
      SetRoomSharing(record, sharing & ~kSharedMultipleRoomBit);
    }
  }
  if (RoomMultiple(record) != 0 || room == 0) return RoomMultiple(record);
  bool cleared = false;
  // The link from a smaller room is stored in that room's record, so both that link and this
  // room's own must be cleared to take the room out of its chain.
  const int smaller = FindSmallerRoom(room);
  if (smaller != 0) {
    SetRoomNextLarger(RoomRecord(smaller), 0);
    cleared = true;
  }
  if (RoomNextLarger(record) != 0) {
    SetRoomNextLarger(record, 0);
    cleared = true;
  }
  if (cleared) {
    MarkDataModified();
    WarnRoom(room, flags, kFlagRoomNotMultiple, kRoomNotMultipleMessage, kRoomDropChainMessage, true);
  }
  return 0;
}

int CheckMultipleGroups(int* flags) {
  // Each group takes one row and its multiple adds more: 100 groups, one of them with a multiple
  // of 4, give 104.
  int total = ElementCountOfKind(kGroups);
  for (int group = 0; group < ElementCountOfKind(kGroups); ++group) {
    total += CheckMultipleGroup(group, flags);
    if (total > kMaxMultipleRows) {
      services::ShowErrorById(kTooManyMultipleGroupsMessage);
      return total;
    }
  }
  return total;
}

int CheckMultipleRooms(int* flags) {
  const int rooms = ElementCountOfKind(kRooms);
  int total = rooms;
  bool full = false;
  for (int room = 0; room < rooms; ++room) {
    const int rows = CheckMultipleRoom(room, flags);
    // Past the limit the total stays at the value that crossed it, but the loop goes on because
    // the remaining rooms still need their repairs.
    if (full) continue;
    total += rows;
    if (total > kMaxMultipleRows) {
      full = true;
      WarnOnce(flags, kFlagTooManyRooms, kTooManyMultipleRoomsMessage);
    }
  }
  std::vector<std::uint8_t> visited(static_cast<std::size_t>(rooms > 0 ? rooms : 1), 0);
  // Chains are walked after all rooms have been checked, since that pass removes links to and from
  // ordinary rooms.
  for (int room = 1; room < rooms; ++room) CheckLargerRoomChain(room, visited, flags);
  return total;
}

int CheckDisjointMultipleGroup(int group) {
  if (!IsGroupIndex(group)) return 0;
  const Record record = GroupRecord(group);
  if (GroupMultiple(record) == 0 || GroupMaxMultipleCells(record) < CellsPerWeek()) return 0;
  bool disjoint = false;
  for (int slot = 0; slot < kGroupJoinedSlots; ++slot) disjoint = disjoint || GroupJoinedPlusOne(record, slot) != 0;
  const int extra = ExtraRecordOfMultipleGroup(kGroups, group);
  if (!disjoint || extra < 0) return 0;
  const std::uint8_t* counts = ElementRecordAt(kGroups, extra);
  for (int day = 0; day < DayCount(); ++day) {
    for (int period = 0; period < PeriodsPerDay(); ++period) {
      // One marked cell or one count of 0 is enough to leave without the message.
      if (GetGridMark(AvailabilityGrid(record), day, period) != kMarkBlank) return 0;
      if (GetGridCount(counts, day, period) == 0) return 0;
    }
  }
  char description[100] = {};
  DescribeElement(group, kGroups, description);
  services::ShowErrorByIdWithText(kDisjointMinimumsMessage, platform::Utf8From1252(description), '\n');
  return 1;
}

namespace {

// Calls visit once per unit with the flags (one byte per group) of the
// groups the unit holds; counts starts at 1 for every group.
void WalkUnitGroupFlags(std::uint8_t* counts, int groups,
                        const std::function<void(const std::vector<std::uint8_t>&)>& visit) {
  // Starting at 1 leaves 0 free to mean ruled out; the callers take the extra 1 off at the end.
  std::fill(counts, counts + groups, 1);
  std::vector<std::uint8_t> inUnit(static_cast<std::size_t>(groups), 0);
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    std::fill(inUnit.begin(), inUnit.end(), 0);
    ForEachUnitGroup(unit, [&](ConstWords, int g) {
      if (g < groups) inUnit[g] = 1;
    });
    visit(inUnit);
  }
}

}  // namespace

// Each unit that holds the given group sets the groups missing from it to 0. With units {2,5}, {2}
// and {5}, group 5 rises to 2, drops to 0 at the second unit and stays there, so for group 2 the
// result is 0 and its own count ends as 2.
int CountGroupsInAllUnitsOf(int group, std::uint8_t* counts) {
  const int groups = ElementCountOfKind(kGroups);
  WalkUnitGroupFlags(counts, groups, [&](const std::vector<std::uint8_t>& inUnit) {
    for (int g = 0; g < groups; ++g) {
      // A 0 is final and must not be raised again; 255 is held so that the byte does not wrap to 0
      // and look ruled out.
      if (inUnit[g] && counts[g] != 0 && counts[g] != 255) ++counts[g];
    }
    if (IsGroupIndex(group) && inUnit[group]) {
      for (int g = 0; g < groups; ++g) {
        if (!inUnit[g]) counts[g] = 0;
      }
    }
  });
  // A value of 1 means that no unit holds the group. The counts still contain the extra 1 then, so
  // the returned 0 has to be tested before they are used.
  if (!IsGroupIndex(group) || counts[group] <= 1) return 0;
  --counts[group];
  int others = 0;
  for (int g = 0; g < groups; ++g) {
    if (g != group && counts[g] != 0) {
      --counts[g];
      ++others;
    }
  }
  return others;
}

// Here a unit without the given group rules out the groups it holds. With units {2,5}, {2,7} and
// {7}, group 7 is set to 0 at the third unit, group 5 ends at 1, and for group 2 the result is 1.
int CountGroupsOnlyWith(int group, std::uint8_t* counts) {
  const int groups = ElementCountOfKind(kGroups);
  WalkUnitGroupFlags(counts, groups, [&](const std::vector<std::uint8_t>& inUnit) {
    const bool holdsGroup = IsGroupIndex(group) && inUnit[group] != 0;
    for (int g = 0; g < groups; ++g) {
      if (inUnit[g] == 0) continue;
      if (holdsGroup) {
        if (counts[g] != 0 && counts[g] != 255) ++counts[g];
      } else if (g != group) {
        counts[g] = 0;
      }
    }
  });
  if (!IsGroupIndex(group) || counts[group] <= 1) return 0;
  --counts[group];
  int others = 0;
  for (int g = 0; g < groups; ++g) {
    if (g == group || counts[g] == 0) continue;
    // A group that stands in no unit still has its starting 1 here, drops to 0 and is not counted.
    if (--counts[g] > 0) ++others;
  }
  return others;
}

int CountCellsFreeForEither(int groupA, int groupB) {
  const std::uint8_t* a = AvailabilityGrid(GroupRecord(groupA));
  const std::uint8_t* b = AvailabilityGrid(GroupRecord(groupB));
  int cells = 0;
  for (int day = 0; day < DayCount(); ++day) {
    for (int period = 0; period < PeriodsPerDay(); ++period) {
      if (GetGridMark(a, day, period) == kMarkBlank || GetGridMark(b, day, period) == kMarkBlank) ++cells;
    }
  }
  return cells;
}

int SingleDisjointPartner(int group) {
  if (!IsGroupIndex(group)) return -1;
  const ConstRecord record = GroupRecord(group);
  int partner = -1;
  int named = 0;
  for (int i = 0; i < kGroupJoinedSlots; ++i) {
    if (GroupJoinedPlusOne(record, i) != 0) {
      ++named;
      // Slots hold the group number plus one, so a stored 8 names group 7. The number is not
      // checked against the group count; callers must do that before using it as an index.
      partner = GroupJoinedPlusOne(record, i) - 1;
    }
  }
  return named == 1 ? partner : -1;
}

int CompareGroupPairHours(int groupA, int groupB) {
  if (!IsGroupIndex(groupA) || !IsGroupIndex(groupB)) return 0;
  int classes = 0;
  int cells = CountCellsFreeForEither(groupA, groupB);
  for (int g : {groupA, groupB}) {
    classes += IsMultipleGroup(g) != 0 ? GroupMaxMultipleCells(GroupRecord(g)) : GroupTotalHours(g, nullptr, 6);
    cells += TallyElementInUnits(kGroups, g, nullptr);
  }
  // Hours of 30 and cells of 30 give 30 * 65536 + 30 = 1966110. The mask keeps the cells out of
  // the hours half.
  return (classes << 16) | (cells & 0xFFFF);
}

// Looks for a group h that stands in all units of the given group and names a single disjoint
// partner, then tests whether the hours of the group and that partner fill the cells free for
// either. Finding no such h or partner also gives 1.
int MultipleGroupHoursMismatch(int group, int hours, int assigned, const std::int16_t* groupTotals,
                               int listKind) {
  if (!IsGroupIndex(group) || IsMultipleGroup(group) || assigned >= hours) return 0;
  if (GetGroupField178(group) != 0) return 0;
  const int groups = ElementCountOfKind(kGroups);
  std::vector<std::uint8_t> counts(static_cast<std::size_t>(groups), 0);
  if (CountGroupsInAllUnitsOf(group, counts.data()) == 0) return 1;
  const int own = counts[group];
  for (int h = 0; h < groups; ++h) {
    // Groups present in every unit of the given group have at least as many units as it has, so
    // this skips just those set to 0.
    if (h == group || counts[h] < own) continue;
    const bool sameRows = IsMultipleGroup(h) ? GroupMaxMultipleCells(GroupRecord(h)) == own : counts[h] == own;
    const int partner = sameRows ? SingleDisjointPartner(h) : -1;
    if (!IsGroupIndex(partner)) continue;
    if (!IsMultipleGroup(partner)) {
      // With 4 hours assigned and 26 for the partner, 30 cells free for either give 0 and 31 give
      // 1. An ordinary partner settles the answer; no further h is tried.
      return assigned + GroupTotalHours(partner, groupTotals, listKind) == CountCellsFreeForEither(group, partner)
                 ? 0
                 : 1;
    }
    // A multiple partner must first complete the hours, as 4 assigned and a maximum of 26 do for
    // 30; otherwise the next h is tried.
    if (hours != assigned + GroupMaxMultipleCells(GroupRecord(partner))) continue;
    std::vector<std::uint8_t> partnerCounts(static_cast<std::size_t>(groups), 0);
    if (CountGroupsOnlyWith(partner, partnerCounts.data()) == 0) continue;
    for (int q = 0; q < groups; ++q) {
      if (q == partner || partnerCounts[q] == 0 || IsMultipleGroup(q) || IsFictitiousElement(kGroups, q)) continue;
      // One ordinary group that meets only with the partner and fills the free cells is enough. If
      // none does, the answer is 1 without trying another h.
      if (assigned + GroupTotalHours(q, groupTotals, listKind) == CountCellsFreeForEither(group, q)) return 0;
    }
    return 1;
  }
  return 1;
}

}  // namespace model
