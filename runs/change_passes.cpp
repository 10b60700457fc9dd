/*
 * Tries to find a cell for a unit by taking placed units out and placing the whole lot again.
 * RunRefillRounds is the frame: it fixes the units that stand on marks, runs the five passes in
 * order and releases those units. A pass fills a ReplaceList, and ReplaceListedUnits places its
 * entries until none is left or one fails; the pass then changes or grows the list and tries
 * again. The passes share the working timetable, the protected bits, the element marks and the
 * snapshots, of which number 2 is the state a pass returns to when it gives up.
 */
#include "runs/change_passes.h"

#include <algorithm>

#include "files/run_parameter_block.h"
#include "generator/chain_walk.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/lists/unit_queries_walk.h"
#include "model/records/condition_words.h"
#include "platform/os.h"
#include "runs/chain_leader_cell.h"
#include "runs/change_search.h"
#include "runs/gap_move_variants.h"
#include "runs/place_change_panel.h"
#include "runs/place_change_search.h"
#include "runs/place_change_state.h"
#include "runs/place_one_unit.h"
#include "runs/placing_moves.h"
#include "runs/placing_order_moves.h"
#include "runs/result_files.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "runs/run_poll.h"
#include "runs/run_shorthands.h"
#include "runs/timetable_changed.h"
#include "runs/unit_flags.h"
#include "runs/unit_marking.h"
#include "services/random.h"

