/*
 * Tries to improve a timetable by taking one unit out and placing it again together with others it
 * displaces or is related to. VariantGapMove sets up the shared marks, a snapshot and the list,
 * then hands over to Exchange or to GrowAndPlace, which alternates between enlarging the list and
 * PlaceListedUnits until all of it stands or the attempt fails. The lock bits in the units' trait
 * flags tell the steps what must stay put, and KeptLocks puts them back at the end. A failed
 * variant returns to its snapshot, and in both cases the step snapshot is renewed.
 */
#include "runs/gap_move_variants.h"

#include <algorithm>
#include <array>
#include <string>

#include "generator/chain_walk.h"
#include "generator/generator.h"
#include "model/lists/unit_relations.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "runs/chain_leader_cell.h"
#include "runs/change_search.h"
#include "runs/gap_moves.h"
#include "runs/panel_surface.h"
#include "runs/placing_order_moves.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "runs/run_poll.h"
#include "runs/run_shorthands.h"
#include "runs/unit_marking.h"
#include "services/message_boxes.h"
#include "services/random.h"

namespace runs {
namespace {

constexpr std::uint8_t kLarge = 0x04;            // UnitPlacingFlags
constexpr std::uint8_t kAlternativeCell = 0x40;  // a unit of a group whose free cells are to be filled
constexpr std::uint8_t kLock = 0x80;             // the unit stays where it stands
constexpr int kUnplacedLimit = 11;
constexpr int kAppendedLimit = 9;
constexpr int kExchangeTries = 10;
constexpr int kChainExchangeTries = 5;
constexpr int kLockingFlags = kGapMoveDisplaced | kGapMoveRelatedLocked;
constexpr int kUnitsLine = 15;
constexpr int kUnitsColumn = 80;
constexpr int kUnitsColumns = 20;

std::uint8_t& Flags(int unit) { return model::Working().base.unitTraitFlags[static_cast<std::size_t>(unit)]; }
bool IsLocked(int unit) { return (Flags(unit) & kLock) != 0; }

std::vector<std::uint8_t>& Listed() {
  static std::vector<std::uint8_t> listed;
  return listed;
}

// The lock bits as they stood before the variant, put back on every path.
class KeptLocks {
 public:
  KeptLocks() {
    const model::ByteTable& flags = model::Working().base.unitTraitFlags;
    kept_.reserve(flags.size());
    for (std::uint8_t f : flags) kept_.push_back(f & kLock);
  }
  // Merges only the lock bit back, so changes made to other trait flags meanwhile survive.
  ~KeptLocks() {
    model::ByteTable& flags = model::Working().base.unitTraitFlags;
    for (std::size_t u = 0; u < flags.size() && u < kept_.size(); ++u) {
      flags[u] = static_cast<std::uint8_t>((flags[u] & ~kLock) | kept_[u]);
    }
  }
  KeptLocks(const KeptLocks&) = delete;
  KeptLocks& operator=(const KeptLocks&) = delete;

