// The room-type capacities and the meeting loads of the generator tables.
#include <algorithm>
#include <vector>

#include "model/working/generator_tables.h"
#include "model/model.h"
#include "model/records/group_value.h"
#include "model/lists/unit_queries_walk.h"

namespace model {
namespace {

constexpr int kRoomTypeOffset = 153;
constexpr int kMeetingSlackOffset = kEngineOptionsOffset;  // ModelHeader byte 885

// The type is the low four bits of the record byte. A room with no class maximum above 0 gives 0,
// which callers treat as no type.
int RoomType(int room) { return GetRoomMaxClasses(room) > 0 ? RoomRecord(room)[kRoomTypeOffset] & 0x0F : 0; }

// The groups whose units use a room of the type.
std::vector<bool> GroupsOfRoomType(int type) {
  std::vector<bool> marked(static_cast<std::size_t>(ElementCountOfKind(kGroups)), false);
  for (int u = 1; u <= UnitCount(); ++u) {
    bool uses = false;
    ForEachUnitEntry(u, [&](ConstWords, const UnpackedUnitEntry& e) {
      uses = uses || (e.room > 0 && e.room < ElementCountOfKind(kRooms) && RoomType(e.room) == type);
    });
    if (!uses) continue;
    ForEachUnitGroup(u, [&](ConstWords, int g) {
      if (g < static_cast<int>(marked.size())) marked[g] = true;
    });
  }
  return marked;
}

// A group can appear in several entries of the unit, so `seen` keeps its value from being added
// twice; multiple groups add nothing.
float UnitValue(int unit) {
  std::vector<int> seen;
  float value = 0;
  ForEachUnitGroup(unit, [&](ConstWords, int g) {
    if (g >= ElementCountOfKind(kGroups) || IsMultipleGroup(g) || std::find(seen.begin(), seen.end(), g) != seen.end()) return;
    seen.push_back(g);
    value += GroupValue(g);
  });
  return value;
}

int MeetingEntries(int unit) {
  int count = 0;
  ForEachUnitEntry(unit, [&](ConstWords, const UnpackedUnitEntry& e) {
    count += e.subject < ElementCountOfKind(kSubjects) && SubjectComplementary(SubjectRecord(e.subject)) ? 1 : 0;
  });
  return count;
}

}  // namespace

void FillRoomTypeCapacities() {
  WorkingTimetable& w = Working();
  PlacementTables& p = w.placement;
  const int cells = w.cellsPerWeek;
  std::array<int, 8> roomOfType{};
  int types = 0;
  for (int r = 1; r < ElementCountOfKind(kRooms); ++r) {
    const int t = RoomType(r);
    if (t >= 1 && t <= 8) {
      // When rooms share a type, the one with the highest number stands for it. `types` is the
      // highest type in use, not a count, so gaps keep room 0 and are skipped below.
      roomOfType[t - 1] = r;
      types = std::max(types, t);
    }
  }
  if (types == 0) return;
  for (int t = 0; t < 8; ++t) p.multipleRoomOfKind[t] = static_cast<std::uint8_t>(roomOfType[t]);
  p.unitGroupValue.assign(static_cast<std::size_t>(w.units + 1), 0.0f);
  // One block of cells per type, with type t starting at (t - 1) * cells. Capacities start at 0
  // and can go negative.
  p.roomKindCellCapacity.assign(static_cast<std::size_t>(types * cells), 0.0f);
  for (int t = 1; t <= types; ++t) {
    if (roomOfType[t - 1] == 0) continue;
    const std::vector<bool> marked = GroupsOfRoomType(t);
    for (int g = 0; g < static_cast<int>(marked.size()); ++g) {
      if (!marked[g]) continue;
      const std::int16_t* row = GetElementTimetableRow(kGroups, g);
      for (int c = 0; c < cells; ++c) {
        // A negative row entry takes the group's value off the capacity of that cell, for the
        // groups that use a room of this type.
        if (row[c] < 0) p.roomKindCellCapacity[(t - 1) * cells + c] -= GroupValue(g);
      }
    }
  }
  for (int u = 1; u <= w.units; ++u) {
    if (IsUnitInvalid(u)) continue;
    // Stored before the cell test so that unplaced units have their value too.
    p.unitGroupValue[u] = UnitValue(u);
    const int c = w.base.unitCellTable[u];
    if (c == kNoCell) continue;
    for (int t = 1; t <= types; ++t) {
      const int r = roomOfType[t - 1];
      if (r == 0 || w.base.roomRowStart[r] == 0) continue;
      // The fit table has one row of units + 1 values per multiple room, found by the room's
      // ordinal. An index past its end counts as a fit of 0.
      const std::size_t fit = static_cast<std::size_t>(w.base.multipleRoomOrdinal[r]) * (w.units + 1) + u;
      const float fits = fit < w.base.unitMultipleRoomFit.size() ? w.base.unitMultipleRoomFit[fit] : 0;
      // A placed unit with fit 50 and value 28 adds 22 to its cell; one with fit 0 takes 28 away.
      p.roomKindCellCapacity[(t - 1) * cells + c] += fits - p.unitGroupValue[u];
    }
  }
}

void FillMeetingLoads(int flags) {
  WorkingTimetable& w = Working();
  PlacementTables& p = w.placement;
  const int slack = Model().header[kMeetingSlackOffset];
  // With no slack set and flag 0x40 absent, the three meeting tables are left as they are.
  if (slack == 0 && !(flags & 0x40)) return;
  const int cells = w.cellsPerWeek;
  const int periods = PeriodsPerDay();
  p.unitMeetingEntries.assign(static_cast<std::size_t>(w.units + 1), 0);
  p.cellMeetingLoad.assign(static_cast<std::size_t>(cells), 0);
  p.cellMeetingSlack.assign(static_cast<std::size_t>(cells), 0);
  for (int u = 1; u <= w.units; ++u) {
    if (IsUnitInvalid(u)) continue;
    const int n = std::min(MeetingEntries(u), 255);
    p.unitMeetingEntries[u] = static_cast<std::uint8_t>(n);
    const int c = w.base.unitCellTable[u];
    // The sum is capped before it is narrowed to a byte: 250 + 10 is stored as 255 and does not
    // wrap round to 4.
    if (c != kNoCell) p.cellMeetingLoad[c] = static_cast<std::uint8_t>(std::min(255, p.cellMeetingLoad[c] + n));
  }
  std::vector<int> value(static_cast<std::size_t>(cells), 0);
  for (int c = 0; c < cells; ++c) {
    float sum = 0;
    for (int g = 0; g < ElementCountOfKind(kGroups); ++g) {
      // Counts the groups whose row entry is not negative, the opposite of the test used for the
      // room-type capacities.
      if (GetElementTimetableRow(kGroups, g)[c] >= 0) sum += GroupValue(g);
    }
    value[c] = std::clamp(static_cast<int>(sum), 0, 255);
  }
  int m = 0;
  int single = 0;
  for (int c = 0; c < cells; ++c) {
    single = std::max(single, value[c]);
    m = std::max(m, value[c]);
    const int period = c % periods;
    for (int i = 16; i < 40; ++i) {
      const int q = NonSimultaneousEntry(period, i);
      // c - period + q is the cell of period q on the same day, so `m` becomes the largest load of
      // one cell or of a pair of non-simultaneous periods. Entries outside the day are ignored.
      if (q >= 0 && q < periods) m = std::max(m, value[c] + value[c - period + q]);
    }
  }
  // Every cell gets the same slack. With a largest single value of 100, a largest pair of 130 and
  // a set slack of 5, it is 35. Since m is at least `single`, the set slack is never reduced.
  for (int c = 0; c < cells; ++c) p.cellMeetingSlack[c] = static_cast<std::uint8_t>(std::min(255, slack + m - single));
}

}  // namespace model
