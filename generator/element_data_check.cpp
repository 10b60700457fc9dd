/*
 * Compares the classes of one group, room or teacher with the cells it can use and stops at the
 * first problem the caller's filter accepts. CheckElementData first has CountUnits tally the
 * element's units and build a shared weekly grid of the lowest obstacle per cell. From these come
 * U, the classes or units to hold, A, the available cells, and W, the useful ones, which the
 * checks for each kind compare. Order matters: UsefulCells and the session test read the grid, so
 * the units have to be counted first.
 */
#include "generator/element_data_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "generator/group_sessions.h"
#include "generator/teacher_chain_units.h"
#include "generator/timetable_shape.h"
#include "model/model.h"

namespace generator {
namespace {

constexpr int kUnitsList = 6;
constexpr int kMaxConditionBits = 0x7F;
constexpr int kMinClassesPerDay = 84;       // MnCD
constexpr int kMaxClassesPerDay = 90;
constexpr int kMaxMorningClasses = 92;
constexpr int kMaxAfternoonClasses = 96;
constexpr int kMinClassesPerDayAlso = 100;
constexpr int kMinAfternoonClasses = 101;
constexpr int kClassDaysByte = 148;
constexpr int kGroupMaxCellsByte = 151;
// Starting value for the minimum over units: it is above every real grid value, so the first
// unplaced unit replaces it in each cell.
constexpr int kUnmarked = 0xFF;

// Subject position classes (byte 156 bits 0-2).
constexpr int kFirstPeriods = 1;
constexpr int kLastPeriods = 2;
constexpr int kExtremes = 3;
constexpr int kCentral = 4;

// One buffer serves every check: each CheckElementData call overwrites it, and
// MinimumPreferenceGrid hands out a reference to it, so a caller that needs the values after
// another check has to copy them.
std::vector<std::uint8_t>& Grid() {
  static std::vector<std::uint8_t> grid;
  return grid;
}

// The counts of the element over its units.
struct Counts {
  int units = 0;
  int classes = 0;
  int unplaced = 0;
  int placed = 0;
  int complementary = 0;
  // Counts units whose subject lacks flag 80, placed or not; this is independent of the
  // complementary flag, so a unit can be in both counts.
  int ordinary = 0;
  std::array<int, 5> byPosition{};
  // Units with position class 0 to 3, so units without a positional demand are included.
  int nonCentral = 0;
  std::vector<int> unplacedUnits;  // teachers: the non-complementary ones
};

// Free cells and their halves.
struct Available {
  int all = 0;
  model::Halves halves{};
};

// An entry's room names the room element when it is the element or in its
// ring of equivalent rooms, or when its multiple room is the element or
// holds the element among its smaller rooms.
bool RoomNames(int element, int room) {
  if (room <= 0) return false;
  const std::vector<int> ring = model::EquivalentRoomRing(model::kRooms, element);
  if (std::find(ring.begin(), ring.end(), room) != ring.end()) return true;
  const int multiple = model::GetAssociatedMultipleRoom(room);
  if (multiple <= 0) return false;
  if (multiple == element) return true;
  int smaller = model::FindSmallerRoom(multiple);
  // The step limit, the number of rooms, ends the walk even if the smaller-room links form a ring.
  for (int steps = 0; smaller > 0 && steps < model::ElementCountOfKind(model::kRooms); ++steps) {
    if (smaller == element) return true;
    smaller = model::FindSmallerRoom(smaller);
  }
  return false;
}

// How many entries of the unit name the element, and (teachers) the
// subject of the first one.
int EntriesNaming(int kind, int element, int unit, int* subject) {
  int entries = 0;
  model::ForEachUnitEntry(unit, [&](model::ConstWords e, const model::UnpackedUnitEntry& u) {
    bool names = false;
    if (kind == model::kRooms) names = RoomNames(element, u.room);
    if (kind == model::kTeachers) names = u.teacher == element;
    if (kind == model::kGroups) {
      // The OR makes an entry count once even when the group appears in it several times.
      model::ForEachGroupOfEntry(e, [&](model::ConstWords, int group) { names = names || group == element; });
    }
    if (!names) return;
    if (entries == 0 && subject != nullptr) *subject = u.subject;
    ++entries;
  });
  return entries;
}

// Raises each cell to twice the element's mark. Doubling leaves room for the odd step of a
// teacher's allowed run: a mark of 1 gives 2, or 3 inside such a run, still below the 4 of the
// next mark. Since cells only go up, the elements of a unit can be applied in any order; an
// element out of range changes nothing.
void RaiseToMarks(std::uint8_t* grid, int kind, int element, bool teacherRuns) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return;
  const std::uint8_t* marks = model::AvailabilityGrid(model::ElementRecordAt(kind, element));
  const int periods = model::PeriodsPerDay();
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < periods; ++p) {
      const int mark = model::GetGridMark(marks, d, p);
      int value = 2 * mark;
      if (teacherRuns && mark != model::kMarkBlank && mark != model::kMarkNo &&
          model::IsCellRunAllowed(element, d, p) != 0) {
        ++value;
      }
      std::uint8_t& cell = grid[d * periods + p];
      cell = std::max<std::uint8_t>(cell, static_cast<std::uint8_t>(value));
    }
  }
}

