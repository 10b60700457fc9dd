// The unit criteria on the marks and flags of a unit, its number, the block
// that generated it, and whether a run would place it.
#include <string>
#include <vector>

#include "model/records/model_header.h"
#include "model/lists/entry_lists.h"
#include "model/lists/generating_blocks.h"
#include "model/lists/group_shares.h"
#include "model/lists/criteria.h"
#include "model/lists/placing_selection.h"
#include "model/lists/unit_descriptions.h"
#include "model/lists/unit_queries_walk.h"
#include "model/lists/unit_relations.h"
#include "model/records/condition_access.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/relations/multiple_groups.h"
#include "model/selection/selection_records.h"
#include "model/selection/unit_criteria_table.h"
#include "model/selection/unit_selection.h"
#include <algorithm>

namespace model {
namespace {

// Tests a unit against stored bits, a number range, its generating block, the last check report or
// the choice of units for a run. Most tests read the records afresh on each call. The two that
// need a view of all units fill a map in the pass once, indexed by unit number, and answer false
// in a one-unit test. The run test also works under a temporary sort state and puts the active
// selection state back before it returns.
constexpr int kMixedPlacing = 2;
constexpr int kChangedBit = 0x0200;
constexpr int kMarkRBit = 0x0800;
constexpr int kModifiedBlockBit = 0x8000;
constexpr int kMarkCodes = 4;

std::uint32_t FlagOf(bool on) { return on ? 1u : 0u; }

int RelationWord0(int unit) { return WordAt(UnitRelationRecordAt(unit), 0); }

// The value packs both bounds, the lower in its low 16 bits and the upper in its high 16, and both
// are included: 0x00140005 accepts 5 to 20.
bool NumberInRange(int number, std::uint32_t value) {
  return number >= static_cast<int>(value & 0xFFFF) && number <= static_cast<int>(value >> 16);
}

// A unit that a run leaves out even when its selection takes it: a simple
// complementary class while those are not placed with a group, or a unit
// without groups within the lone-unit limit.
bool LeftOutOfRuns(int unit) {
  int entries = 0;
  int groups = 0;
  bool complementary = false;
  ForEachUnitEntry(unit, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    ++entries;
    // Each entry overwrites this flag, which does no harm because it is only used when the unit
    // has exactly one entry.
    complementary = SubjectFlag04(e.subject) != 0;
    ForEachGroupOfEntry(entry, [&](ConstWords, int) { ++groups; });
  });
  if (entries == 1 && groups <= 1 && complementary && !SelectionRunOptions().placeComplementarySimple) return true;
  return groups == 0 && GetLoneUnitSortValue(unit) <= LoneUnitLimit();
}

}  // namespace

// Gives 1 for each real group found in at least one entry whose subject lacks SubjectFlag04; a
// group met only in flagged subjects stays 0.
std::vector<std::uint8_t> MarkGroupsWithOrdinaryClasses() {
  std::vector<std::uint8_t> map(static_cast<std::size_t>(ElementCountOfKind(kGroups)), 0);
  for (int u = 1; u <= UnitCount(); ++u) {
    ForEachUnitEntry(u, [&](ConstWords entry, const UnpackedUnitEntry& e) {
      if (SubjectFlag04(e.subject) != 0) return;
      ForEachGroupOfEntry(entry, [&](ConstWords, int g) {
        if (IsRealGroup(g)) map[static_cast<std::size_t>(g)] = 1;
      });
    });
  }
  return map;
}

int IsFromModifiedBlock(int unit) {
  const int block = GeneratingBlockOf(unit);
  // The block must be valid before its record is read; a unit without a valid block counts as not
  // modified.
  if (IsValidBlock(block) == 0) return 0;
  return (WordAt(BlockSecondRecordAt(block), 0) & kModifiedBlockBit) != 0 ? 1 : 0;
}

// Hands out a reference to one report kept for the life of the program, so what a caller writes
// through it is what TestCheckReported reads later.
UnitCheckReport& LastUnitCheckReport() {
  static UnitCheckReport report;
  return report;
}

