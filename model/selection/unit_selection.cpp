/*
 * Builds the sorted lists of units that meet a selection state and keeps their weights and totals.
 * BuildUnitList goes chain by chain, lets FoldCriteria decide on each unit and inserts the
 * accepted ones at their sort position; the rebuild functions then move the result into one static
 * set of buffers and count it. The main list and the second list share that code but not their
 * state, and only the main one has a cursor and keeps its weights. Pointers and references handed
 * out lead into these buffers, so the next rebuild changes what they show.
 */
#include "model/relations/multiple_groups.h"
#include "model/selection/unit_selection.h"
#include "model/selection/listed_units.h"
#include "model/selection/list_extent.h"

#include <string>
#include <algorithm>
#include <vector>

#include "model/lists/criteria.h"
#include "model/lists/entry_lists.h"
#include "model/lists/group_shares.h"
#include "model/lists/placing_selection.h"
#include "model/lists/recess_units.h"
#include "model/lists/unit_relations.h"
#include "model/records/day_tables.h"
#include "model/records/element_kind.h"
#include "model/records/element_totals.h"
#include "model/records/model_header.h"
#include "model/selection/sort_order.h"
#include "model/selection/unit_criteria.h"
#include "services/wait_cursor.h"

namespace model {
namespace {

// Set in a link map while a closure runs, on units whose relations have already been followed.
constexpr int kExpandedBit = 0x80;
// Bits 5 to 7 are working space; bits 0 to 4 belong to the criteria and must survive a closure
// made for another slot.
constexpr int kClosureScratchBits = 0xE0;
constexpr int kKeptNegationBits = 0x7F;
constexpr int kHourTypeCount = 8;
// The last place of the chain histogram takes all chains with seven or more listed units.
constexpr int kChainHistogramTop = 6;

// The units list keeps, by unit number, the weight its criteria gave every
// listed unit, so that its totals can be recounted when rows are taken out.
struct UnitSelectionBuffers {
  SelectionList list;
  SelectionTotals totals;
  std::vector<int> weights;
  int cursorRow = -1;
  SelectionList second;
  SelectionTotals secondTotals;
  UnitSelectionRunOptions runOptions;
};

UnitSelectionBuffers& Buffers() {
  static UnitSelectionBuffers buffers;
  return buffers;
}

// The fold of one unit over the pass's criteria, left to right with no
// precedence; `weight` gets the running weight of the rebuild.
bool FoldCriteria(UnitCriteriaPass& pass, int unit, int* weight) {
  const int used = CountCriteria(pass.state);
  const std::uint32_t negation = NegationMask(pass.state);
  const int entries = CountUnitEntries(unit);
  // Without criteria these starting values stand: the unit is selected with all its entries as
  // weight.
  int w = entries;
  bool result = true;
  for (int slot = 0; slot < used; ++slot) {
    CriterionOutcome outcome = EvaluateUnitCriterion(pass, unit, slot);
    // A negated criterion has no matching entries to count, so when it holds it weighs as much as
    // the whole unit.
    if (((negation >> slot) & 1) != 0) outcome = {!outcome.holds, entries};
    const bool orJoined = slot > 0 && CriterionJoiner(pass.state, slot) == kJoinOr;
    if (outcome.holds) {
      if (orJoined) {
        result = true;
        // "o" adds weights and "y" takes the smaller. For a unit of 6 entries, slot 0 with weight
        // 2 gives 2, and an "o" slot with weight 3 makes it 5. Had slot 0 failed, the result would
        // be false with weight 0, and the "o" slot would bring it back to true with 3.
        w += outcome.weight;
      } else {
        w = std::min(w, outcome.weight);
      }
    } else if (!orJoined) {
      // A failed "y" discards everything to its left, while a failed "o" leaves result and weight
      // alone.
      result = false;
      w = 0;
    }
  }
  // The negation of the whole turns the result but not the weight, so a unit let in because its
  // last "y" failed has weight 0. It has no effect when no slot is used.
  if (used > 0 && (negation & kWholeNegationBit) != 0) result = !result;
  if (weight != nullptr) *weight = w;
  return result;
}

// Codes 0-3 of the active state brought into the current elements' range.
void ClampElementCriteria(std::uint8_t* state) {
  for (int slot = 0; slot < CountCriteria(state); ++slot) {
    const int code = CriterionCode(state, slot);
    if (code > kTeachers) continue;
    const auto value = static_cast<std::uint32_t>(CriterionValue(state, slot));
    SetCriterionValue(state, slot, static_cast<std::int32_t>(ClampElementCriterionValue(code, value)));
  }
}

bool AsksForInvalidUnits(const std::uint8_t* state) {
  for (int slot = 0; slot < CountCriteria(state); ++slot) {
    if (CriterionCode(state, slot) == 38 && CriterionValue(state, slot) == 0) return true;
  }
  return false;
}

void CountSelectedUnit(SelectionTotals& totals, int unit, int weight) {
  ++totals.valid;
  ++totals.units;
  totals.entries += CountUnitEntries(unit);
  totals.weighted += weight;
  const int hourTypes = UnitHourTypes(unit);
  for (int t = 0; t < kHourTypeCount; ++t) {
    // A unit counts once under each of its hour types, so these figures can add up to more than
    // the number of units.
    if ((hourTypes & (1 << t)) != 0) ++totals.hourTypes[static_cast<std::size_t>(t)];
  }
  if (DayTables().dayHalfCount > 1) {
    const int shift = ClassifyListTimetableType(EntriesOfUnitOrBlock(unit, 6));
    // The shift is an array index here, hence the clamp to the three places.
    ++totals.shiftClasses[static_cast<std::size_t>(std::clamp(shift, 0, 2))];
  }
}

}  // namespace

UnitSelectionRunOptions& SelectionRunOptions() { return Buffers().runOptions; }

// The lowest number stands for the whole chain, whichever member is asked: for the ring 5, 9, 3 it
// is 3. The walk also ends at an invalid member or after kMaxChainUnits steps, so a ring that does
// not lead back to its start cannot hold it forever.
int LowestUnitOfChain(int unit) {
  if (!IsValidUnit(unit)) return unit;
  int lowest = unit;
  for (int member = NextUnitInChain(unit), steps = 0; member != unit && steps < kMaxChainUnits; ++steps) {
    if (!IsValidUnit(member)) break;
    lowest = std::min(lowest, member);
    member = NextUnitInChain(member);
  }
  return lowest;
}

// Sets the bit on the unit and on everything reachable from it through relations, by a walk with a
// stack instead of recursion. The map needs UnitCount() + 1 bytes, and the bit must be clear in it
// beforehand: a unit that already has it is not queued, so its own relations would not be
// followed.
int MarkLinkedUnitsClosure(int unit, std::uint8_t* map, int bit) {
  const int units = UnitCount();
  if (map == nullptr || unit < 1 || unit > units || bit < 0 || bit > 4) return 0;
  for (int u = 0; u <= units; ++u) map[u] &= static_cast<std::uint8_t>(~kClosureScratchBits);
  const auto mark = static_cast<std::uint8_t>(1 << bit);
  map[unit] |= mark;
  std::vector<int> pending = {unit};
  while (!pending.empty()) {
    const int at = pending.back();
    pending.pop_back();
    if ((map[at] & kExpandedBit) != 0) continue;
    map[at] |= kExpandedBit;
    for (int k = 0;; ++k) {
      const int reached = EnumerateUnitRelations(at, k, 2);
      // The relations of a unit are numbered from 0, and the first answer that is not a unit
      // number ends them.
      if (reached < 1 || reached > units) break;
      if ((map[reached] & mark) == 0) {
        map[reached] |= mark;
        pending.push_back(reached);
      }
    }
  }
  for (int u = 0; u <= units; ++u) map[u] &= static_cast<std::uint8_t>(~kExpandedBit);
  return 1;
}

bool UnitMatchesCriteria(int unit, std::uint8_t* linkMap) {
  if (!IsValidUnit(unit)) return false;
  UnitCriteriaPass pass;
  pass.state = PlacingCriteriaState().data();
  pass.oneUnitTest = true;
  pass.linkMap = linkMap;
  // For unit 1 the caller's map counts as not yet filled, for later units as ready. A walk that
  // shares one map must therefore start at unit 1 and keep the criteria unchanged to its end.
  pass.linkMapFilled = linkMap != nullptr && unit != 1;
  return FoldCriteria(pass, unit, nullptr);
}

namespace {

// The totals of the listed units, with the weights their criteria gave
// them: the units of a chain whose first unit is invalid count as invalid,
// the others by their entries, hour types and shift, and each chain by how
// many of its units are listed.
SelectionTotals CountListedUnits(const SelectionList& list, const std::vector<int>& weights) {
  SelectionTotals totals;
  std::vector<int> listedInChain(static_cast<std::size_t>(UnitCount()) + 1, 0);
  // The count may be lower than the number of stored items; what lies beyond it is not part of the
  // list.
  const int count = std::min(list.count, static_cast<int>(list.items.size()));
  for (int position = 0; position < count; ++position) {
    const std::size_t u = list.items[static_cast<std::size_t>(position)];
    if (u >= listedInChain.size()) continue;
    // Taken before the validity test, since invalid units are listed too and need their width.
    totals.listWidth = std::max(totals.listWidth, UnitRecordBytes(static_cast<int>(u)));
    const int first = LowestUnitOfChain(static_cast<int>(u));
    if (IsUnitInvalid(first) != 0) {
      ++totals.invalid;
      continue;
    }
    CountSelectedUnit(totals, static_cast<int>(u), u < weights.size() ? weights[u] : 0);
    ++listedInChain[static_cast<std::size_t>(first)];
  }
  for (const int listed : listedInChain) {
    // The place is the number of listed units less one: a chain with 3 of them goes to place 2,
    // one with 9 to place 6.
    if (listed > 0) ++totals.chains[static_cast<std::size_t>(std::min(listed - 1, kChainHistogramTop))];
  }
  totals.listWidth = std::min(totals.listWidth, kListWidthCap);
  return totals;
}

// Steps 1 to 7 of a rebuild over a state: the units that meet its criteria,
// in its sort order, with their weights; false when the list cannot be grown.
// The tutor bits of the entries are recomputed only for the units list.
bool BuildUnitList(std::uint8_t* state, bool updateEntryFlags, SelectionList& list, std::vector<int>& weights) {
  services::WaitCursor wait;
  const int units = UnitCount();
  try {
    // Room for every unit is reserved before anything else is changed, so a lack of memory shows
    // up here and the insertions below need no further allocation.
    list.items.reserve(static_cast<std::size_t>(units) + 1);
    weights.assign(static_cast<std::size_t>(units) + 1, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if ((SortOptions(state) & kSortMixedValueOption) != 0) PrepareFormatTable(kSharesFromUnits);
  if (updateEntryFlags) UpdateEntryFlagBits(kSortUnitList);
  BuildElementPositionTables();
  // This writes into the state itself and has to precede the evaluation, where an element value
  // out of range would read as not met.
  ClampElementCriteria(state);
  const bool invalidLetIn = InvalidUnitsViewSetting() != kInvalidUnitsHidden || AsksForInvalidUnits(state);
  UnitCriteriaPass pass;
  pass.state = state;
  pass.ownLinkMap.assign(static_cast<std::size_t>(units) + 1, 0);
  pass.linkMap = pass.ownLinkMap.data();
  // The sort keys are cached for the insertions below, so state and units must not change before
  // EndSortKeyCache.
  BeginSortKeyCache(kSortUnitList, state);
  for (int n = 1; n <= units; ++n) {
    // Each chain is entered through its lowest unit only; otherwise its members would be listed
    // once per member.
    if (LowestUnitOfChain(n) != n) continue;
    // Validity is judged by the first unit and applies to the whole chain, as in CountListedUnits.
    const bool invalidChain = IsUnitInvalid(n) != 0;
    for (int u = n, steps = 0; steps < kMaxChainUnits; ++steps) {
      int weight = 0;
      const bool selected = FoldCriteria(pass, u, &weight) && (!invalidChain || invalidLetIn);
      if (selected) {
        const int at = FindInSelectionList(kSortUnitList, u, list.items, state);
        // Inserting at the position found keeps the list sorted at every step, which the next
        // search relies on. Items are 16 bits wide, so unit numbers must not exceed 65535.
        list.items.insert(list.items.begin() + at, static_cast<std::uint16_t>(u));
        weights[static_cast<std::size_t>(u)] = weight;
      }
      u = NextUnitInChain(u);
      if (u == n || !IsValidUnit(u)) break;
    }
  }
  EndSortKeyCache();
  list.count = static_cast<int>(list.items.size());
  return true;
}

}  // namespace

const SelectionList* RebuildUnitSelection() {
  UnitSelectionBuffers& b = Buffers();
  SelectionList list;
  std::vector<int> weights;
  // On failure the previous list, weights, totals and cursor stay as they were.
  if (!BuildUnitList(ActiveSelectionState().data(), true, list, weights)) return nullptr;
  ListViewState view = UnitsListViewState();
  // The cursor stays on its row if that still exists: row 12 becomes 4 in a list of 5, and an
  // empty list gives -1.
  view.cursorRow = list.count == 0 ? -1 : std::clamp(view.cursorRow, 0, list.count - 1);
  SetUnitsListViewState(view);
  b.cursorRow = view.cursorRow;
  b.list = std::move(list);
  b.weights = std::move(weights);
  RecountUnitSelectionTotals();
  return &b.list;
}

const SelectionList* RebuildSecondUnitList() {
  UnitSelectionBuffers& b = Buffers();
  SelectionList list;
  std::vector<int> weights;
  if (!BuildUnitList(SecondSelectionState().data(), false, list, weights)) return nullptr;
  b.second = std::move(list);
  // The weights end with this call, so the second totals are counted now and cannot be recounted
  // later.
  b.secondTotals = CountListedUnits(b.second, weights);
  return &b.second;
}

// To be called after rows of the main list are changed, because neither the editable list nor
// InsertIntoUnitSelectionList touches the totals.
void RecountUnitSelectionTotals() {
  UnitSelectionBuffers& b = Buffers();
  b.totals = CountListedUnits(b.list, b.weights);
}

const SelectionList& SecondUnitSelectionList() { return Buffers().second; }
SelectionList& EditableSecondUnitSelectionList() { return Buffers().second; }
const SelectionTotals& SecondUnitSelectionTotals() { return Buffers().secondTotals; }

const SelectionList& UnitSelectionList() { return Buffers().list; }
SelectionList& EditableUnitSelectionList() { return Buffers().list; }
const SelectionTotals& UnitSelectionTotals() { return Buffers().totals; }

void InsertIntoUnitSelectionList(int position, std::span<const int> units) {
  SelectionList& list = Buffers().list;
  // Items beyond the count are cut off first, since the new count is taken from the size. Inserted
  // units keep the weight of the last rebuild, which is 0 for those it did not select.
  list.items.resize(static_cast<std::size_t>(list.count));
  const std::size_t at = static_cast<std::size_t>(std::clamp(position, 0, list.count));
  list.items.insert(list.items.begin() + static_cast<std::ptrdiff_t>(at), units.begin(), units.end());
  list.count = static_cast<int>(list.items.size());
}

bool WidenUnitListExtent(int unit) {
  int& width = Buffers().totals.listWidth;
  const int bytes = std::min(UnitRecordBytes(unit), kListWidthCap);
  if (bytes <= width) return false;
  width = bytes;
  return true;
}

int UnitListCursorRow() { return Buffers().cursorRow; }

// Unit numbers start at 1, so 0 can mean that there is no such row; SelectedUnits uses it as its
// end mark.
int SelectedItemAt(int position) {
  const SelectionList& list = Buffers().list;
  if (position < 0 || position >= list.count || position >= static_cast<int>(list.items.size())) return 0;
  return list.items[static_cast<std::size_t>(position)];
}

int SecondListItemAt(int position) {
  const SelectionList& second = Buffers().second;
  if (position < 0 || position >= second.count || position >= static_cast<int>(second.items.size())) return 0;
  return second.items[static_cast<std::size_t>(position)];
}

// Borrows the active state for one rebuild and puts it back whether or not that succeeds; failure
// gives an empty vector. The main list, its totals and its cursor are left as the parked selection
// made them, so a caller that shows the active selection has to rebuild.
std::vector<int> UnitsOfParkedSelection() {
  const SelectionStateBytes active = [] {
    SelectionStateBytes copy{};
    std::copy_n(ActiveSelectionState().begin(), kSelectionStateBytes, copy.begin());
    return copy;
  }();
  const auto parked = HeaderSelectionState(kUnitSelectionOffset);
  std::copy(parked.begin(), parked.end(), ActiveSelectionState().begin());
  std::vector<int> units;
  if (RebuildUnitIndex() != nullptr && RebuildUnitSelection() != nullptr) units = SelectedUnits();
  std::copy(active.begin(), active.end(), ActiveSelectionState().begin());
  return units;
}

std::vector<int> SelectedUnits() {
  std::vector<int> units;
  for (int position = 0; SelectedItemAt(position) != 0; ++position) units.push_back(SelectedItemAt(position));
  return units;
}

bool SelectAllUnitsInParkedOrder() {
  const auto parked = HeaderSelectionState(kUnitSelectionOffset);
  std::copy(parked.begin(), parked.end(), ActiveSelectionState().begin());
  // Must follow the copy, because it empties the criteria just brought in and leaves their sort
  // order. Unlike UnitsOfParkedSelection, this keeps the changed state active.
  ResetListCursor();
  return RebuildUnitIndex() != nullptr && RebuildUnitSelection() != nullptr;
}

void SetSecondUnitList(std::vector<std::uint16_t> units) {
  // The count has to be read before the vector is moved away. The second totals are not recounted
  // here.
  Buffers().second.count = static_cast<int>(units.size());
  Buffers().second.items = std::move(units);
}

// Besides resetting the view it empties all criterion slots of the active state, so the next
// rebuild selects every unit that the view of invalid units admits.
void ResetListCursor() {
  SetUnitsListViewState({});
  std::uint8_t* state = ActiveSelectionState().data();
  for (int slot = 0; slot < kCriterionSlots; ++slot) state[kCriterionCodesOffset + slot] = kNoCriterion;
  services::WriteU32(state + kNegationMaskOffset, NegationMask(state) & kKeptNegationBits);
}

// Drops the lists, weights and position tables; the totals and the run options keep their values.
void FreeSelectionBuffers() {
  UnitSelectionBuffers& b = Buffers();
  b.list = {};
  b.second = {};
  b.weights.clear();
  b.cursorRow = -1;
  FreeElementPositionTables();
  FreeElementIndexTables();
}

}  // namespace model
