// AnalyseShiftsAndDifficulty: the shifts in which each group can have
// classes, the teachers who teach groups of both shifts, and the rooms and
// teachers whose units can only go into a few cells.
#include <algorithm>
#include <cstring>
#include <vector>

#include "model/records/element_totals.h"
#include "model/working/generation_prep.h"
#include "model/model.h"
#include "model/lists/unit_descriptions.h"
#include "model/lists/unit_queries_walk.h"

namespace model {
namespace {

// Rooms and teachers share one byte array indexed by element number, so room 5 and teacher 5 use
// the same byte and need separate bits. The tight bits are the raw finding, the difficult bits the
// final verdict.
constexpr int kTightRoom = 0x20;
constexpr int kTightTeacher = 0x40;
constexpr int kDifficultRoom = 0x02;
constexpr int kDifficultTeacher = 0x04;
constexpr int kNeither = 4;

// Returns 1 for a group with free cells in the first half only, 2 for the second half only, 3 for
// both and 4 for none.
int ShiftClassOf(int g) {
  if (!IsRealGroup(g) || GroupHasNoFreeCell(g)) return kNeither;
  std::vector<std::uint8_t> mask(256, 0);
  AddElementToCellMask(mask.data(), g, kGroups);
  const DerivedDayTables& t = DayTables();
  const int periods = PeriodsPerDay();
  int c = 0;
  for (int d = 0; d < DayCount(); ++d) {
    for (int p = t.dayHalfRanges[0]; p <= t.dayHalfRanges[1]; ++p) c |= mask[d * periods + p] == 0 ? 1 : 0;
    if (t.dayHalfCount == 2) {
      for (int p = t.dayHalfRanges[2]; p <= t.dayHalfRanges[3]; ++p) c |= mask[d * periods + p] == 0 ? 2 : 0;
    }
  }
  return c == 0 ? kNeither : c;
}

// A group of class c sets bit c - 1 on its teachers, so classes 1, 2 and 3 become 1, 2 and 4.
// Units fixed in a cell are passed over.
void MarkTeachersOfBothShifts(std::uint8_t* difficulty, const std::uint8_t* shifts) {
  for (int u = 1; u <= UnitCount(); ++u) {
    const int header = GetUnitPlacementWord(u);
    if (!IsValidUnit(u) || (IsPlacedHeader(header) && GetUnitFixCode(u) != 0)) continue;
    ForEachUnitEntry(u, [&](ConstWords e, const UnpackedUnitEntry& x) {
      if (x.subject < ElementCountOfKind(kSubjects) && SubjectComplementary(SubjectRecord(x.subject))) return;
      ForEachGroupOfEntry(e, [&](ConstWords, int g) {
        if (g < ElementCountOfKind(kGroups) && shifts[g] < kNeither && x.teacher < ElementCountOfKind(kTeachers)) {
          difficulty[x.teacher] |= static_cast<std::uint8_t>(1 << (shifts[g] - 1));
        }
      });
    });
  }
  difficulty[0] = 0;
  for (int t = 1; t < ElementCountOfKind(kTeachers); ++t) {
    const int bits = difficulty[t];
    // Asks for a second-half group plus one that can have first-half classes: classes 1 and 2 give
    // bits 3 and mark the teacher, classes 1 and 3 give 5 and do not. The byte is overwritten, so
    // this must run before other bits are set.
    difficulty[t] = (bits & 2) && (bits & 5) ? 4 : 0;
  }
}

// The units that name the element, in unit order.
std::vector<std::vector<int>> OccurrenceLists(int kind) {
  std::vector<std::vector<int>> lists(static_cast<std::size_t>(ElementCountOfKind(kind)));
  for (int u = 1; u <= UnitCount(); ++u) {
    ForEachUnitEntry(u, [&](ConstWords, const UnpackedUnitEntry& x) {
      const int e = kind == kRooms ? x.room : x.teacher;
      // Units come in rising order, so comparing with the last one listed is enough to keep a unit
      // from appearing twice.
      if (e > 0 && e < static_cast<int>(lists.size()) && (lists[e].empty() || lists[e].back() != u)) lists[e].push_back(u);
    });
  }
  return lists;
}

// cellsA is the mask of the unit in hand, where 0 is an open cell. cellsB gathers them: it starts
// at 1, and a cell turns 0 once any taken unit can use it.
struct TakeState {
  std::vector<std::uint8_t> cellsA;
  std::vector<std::uint8_t> cellsB;
  int taken = 0;
  int unfixed = 0;
  std::vector<std::uint8_t> sharedGroups;  // rooms only
  bool groupsShared = true;
};

// Takes one unit into the counts; `group` the group it was found through
// (-1 for a teacher's units without ordinary groups).
void TakeUnit(int u, int group, bool room, const std::uint8_t* shifts, TakeState& s) {
  const int cells = CellsPerWeek();
  if (!IsValidUnit(u) || IsSimpleMeetingUnit(u)) return;
  if (GetUnitFixCode(u) == 0) {
    ++s.unfixed;
    MarkUnitUnavailableCells(u, s.cellsA.data());
  } else {
    const int header = GetUnitPlacementWord(u);
    if (!IsPlacedHeader(header)) return;
    const int cell = CellOfPlacementWord(header);
    const int periods = PeriodsPerDay();
    // A fixed unit that sits on a cell marked for the group is not counted at all.
    if (group >= 0 && GetGridMark(AvailabilityGrid(GroupRecord(group)), cell / periods, cell % periods) != 0) return;
    // A fixed unit opens just the one cell it occupies.
    std::fill(s.cellsA.begin(), s.cellsA.end(), 1);
    if (cell < cells) s.cellsA[cell] = 0;
  }
  ++s.taken;
  for (int c = 0; c < cells; ++c) {
    if (s.cellsA[c] == 0) s.cellsB[c] = 0;
  }
  if (!room) return;
  // Keeps the groups common to all units taken so far: a survivor holds 1, becomes 3 if this unit
  // has it, and is then reset to 1; the others drop to 0 for good.
  ForEachUnitGroup(u, [&](ConstWords, int g) {
    if (g < static_cast<int>(s.sharedGroups.size()) && shifts[g] != 0 && s.sharedGroups[g] == 1) s.sharedGroups[g] |= 0x02;
  });
  bool any = false;
  for (std::uint8_t& b : s.sharedGroups) {
    b = b == 3 ? 1 : 0;
    any = any || b == 1;
  }
  s.groupsShared = any;
}

bool IsTight(const TakeState& s) {
  if (s.taken == 0 || s.unfixed <= 1) return false;
  const int open = static_cast<int>(std::count(s.cellsB.begin(), s.cellsB.end(), 0));
  // With 5 units taken, 7 open cells are still tight and 8 are not. At least two units must be
  // unfixed.
  return open <= s.taken + 2;
}

void MarkTightElements(int kind, std::uint8_t* difficulty, const std::uint8_t* shifts, int maxMask) {
  const bool room = kind == kRooms;
  const std::vector<std::vector<int>> lists = OccurrenceLists(kind);
  const std::uint8_t* leftOut = room ? RoomContentionTable() : nullptr;
  const int groups = ElementCountOfKind(kGroups);
  const int cells = CellsPerWeek();
  for (int e = 1; e < ElementCountOfKind(kind); ++e) {
    // Rooms that hold several classes, have equivalents or are set in the contention table are not
    // rated.
    if (room && (GetRoomMaxClasses(e) > 0 || NextEquivalentRoom(e) != 0 || (leftOut && leftOut[e]))) continue;
    std::vector<bool> visited(static_cast<std::size_t>(UnitCount() + 1), false);
    const int bit = room ? kTightRoom : kTightTeacher;
    TakeState s;
    // Each mask picks a mix of shift classes: 1 first half only, 2 second half only, 4 both, 5 to
    // 7 their unions. One tight mix is enough to mark the element.
    for (int m = 1; m <= maxMask; ++m) {
      if (m == 3) continue;
      std::fill(visited.begin(), visited.end(), false);
      s = TakeState{std::vector<std::uint8_t>(cells, 0), std::vector<std::uint8_t>(cells, 1), 0, 0,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(groups), 1), true};
      for (int g = 0; g < groups; ++g) {
        if (shifts[g] == 0 || !(m & (1 << (shifts[g] - 1)))) continue;
        for (int u : lists[e]) {
          if (visited[u] || !UnitHasElement(u, g)) continue;
          // A unit is taken once per mask, through the first of its groups that matches; that
          // group's marks decide for a fixed unit.
          visited[u] = true;
          TakeUnit(u, g, room, shifts, s);
        }
      }
      // A room is passed over when all its units share a group.
      if (IsTight(s) && (!room || !s.groupsShared)) difficulty[e] |= bit;
    }
    // Goes on from the state of the last mask and adds the teacher's units without ordinary
    // groups, which the group loop cannot reach.
    if (!room && !(difficulty[e] & kTightTeacher)) {
      for (int u : lists[e]) {
        if (visited[u] || FirstSimpleGroupOfUnit(u, 0) != kNoSimpleGroup) continue;
        TakeUnit(u, -1, false, shifts, s);
      }
      if (IsTight(s)) difficulty[e] |= kTightTeacher;
    }
  }
}

void SpreadDifficulty(int kind, std::uint8_t* difficulty, int tight, int difficult) {
  const int count = ElementCountOfKind(kind);
  int marked = 0;
  for (int e = 1; e < count; ++e) marked += (difficulty[e] & tight) ? 1 : 0;
  // When a quarter or more of the elements are tight, none is singled out: with a count of 20, 4
  // tight ones are marked difficult, 5 are not.
  if (4 * marked >= count) return;
  for (int e = 1; e < count; ++e) {
    if (difficulty[e] & tight) difficulty[e] |= static_cast<std::uint8_t>(difficult);
  }
}

}  // namespace