 private:
  std::vector<std::uint8_t> kept_;
};

int FirstUnplacedUnit(const ReplaceList& list) {
  for (int u : list.units) {
    if (!IsPlaced(u)) return u;
  }
  return 0;
}

int CountUnplaced(const ReplaceList& list) {
  return static_cast<int>(std::count_if(list.units.begin(), list.units.end(), [](int u) { return !IsPlaced(u); }));
}

// Appends every member of the unit's chain; the number newly listed.
int AppendChain(int unit, ReplaceList& list) {
  int added = 0;
  generator::ForEachChainUnit(unit, [&](int m) {
    const std::size_t before = list.units.size();
    list.Append(m);
    added += static_cast<int>(list.units.size() - before);
  });
  return added;
}

// The dependents that stand, unless `spared` keeps them, are taken out and
// appended with their chains; the number newly listed.
template <typename Spared>
int TakeOutDependents(const std::vector<int>& dependents, ReplaceList& list, Spared spared) {
  int added = 0;
  for (int d : dependents) {
    if (!IsPlaced(d) || spared(d)) continue;
    // RemoveUnit gets a copy, so d still names the dependent when its chain is appended.
    int w = d;
    generator::RemoveUnit(w);
    added += AppendChain(d, list);
  }
  return added;
}

// Takes the unit out with its chain and its dependents; the number newly listed.
template <typename Spared>
int TakeOutWithDependents(int unit, ReplaceList& list, Spared spared) {
  int entry = unit;
  int count = 0;
  generator::RemoveUnit(entry, &count);
  const std::vector<int> dependents = Dependents(count);
  return AppendChain(unit, list) + TakeOutDependents(dependents, list, spared);
}

bool LockedOrFixed(int unit) { return IsLocked(unit) || IsFixed(unit); }

// The group of the unit whose free cells are to be filled: a placed,
// unlocked unit of its row moves out of the way when its chain can start
// at the cell that puts it into the group's free cell. -1 when no free
// group cell was found, else whether units were taken out.
int MoveGroupUnitTowardsFreeCell(int lead, ReplaceList& list) {
  int group = -1;
  const int free = FindFreeCellOfFillGroup(lead, &group);
  if (free == kNoGapTarget || group < 0) return -1;
  const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, group);
  // Walks the row round from a random cell, so the choice does not favour the start of the week.
  // The first placed unit that is neither locked nor fixed is taken.
  const int start = static_cast<int>(services::RandomBelow(static_cast<std::uint32_t>(Cells())));
  int v = 0;
  for (int i = 0; i < Cells() && v == 0; ++i) {
    const int unit = row[(start + i) % Cells()];
    if (unit > 0 && IsPlaced(unit) && !IsLocked(unit) && !IsFixed(unit)) v = unit;
  }
  if (v == 0) return 0;
  int leader = v;
  const int cell = ChainLeaderCellFor(leader, free);
  if (cell == kNoGapTarget) return 0;
  int entry = v;
  int count = 0;
  // The unit is taken out before the cell is tested, so that its own present place does not stand
  // in the way. When the cell proves impossible, the unit goes back to its old one and nothing is
  // listed.
  const int oldCell = generator::RemoveUnit(entry, &count);
  const std::vector<int> dependents = Dependents(count);
  std::array<std::uint8_t, 256> codes{};
  if (generator::EvaluatePossibleSlots(leader, codes.data(), Cells(), cell, 1, kLevelThree, kSearchOptions, nullptr) != cell) {
    if (oldCell != model::kNoCell) generator::PlaceUnit(entry, oldCell);
    return 0;
  }
  AppendChain(v, list);
  TakeOutDependents(dependents, list, LockedOrFixed);
  return 1;
}

// The cell for the leading unit: the target when it is the list's only
// unit and possible at level 3, else one drawn among the cheapest cells of
// the week; 255 when none.
int ChooseLeadCell(int lead, int length, int target) {
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(std::max(Cells(), 256)), 0);
  if (length == 1 && target != kNoGapTarget &&
      generator::EvaluatePossibleSlots(lead, codes.data(), Cells(), target, 1, kLevelThree, kSearchOptions, nullptr) == target) {
    return target;
  }
  generator::EvaluatePossibleSlots(lead, codes.data(), Cells(), 0, Cells(), kWeekLevel, kSearchOptions, nullptr);
  std::vector<int> cheap;
  std::vector<int> possible;
  for (int c = 0; c < Cells(); ++c) {
    // Without the soft bit the code is a plain level. Cells below level 3 are preferred, and the
    // possible ones serve only when no cheap cell exists, so they are then all at level 3 exactly.
    const int code = codes[static_cast<std::size_t>(c)] & ~kSoftBit;
    if (code < kLevelThree) cheap.push_back(c);
    if (code <= kLevelThree) possible.push_back(c);
  }
  const std::vector<int>& from = cheap.empty() ? possible : cheap;
  if (from.empty()) return kNoFreeWindowCell;
  return from[services::RandomBelow(static_cast<std::uint32_t>(from.size()))];
}

void DrawListedUnits(const ReplaceList& list, int unplaced) {
  const std::string text = services::LoadResString(kStrUnits) + " " + std::to_string(list.units.size()) + "-" +
                           std::to_string(unplaced);
  Panel().ClearBox(kUnitsColumn, kUnitsLine, kUnitsColumns, 2);
  Panel().Text(kUnitsColumn, kUnitsLine, text, kStyleNormal, false);
}