Available AvailableCells(int kind, int element) {
  Available a;
  a.all = model::ElementAvailableCells(kind, element, &a.halves);
  return a;
}

// With the group sessions: where the unit's teachers are held, and the
// sessions the group's units can be held in.
struct SessionCheck {
  TeacherFixedCells taken;
  GroupSessions sessions;
};

// Placed units are only counted, while unplaced ones also lower the grid. A teacher's
// complementary units count as units and, when they have a cell, as placed, but an unplaced one
// stays out of the grid and out of `unplaced`.
Counts CountUnits(int kind, int element, ElementDataCheck& out, SessionCheck* sessionCheck) {
  Counts c;
  // Multiple groups and rooms with a class maximum can hold several classes of one unit: a unit
  // with 3 entries naming the element adds 3 to `classes` but 1 to `units`.
  const bool everyEntry = (kind == model::kGroups && model::IsMultipleGroup(element) != 0) ||
                          (kind == model::kRooms && model::GetRoomMaxClasses(element) > 0);
  std::vector<std::uint8_t>& grid = Grid();
  grid.assign(static_cast<std::size_t>(ModelWeekCells()), kUnmarked);
  std::vector<std::uint8_t> unitGrid(grid.size(), 0);
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (model::IsUnitInvalid(unit)) continue;
    int subject = 0;
    const int entries = EntriesNaming(kind, element, unit, &subject);
    if (entries == 0) continue;
    out.units.push_back(unit);
    ++c.units;
    c.classes += everyEntry ? entries : 1;
    bool complementary = false;
    if (kind == model::kTeachers) {
      complementary = model::SubjectFlag04(subject) != 0;
      if (complementary) ++c.complementary;
      if (model::SubjectFlag80(subject) == 0) ++c.ordinary;
      const int position = model::GetSubjectField156Low(subject) & 7;
      if (position <= kCentral) ++c.byPosition[static_cast<std::size_t>(position)];
      if (position <= kExtremes) ++c.nonCentral;
    }
    const int cell = model::CellOfPlacementWord(model::GetUnitPlacementWord(unit));
    if (cell >= 0 && cell < ModelWeekCells()) {
      ++c.placed;
      if (sessionCheck != nullptr) sessionCheck->sessions.AddPlaced(cell);
      continue;
    }
    if (complementary) continue;
    ++c.unplaced;
    c.unplacedUnits.push_back(unit);
    UnitMinPreference(unit, unitGrid.data());
    if (sessionCheck != nullptr) {
      // This has to follow UnitMinPreference, which refills unitGrid from blank and would erase
      // the cells raised here.
      sessionCheck->taken.Raise(unit, unitGrid.data());
      sessionCheck->sessions.AddUnplaced(unit);
    }
    // The lowest value wins, so a cell stays at "N" only if no unplaced unit can do better: units
    // with 6 and 2 there leave 2.
    for (std::size_t i = 0; i < grid.size(); ++i) grid[i] = std::min(grid[i], unitGrid[i]);
  }
  // A group whose units are all placed keeps its own marks (doubled, as the
  // grid counts them) where no unit stands; otherwise nothing to place
  // leaves the grid blank.
  const bool groupAllPlaced = kind == model::kGroups && c.unplaced == 0 && c.units > 0;
  if (c.unplaced == 0 && !groupAllPlaced) {
    std::fill(grid.begin(), grid.end(), kMinBlank);
  }
  // Placed units leave their cells free of preferences.
  for (int unit : out.units) {
    const int cell = model::CellOfPlacementWord(model::GetUnitPlacementWord(unit));
    if (cell >= 0 && cell < ModelWeekCells()) grid[static_cast<std::size_t>(cell)] = kMinBlank;
  }
  if (kind == model::kGroups || kind == model::kRooms) {
    const std::uint8_t* own = model::AvailabilityGrid(model::ElementRecordAt(kind, element));
    const int periods = model::PeriodsPerDay();
    for (std::size_t i = 0; i < grid.size(); ++i) {
      const int mark = model::GetGridMark(own, static_cast<int>(i) / periods, static_cast<int>(i) % periods);
      // With all units placed the grid still holds kUnmarked except in the cells just blanked, so
      // this test gives the group's own marks to the cells without a unit.
      if (groupAllPlaced && grid[i] != kMinBlank) grid[i] = static_cast<std::uint8_t>(2 * mark);
      // The element's own "N" comes last and overrides everything, including the blank of a placed
      // unit and the value for a held teacher.
      if (mark == model::kMarkNo) grid[i] = kMinNo;
    }
  }
  return c;
}

