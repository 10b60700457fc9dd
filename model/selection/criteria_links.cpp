// The unit criteria on chains, links and relations, and those that compare
// a unit with the other units.
#include <string>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "model/relations/multiple_groups.h"
#include "model/records/model_header.h"
#include "model/lists/entry_lists.h"
#include "model/lists/linked_units.h"
#include "model/lists/related_unit_counts.h"
#include "model/lists/unit_descriptions.h"
#include "model/lists/unit_queries_walk.h"
#include "model/lists/unit_relations.h"
#include "model/records/element_kind.h"
#include "model/records/element_texts.h"
#include "model/records/elements.h"
#include "model/records/parameter_block.h"
#include "model/selection/selection_records.h"
#include "model/selection/sort_order.h"
#include "model/selection/unit_criteria_table.h"
#include "model/selection/unit_selection.h"

namespace model {
namespace {

// Decides, for one unit at a time, whether it meets a criterion about its chain, its relations or
// its likeness to other units. The Test functions share one signature; many work out a number or a
// yes/no as 1 or 0 and compare it with the criterion's value, so that 0 selects the units without
// the property. Searches for a partner unit first narrow the candidates through an index kept in
// the pass, then run the exact pair test on each. Those indexes are filled at first use and not
// renewed, so units must not change during a pass.
constexpr int kDifficultMark = 0x0100;  // relation record word 0 bit 8
constexpr int kAbbreviationCompared = 5;
// As a criterion value this asks for any relation at all through HaveUnitsRelation, instead of one
// exact kind.
constexpr int kSplitKindAny = 5;
constexpr int kIncompatiblesOdd = 3;

// Both questions must say no: a pair tied by a link alone or by a relation alone is already joined
// for the pair tests below.
bool NeitherLinkedNorRelated(int a, int b) { return AreUnitsLinked(a, b) == 0 && GetUnitRelationKind(a, b) == 0; }

bool IsValidUsableUnit(int unit) { return IsValidUnit(unit) != 0 && IsUnitInvalid(unit) == 0; }

// The words of a unit's entries after its header word, as the key of the
// units with equal entries.
std::vector<std::uint8_t> EntryBytes(int unit) {
  std::vector<std::uint8_t> bytes;
  ForEachUnitEntry(unit, [&](ConstWords entry, const UnpackedUnitEntry&) {
    bytes.insert(bytes.end(), entry, entry + kWordBytes * kEntryFixedWords);
    ForEachGroupOfEntry(entry, [&](ConstWords at, int) { bytes.insert(bytes.end(), at, at + kWordBytes); });
    // The closing byte marks where an entry ends, since entries have differing numbers of group
    // words. The key only gathers likely equals; TestEqualNotLinked still confirms each pair with
    // UnitEntriesDiffer.
    bytes.push_back(0xFF);
  });
  return bytes;
}

// Whether two subjects have the same abbreviation (its first five
// characters, without regard to case).
bool SubjectsShareAbbreviation(int a, int b) {
  const int subjects = ElementCountOfKind(kSubjects);
  // The range test comes before the equality test, so a subject number outside the table matches
  // nothing, not even itself: -1 against -1 gives false.
  if (a < 0 || b < 0 || a >= subjects || b >= subjects) return false;
  if (a == b) return true;
  const std::uint8_t* textA = model::Abbreviation(ElementRecordAt(kSubjects, a));
  const std::uint8_t* textB = model::Abbreviation(ElementRecordAt(kSubjects, b));
  for (int i = 0; i < kAbbreviationCompared; ++i) {
    // The text is read as unsigned bytes, which keeps the argument of std::toupper within the
    // range it accepts for accented letters too.
    if (std::toupper(textA[i]) != std::toupper(textB[i])) return false;
  }
  return true;
}

// Keeps the groups marked in the map, sorted and without repeats, so that two lists can be
// compared with == whatever their order. With 3 and 7 marked, {7, 3, 9, 7} becomes {3, 7}. Numbers
// outside the group table are dropped before the map is read.
std::vector<int> MappedRealGroups(const std::vector<int>& groups, const std::uint8_t* realGroups) {
  const auto count = static_cast<std::size_t>(ElementCountOfKind(kGroups));
  std::vector<int> mapped;
  for (int g : groups) {
    if (g >= 0 && static_cast<std::size_t>(g) < count && realGroups[g] != 0) mapped.push_back(g);
  }
  std::sort(mapped.begin(), mapped.end());
  mapped.erase(std::unique(mapped.begin(), mapped.end()), mapped.end());
  return mapped;
}

// Calls visit(entry, its groups) for every entry of the unit, an entry
// without groups of its own taking those of the next entry that has some;
// visit returns false to stop.
template <typename Visit>
void ForEachEntryWithItsGroups(int unit, Visit visit) {
  // ForEachEntryRun gets nothing back from the callback and so runs to its end; once visit has
  // returned false, this flag keeps it from being called again.
  bool going = true;
  ForEachEntryRun(EntriesOfUnitOrBlock(unit, 6), [&](const std::vector<UnpackedUnitEntry>& run, const std::vector<int>& groups) {
    for (const UnpackedUnitEntry& e : run) going = going && visit(e, groups);
  });
}

// The valid units of each element of the kind (teachers or subjects).
std::vector<std::vector<int>> UnitsByElement(int kind) {
  // The outer index is the element number, and each inner list holds unit numbers in rising order
  // because units are walked from 1 upwards.
  std::vector<std::vector<int>> index(static_cast<std::size_t>(ElementCountOfKind(kind)));
  for (int u = 1; u <= UnitCount(); ++u) {
    if (!IsValidUsableUnit(u)) continue;
    ForEachUnitEntry(u, [&](ConstWords, const UnpackedUnitEntry& e) {
      const int element = kind == kTeachers ? e.teacher : e.subject;
      if (element < 0 || element >= static_cast<int>(index.size())) return;
      std::vector<int>& units = index[static_cast<std::size_t>(element)];
      // Since units come in rising order, a repeat can only be the last number in the list. A unit
      // 9 with two entries of teacher 4 is therefore listed once under 4.
      if (units.empty() || units.back() != u) units.push_back(u);
    });
  }
  return index;
}

// Whether some unit of the candidate lists forms a pair with the unit.
template <typename Pair>
bool AnyPartner(const std::vector<std::vector<int>>& index, const std::vector<int>& keys, int unit, Pair pair) {
  for (int key : keys) {
    // Keys come straight from entries and may lie outside the index; those are passed over.
    if (key < 0 || key >= static_cast<int>(index.size())) continue;
    for (int other : index[static_cast<std::size_t>(key)]) {
      if (other != unit && pair(other)) return true;
    }
  }
  return false;
}

}  // namespace

// Finds the leader first, then counts from it to the unit. An invalid unit or one alone in its
// chain has position 1.
int ChainPosition(int unit) {
  if (!IsValidUnit(unit) || NextUnitInChain(unit) == unit) return 1;
  int leader = unit;
  for (int member = unit, steps = 0; steps < kMaxChainUnits; ++steps) {
    const int link = GetUnitChainLink(member);
    member = link & ~kLastMark;
    if ((link & kLastMark) != 0 || !IsValidUnit(member)) {
      // The link that carries the last mark names the leader in its remaining bits. A link that
      // leads to no valid unit leaves the unit as its own leader, hence position 1.
      leader = IsValidUnit(member) ? member : unit;
      break;
    }
    // Coming back to the unit without meeting a last mark leaves leader equal to unit, so each
    // member of an unmarked ring gets position 1.
    if (member == unit) break;
  }
  int position = 1;
  // With leader 5 and the chain 5, 8, 12, unit 12 is reached after two steps and gets 3. The bound
  // on position ends the walk if the unit is never met.
  for (int member = leader; member != unit && position <= kMaxChainUnits; ++position) {
    member = NextUnitInChain(member);
    if (!IsValidUnit(member)) return 1;
  }
  return position;
}

int ChainEntriesDiffer(int unit) {
  if (!IsValidUnit(unit)) return 0;
  for (int member = unit, steps = 0; steps < kMaxChainUnits; ++steps) {
    const int link = GetUnitChainLink(member);
    // A last mark anywhere on the way counts as a difference by itself, with no entries compared.
    if ((link & kLastMark) != 0) return 1;
    member = link & ~kLastMark;
    if (member == unit || !IsValidUnit(member)) return 0;
    // Each member is compared with the starting unit, not with its neighbour; the first difference
    // ends the walk.
    if (UnitEntriesDiffer(unit, member) != 0) return 1;
  }
  return 0;
}

int IsUnplacedWithFirstFlag(int unit) {
  if (!IsValidUsableUnit(unit) || GetUnitPlacementWord(unit) != kNotPlaced) return 0;
  return (WordAt(UnitRelationRecordAt(unit), 0) & kDifficultMark) != 0 ? 1 : 0;
}

int SameSubjectGroupNotLinked(int unit, int other) {
  if (!IsValidUsableUnit(unit) || !IsValidUsableUnit(other) || unit == other) return 0;
  // Stays -1 until a pair of entries shares a subject and a real group. The link question concerns
  // the two units as a whole, so the first such pair settles it and both walks stop.
  int decided = -1;
  ForEachEntryWithItsGroups(unit, [&](const UnpackedUnitEntry& mine, const std::vector<int>& groups) {
    // In these callbacks true means go on to the next entry; here an entry whose subject lacks the
    // tested mark is passed over.
    if (TestElementMarkBit(1, mine.subject, kSubjects) == 0) return true;
    ForEachEntryWithItsGroups(other, [&](const UnpackedUnitEntry& e, const std::vector<int>& theirs) {
      if (e.subject != mine.subject) return true;
      const bool share = std::any_of(groups.begin(), groups.end(), [&](int g) {
        return IsRealGroup(g) && std::find(theirs.begin(), theirs.end(), g) != theirs.end();
      });
      if (share) decided = NeitherLinkedNorRelated(unit, other) ? 1 : 0;
      return !share;
    });
    return decided < 0;
  });
  return decided == 1 ? 1 : 0;
}

int SameTeacherSubjectGroupsNotLinked(int unit, int other, const std::uint8_t* realGroups) {
  if (!IsValidUsableUnit(unit) || !IsValidUsableUnit(other) || unit == other || realGroups == nullptr) return 0;
  int decided = -1;
  ForEachEntryWithItsGroups(unit, [&](const UnpackedUnitEntry& a, const std::vector<int>& mine) {
    // Teacher 0 does not count as a shared teacher; TestTeacherSubjectGroupsNotLinked leaves it
    // out of its keys as well.
    if (a.teacher == 0) return true;
    ForEachEntryWithItsGroups(other, [&](const UnpackedUnitEntry& b, const std::vector<int>& theirs) {
      if (b.teacher != a.teacher || !SubjectsShareAbbreviation(a.subject, b.subject)) return true;
      const std::vector<int> ga = MappedRealGroups(mine, realGroups);
      // The first pair of entries with the same teacher and abbreviation decides, whether it
      // matches or not. The marked groups must be the same set and not empty, and the two link
      // counts together must fit the days: with 5 days, 3 and 2 pass, 3 and 3 do not.
      const bool match = !ga.empty() && ga == MappedRealGroups(theirs, realGroups) && NeitherLinkedNorRelated(unit, other) &&
                         HaveUnitsRelation(unit, other) == 0 &&
                         CountLinkedUnits(unit) + CountLinkedUnits(other) <= DayCount();
      decided = match ? 1 : 0;
      return false;
    });
    return decided < 0;
  });
  return decided == 1 ? 1 : 0;
}

// The value is the number of the unit to compare with, by the sort order in the active selection
// state. That unit itself passes without a comparison, and a number outside the units selects
// nothing.
bool TestSortedAtLeast(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  const int other = static_cast<int>(value);
  if (other < 1 || other > UnitCount()) return false;
  return other == unit || CompareBySortSpec(unit, other, kSortUnitList, ActiveSelectionState().data()) >= 0;
}

bool TestSortedAtMost(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  const int other = static_cast<int>(value);
  if (other < 1 || other > UnitCount()) return false;
  return other == unit || CompareBySortSpec(unit, other, kSortUnitList, ActiveSelectionState().data()) <= 0;
}

bool TestLinkedTo(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value) {
  const int other = static_cast<int>(value);
  if (other < 1 || other > UnitCount()) return false;
  if (pass.linkMap == nullptr) return unit == other || AreUnitsLinked(unit, other) != 0 || GetUnitRelationKind(unit, other) != 0;
  if (!pass.linkMapFilled) {
    // One flag covers the whole map, so the first call marks the closures of all criteria with
    // code 18, not just its own. Each is given its index j, and the test reads bit slot, so slot
    // must be the criterion's index in the state: slot 3 reads bit value 8.
    for (int j = 0; j < CountCriteria(pass.state); ++j) {
      if (CriterionCode(pass.state, j) == 18) MarkLinkedUnitsClosure(CriterionValue(pass.state, j), pass.linkMap, j);
    }
    pass.linkMapFilled = true;
  }
  return (pass.linkMap[unit] & (1 << slot)) != 0;
}

bool TestIncompatiblesDiffer(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  if (value == kIncompatiblesOdd) return GetChainRelationState(unit) != 0;
  UnitDescription description;
  DescribeUnitFlags(unit, &description);
  // Two bits are taken from the flags, so s runs from 0 to 3. Flags of 0x20 give s = 2, which
  // meets value 2 only; s = 3 meets both 1 and 2, and value 0 needs both bits clear.
  const int s = (description.spreadFlags >> 4) & 3;
  if (value == 0) return s == 0;
  return value <= 2 && (s & static_cast<int>(value)) != 0;
}

bool TestChainPosition(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return static_cast<std::uint32_t>(ChainPosition(unit)) == value;
}

bool TestEqualNotLinked(UnitCriteriaPass& pass, int unit, int, std::uint32_t value) {
  // An empty table means not yet filled; the extra place for unit number 0 keeps it from being
  // empty afterwards.
  if (pass.equalUnits.empty()) {
    pass.equalUnits.assign(static_cast<std::size_t>(UnitCount()) + 1, {});
    std::unordered_map<std::string, std::vector<int>> byEntries;
    for (int u = 1; u <= UnitCount(); ++u) {
      const std::vector<std::uint8_t> bytes = EntryBytes(u);
      byEntries[std::string(bytes.begin(), bytes.end())].push_back(u);
    }
    for (const auto& [key, units] : byEntries) {
      // Each unit receives the full list of its key, itself included, which is why the search
      // below skips other == unit.
      for (int u : units) pass.equalUnits[static_cast<std::size_t>(u)] = units;
    }
  }
  bool found = false;
  for (int other : pass.equalUnits[static_cast<std::size_t>(unit)]) {
    found = found || (other != unit && UnitEntriesDiffer(unit, other) == 0 && NeitherLinkedNorRelated(unit, other));
  }
  return static_cast<std::uint32_t>(found ? 1 : 0) == value;
}

bool TestDifficult(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return static_cast<std::uint32_t>(IsUnplacedWithFirstFlag(unit)) == value;
}

bool TestChainEntriesDiffer(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return static_cast<std::uint32_t>(ChainEntriesDiffer(unit)) == value;
}

bool TestSplitKind(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  if (value == kSplitKindAny) return HaveUnitsRelation(unit, 0) != 0;
  return static_cast<std::uint32_t>(GetUnitRelationKind(unit, 0)) == value;
}

bool TestSubjectGroupNotLinked(UnitCriteriaPass& pass, int unit, int, std::uint32_t value) {
  // Listing by subject loses no partner, because SameSubjectGroupNotLinked can only give 1 for two
  // valid units with a subject in common.
  if (pass.unitsBySubject.empty()) pass.unitsBySubject = UnitsByElement(kSubjects);
  std::vector<int> subjects;
  ForEachUnitEntry(unit, [&](ConstWords, const UnpackedUnitEntry& e) { subjects.push_back(e.subject); });
  const bool found =
      AnyPartner(pass.unitsBySubject, subjects, unit, [&](int other) { return SameSubjectGroupNotLinked(unit, other) == 1; });
  return static_cast<std::uint32_t>(found ? 1 : 0) == value;
}

bool TestTeacherSubjectGroupsNotLinked(UnitCriteriaPass& pass, int unit, int, std::uint32_t value) {
  // The group map must be ready before the search, as SameTeacherSubjectGroupsNotLinked gives 0
  // when it is handed a null map.
  if (!pass.realGroupsFilled) {
    pass.realGroups = MarkGroupsWithOrdinaryClasses();
    pass.realGroupsFilled = true;
  }
  if (pass.unitsByTeacher.empty()) pass.unitsByTeacher = UnitsByElement(kTeachers);
  std::vector<int> teachers;
  ForEachUnitEntry(unit, [&](ConstWords, const UnpackedUnitEntry& e) {
    if (e.teacher != 0) teachers.push_back(e.teacher);
  });
  const bool found = AnyPartner(pass.unitsByTeacher, teachers, unit, [&](int other) {
    return SameTeacherSubjectGroupsNotLinked(unit, other, pass.realGroups.data()) == 1;
  });
  return static_cast<std::uint32_t>(found ? 1 : 0) == value;
}

bool TestDistinctPairs(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return static_cast<std::uint32_t>(HasDistinctSubjectTeacherPairs(unit)) == value;
}

}  // namespace model