namespace runs {
namespace {

using files::RunByte;
using files::RunInt;

constexpr int kUnlimited = -1;
constexpr int kFillGroupUnit = 0x40;
constexpr int kFrozen = 0x80;       // the per-unit format map
// The loops test taken <= 8, so they stop once 9 are taken; a chain and its dependents taken in
// one go can carry the number further.
constexpr int kMaxTaken = 8;
constexpr int kNoCellFound = 254;
constexpr int kPassRow = 21;
constexpr int kPassWidth = 40;
constexpr int kSubjectKind = 0;
constexpr int kNoGroupLeft = 255;
constexpr int kListedBit = 0x01;
constexpr int kCurrentSideBit = 0x02;
constexpr int kSwappedSideBit = 0x04;
// All bits are set, so an excluded unit fails the same tests as one already listed, without a test
// of its own.
constexpr int kExcludedMark = 255;

bool IsProtected(int unit) { return (PlacingFlags(unit) & kProtected) != 0; }
void ProtectUnit(int unit) { PlacingFlags(unit) |= kProtected; }

// The step snapshot is renewed at once, so that the steps after it start from the restored
// timetable and not from the abandoned try.
void RestoreSnapshotTwo() {
  generator::RestoreTimetableSnapshot(2);
  SaveStepSnapshot();
}

// Takes a placed, unprotected unit out with its chain, and its placed
// unprotected dependents likewise; every member taken is appended and
// counted (and its elements marked with markElements). The number of
// dependents; 1 when the unit was not taken out.
int TakeOutUnitAndDependents(int unit, ReplaceList& list, bool markElements) {
  // Callers that use the result test it for 0 only, which means taken out and without dependents;
  // the 1 for a unit left in place keeps them from following its relations.
  if (!IsPlaced(unit) || IsProtected(unit)) return 1;
  int v = unit;
  int count = 0;
  generator::RemoveUnit(v, &count);
  const std::vector<int> dependents = Dependents(count);
  auto append = [&](int member) {
    if (markElements) MarkUnitElements(member);
    list.Append(member);
    ++list.taken;
  };
  generator::ForEachChainUnit(unit, append);
  for (int d : dependents) {
    // An earlier dependent's removal may have taken this one out with its chain, so its state is
    // tested again at its turn.
    if (!IsPlaced(d) || IsProtected(d) || IsFixed(d)) continue;
    int w = d;
    generator::RemoveUnit(w);
    generator::ForEachChainUnit(d, append);
  }
  return static_cast<int>(dependents.size());
}

// Unless the unit's relatives are kept out, the units its chain names in
// their relation words go through TakeOutUnitAndDependents.
void TakeOutRelatedUnits(int unit, ReplaceList& list) {
  generator::ForEachChainUnit(unit, [&](int member) {
    const model::ConstWords words = model::GetUnitRelationWords(member);
    const int n = model::CountUnitRelations(member);
    for (int k = 0; k < n; ++k) {
      // Word 0 is not a relation, and the top bit of the others is not part of the unit number.
      const int related = model::WordAt(words, 1 + k) & 0x7FFF;
      if (model::IsValidUnit(related)) TakeOutUnitAndDependents(related, list, false);
    }
  });
}

// The units of the element's timetable row from a random cell.
void RelistUnitsOfElement(int kind, int element, ReplaceList& list) {
  const std::int16_t* row = model::GetElementTimetableRow(kind, element);
  if (row == nullptr || Cells() == 0) return;
  const int start = static_cast<int>(services::RandomBelow(static_cast<std::uint32_t>(Cells())));
  for (int i = 0; i < Cells() && list.taken <= kMaxTaken; ++i) {
    const int unit = row[(start + i) % Cells()];
    if (unit <= 0) continue;
    if (TakeOutUnitAndDependents(unit, list, false) == 0) TakeOutRelatedUnits(unit, list);
  }
}

void RelistUnitsOfMarkedElements(int unit, ReplaceList& list) {
  model::ForEachUnitEntry(unit, [&](model::ConstWords e, const model::UnpackedUnitEntry&) {
    const int room = model::EntryRoom(e);
    if (room > 0 && model::GetRoomMaxClasses(room) == 0) {
      ForEachRoomOfRoom(room, [&](int r) {
        if (list.taken <= kMaxTaken) RelistUnitsOfElement(kRoomKind, r, list);
      });
    }
    if (list.taken <= kMaxTaken && model::EntryTeacher(e) > 0) RelistUnitsOfElement(kTeacherKind, model::EntryTeacher(e), list);
    model::ForEachGroupOfEntry(e, [&](model::ConstWords, int word) {
      const int group = word & 0xFF;
      if (list.taken <= kMaxTaken && model::IsMultipleGroup(group) == 0) RelistUnitsOfElement(kGroupKind, group, list);
    });
  });
}

bool IsFillGroup(int group) {
  const model::ByteTable& marks = model::Working().base.groupFullMarks;
  return group >= 0 && static_cast<std::size_t>(group) < marks.size() && marks[group] != 0;
}

}  // namespace

// Looks for a cell that is still empty in the row of one of the unit's fill groups. The group is
// written only when a cell is found; otherwise the answer is 254 and the caller's value stays.
int FindFreeCellOfFillGroup(int unit, int* group) {
  if (!(PlacingFlags(unit) & kFillGroupUnit) || Cells() == 0) return kNoCellFound;
  const int start = static_cast<int>(services::RandomBelow(static_cast<std::uint32_t>(Cells())));
  for (int i = 1; i <= Cells(); ++i) {
    // Counting from 1 visits each cell once and the start last: with 30 cells and a start of 28
    // the order is 29, 0, 1 and on to 28.
    const int cell = (start + i) % Cells();
    int found = -1;
    model::ForEachUnitGroup(unit, [&](model::ConstWords, int word) {
      const int g = word & 0xFF;
      if (found < 0 && IsFillGroup(g) && model::GetElementTimetableRow(kGroupKind, g)[cell] == 0) found = g;
    });
    if (found >= 0) {
      *group = found;
      return cell;
    }
  }
  return kNoCellFound;
}

namespace {

// The first entry of the list still unplaced; -1 when none.
int FirstUnplacedEntry(const ReplaceList& list) {
  for (std::size_t i = 0; i < list.units.size(); ++i) {
    if (!IsPlaced(list.units[i])) return static_cast<int>(i);
  }
  return -1;
}

// Protecting the chain keeps the rest of the build from taking out the unit it works for. Members
// are listed but not counted in taken, since they have not been taken out to make room.
void MarkAndProtectChain(int unit, ReplaceList& list, bool markElements) {
  generator::ForEachChainUnit(unit, [&](int m) {
    if (markElements) MarkUnitElements(m);
    ProtectUnit(m);
    list.Append(m);
  });
}

// Units standing in the cell that share a marked element: taken out.
void TakeOutSharersAtCell(int cell, ReplaceList& list) {
  for (int p = Run().firstPending - 1; p >= MovableRangeStart() && list.taken <= kMaxTaken; --p) {
    const int unit = UnitAt(p);
    if (model::UnitCellInWorkingTimetable(unit) != cell || IsProtected(unit)) continue;
    if ((*list.listed)[unit] & kListedBit) continue;
    if (UnitSharesMarkedElement(unit)) TakeOutUnitAndDependents(unit, list, false);
  }
}

// Up to 16 units that block the cell for lead, with their dependents.
void TakeOutBlockers(int lead, int cell, ReplaceList& list) {
  for (int i = 0; i < kMaxBlockers; ++i) {
    // The blocker is asked for anew after each removal, as the one just taken out no longer stands
    // in the way. A protected blocker ends the search, because it would stay where it is.
    const int blocker = generator::FindBlockingUnit(lead, cell, 2);
    if (blocker <= 0 || IsProtected(blocker) || !IsPlaced(blocker)) return;
    TakeOutUnitAndDependents(blocker, list, false);
  }
}

void ComputeWeekCodes(int lead, std::vector<std::uint8_t>& codes) {
  codes.assign(static_cast<std::size_t>(std::max(Cells(), 256)), 0);
  generator::EvaluatePossibleSlots(lead, codes.data(), Cells(), 0, Cells(), kWeekLevel, kSearchOptions, nullptr);
}

}  // namespace

// Adds units that may be in the way of the first unplaced entry: units of the fill group's row
// that could stand in the group's empty cell, or else units from the rows of the entry's rooms,
// teachers and groups; then units in that cell that share a marked element; and, only when nothing
// has been taken so far, the blockers of one possible cell. Returns the length of the list, 0 when
// every entry is placed.
int RelistBlockersOfPossibleCells(ReplaceList& list) {
  ResetStepCounters(2);
  generator::ResetChangeSearch();
  list.taken = 0;
  const int f = FirstUnplacedEntry(list);
  if (f < 0) return 0;
  ClearElementMarks();
  MarkAndProtectChain(list.units[f], list, true);
  const int lead = model::LeadingUnitOfChain(list.units[f]);
  MarkUnitRelatives(lead, model::Working().base.unitTraitFlags.data(), kProtected);
  int group = -1;
  const int c = FindFreeCellOfFillGroup(lead, &group);
  bool tookOut = false;
  if (c != kNoCellFound) {
    const std::int16_t* row = model::GetElementTimetableRow(kGroupKind, group);
    const int start = static_cast<int>(services::RandomBelow(static_cast<std::uint32_t>(Cells())));
    for (int i = 0; i < Cells() && list.taken <= kMaxTaken; ++i) {
      const int cell = (start + i) % Cells();
      const int e = row[cell];
      if (e <= 0 || IsProtected(e) || !IsPlaced(e)) continue;
      int leader = e;
      // The whole chain has to move for e to stand in c, so the leader's cell is asked for. With 6
      // periods and c = 14, day 2 period 2, a leader that stands one period before e gets cell 13.
      const int d = ChainLeaderCellFor(leader, c);
      if (d == kNoCellFound) continue;
      // The removal names the chain's first unit and cell, where it goes back.
      int first = leader;
      int count = 0;
      const int firstCell = generator::RemoveUnit(first, &count);
      const std::vector<int> dependents = Dependents(count);
      std::vector<std::uint8_t> codes(static_cast<std::size_t>(std::max(Cells(), 256)), 0);
      // The unit is out only for this question: may it go where its chain would start at d? If so
      // it stays out and joins the list, to be placed later with the others; if not, its chain
      // goes back to the cell it had.
      if (generator::EvaluatePossibleSlots(e, codes.data(), Cells(), d, 1, kLevelThree, kSearchOptions, nullptr) == d) {
        tookOut = true;
        generator::ForEachChainUnit(e, [&](int m) {
          MarkUnitElements(m);
          list.Append(m);
          ++list.taken;
        });
        for (int dep : dependents) {
          if (!IsPlaced(dep) || IsProtected(dep)) continue;
          TakeOutUnitAndDependents(dep, list, false);
        }
      } else {
        generator::PlaceUnit(first, firstCell);
      }
    }
  }
  if (!tookOut && list.taken <= kMaxTaken) RelistUnitsOfMarkedElements(lead, list);
  if (c != kNoCellFound && list.taken <= kMaxTaken) TakeOutSharersAtCell(c, list);
  if (list.taken == 0) {
    std::vector<std::uint8_t> codes;
    ComputeWeekCodes(lead, codes);
    // Code 3 serves only when no cell has a lower one. Cells with codes 5, 3, 1 and 2 leave the
    // last two to draw from; 5, 3 and 7 leave only the second. The soft bit is dropped first, or
    // it would spoil the comparison.
    std::vector<int> upTo3;
    std::vector<int> below3;
    for (int cell = 0; cell < Cells(); ++cell) {
      const int code = codes[cell] & ~kSoftBit;
      if (code <= 3) upTo3.push_back(cell);
      if (code < 3) below3.push_back(cell);
    }
    if (!upTo3.empty()) {
      const std::vector<int>& pool = below3.empty() ? upTo3 : below3;
      const int cell = pool[services::RandomBelow(static_cast<std::uint32_t>(pool.size()))];
      TakeOutBlockers(lead, cell, list);
    }
  }
  Run().placingLevel = 1;
  return static_cast<int>(list.units.size());
}

namespace {

// The unit-sharing list of the implicated units.
int RelistImplicatedUnits(ReplaceList& list) {
  ResetStepCounters(2);
  list.taken = 0;
  const int f = FirstUnplacedEntry(list);
  if (f < 0) return 0;
  int group = -1;
  const int c = FindFreeCellOfFillGroup(list.units[f], &group);
  ClearElementMarks();
  MarkAndProtectChain(list.units[f], list, true);
  MarkUnitRelatives(model::LeadingUnitOfChain(list.units[f]), model::Working().base.unitTraitFlags.data(), kProtected);
  // The units taken out add their elements to the marks only for the cell
  // of the group to fill; which units are implicated follows the chain's own.
  const std::vector<std::uint8_t> chainMarks = CopyElementMarks();
  for (int p = Run().firstPending - 1; p >= MovableRangeStart() && list.taken <= kMaxTaken; --p) {
    const int unit = UnitAt(p);
    if (!IsPlaced(unit) || IsProtected(unit) || !UnitSharesElementIn(unit, chainMarks)) continue;
    if (TakeOutUnitAndDependents(unit, list, c != kNoCellFound) == 0) TakeOutRelatedUnits(unit, list);
  }
  if (Run().gapRemovalMode == 0 && c != kNoCellFound) TakeOutSharersAtCell(c, list);
  Run().placingLevel = 1;
  return static_cast<int>(list.units.size());
}

// Gives the unit's lowest group number above after, 255 when none is left. Starting from -1 walks
// the groups in order without storing them and meets a repeated one once: groups 9, 2, 9 and 4
// give 2, 4, 9, 255.
int NextGroupOfUnit(int unit, int after) {
  int next = kNoGroupLeft;
  model::ForEachUnitGroup(unit, [&](model::ConstWords, int word) {
    const int g = word & 0xFF;
    if (g > after && g < next) next = g;
  });
  return next;
}

bool UnitHasGroup(int unit, int group) {
  bool has = false;
  model::ForEachUnitGroup(unit, [&](model::ConstWords, int word) { has = has || (word & 0xFF) == group; });
  return has;
}

// Takes out the placed units of the group, and of the linked group unless that is -1. Without
// withDependents the dependents are left as they are, which RunRelatedGroupsPass uses as its
// first, milder attempt.
int RelistGroupUnits(int group, int linkedGroup, ReplaceList& list, bool withDependents) {
  const int f = FirstUnplacedEntry(list);
  int c = kNoCellFound;
  if (f >= 0) {
    ClearElementMarks();
    MarkAndProtectChain(list.units[f], list, true);
    const int lead = model::LeadingUnitOfChain(list.units[f]);
    MarkUnitRelatives(lead, model::Working().base.unitTraitFlags.data(), kProtected);
    int fillGroup = -1;
    c = FindFreeCellOfFillGroup(lead, &fillGroup);
  }
  // Here a unit counts once with its whole chain, so the count is kept apart from list.taken,
  // which TakeOutUnitAndDependents raises by one for each member; only the difference is added
  // below, and the result replaces list.taken at the end.
  int taken = 0;
  for (int p = Run().firstPending - 1; p >= MovableRangeStart() && taken <= kMaxTaken; --p) {
    const int unit = UnitAt(p);
    if (!IsPlaced(unit) || IsProtected(unit)) continue;
    if (!UnitHasGroup(unit, group) && !(linkedGroup >= 0 && UnitHasGroup(unit, linkedGroup))) continue;
    int v = unit;
    int count = 0;
    generator::RemoveUnit(v, &count);
    const std::vector<int> dependents = Dependents(count);
    generator::ForEachChainUnit(unit, [&](int m) {
      MarkUnitElements(m);
      list.Append(m);
    });
    if (withDependents) {
      for (int d : dependents) {
        if (!IsPlaced(d) || IsProtected(d)) continue;
        int w = d;
        generator::RemoveUnit(w);
        generator::ForEachChainUnit(d, [&](int m) {
          MarkUnitElements(m);
          list.Append(m);
        });
      }
    }
    ++taken;
  }
  if (c != kNoCellFound && taken > 0) {
    for (int p = Run().firstPending - 1; p >= MovableRangeStart() && taken <= kMaxTaken; --p) {
      const int unit = UnitAt(p);
      if (model::UnitCellInWorkingTimetable(unit) != c || IsProtected(unit) || ((*list.listed)[unit] & kListedBit)) {
        continue;
      }
      if (!UnitSharesMarkedElement(unit)) continue;
      const int before = list.taken;
      TakeOutUnitAndDependents(unit, list, false);
      taken += list.taken - before;
    }
  }
  list.taken = taken;
  return static_cast<int>(list.units.size());
}

// The group of the placed units whose teachers teach the unplaced listed units most.
int GroupWithMostSharedTeachers(const ReplaceList& list) {
  std::vector<int> teacherCounts(static_cast<std::size_t>(model::ElementCountOfKind(kTeacherKind) + 1), 0);
  for (int unit : list.units) {
    if (IsPlaced(unit)) continue;
    model::ForEachUnitEntry(unit, [&](model::ConstWords e, const model::UnpackedUnitEntry&) {
      const int t = model::EntryTeacher(e);
      if (t > 0 && static_cast<std::size_t>(t) < teacherCounts.size()) ++teacherCounts[t];
    });
  }
  std::vector<int> scores(static_cast<std::size_t>(model::ElementCountOfKind(kGroupKind) + 1), 0);
  for (int p = MovableRangeStart(); p < Run().firstPending; ++p) {
    const int unit = UnitAt(p);
    if (!IsPlaced(unit) || IsProtected(unit) || NextGroupOfUnit(unit, -1) == kNoGroupLeft) continue;
    bool shares = false;
    model::ForEachUnitEntry(unit, [&](model::ConstWords e, const model::UnpackedUnitEntry&) {
      const int t = model::EntryTeacher(e);
      if (t > 0 && static_cast<std::size_t>(t) < teacherCounts.size() && teacherCounts[t] > 0) shares = true;
    });
    if (!shares) continue;
    model::ForEachUnitGroup(unit, [&](model::ConstWords, int word) {
      const std::size_t g = static_cast<std::size_t>(word & 0xFF);
      if (g < scores.size()) ++scores[g];
    });
  }
  const auto best = std::max_element(scores.begin(), scores.end());
  return *best == 0 ? -1 : static_cast<int>(best - scores.begin());
}

int NextLinkedGroup(int group, int after) {
  const std::uint8_t* record = model::ElementRecordAt(kGroupKind, group);
  for (int i = 0; i < kLinkedGroups; ++i) {
    // The record holds the number plus one, so a byte of 6 is group 5 and a byte of 0 becomes -1,
    // which is not above any after. Repeated calls reach all links when the record has them in
    // ascending order.
    const int linked = record[kLinkedGroupsOffset + i] - 1;
    if (linked > after) return linked;
  }
  return -1;
}

// Renews the protected bits: excluded units, fixed units and units standing on a mark stay put,
// and the protection given by earlier builds is dropped. With unlimited tries only try 1 does so.
void ProtectForPass(int tries, int tryNumber) {
  if (tryNumber != 1 && tries == kUnlimited) return;
  for (int unit = 1; unit <= Units(); ++unit) {
    const bool keep = (PlacingFlags(unit) & kExcluded) || IsFixed(unit) || UnitBreaksCellMark(unit, 0);
    PlacingFlags(unit) = static_cast<std::uint8_t>(keep ? PlacingFlags(unit) | kProtected : PlacingFlags(unit) & ~kProtected);
  }
}

void StartList(ReplaceList& list, int unit) {
  std::fill(list.listed->begin(), list.listed->end(), 0);
  list.units.clear();
  list.taken = 0;
  list.Append(unit);
}

// Callers pass the number of the next try: with 3 tries, 4 ends the pass.
bool Exhausted(int tryNumber, int tries) { return (tries != kUnlimited && tryNumber > tries) || Jump() != 0; }

// The frame of the passes with a list builder (possible cells, implicated
// units, day-hour units).
int RunBuilderPass(int code, int tries, int unit, int column, ReplaceList& list, int (*build)(ReplaceList&)) {
  // Each turn of the outer loop starts over with the unit alone; the inner loop lets the same list
  // grow for as long as a build takes more units out. Returns 1 when the whole list is placed and
  // 0 when the pass gives up and the next may run.
  int tryNumber = 1;
  for (;;) {
    ProtectForPass(tries, tryNumber);
    StartList(list, unit);
    int length = 0;
    do {
      length = build(list);
      if (length < 1) {
        RestoreSnapshotTwo();
        // On -1 RunRefillRounds ends all its rounds; a 0 lets it go on to the next pass.
        return code == kPassPossibleCells ? 0 : -1;
      }
      if (ReplaceListedUnits(code, list, column, tryNumber) == 0) return 1;
      if (Exhausted(++tryNumber, tries)) {
        RestoreSnapshotTwo();
        return 0;
      }
    } while (list.taken != 0);
    RestoreSnapshotTwo();
    if (length == 1 || tries == kUnlimited) return 0;
  }
}

// Works outward from the unit. While builds take units out, the same group stays in use and the
// list grows. When one takes nothing, the next step comes: the same group with dependents, then
// its linked groups, then the unit's next group, and after the last one the group that shares most
// teachers with the unplaced entries. Each build counts as a try, even one that takes nothing.
int RunRelatedGroupsPass(int unit, int column, ReplaceList& list) {
  const int tries = files::RunInt32(RunInt::RelatedGroupsTries);
  int g = NextGroupOfUnit(unit, -1);
  if (tries == 0 || Jump() != 0 || g == kNoGroupLeft) return 0;
  int linked = -1;
  bool noMoreGroups = false;
  bool withDependents = false;
  int tryNumber = 1;
  ProtectForPass(tries, 1);
  StartList(list, unit);
  for (;;) {
    RelistGroupUnits(g, linked, list, withDependents);
    if (list.taken > 0) {
      if (ReplaceListedUnits(kPassRelatedGroups, list, column, tryNumber) == 0) return 1;
      if (Exhausted(tryNumber + 1, tries)) {
        RestoreSnapshotTwo();
        return 0;
      }
    } else {
      if (Exhausted(tryNumber + 1, tries)) {
        RestoreSnapshotTwo();
        return 0;
      }
      if (!withDependents) {
        withDependents = true;
      } else {
        withDependents = false;
        linked = NextLinkedGroup(g, linked);
        if (linked < 0 && !noMoreGroups) {
          g = NextGroupOfUnit(unit, g);
          if (g == kNoGroupLeft) noMoreGroups = true;
        }
        if (noMoreGroups) {
          g = GroupWithMostSharedTeachers(list);
          if (g < 0) {
            RestoreSnapshotTwo();
            if (tries == kUnlimited || Exhausted(tryNumber + 1, tries)) return 0;
            StartList(list, unit);
            g = NextGroupOfUnit(unit, -1);
            noMoreGroups = false;
          }
        }
      }
    }
    ++tryNumber;
  }
}

}  // namespace

// Marks the elements of v, then clears those of cur. A clear that finds its mark is a hit; a hit
// followed by a miss, or by marks of v left at the end, gives 1. Teacher 5 with group 2 against
// teacher 5 with group 3 gives 1; against the same pair, 0; with nothing in common, 0 as well.
int SharesElementsButDiffers(int v, int cur) {
  int largest = 0;
  for (int kind = kGroupKind; kind <= kTeacherKind; ++kind) largest = std::max(largest, model::ElementCountOfKind(kind));
  std::vector<std::uint8_t> table(static_cast<std::size_t>(largest + 256), 0);
  auto mark = [&](int element, int bit, bool on) {
    if (element < 0 || static_cast<std::size_t>(element) >= table.size()) return false;
    const bool had = (table[element] & bit) != 0;
    table[element] = static_cast<std::uint8_t>(on ? table[element] | bit : table[element] & ~bit);
    return had;
  };
  model::ForEachUnitEntry(v, [&](model::ConstWords e, const model::UnpackedUnitEntry&) {
    if (model::EntryTeacher(e) > 0) mark(model::EntryTeacher(e), kMarkTeacher, true);
    if (model::EntryRoom(e) > 0) mark(model::EntryRoom(e), kMarkRoom, true);
    model::ForEachGroupOfEntry(e, [&](model::ConstWords, int word) { mark(word & 0xFF, kMarkGroup, true); });
  });
  int result = 0;
  bool early = false;
  auto visit = [&](int element, int bit) {
    if (early) return;
    // Teacher 0 and room 0 mean none, but 0 is a real group number.
    if (element > 0 || bit == kMarkGroup) {
      if (mark(element, bit, false)) {
        result = 1;
      } else if (result == 1) {
        early = true;
      }
    }
  };
  model::ForEachUnitEntry(cur, [&](model::ConstWords e, const model::UnpackedUnitEntry&) {
    visit(model::EntryTeacher(e), kMarkTeacher);
    visit(model::EntryRoom(e), kMarkRoom);
    model::ForEachGroupOfEntry(e, [&](model::ConstWords, int word) { visit(word & 0xFF, kMarkGroup); });
  });
  if (early) return 1;
  if (result == 0) return 0;
  return std::any_of(table.begin(), table.end(), [](std::uint8_t b) { return b != 0; }) ? 1 : 0;
}

namespace {

// ExcludeFlaggedUnits: every listed mark cleared, then the units of the
// movable range kept out of the related-units pass marked as excluded.
void ExcludeFlaggedUnits(std::vector<std::uint8_t>& listed) {
  std::fill(listed.begin(), listed.end(), 0);
  for (int p = MovableRangeStart(); p <= Units(); ++p) {
    if (PlacingFlags(UnitAt(p)) & kExcluded) listed[UnitAt(p)] = kExcludedMark;
  }
}

// Tries the unit against one placed unit v at a time: v is taken out and both are placed again. If
// cur finds a cell and v does not, v becomes the unit to place and the search goes on from it, so
// the gap travels through the timetable until a unit fits.
int RunRelatedUnitsPass(int unit, int column, ReplaceList& list) {
  const int tries = files::RunInt32(RunInt::RelatedUnitsTries);
  const int start = MovableRangeStart();
  const int span = Run().firstPending - start;
  if (tries == 0 || span <= 0 || Jump() != 0) return 0;
  std::vector<std::uint8_t>& listed = *list.listed;
  int tryNumber = 1;
  int cur = unit;
  ExcludeFlaggedUnits(listed);
  auto keepSides = [&] {
    for (std::uint8_t& m : listed) {
      if (m != kExcludedMark) m = static_cast<std::uint8_t>(m & (kListedBit | kSwappedSideBit));
    }
  };
  for (;;) {
    list.units.assign(1, cur);
    listed[cur] |= kListedBit;
    MarkUnitRelatives(cur, listed.data(), kListedBit);
    generator::SaveTimetableSnapshot(1);
    const int first = static_cast<int>(services::RandomBelow(static_cast<std::uint32_t>(span)));
    bool restartWithV = false;
    for (int i = 0; i < span; ++i) {
      const int v = UnitAt(start + (first + i) % span);
      if (listed[v] & (kListedBit | kCurrentSideBit)) continue;
      if (!IsPlaced(v) || IsFixed(v) || UnitBreaksCellMark(v, 0) || !SharesElementsButDiffers(v, cur)) continue;
      list.units.resize(1);
      list.units.push_back(v);
      MarkUnitRelatives(v, listed.data(), kCurrentSideBit);
      listed[v] |= kCurrentSideBit;
      int w = v;
      generator::RemoveUnit(w);
      if (ReplaceListedUnits(kPassRelatedUnits, list, column, tryNumber) == 0) return 1;
      if (Exhausted(++tryNumber, tries)) {
        RestoreSnapshotTwo();
        return 0;
      }
      // cur is placed, so v is the one left out. The current-side bits go, which lets units tried
      // against the old cur come up again, while the listed bit keeps each former cur from being
      // taken out once more until the marks are cleared for a new try.
      if (IsPlaced(cur)) {
        generator::SaveTimetableSnapshot(1);
        keepSides();
        cur = v;
        restartWithV = true;
        break;
      }
      ResetStepCounters(1);
      PlaceAtRandomCell(v, kNoExcludedCell, kPushAsideLevel, 0);
      if (IsPlaced(v)) {
        generator::SaveTimetableSnapshot(1);
      } else {
        generator::RestoreTimetableSnapshot(1);
      }
      list.units.assign(1, cur);
    }
    if (restartWithV) continue;
    ++tryNumber;
    if (tries == kUnlimited || tryNumber > tries) {
      RestoreSnapshotTwo();
      return 0;
    }
    for (std::uint8_t& m : listed) {
      if (m != kExcludedMark) m = 0;
    }
  }
}

int RelistDayHourBlockers(ReplaceList& list) {
  if (Run().gapRemovalMode == 0) ResetStepCounters(2);
  generator::ResetChangeSearch();
  list.taken = 0;
  const int f = FirstUnplacedEntry(list);
  if (f < 0) return 0;
  generator::ForEachChainUnit(list.units[f], [&](int m) {
    ProtectUnit(m);
    list.Append(m);
  });
  const int lead = model::LeadingUnitOfChain(list.units[f]);
  std::vector<std::uint8_t> codes;
  // The codes are worked out once, before anything is taken out, and both sweeps go by them: cells
  // with codes up to 2 first, then those with 3.
  ComputeWeekCodes(lead, codes);
  const int start = static_cast<int>(services::RandomBelow(static_cast<std::uint32_t>(std::max(Cells(), 1))));
  for (int sweep = 0; sweep < 2; ++sweep) {
    for (int i = 0; i < Cells(); ++i) {
      const int cell = (start + i) % Cells();
      const int code = codes[cell] & ~kSoftBit;
      if (sweep == 0 ? code <= 2 : code == 3) TakeOutBlockers(lead, cell, list);
    }
  }
  if (Run().gapRemovalMode == 0) Run().placingLevel = 1;
  // A zero here makes RunBuilderPass stop growing this list after one attempt, so each further try
  // starts from the unit alone.
  list.taken = 0;
  return static_cast<int>(list.units.size());
}

// Places the picked unit over its chain by the passes' placers.
bool PlacePicked(int picked) {
  int m = picked;
  for (int step = 0; step < model::kMaxChainUnits; ++step) {
    ResetStepCounters(1);
    const int lead = model::LeadingUnitOfChain(m);
    Run().currentUnit = lead;
    if (PlaceAtRandomCell(lead, kNoExcludedCell, kPushAsideLevel, 0) >= 0) {
      SaveStepSnapshot();
    } else if (PlaceOneUnit(lead, kRetries, kWithShift) <= 0) {
      PlaceListedUnitFallback(lead);
    }
    if (IsPlaced(picked)) return true;
    // If m does not lead itself, or lacks the flag, the walk ends and the unit has failed;
    // otherwise the next member of the chain is tried, until the walk comes back to picked.
    if (!(model::UnitRunFlagsInWorkingTimetable(m) & 0x02) || lead != m) return false;
    const int next = model::NextUnitInChainUnchecked(m);
    if (next == picked || !model::IsValidUnit(next)) return false;
    m = next;
  }
  return false;
}

int CountUnplacedEntries(const ReplaceList& list) {
  return static_cast<int>(std::count_if(list.units.begin(), list.units.end(), [](int u) { return !IsPlaced(u); }));
}

}  // namespace

// The front entry goes first while it is unplaced, since ReplaceListedUnits moves a unit that
// failed there. After it comes the first entry for which the engine answers kWeekLevel, and
// failing that the first unplaced one; -1 when the whole list is placed.
int PickListedEntry(const ReplaceList& list) {
  if (!list.units.empty() && !IsPlaced(list.units[0])) return 0;
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(std::max(Cells(), 256)), 0);
  for (std::size_t i = 0; i < list.units.size(); ++i) {
    if (IsPlaced(list.units[i])) continue;
    const int lead = model::LeadingUnitOfChain(list.units[i]);
    if (generator::EvaluatePossibleSlots(lead, codes.data(), Cells(), 0, Cells(), 0, 0, nullptr) == kWeekLevel) {
      return static_cast<int>(i);
    }
  }
  return FirstUnplacedEntry(list);
}