// W: the useful cells the grid leaves, against the placed units.
int UsefulCells(int kind, int element, const Counts& c) {
  // Adds up the ring of equivalent rooms. For each member the placed count serves as a floor under
  // the free cells, so units already standing are not reported as lacking room. The free count
  // reads Grid(), which CountUnits must have filled for this element.
  int useful = 0;
  for (int e : model::EquivalentRoomRing(kind, element)) {
    const int free = model::CountFreeCellsWithOptions(Grid().data(), kind, e, nullptr);
    useful += std::max(c.placed, free);
    if (model::UnitCount() > 0) useful += model::TallyElementInUnits(kind, e, nullptr);
  }
  return useful;
}

// The mask keeps a low number from spilling into the high half: Pack(30, 25) is 25 * 65536 + 30 =
// 1638430.
int Pack(int low, int high) { return (low & 0xFFFF) | (high << 16); }

struct Verdict {
  ElementDataCheck& out;
  const std::uint8_t* filter;
  // True when the code is produced: the check ends with it.
  bool Found(int code, int values, int compared) {
    // A filtered code returns false and leaves `out` untouched, so the caller's chain of tests
    // goes on to the next problem. Listing the codes already reported therefore brings out further
    // ones on a repeated check.
    if (CheckCodeWanted(code, filter) == 0) return false;
    out.code = code;
    out.values = values;
    // Only the low half is replaced; the classes in the high half stay.
    out.counts = (out.counts & ~0xFFFF) | (compared & 0xFFFF);
    return true;
  }
};

bool CheckMultipleGroup(int group, int U, int A, int W, Verdict& v) {
  const model::ConstRecord record = model::GroupRecord(group);
  bool disjoint = false;
  for (int slot = 0; slot < model::kGroupJoinedSlots; ++slot) disjoint = disjoint || model::GroupJoinedPlusOne(record, slot) != 0;
  if (model::GroupMaxMultipleCells(record) < model::CellsPerWeek() && !disjoint && v.Found(kLimitedWithoutDisjointGroups, 0, A)) {
    return true;
  }
  // A is the fewest classes the group's limits ask for and W the most they allow, so U has to lie
  // between them, both ends included.
  if (U < A && v.Found(kTooManyMinimumClasses, 0, A)) return true;
  return W < U && v.Found(kFewMaximumClasses, 0, W);
}

bool CheckDisjointGroup(int group, Verdict& v) {
  const int partner = model::SingleDisjointPartner(group);
  if (partner < 0) return false;
  const int pair = model::CompareGroupPairHours(group, partner);
  const int blank = pair & 0xFFFF;
  const int classes = (pair >> 16) & 0xFFFF;
  if (pair == 0 || blank == classes) return false;
  // Blank hours go in the low byte, the partner in the next and the classes in the high half: 6, 3
  // and 5 give 6 + 768 + 327680 = 328454.
  return v.Found(kDisjointGroupsDiffer, (blank & 0xFF) | ((partner & 0xFF) << 8) | (classes << 16), blank);
}