// Flags 2, 4 and 16: the list grows and is placed again until it all
// stands, or the growth took nothing out, or too many stay unplaced.
bool GrowAndPlace(int flags, ReplaceList& list, int target) {
  // Starts from a known set of locks: large and fixed units are locked and the rest released,
  // whatever earlier locks said.
  if (flags & kLockingFlags) {
    for (int u = 1; u <= model::Working().units; ++u) {
      const bool lock = (Flags(u) & kLarge) != 0 || IsFixed(u);
      Flags(u) = static_cast<std::uint8_t>(lock ? Flags(u) | kLock : Flags(u) & ~kLock);
    }
  }
  for (;;) {
    bool more = false;
    int length = 0;
    if (flags & kGapMoveDisplaced) {
      length = ExpandDisplacedList(list, more, target);
    } else {
      int added = 0;
      length = RelistRelatedForGapMove(list, added);
      more = added > 0;
    }
    if (length == 0) return false;
    const int unplaced = PlaceListedUnits(list, target);
    if (unplaced == 0) return true;
    // A round that took nothing out gives the next one no new room. With 10 units unplaced the
    // list may grow again, with 11 the variant gives up.
    if (!more || unplaced >= kUnplacedLimit) return false;
  }
}

// Flag 8: a placed unit sharing elements with the class but keeping one
// of its own leaves too, and both are placed again.
bool Exchange(int unit, ReplaceList& list, int target) {
  // Candidates come from the positions between MovableRangeStart and firstPending, walked round
  // from a random one. The limit counts candidates really tried, 10 for a single unit and 5 for
  // one in a chain, and a snapshot taken before each is restored when the placing fails.
  const int start = MovableRangeStart();
  const int span = generator::Run().firstPending - start;
  if (span <= 0) return false;
  const int tries = model::NextUnitInChainUnchecked(unit) == unit ? kExchangeTries : kChainExchangeTries;
  const int first = static_cast<int>(services::RandomBelow(static_cast<std::uint32_t>(span)));
  int tried = 0;
  for (int i = 0; i < span && tried < tries; ++i) {
    const int x = UnitAt(start + (first + i) % span);
    if (!IsPlaced(x) || ((*list.listed)[static_cast<std::size_t>(x)] & kGapListed) || IsFixed(x) || IsLocked(x) ||
        SharesElementsButDiffers(x, unit) == 0) {
      continue;
    }
    ++tried;
    generator::SaveTimetableSnapshot(Depth() + 6);
    int entry = x;
    generator::RemoveUnit(entry);
    list.Append(x);
    if (PlaceListedUnits(list, target) == 0) return true;
    generator::RestoreTimetableSnapshot(Depth() + 6);
    list.units.resize(1);
  }
  return false;
}

}  // namespace

// One value for the whole program: RunRoutine sets it back to the plain move at the start of each
// cycle, and PlaceListedUnits reads it to decide about locks.
int& GapMoveFlagsValue() {
  static int value = kPlainGapMove;
  return value;
}

// Locks the first unplaced unit's chain, chooses a cell for its leader and takes out what blocks
// that cell. The lock keeps later rounds from taking the same chain out again, so two units are
// not pushed back and forth.
int ExpandDisplacedList(ReplaceList& list, bool& more, int target) {
  more = false;
  // Taken before the chain is appended, so 1 still means that a single unit was listed on entry;
  // ChooseLeadCell uses the target only then.
  const int length = static_cast<int>(list.units.size());
  const int first = FirstUnplacedUnit(list);
  if (first == 0) return 0;
  generator::ForEachChainUnit(first, [&](int m) {
    Flags(m) |= kLock;
    list.Append(m);
  });
  const int lead = model::LeadingUnitOfChain(first);
  if ((length > 1 || target == kNoGapTarget) && (Flags(lead) & kAlternativeCell)) {
    const int moved = MoveGroupUnitTowardsFreeCell(lead, list);
    if (moved > 0) {
      more = true;
      return static_cast<int>(list.units.size());
    }
    if (moved == 0) target = kNoGapTarget;
  }
  const int cell = ChooseLeadCell(lead, length, target);
  if (cell == kNoFreeWindowCell) return 0;
  // The blocker is asked for again after each removal, as another may still hold the cell. A
  // locked one ends the search, and GrowAndPlace has locked the fixed units beforehand.
  for (int i = 0; i < kMaxBlockers; ++i) {
    const int blocker = generator::FindBlockingUnit(lead, cell, 2);
    if (blocker <= 0 || !IsPlaced(blocker) || IsLocked(blocker)) break;
    TakeOutWithDependents(blocker, list, LockedOrFixed);
    more = true;
  }
  return static_cast<int>(list.units.size());
}