namespace {

// Any mark of the element's grid at the cell counts.
int MarkAt(int kind, int element, int cell) {
  const int periods = model::PeriodsPerDay();
  return model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(kind, element)), cell / periods,
                            cell % periods);
}

}  // namespace

void ReplaceList::Append(int unit) {
  // Zero, numbers outside the table and units that already carry the list's bit are passed over,
  // so builds may append freely and a unit still stands in the list once.
  if (unit <= 0 || static_cast<std::size_t>(unit) >= listed->size() || ((*listed)[unit] & bit)) return;
  (*listed)[unit] |= bit;
  units.push_back(unit);
}

// Gives 1 when a member of the unit's chain stands on a mark that holds. Marks of subjects, rooms
// and groups all hold; a teacher's hold by kind, unless the conditions release them. With relaxed
// the bang and no marks give way at once, the question marks only if preferences may be removed
// and the condition for it is set. An unplaced unit breaks nothing.
int UnitBreaksCellMark(int unit, int relaxed) {
  if (!IsPlaced(unit)) return 0;
  const int w51 = model::Condition(model::kWordTeacherConditionsOff);
  const bool questionRelaxed = (model::Condition(model::kWordQuestionMarksRemovable) & 0x0F) || (w51 & 1) ||
                               (relaxed && Run().maxPreferencesToRemove > 0 &&
                                (model::Condition(model::kWordMaxRemovedQuestionMarks) & 0x0F));
  const bool bangRelaxed = (model::Condition(model::kWordBangMarksRemovable) & 0x0F) || (w51 & 2) || relaxed;
  const bool noRelaxed = (w51 & 4) || relaxed;
  bool breaks = false;
  generator::ForEachChainUnit(unit, [&](int member) {
    const int cell = model::UnitCellInWorkingTimetable(member);
    if (breaks || cell == model::kNoCell) return;
    model::ForEachUnitEntry(member, [&](model::ConstWords e, const model::UnpackedUnitEntry& u) {
      if (u.subject >= 0 && MarkAt(kSubjectKind, u.subject, cell) != model::kMarkBlank) breaks = true;
      if (model::EntryRoom(e) > 0 && MarkAt(kRoomKind, model::EntryRoom(e), cell) != model::kMarkBlank) breaks = true;
      const int t = model::EntryTeacher(e);
      if (t > 0) {
        const int mark = MarkAt(kTeacherKind, t, cell);
        if ((mark == model::kMarkQuestion && !questionRelaxed) || (mark == model::kMarkBang && !bangRelaxed) ||
            (mark == model::kMarkNo && !noRelaxed)) {
          breaks = true;
        }
      }
      model::ForEachGroupOfEntry(e, [&](model::ConstWords, int word) {
        if (MarkAt(kGroupKind, word & 0xFF, cell) != model::kMarkBlank) breaks = true;
      });
    });
  });
  return breaks ? 1 : 0;
}