// Another multiple group found in at least as many of the group's units as
// the group itself whose maximum cells are below W and differ from U.
bool CheckAgainstMultipleGroup(int group, int U, int W, Verdict& v) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  std::vector<std::uint8_t> counts(static_cast<std::size_t>(groups), 0);
  model::CountGroupsInAllUnitsOf(group, counts.data());
  for (int h = 0; h < groups; ++h) {
    if (h == group || model::IsMultipleGroup(h) == 0 || counts[static_cast<std::size_t>(h)] < counts[static_cast<std::size_t>(group)]) {
      continue;
    }
    const int maxCells = model::GroupMaxMultipleCells(model::GroupRecord(h));
    // A maximum equal to U is no conflict, since the group then has exactly the classes the
    // multiple group allows.
    if (maxCells < W && maxCells != U &&
        v.Found(kDifferentFromMultipleGroup, (U & 0xFFFF) | ((h & 0xFF) << 16) | (maxCells << 24), W)) {
      return true;
    }
  }
  return false;
}

bool CheckGroup(int group, int U, const Available& A, int W, Verdict& v) {
  // The code tells which limit fails: 30 classes against 25 available cells give code 1, while 32
  // available but only 28 useful cells give code 9. U equal to W passes both branches without a
  // code.
  if (W < U) return v.Found(A.all < U ? kMoreClassesThanCells : kMoreClassesThanUsefulCells, Pack(U, W), W);
  if (U < W) {
    if (CheckAgainstMultipleGroup(group, U, W, v)) return true;
    if (model::MultipleGroupHoursMismatch(group, W, U, nullptr, kUnitsList) != 0) {
      const int code = model::FreeCellOptionsApply(model::kGroups) ? kMoreUsefulCellsThanClasses : kMoreCellsThanClasses;
      return v.Found(code, Pack(W, U), W);
    }
  }
  return false;
}

bool CheckRoom(int U, const Available& A, int W, const model::ElementTotals& totals, Verdict& v) {
  if (A.all < U && v.Found(kMoreClassesThanCells, Pack(U, A.all), A.all)) return true;
  if (model::DayTables().dayHalfCount == 2) {
    const int morning = totals.values[4];
    const int afternoon = totals.values[5];
    if (A.halves[0] < morning && v.Found(kMoreMorningClassesThanCells, Pack(morning, A.halves[0]), A.halves[0])) return true;
    if (A.halves[1] < afternoon && v.Found(kMoreAfternoonClassesThanCells, Pack(afternoon, A.halves[1]), A.halves[1])) {
      return true;
    }
  }
  // U <= A.all keeps a plain lack of cells, tested above, from coming back as code 9 when the
  // filter skips code 1.
  return W < U && U <= A.all && v.Found(kMoreClassesThanUsefulCells, Pack(U, W), W);
}

int TeacherLetter(int teacher, int letter) {
  // The mask keeps the value within 0 to 127, so the sums and products below cannot turn negative
  // through it; a result of -1 would read as 127.
  return model::ConditionValueByLetter(model::TeacherRecord(teacher), letter, -1) & kMaxConditionBits;
}

// The teacher's non-complementary classes already placed on each day.
std::vector<int> PlacedClassesByDay(int teacher, const std::vector<int>& units) {
  std::vector<int> byDay(static_cast<std::size_t>(model::DayCount()), 0);
  for (int unit : units) {
    const int cell = model::CellOfPlacementWord(model::GetUnitPlacementWord(unit));
    if (cell < 0 || cell >= ModelWeekCells()) continue;
    int subject = 0;
    EntriesNaming(model::kTeachers, teacher, unit, &subject);
    if (model::SubjectFlag04(subject) == 0) ++byDay[static_cast<std::size_t>(cell / model::PeriodsPerDay())];
  }
  return byDay;
}