// The difficulty buffer must hold the largest element count and shifts one byte per group. On
// return shifts holds 0 to 3, with 0 for groups without a usable shift.
void AnalyseShiftsAndDifficulty(std::uint8_t* difficulty, std::uint8_t* shifts) {
  const int groups = ElementCountOfKind(kGroups);
  int maxMask = 1;
  for (int g = 0; g < groups; ++g) {
    shifts[g] = static_cast<std::uint8_t>(ShiftClassOf(g));
    // If no group can use the second half, only mask 1 is worth testing.
    if (shifts[g] != kNeither && (shifts[g] & 2)) maxMask = 7;
  }
  std::memset(difficulty, 0, static_cast<std::size_t>(std::max(GetLargestElementCount(), 1)));
  if (DayTables().dayHalfCount == 2) MarkTeachersOfBothShifts(difficulty, shifts);
  // Class 4 becomes 0 only now, since MarkTeachersOfBothShifts relies on values from 1 to 4, while
  // the tightness pass skips 0.
  for (int g = 0; g < groups; ++g) {
    if (shifts[g] > 3) shifts[g] = 0;
  }
  MarkTightElements(kRooms, difficulty, shifts, maxMask);
  MarkTightElements(kTeachers, difficulty, shifts, maxMask);
  SpreadDifficulty(kRooms, difficulty, kTightRoom, kDifficultRoom);
  SpreadDifficulty(kTeachers, difficulty, kTightTeacher, kDifficultTeacher);
}

}  // namespace model