void FreezeUnitsOnMarks() {
  model::BaseTables& b = model::Working().base;
  for (int p = MovableRangeStart(); p <= Units(); ++p) {
    const int unit = UnitAt(p);
    // The frozen bit records that the fixing came from here, so an old one is cleared first. One
    // member that keeps the bit is enough, as ThawUnitsOnMarks releases the whole chain from it.
    b.unitFormatFlags[static_cast<std::size_t>(unit)] &= static_cast<std::uint8_t>(~kFrozen);
    if (!IsPlaced(unit) || IsFixed(unit) || !UnitBreaksCellMark(unit, 1)) continue;
    generator::ForEachChainUnit(unit, [&](int m) {
      b.unitRunFlags[static_cast<std::size_t>(m)] |= kFixed;
      b.unitFormatFlags[static_cast<std::size_t>(m)] |= kFrozen;
    });
  }
}

void ThawUnitsOnMarks() {
  model::BaseTables& b = model::Working().base;
  for (int p = MovableRangeStart(); p <= Units(); ++p) {
    const int unit = UnitAt(p);
    if (!(b.unitFormatFlags[static_cast<std::size_t>(unit)] & kFrozen)) continue;
    // A unit with a fix code of its own stays fixed; only its frozen bit is cleared.
    if (IsPlaced(unit) && IsFixed(unit) && model::GetUnitFixCode(unit) == 0) {
      generator::ForEachChainUnit(unit, [&](int m) { b.unitRunFlags[static_cast<std::size_t>(m)] &= ~kFixed; });
    }
    b.unitFormatFlags[static_cast<std::size_t>(unit)] &= static_cast<std::uint8_t>(~kFrozen);
  }
}