bool CheckTeacherDays(int teacher, const Counts& c, const std::vector<int>& units, int options, Verdict& v) {
  const int days = model::DayCount();
  const bool twoHalves = model::DayTables().dayHalfCount == 2;
  const int halves = model::DayTables().dayHalfCount;
  const int minPerDay = TeacherLetter(teacher, kMinClassesPerDay);
  int dayMax = TeacherLetter(teacher, kMaxClassesPerDay);
  // The two half-day limits also bound the day: a day maximum of 8 with 4 in the morning and 3 in
  // the afternoon becomes 7.
  if (twoHalves) dayMax = std::min(dayMax, TeacherLetter(teacher, kMaxMorningClasses) + TeacherLetter(teacher, kMaxAfternoonClasses));
  // A stored 0 counts as one class day, and a number above the week's days is cut to them.
  const int classDays = std::clamp(model::TeacherRecord(teacher)[kClassDaysByte] & 7, 1, days);
  const int D = model::CountTeacherDaysWithFreeCells(teacher);
  if (D < days && D < classDays && minPerDay > 0 && v.Found(kMoreMinimumDaysThanDays, Pack(classDays, D), 0)) return true;
  if ((options & kCheckTeacherDayMinimum) != 0) {
    const int least = std::max(minPerDay, twoHalves ? TeacherLetter(teacher, kMinClassesPerDayAlso) +
                                                          TeacherLetter(teacher, kMinAfternoonClasses)
                                                    : TeacherLetter(teacher, kMinClassesPerDayAlso));
    int need = 0;
    for (int placed : PlacedClassesByDay(teacher, units)) need += std::max(0, least - placed);
    // The days off owe no minimum. With least = 3, 4 class days of 5 and 2, 0, 0, 4, 0 classes
    // placed, the days miss 1 + 3 + 3 + 0 + 3 = 10, less 3 for the day off: need = 7. If the units
    // to place supply only 6, code 23 results.
    need -= least * (days - classDays);
    int have = 0;
    for (int unit : c.unplacedUnits) have += CappedTeacherUnitsInChain(unit, teacher);
    if (have < need && v.Found(kTooManyDayMinimumClasses, least, 0)) return true;
  }
  if (D * dayMax < c.ordinary && v.Found(kFewDayMaximumClasses, dayMax, 0)) return true;
  // Each half of a day offers one first and one last period, so 5 days of 2 halves have 10 of each
  // and 20 extremes together.
  const int slots = days * halves;
  const int first = c.byPosition[kFirstPeriods];
  const int last = c.byPosition[kLastPeriods];
  const int extremes = c.byPosition[kExtremes];
  if (slots < first && v.Found(kFirstPeriodClasses, first, 0)) return true;
  if (slots < last && v.Found(kLastPeriodClasses, last, 0)) return true;
  if (2 * slots < extremes && v.Found(kExtremeClasses, extremes, 0)) return true;
  // The sum can fail where each part passes: with 10 slots, 8 first, 8 last and 5 extreme classes
  // make 21, above 20.
  if (2 * slots < first + last + extremes && v.Found(kAllExtremeClasses, first + last + extremes, 0)) return true;
  const int central = c.byPosition[kCentral];
  // With 5 days, 5 central classes and 9 others give code 19; 10 others are enough to pass.
  return central >= days && c.nonCentral < 2 * days && v.Found(kCentralClasses, central, 0);
}

bool CheckTeacher(int teacher, int U, const Available& A, int W, const Counts& c, const std::vector<int>& units,
                  int options, Verdict& v) {
  if (W < U && v.Found(A.all < U ? kMoreClassesThanCells : kMoreClassesThanUsefulCells, Pack(U, W), W)) return true;
  // U leaves complementary classes out, yet they need cells too: 18 classes and 4 complementary
  // ones fail against 20 cells although 18 alone would fit.
  const int all = U + c.complementary;
  if (A.all < all && v.Found(kMoreClassesThanCells, Pack(all, A.all), A.all)) return true;
  return CheckTeacherDays(teacher, c, units, options, v);
}

}  // namespace

int CheckCodeWanted(int code, const std::uint8_t* filter) {
  if (filter == nullptr) return 1;
  // A nonzero first byte selects that code alone. Otherwise the codes from index 1 are skipped, up
  // to a 0 or kMaxCodeFilter, so a list of just two zeros lets every code through.
  if (filter[0] != 0) return filter[0] == code ? 1 : 0;
  for (int i = 1; i < kMaxCodeFilter && filter[i] != 0; ++i) {
    if (filter[i] == code) return 0;
  }
  return 1;
}

const std::vector<std::uint8_t>& MinimumPreferenceGrid() { return Grid(); }