bool TestCheckReported(UnitCriteriaPass&, int unit, int, std::uint32_t) {
  const UnitCheckReport& report = LastUnitCheckReport();
  return unit == report.faulty || unit == report.partner;
}

bool TestMixedClass(UnitCriteriaPass& pass, int unit, int, std::uint32_t value) {
  if (value != kMixedPlacing) return FlagOf(HasMixedClassFlag(unit)) == value;
  if (pass.oneUnitTest) return false;
  if (!pass.shareMapFilled) {
    pass.shareMap.assign(static_cast<std::size_t>(UnitCount()) + 1, 0);
    FillUnitFormatFlags(pass.shareMap.data());
    pass.shareMapFilled = true;
  }
  // Here 0 in the map is what selects the unit, the reverse of the flag comparison above.
  return pass.shareMap[static_cast<std::size_t>(unit)] == 0;
}

bool TestMarked(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  // Value 0 tests kUnitInvalidBit itself and 1 to 3 the next higher bits. The bound is checked
  // first, so larger values never reach the shift.
  return value < kMarkCodes && (WordAt(UnitEntryListAt(unit), 0) & (kUnitInvalidBit << value)) != 0;
}

bool TestGeneratingBlock(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  const int block = GeneratingBlockOf(unit);
  // Block 0 stands for no block and is refused even when the range starts at 0.
  return block != 0 && NumberInRange(block, value);
}

bool TestUnitNumber(UnitCriteriaPass&, int unit, int, std::uint32_t value) { return NumberInRange(unit, value); }

bool TestBlockIncompatibilities(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  const int block = GeneratingBlockOf(unit);
  const bool some = IsValidBlock(block) != 0 && GetBlockSecondRecordCountByWalk(block) > 0;
  // A unit without a valid block counts as having none, so value 0 selects it too.
  return FlagOf(some) == value;
}

bool TestChanged(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return FlagOf((RelationWord0(unit) & kChangedBit) != 0) == value;
}

bool TestModifiedBlock(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return static_cast<std::uint32_t>(IsFromModifiedBlock(unit)) == value;
}

bool TestMarkR(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return FlagOf((RelationWord0(unit) & kMarkRBit) != 0) == value;
}

bool TestSelectedToPlace(UnitCriteriaPass& pass, int unit, int, std::uint32_t value) {
  // Inside the selection to place the criterion would test itself.
  if (pass.oneUnitTest) return false;
  SetAllUnitsOverride(false);
  if (!pass.placingMapFilled) {
    pass.placingMap.assign(static_cast<std::size_t>(UnitCount()) + 1, 0);
    PrepareFormatTable(kSharesFromUnits);
    UnitMatchesCriteria(1, pass.placingMap.data());
    pass.placingMapFilled = true;
  }
  bool taken = false;
  // An invalid unit, or one whose chain has an invalid lowest unit, is not taken, whatever the map
  // says.
  if (IsUnitInvalid(unit) == 0 && IsUnitInvalid(LowestUnitOfChain(unit)) == 0) {
    // The active state is copied before the placing sort state is adopted and written back at the
    // end. A return added in between would leave the rest of the pass working with the wrong
    // state.
    const SelectionStateBytes active = [] {
      SelectionStateBytes copy{};
      std::copy_n(ActiveSelectionState().begin(), kSelectionStateBytes, copy.begin());
      return copy;
    }();
    AdoptPlacingSortState();
    // False only for a unit that is unplaced and has a fix code; such a unit can then be taken
    // only through HasType16Element, which needs no place in the map.
    const bool placedOrLoose = GetUnitPlacementWord(unit) != kNotPlaced || GetUnitFixCode(unit) == 0;
    taken = HasType16Element(unit, 6) == 1 || (placedOrLoose && IsUnitInRun(unit, pass.placingMap.data()));
    // This has the last word and also drops units taken through HasType16Element.
    taken = taken && !LeftOutOfRuns(unit);
    std::copy(active.begin(), active.end(), ActiveSelectionState().begin());
  }
  return FlagOf(taken) == value;
}

}  // namespace model