// Shifts placed units about for up to the set number of seconds and tries the unit after each
// change. Returns 1 when it is placed; when not, the shifted timetable stays as it is.
int MoveTimetableForUnit(int unit) {
  generator::RunState& run = Run();
  PlaceChangeState& s = PlaceChange();
  const int seconds = files::RunInt32(RunInt::RefillMoveSeconds);
  ComputeCurrentGapScore();
  DrawMoveProgress(0, seconds);
  s.movingPhase = true;
  const std::uint32_t start = platform::TickCount();
  int shown = 0;
  int result = 0;
  auto over = [&] { return platform::TickCount() - start >= static_cast<std::uint32_t>(seconds) * 1000u; };
  while (result == 0 && !over() && Jump() == 0) {
    DrawPhaseName(kStrPhaseMoving);
    for (int p = MovableRangeStart(); p < run.firstPending && result == 0 && !over(); ++p) {
      const int second = static_cast<int>((platform::TickCount() - start) / 1000u);
      if (second != shown) {
        shown = second;
        ComputeCurrentGapScore();
        DrawMoveProgress(second, seconds);
      }
      const int moved = UnitAt(p);
      if (!IsPlaced(moved)) continue;
      run.searchTargetCell = generator::kNoTargetCell;
      ResetStepCounters(1);
      run.placingPhase = kMovingVariant;
      const int r = StartChangeSearch(moved, model::kNoCell);
      // A search that answers 0 may still have changed the timetable, and a changed one is worth
      // another attempt for the unit.
      if (r > 0 || (r == 0 && TimetableChangedBySearch())) {
        SaveStepSnapshot();
        if (PlaceAtRandomCell(model::LeadingUnitOfChain(unit), kNoExcludedCell, kPushAsideLevel, 0) >= 0) {
          SaveStepSnapshot();
          result = 1;
        }
      }
    }
    if (result != 0) break;
    DrawPhaseName(kStrPhasePlaceChange);
    PollOrStop();
    if (UnitElementsMayTakeCell(unit)) {
      DrawUnitLine(unit);
      run.placingPhase = 1;
      const int lead = model::LeadingUnitOfChain(unit);
      if (PlaceOneUnit(lead, kRetries, kWithShift) <= 0) PlaceListedUnitFallback(lead);
      if (IsPlaced(unit)) result = 1;
    }
  }
  run.placingPhase = run.phases[kRefillSwitch] != 0 ? kRefillVariant : 1;
  ClearMoveProgress();
  DrawPhaseName(kStrPhasePlaceChange);
  s.movingPhase = false;
  return result;
}