// Widens the circle by levels: linked or related units first, then those sharing a marked group,
// then any marked element, and last those already listed. Level 0 runs without a limit; from level
// 1 on, ten newly listed units end the walk, and any new entry keeps the next level from starting.
int RelistRelatedForGapMove(ReplaceList& list, int& added) {
  added = 0;
  const int first = FirstUnplacedUnit(list);
  if (first == 0) return 0;
  std::vector<std::uint8_t>& listed = *list.listed;
  added += AppendChain(first, list);
  ClearElementMarks();
  generator::ForEachChainUnit(first, [](int m) { MarkUnitElements(m); });
  auto relative = [&](int v) { return (listed[static_cast<std::size_t>(v)] & kGapRelative) != 0; };
  auto skipped = [&](int v) { return relative(v) || IsFixed(v) || !IsPlaced(v) || UnitBreaksCellMark(v, 0) == 1; };
  auto spared = [&](int d) { return relative(d) || IsFixed(d); };
  constexpr int kLevels = 4;
  for (int level = 0; level < kLevels; ++level) {
    for (int p = generator::Run().firstPending - 1; p >= MovableRangeStart(); --p) {
      if (level >= 1 && added > kAppendedLimit) break;
      const int v = UnitAt(p);
      if (skipped(v)) continue;
      const bool isListed = (listed[static_cast<std::size_t>(v)] & kGapListed) != 0;
      bool chosen = false;
      switch (level) {
        case 0: chosen = !isListed && (model::AreUnitsLinked(first, v) > 0 || model::GetUnitRelationKind(first, v) != 0); break;
        case 1: chosen = !isListed && UnitSharesMarkedGroup(v) != 0; break;
        case 2: chosen = !isListed && UnitSharesMarkedElement(v) != 0; break;
        default: chosen = isListed && UnitSharesMarkedElement(v) != 0; break;
      }
      if (chosen) added += TakeOutWithDependents(v, list, spared);
    }
    if (level >= 1 && added != 0) break;
  }
  // Marked after the walk, so the relatives could still leave in this round but are passed over
  // and spared in later ones.
  MarkUnitRelatives(first, listed.data(), kGapRelative);
  return static_cast<int>(list.units.size());
}

int PlaceListedUnits(ReplaceList& list, int target) {
  int unplaced = CountUnplaced(list);
  while (unplaced > 0) {
    PollOrStop();
    const int entry = PickListedEntry(list);
    if (entry < 0) break;
    const int unit = list.units[static_cast<std::size_t>(entry)];
    if (entry == 0) {
      StartGapChangeSearch(unit, target);
    } else {
      StartGapChangeSearch(model::LeadingUnitOfChain(unit), kNoGapTarget);
    }
    if (IsPlaced(unit)) {
      unplaced = CountUnplaced(list);
      continue;
    }
    if (entry != 0) {
      // Brings the failed unit to the front with the rest in order: entry 2 of a, b, c, d gives c,
      // a, b, d. FirstUnplacedUnit then finds it first in the next round.
      std::rotate(list.units.begin(), list.units.begin() + entry, list.units.begin() + entry + 1);
    } else if (GapMoveFlagsValue() & (kGapMoveDisplaced | kGapMoveRelatedLocked)) {
      // The listed units that did get a cell are locked, so ExpandDisplacedList does not take them
      // out as blockers in the next round.
      for (int u : list.units) {
        if (IsPlaced(u)) Flags(u) |= kLock;
      }
    }
    // Only a unit left without a cell shows the list on the panel.
    unplaced = CountUnplaced(list);
    DrawListedUnits(list, unplaced);
    break;
  }
  return unplaced;
}

int VariantGapMove(int flags, int unit, int target) {
  const KeptLocks locks;
  std::vector<std::uint8_t>& listed = Listed();
  listed.assign(static_cast<std::size_t>(model::Working().units) + 1, 0);
  // Taken before the unit leaves, in another slot than the one Exchange uses, so a failed variant
  // can undo all its attempts at once.
  generator::SaveTimetableSnapshot(Depth() + 5);
  int entry = unit;
  generator::RemoveUnit(entry);
  ReplaceList list;
  list.listed = &listed;
  list.bit = kGapListed;
  list.Append(unit);
  const bool stands = (flags & kGapMoveExchange) ? Exchange(unit, list, target) : GrowAndPlace(flags, list, target);
  if (!stands) generator::RestoreTimetableSnapshot(Depth() + 5);
  // Saved on both paths: after a failure this is the timetable just restored.
  SaveStepSnapshot();
  return stands ? 1 : 0;
}

}  // namespace runs
