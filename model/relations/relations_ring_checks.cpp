/*
 * Checks that the links joining rooms, groups or teachers into rings lead back to their start, and
 * that each kind's display order is a permutation. The ring checks share one walk with a bounded
 * number of steps. The first broken ring resets those links for the whole kind, marks the data as
 * modified and ends the check with 0. The order check instead repairs each kind on its own and
 * goes on to the next.
 */
#include "model/relations/relations_ring_checks.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/records/string_ids.h"
#include "services/message_boxes.h"
#include "model/model.h"
#include "model/relations/relations.h"

namespace model {
namespace {

constexpr int kEquivalentRoomsErrorMessage = 236;
constexpr int kEquivalentAssociationMessage = 456;
constexpr int kLinkedGroupsErrorMessage = 362;
constexpr int kSameTimetableErrorMessage = 303;
constexpr int kAccumulatedErrorMessage = 419;
constexpr int kNoLinkedGroup = 255;
constexpr int kComplementaryRingSteps = 256;
constexpr int kOrderErrorMessages = 237;  // + kind
constexpr int kOrderFlagBits = 0xF000;

// Follows next() from `from` for at most `steps` steps; true when it meets
// `target`. A 0 or negative link ends the walk when zeroEnds.
template <typename Next>
bool ComesBackTo(int target, int from, int steps, bool zeroEnds, Next next) {
  int current = from;
  // The step limit ends a walk caught in a loop without the target: with links 2 to 3 and 3 to 2,
  // target 1 is never met.
  for (int step = 0; step < steps; ++step) {
    // Tested before the end conditions, so a target of 0 can be met even where 0 ends the walk.
    if (current == target) return true;
    if (current < 0 || (zeroEnds && current == 0)) return false;
    current = next(current);
  }
  return current == target;
}

bool EquivalentRoomValid(int room) {
  const int next = NextEquivalentRoom(room);
  if (next == 0 || next == room) return true;
  if (RoomMultiple(RoomRecord(room)) != 0) {
    services::ShowErrorById(kRoomContradictionMessage);
    return false;
  }
  // Comparing a room with just its next one is enough, because the caller does so room after room
  // and equality carries round the ring.
  if (RoomAssociatedMultiple(RoomRecord(next)) != RoomAssociatedMultiple(RoomRecord(room))) {
    services::ShowErrorById(kEquivalentAssociationMessage);
    return false;
  }
  return ComesBackTo(room, next, kEquivalentRoomSteps, true, NextEquivalentRoom);
}

// The teacher ring of one link word: every teacher with a
// link must be met again within 512 steps; otherwise every link is cleared.
int CheckTeacherRing(void (*setLink)(Record, int), int (*next)(int), int message) {
  const int teachers = ElementCountOfKind(kTeachers);
  for (int t = 0; t < teachers; ++t) {
    const int first = next(t);
    if (first == 0 || ComesBackTo(t, first, kTeacherRingSteps, true, next)) continue;
    // Intact rings are cleared as well, which leaves no link to check and lets the function return
    // at once.
    for (int u = 0; u < teachers; ++u) setLink(TeacherRecord(u), 0);
    MarkDataModified();
    services::ShowErrorById(message);
    return 0;
  }
  return 1;
}

}  // namespace

int CheckEquivalentRoomRings() {
  const int rooms = ElementCountOfKind(kRooms);
  for (int room = 0; room < rooms; ++room) {
    if (EquivalentRoomValid(room)) continue;
    for (int r = 0; r < rooms; ++r) SetRoomEquivalentNext(RoomRecord(r), 0);
    MarkDataModified();
    services::ShowErrorById(kEquivalentRoomsErrorMessage);
    return 0;
  }
  return 1;
}

int LinkedGroupOf(int group) {
  const int groups = ElementCountOfKind(kGroups);
  if (group < 0 || group >= groups) return kNoLinkedGroup;
  const int linked = GroupLinked(GroupRecord(group));
  // A stored number beyond the groups reads as no link: with 40 groups, 60 gives 255.
  return linked < groups ? linked : kNoLinkedGroup;
}

int CheckLinkedGroups() {
  const int groups = ElementCountOfKind(kGroups);
  for (int group = 0; group < groups; ++group) {
    const int linked = LinkedGroupOf(group);
    if (linked == kNoLinkedGroup || linked == group) continue;
    // Group 0 is a valid member, so 0 does not end this walk; a missing link is turned into -1,
    // which does. No ring can be longer than the number of groups.
    const bool closes = ComesBackTo(group, linked, groups, false, [](int g) {
      const int next = LinkedGroupOf(g);
      return next == kNoLinkedGroup ? -1 : next;
    });
    if (closes) continue;
    for (int g = 0; g < groups; ++g) SetGroupLinked(GroupRecord(g), kNoLinkedGroup);
    MarkDataModified();
    services::ShowErrorById(kLinkedGroupsErrorMessage);
    return 0;
  }
  return 1;
}

int CheckComplementaryGroupRings() {
  const int groups = ElementCountOfKind(kGroups);
  for (int group = 0; group < groups; ++group) {
    if (ComesBackTo(group, NextComplementaryGroup(group), kComplementaryRingSteps, false, [groups](int g) {
          // A stored link may lie beyond the group count; -1 ends the walk before such a number is
          // followed.
          return g < groups ? NextComplementaryGroup(g) : -1;
        })) {
      continue;
    }
    for (int g = 0; g < groups; ++g) SetGroupComplementaryNext(GroupRecord(g), g);
    MarkDataModified();
    return 0;
  }
  return 1;
}

int CheckTeacherRings() {
  // When the first kind of ring fails, the second is not checked in this call.
  if (!CheckTeacherRing(SetTeacherSameTimetableNext, NextSameTimetableTeacher, kSameTimetableErrorMessage)) return 0;
  return CheckTeacherRing(SetTeacherSeveralNext, NextAccumulatedTeacher, kAccumulatedErrorMessage);
}

// One kind's order: every position shows a distinct element of the kind,
// and rooms and teachers show element 0 first.
bool ElementOrderValid(int kind, std::vector<std::uint8_t>& seen) {
  const int count = ElementCountOfKind(kind);
  std::fill(seen.begin(), seen.end(), 0);
  for (int p = 0; p < count; ++p) {
    const int e = OrderWord(ElementRecordAt(kind, p)) & 0xFFF;
    // Distinct numbers below count in count positions leave no gap, so missing elements need no
    // test of their own. With 3 elements, the order 2, 0, 2 fails at the third position.
    if (e >= count || seen[static_cast<std::size_t>(e)] != 0) return false;
    seen[static_cast<std::size_t>(e)] = 1;
  }
  const bool zeroFirst = kind == kRooms || kind == kTeachers;
  return !zeroFirst || count == 0 || (OrderWord(ElementRecordAt(kind, 0)) & 0xFFF) == 0;
}

int CheckElementOrders() {
  int largest = 0;
  // One buffer sized for the largest kind serves all of them; ElementOrderValid clears it on each
  // call.
  for (int kind = 0; kind < kElementKindCount; ++kind) largest = std::max(largest, ElementCountOfKind(kind));
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(largest));
  int result = 1;
  for (int kind = 0; kind < kElementKindCount; ++kind) {
    if (ElementOrderValid(kind, seen)) continue;
    const int count = ElementCountOfKind(kind);
    for (int p = 0; p < count; ++p) {
      Record r = ElementRecordAt(kind, p);
      // Keeps the top four bits and writes the position into the rest: 0x3005 at position 2
      // becomes 0x3002.
      SetOrderWord(r, (OrderWord(r) & kOrderFlagBits) | p);
    }
    MarkDataModified();
    services::ShowErrorById(kOrderErrorMessages + kind);
    result = 0;
  }
  return result;
}

}  // namespace model