// Returns how many entries are still unplaced, so 0 is success. The first unit that cannot be
// placed ends the attempt, and what has been moved stays moved: going back to a snapshot is left
// to the pass.
int ReplaceListedUnits(int code, ReplaceList& list, int column, int tryNumber) {
  PlaceChangeState& s = PlaceChange();
  s.passCode = code;
  s.passTry = tryNumber;
  s.passListLength = static_cast<int>(list.units.size());
  ClearPanelArea(kPassRow, kPassColumn, kPassWidth);
  SaveStepSnapshot();
  generator::ResetChangeSearch();
  ++s.counters[kStepCounter];
  DrawPanelNumber(static_cast<unsigned>(s.counters[kStepCounter]), kStepLine, column);
  int r = CountUnplacedEntries(list);
  DrawPassLine(code, tryNumber, s.passListLength, r);
  while (r > 0 && Jump() == 0) {
    PollOrStop();
    ResetStepCounters(1);
    const int entry = PickListedEntry(list);
    if (entry < 0) break;
    const int picked = list.units[static_cast<std::size_t>(entry)];
    DrawElapsedTime(kPassRow, 0, 0);
    WriteRequestedResultFiles();
    DrawUnitLine(model::LeadingUnitOfChain(picked));
    bool placed = PlacePicked(picked) || PlacePicked(picked);
    if (!placed && files::RunInt32(RunInt::RefillMoveSeconds) > 0) placed = MoveTimetableForUnit(picked) == 1;
    if (placed) {
      // Counted anew rather than lowered by one, because placing a unit may push others of the
      // list out or bring in its chain.
      r = CountUnplacedEntries(list);
      DrawPassLine(code, tryNumber, s.passListLength, r);
      continue;
    }
    // The failed unit moves to the front, where the next build and PickListedEntry find it first:
    // entry 2 of a, b, c gives c, a, b.
    if (entry != 0) {
      list.units.erase(list.units.begin() + entry);
      list.units.insert(list.units.begin(), picked);
    }
    break;
  }
  s.passCode = 0;
  ClearPassLine();
  return r;
}