void UnitMinPreference(int unit, std::uint8_t* grid) {
  const int cells = ModelWeekCells();
  // Old contents are discarded, so the caller can reuse one buffer, which must hold
  // ModelWeekCells() bytes.
  std::fill(grid, grid + cells, kMinBlank);
  // The run test is used only once both run-bound tables are filled; without them a teacher's
  // marks get no extra step.
  const bool runs = !model::Model().runBounds.before.empty() && !model::Model().runBounds.after.empty();
  model::ForEachUnitEntry(unit, [&](model::ConstWords e, const model::UnpackedUnitEntry& u) {
    RaiseToMarks(grid, model::kSubjects, u.subject, false);
    model::ForEachGroupOfEntry(e, [&](model::ConstWords, int group) { RaiseToMarks(grid, model::kGroups, group, false); });
    RaiseToMarks(grid, model::kRooms, u.room, false);
    RaiseToMarks(grid, model::kTeachers, u.teacher, runs);
  });
}

ElementDataCheck CheckElementData(int kind, int element, int options, const std::uint8_t* filter) {
  ElementDataCheck out;
  // Blanking first means that a rejected kind or element leaves an empty grid, not that of the
  // previous check.
  Grid().assign(static_cast<std::size_t>(ModelWeekCells()), kMinBlank);
  if (kind < model::kGroups || kind > model::kTeachers || element < 0 || element >= model::ElementCountOfKind(kind)) {
    return out;
  }
  if (element == 0 && kind != model::kGroups) return out;
  const bool multiple = kind == model::kGroups && model::IsMultipleGroup(element) != 0;
  std::unique_ptr<SessionCheck> sessionCheck;
  if (kind == model::kGroups && !multiple && (options & kCheckGroupSessions) != 0) {
    sessionCheck = std::make_unique<SessionCheck>();
  }
  const Counts c = CountUnits(kind, element, out, sessionCheck.get());
  out.counts = c.classes << 16;
  const int roomMax = kind == model::kRooms ? model::SumRoomMaxClassesOverChain(element) : 0;
  Available A;
  int W = 0;
  if (multiple) {
    const int free = model::CountFreeCells(model::AvailabilityGrid(model::GroupRecord(element)), nullptr);
    const int maxCells = std::min<int>(model::GroupRecord(element)[kGroupMaxCellsByte], free);
    const int first = model::MultipleGroupFirstFreeCount(element);
    // Without a first free count the available cells are summed from the group's extra record; if
    // there is none, A stays 0 and the minimum test cannot fail.
    if (first < 0) {
      const int extra = model::ExtraRecordOfMultipleGroup(kind, element);
      for (int d = 0; extra >= 0 && d < model::DayCount(); ++d) {
        for (int p = 0; p < model::PeriodsPerDay(); ++p) A.all += model::GetGridCount(model::GroupRecord(extra), d, p);
      }
    } else {
      A.all = first * maxCells;
    }
    W = model::IsMultipleGroup(element) * maxCells;
  } else {
    A = AvailableCells(kind, element);
    if (roomMax != 0) {
      // Each free cell holds roomMax classes at once: 30 cells with a maximum of 3 give 90. W then
      // equals A, and the useful-cell count is skipped.
      A.all *= roomMax;
      A.halves[0] *= roomMax;
      A.halves[1] *= roomMax;
      W = A.all;
    } else {
      W = UsefulCells(kind, element, c);
    }
  }
  if (filter != nullptr && filter[0] == kCountsOnly) {
    out.counts |= A.all & 0xFFFF;
    return out;
  }
  // Groups and rooms with nothing left to place end here with 0 compared cells; teachers go on,
  // because their day and position tests also count placed classes.
  if (c.unplaced == 0 && kind != model::kTeachers) return out;
  const int U = multiple ? c.classes : c.units - (kind == model::kTeachers ? c.complementary : 0);
  out.counts |= A.all & 0xFFFF;
  Verdict v{out, filter};
  switch (kind) {
    case model::kGroups:
      if (CheckDisjointGroup(element, v)) break;
      if (multiple) {
        CheckMultipleGroup(element, U, A.all, W, v);
      } else if (!CheckGroup(element, U, A, W, v) && sessionCheck != nullptr && U >= W) {
        out.sessions = sessionCheck->sessions.ShortSessions(Grid());
        if (out.sessions.empty() || !v.Found(kFewUnitsInSessions, 0, W)) out.sessions.clear();
      }
      break;
    case model::kRooms: CheckRoom(U, A, W, model::ElementTotalsOf(kind, element), v); break;
    case model::kTeachers: CheckTeacher(element, U, A, W, c, out.units, options, v); break;
    default: break;
  }
  return out;
}

}  // namespace generator
