#include "model/working/chain_leader.h"

#include <algorithm>
#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/unit_relations.h"
#include "model/relations/relations.h"
#include "model/working/generation_prep.h"
#include "model/working/working_timetable.h"

namespace model {
namespace {

// Scratch bits per element number: present in the current member, absent
// again after having been present, seen. Rooms in the low nibble, teachers
// in the high one.
constexpr int kPresent = 0x01;
constexpr int kGone = 0x02;
constexpr int kSeen = 0x04;
constexpr int kTeacherShift = 4;
constexpr int kRingSteps = 256;

void MarkMemberElements(int member, std::vector<std::uint8_t>& marks) {
  const int size = static_cast<int>(marks.size());
  for (ConstWords e = EntriesOfUnitOrBlock(member, 6); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    const int room = RoomRingRepresentative(EntryRoom(e));
    const int teacher = EntryTeacher(e);
    if (room > 0 && room < size) marks[room] |= kPresent;
    if (teacher > 0 && teacher < size) marks[teacher] |= kPresent << kTeacherShift;
  }
}

// Steps the marks after one member; false when an element came back after
// a break in its run.
bool StepRuns(std::vector<std::uint8_t>& marks) {
  for (std::uint8_t& mark : marks) {
    for (const int shift : {0, kTeacherShift}) {
      const int present = kPresent << shift;
      if ((mark & present) != 0) {
        if ((mark & (kGone << shift)) != 0) return false;
        mark |= kSeen << shift;
      } else if ((mark & (kSeen << shift)) != 0) {
        mark |= kGone << shift;
      }
    }
    mark &= ~(kPresent | kPresent << kTeacherShift);
  }
  return true;
}

// Every room and teacher appears in one unbroken run of the chain's units
// when the chain is walked from r.
bool RunsUnbrokenFrom(int r, std::vector<std::uint8_t>& marks) {
  std::fill(marks.begin(), marks.end(), 0);
  int member = r;
  for (int step = 0; step < kMaxChainUnits; ++step) {
    MarkMemberElements(member, marks);
    if (!StepRuns(marks)) return false;
    member = NextUnitInChain(member);
    if (member == r) break;
  }
  return true;
}

}  // namespace

int LeadingUnitOfChain(int unit) {
  if (!IsValidUnit(unit)) return unit;
  int member = unit;
  for (int step = 0; step < kMaxChainUnits; ++step) {
    const int link = GetUnitChainLink(member);
    if ((link & kLastMark) != 0) return link & 0x7FFF;
    member = link & 0x7FFF;
    if (member == unit) break;
  }
  if ((UnitRunFlagsInWorkingTimetable(unit) & kRunChainDiffers) == 0) return unit;
  std::vector<std::uint8_t> marks(static_cast<std::size_t>(std::max(GetLargestElementCount(), 1)), 0);
  int candidate = unit;
  for (int step = 0; step < kMaxChainUnits; ++step) {
    if (RunsUnbrokenFrom(candidate, marks)) return candidate;
    candidate = NextUnitInChain(candidate);
    if (candidate == unit) break;
  }
  return unit;
}

int RoomRingRepresentative(int room) {
  if (room == 0) return 0;
  int smallest = room;
  int r = room;
  for (int step = 0; step < kRingSteps; ++step) {
    r = NextEquivalentRoom(r);
    if (r == 0 || r == room) break;
    smallest = std::min(smallest, r);
  }
  return smallest;
}

}  // namespace model