int RunChangePass(int code, int unit, int column) {
  // One table serves every call and is wiped at the start of each, so a pass must not run another
  // pass inside it. Units count from 1, hence the extra place.
  static std::vector<std::uint8_t> listed;
  listed.assign(static_cast<std::size_t>(Units() + 1), 0);
  ReplaceList list;
  list.listed = &listed;
  switch (code) {
    case kPassPossibleCells: {
      const int tries = files::RunInt32(RunInt::PossibleCellUnitsTries);
      if (tries == 0 || Jump() != 0) return 0;
      return RunBuilderPass(code, tries, unit, column, list, RelistBlockersOfPossibleCells);
    }
    case kPassImplicatedUnits: {
      const int tries = files::RunInt32(RunInt::ImplicatedUnitsTries);
      if (tries == 0 || Jump() != 0) return 0;
      return RunBuilderPass(code, tries, unit, column, list, RelistImplicatedUnits);
    }
    case kPassRelatedGroups: return RunRelatedGroupsPass(unit, column, list);
    case kPassRelatedUnits: return RunRelatedUnitsPass(unit, column, list);
    case kPassDayHourUnits: {
      const int tries = files::RunInt32(RunInt::DayHourUnitsTries);
      if (tries == 0 || Jump() != 0) return 0;
      return RunBuilderPass(code, tries, unit, column, list, RelistDayHourBlockers);
    }
    default: return 0;
  }
}

int RunRefillRounds(int unit, int column) {
  generator::RunState& run = Run();
  const int allowance = run.maxPreferencesToRemove;
  // Without the removal settings the allowance is 0 for all rounds. It has to be set before
  // FreezeUnitsOnMarks, where UnitBreaksCellMark uses it to judge question marks: at 0, units
  // standing on them may be fixed that would otherwise stay free.
  if (!(run.phases[kPlaceChangeSwitch] != 0 && files::RunInt8(RunByte::RefillWithRemoval) != 0)) {
    run.maxPreferencesToRemove = 0;
  }
  FreezeUnitsOnMarks();
  int placed = 0;
  constexpr int kOrder[] = {kPassPossibleCells, kPassImplicatedUnits, kPassRelatedGroups, kPassRelatedUnits,
                            kPassDayHourUnits};
  const int rounds = files::RunInt32(RunInt::RefillRounds);
  for (int round = 1; round <= rounds && placed == 0 && Jump() == 0; ++round) {
    SetRunCounter(kRefillCounter, round);
    bool endRounds = false;
    for (int code : kOrder) {
      const int r = RunChangePass(code, unit, column);
      if (r > 0) {
        placed = 1;
        break;
      }
      if (r < 0) {
        endRounds = true;
        break;
      }
    }
    if (endRounds) break;
  }
  SetRunCounter(kRefillCounter, 0);
  // The rounds leave their loops by break and not by return, so that the frozen units are released
  // and the allowance put back however they end.
  ThawUnitsOnMarks();
  run.maxPreferencesToRemove = allowance;
  return placed;
}

}  // namespace runs
