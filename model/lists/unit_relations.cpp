/*
 * Follows the links between units and answers who shares a chain, who is related and which unit
 * leads. A chain is a ring: word 1 of each relation record names the next unit, and the last one
 * names the first again. Relation words belong to one member but are read for the whole chain, so
 * most queries take ChainMembers and then the RelationWords of each member. All of it reads the
 * records directly, and walks are limited in steps so that a ring that never closes cannot hang
 * them. UpdateChainFlagBits writes to the records and marks the data modified.
 */
#include "model/lists/unit_relations.h"

#include <algorithm>
#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/unit_chain_members.h"
#include "model/lists/entry_walk.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/parameter_block.h"
#include "model/records/table_registry.h"

namespace model {
namespace {

// One more than kMaxChainUnits, which leaves room for the step that closes a full ring.
constexpr int kChainWalkSteps = 49;
// LeaderBy starts at this limit and compares with less-than, so a unit at period 62 or above
// cannot win by its period.
constexpr int kUnplacedPeriod = 62;
constexpr int kMaxEnumerated = 256;

// Keeps bit 15, the mark that NextUnitInChain strips.
int RawLink(int unit) { return UnitRelationWord(unit, 1); }

// The equality test is needed because AreUnitsInSameChain answers 0 for a unit and itself.
bool ChainContains(int chainOf, int unit) { return chainOf == unit || AreUnitsInSameChain(chainOf, unit) != 0; }

// The first relation word of a's chain of the wanted kind whose unit's chain
// holds b; the member that holds it and the unit it names.
bool FindPair(int a, int b, int splitBit, int* member, int* named) {
  for (int m : ChainMembers(a)) {
    for (int w : RelationWords(m)) {
      // splitBit is 0 or kSplitRelation, so one search serves both kinds of relation.
      if ((w & kSplitRelation) != splitBit) continue;
      const int r = w & 0x7FFF;
      if (ChainContains(r, b)) {
        *member = m;
        *named = r;
        return true;
      }
    }
  }
  return false;
}

// Bits 12-13 of word 0, raised by one so that 0 stays free for "no split relation": 0x2003 holds 2
// there and gives 3.
int SplitKindOf(int unit) { return ((UnitRelationWord(unit, 0) >> 12) & 3) + 1; }

// A marked link wins over the periods: the unit it names is returned at once. With 5, 7, 9 in a
// ring and 0x8005 as the link of 9, the answer is 5 from any member. Without a mark the lowest
// period wins, and the first unit reached wins a tie.
int LeaderBy(int unit, int (*periodOf)(int)) {
  if (!IsValidUnit(unit)) return unit;
  int best = unit;
  int limit = kUnplacedPeriod;
  int m = unit;
  for (int step = 0; step < kChainWalkSteps; ++step) {
    const int link = RawLink(m);
    if ((link & kLastMark) != 0) return link & 0x7FFF;
    const int period = periodOf(m);
    if (period < limit) {
      best = m;
      limit = period;
    }
    m = link & 0x7FFF;
    if (m == unit) break;
  }
  return best;
}

int ModelPeriodOf(int unit) { return GetUnitPlacementWord(unit) & 0x3F; }

// A missing working table, a unit outside it or a day without periods counts as unplaced.
// Otherwise the cell is reduced to its period: cell 17 with 8 periods a day is period 1.
int WorkingPeriodOf(int unit) {
  const ModelState& s = Model();
  const int periods = PeriodsPerDay();
  if (s.workingUnitCells == nullptr || unit < 0 || unit >= s.workingUnitCellCount || periods == 0) {
    return kUnplacedPeriod;
  }
  const int cell = s.workingUnitCells[unit];
  return cell == kNotPlaced ? kUnplacedPeriod : cell % periods;
}

}  // namespace

// The relation words of a unit, as stored (bit 15 = split relation).
std::vector<int> RelationWords(int unit) {
  ConstWords r = UnitRelationRecordOrFirst(unit);
  const std::uint8_t* end = ListTableEnd(r);
  // The low byte of word 0 is the count, and the words themselves start at word 2. The read check
  // stops a count that would run past the table.
  const int n = BoundedWord(r, end) & 0xFF;
  std::vector<int> words;
  for (int i = 0; i < n && CanRead(r, end, i + 3); ++i) words.push_back(WordAt(r, i + 2));
  return words;
}

// Members of a unit's chain, the unit first (NextChainMember walk).
std::vector<int> ChainMembers(int unit) {
  std::vector<int> members;
  // An invalid nonzero unit links to itself and so gives a list with just that number; 0 gives an
  // empty list.
  for (int m = unit; m != 0 && members.size() < kChainWalkSteps; m = NextChainMember(unit, m)) members.push_back(m);
  return members;
}


Words GetUnitRelationWords(int unit) { return const_cast<Words>(UnitRelationRecordOrFirst(unit)) + kWordBytes; }

// The top two bits of word 0, 0 to 3, also index kFixCodeLetters: 0x8002 gives 2 and the letter F.
int GetUnitFixCode(int unit) { return IsValidUnit(unit) ? (UnitRelationWord(unit, 0) >> 14) & 3 : 0; }
char GetUnitCodeLetter(int unit) { return kFixCodeLetters[GetUnitFixCode(unit)]; }

// The member after b, counted from a. It returns 0 when b is the last before a or is not in the
// chain, which ends the callers' loops. In the ring 5, 7, 9, the call (5, 7) gives 9 and (5, 9)
// gives 0.
int NextChainMember(int a, int b) {
  int c = a;
  for (int step = 0; step < kChainWalkSteps; ++step) {
    if (c == b) {
      const int next = NextUnitInChain(c);
      return next == a ? 0 : next;
    }
    c = NextUnitInChain(c);
    if (c == a) return 0;
  }
  return 0;
}

// Links run forward only, so this goes round the ring until a unit names the given one. A unit
// alone is its own predecessor.
int PreviousUnitInChain(int unit) {
  if (!IsValidUnit(unit)) return unit;
  int c = unit;
  for (int step = 0; step < kMaxChainUnits; ++step) {
    const int next = NextUnitInChain(c);
    if (next == unit) return c;
    c = next;
  }
  return unit;
}

int CountChainUnits(int unit) {
  if (!IsValidUnit(unit)) return 0;
  int c = unit;
  for (int k = 1; k <= kMaxChainUnits; ++k) {
    c = NextUnitInChain(c);
    if (c == unit) return k;
  }
  // One above the allowed maximum tells callers that the ring did not close.
  return kMaxChainUnits + 1;
}

int FindChainLeader(int unit) { return LeaderBy(unit, ModelPeriodOf); }
int FindChainLeaderInWorkingTimetable(int unit) { return LeaderBy(unit, WorkingPeriodOf); }

// Unlike LeaderBy it ignores periods: a closed ring without a mark gives the unit itself, and 0
// means an invalid unit or a ring that did not close.
int FindMarkedChainStart(int unit) {
  if (!IsValidUnit(unit)) return 0;
  int c = unit;
  for (int step = 0; step < kChainWalkSteps; ++step) {
    const int link = RawLink(c);
    if ((link & kLastMark) != 0) return link & 0x7FFF;
    c = link & 0x7FFF;
    if (c == unit) return unit;
  }
  return 0;
}

// Answers -1, not 1, so that AreUnitsLinked can pass on which kind of link it found.
int AreUnitsInSameChain(int a, int b) {
  if (!IsValidUnit(a) || !IsValidUnit(b) || a == b) return 0;
  int m = a;
  for (int step = 0; step < kChainWalkSteps && m != 0; ++step) {
    m = NextChainMember(a, m);
    if (m == b) return -1;
  }
  return 0;
}

int AreUnitsRelatedThroughChains(int a, int b) {
  if (!IsValidUnit(a)) return 0;
  for (int m : ChainMembers(a)) {
    for (int w : RelationWords(m)) {
      if ((w & kSplitRelation) != 0) continue;
      const int r = w & 0x7FFF;
      // A relation word naming an invalid unit counts as related to any b.
      if (!IsValidUnit(r) || ChainContains(r, b)) return 1;
    }
  }
  return 0;
}

// -1 for the same chain, 1 for a relation between the chains, 0 for neither; HaveUnitsRelation
// relies on the sign.
int AreUnitsLinked(int a, int b) {
  const int same = AreUnitsInSameChain(a, b);
  return same != 0 ? same : AreUnitsRelatedThroughChains(a, b);
}

// On success the arguments become the member that holds the word and the unit it names; on failure
// they stay unchanged.
int FindRelatedUnitPair(int* a, int* b) {
  int member = 0;
  int named = 0;
  if (!IsValidUnit(*a) || !FindPair(*a, *b, 0, &member, &named)) return 0;
  *a = member;
  *b = named;
  return 1;
}

int FindSplitUnitPair(int* a, int* b) {
  int member = 0;
  int named = 0;
  if (!IsValidUnit(*a) || !FindPair(*a, *b, kSplitRelation, &member, &named)) return 0;
  *a = member;
  *b = named;
  return 1;
}

// With b = 0 any split relation counts. The kind, 1 to 4, is read from the record of the unit the
// relation word names, not from a's.
int GetUnitRelationKind(int a, int b) {
  if (!IsValidUnit(a) || a == b) return 0;
  for (int m : ChainMembers(a)) {
    for (int w : RelationWords(m)) {
      if ((w & kSplitRelation) == 0) continue;
      const int r = w & 0x7FFF;
      int steps = kChainWalkSteps;
      for (int x = r; x != 0 && steps-- > 0; x = NextChainMember(r, x)) {
        if (b == 0 || x == b || !IsValidUnit(x)) return SplitKindOf(r);
      }
    }
  }
  return 0;
}

int HaveUnitsRelation(int a, int b) {
  if (!IsValidUnit(a) || a == b || GetUnitRelationKind(a, 0) == 0) return 0;
  if (b != 0 && GetUnitRelationKind(b, 0) == 0) return 0;
  // Only a positive answer counts here; being in the same chain gives -1 and goes on to the search
  // below.
  if (b > 0 && AreUnitsLinked(a, b) > 0) return 1;
  for (int m : ChainMembers(a)) {
    for (int w : RelationWords(m)) {
      if ((w & kSplitRelation) != 0) continue;
      const int c = w & 0x7FFF;
      if (b == 0 && GetUnitRelationKind(c, 0) > 0) return 1;
      if (b > 0 && GetUnitRelationKind(c, b) > 0) return 1;
    }
  }
  return 0;
}

// With k from 0 up, returns the k-th listed unit, or 0 past the end. A negative k never reaches 0,
// so the walk runs through and a count is returned, the unit itself included. Option 1 leaves out
// the rest of its own chain, option 2 follows split relations too.
int EnumerateUnitRelations(int unit, int k, int options) {
  const bool leaveOutOwnChain = (options & 1) != 0;
  const bool followSplits = (options & 2) != 0;
  std::vector<int> listed = {unit};
  int enumerated = 0;
  int found = 0;
  // Counts one unit down; true when it is the one asked for.
  auto visit = [&](int x) {
    ++enumerated;
    if (k == 0) {
      found = x;
      return true;
    }
    --k;
    return false;
  };
  const std::vector<int> members = ChainMembers(unit);
  for (std::size_t i = 0; i < members.size(); ++i) {
    const int m = members[i];
    if (i > 0 && !leaveOutOwnChain && visit(m)) return found;
    for (int w : RelationWords(m)) {
      if ((w & kSplitRelation) != 0 && !followSplits) continue;
      const int r = w & 0x7FFF;
      // One listed unit stands for its whole chain, so a chain named by several relation words is
      // visited once. The list starts with the unit, which keeps its own chain out as well.
      const bool seen = std::any_of(listed.begin(), listed.end(),
                                    [&](int l) { return l == r || AreUnitsInSameChain(r, l) != 0; });
      if (seen) continue;
      if (listed.size() < kMaxEnumerated) listed.push_back(r);
      for (int x : ChainMembers(r)) {
        if (visit(x)) return found;
      }
    }
  }
  if (k >= 0) return 0;
  // With option 1 the count is of chains, the own one included, not of units.
  return leaveOutOwnChain ? static_cast<int>(listed.size()) : enumerated + 1;
}

// Returns 2 or 0. The result is 2 for a split relation, for related chains that are not all
// related to each other, or for more such chains than days: with 5 days, the unit and 4 others
// pass, a fifth gives 2.
int GetChainRelationState(int unit) {
  if (GetUnitRelationKind(unit, 0) > 0) return 2;
  std::vector<int> listed = {unit};
  for (int m : ChainMembers(unit)) {
    for (int w : RelationWords(m)) {
      if ((w & kSplitRelation) != 0) continue;
      const int d = w & 0x7FFF;
      if (std::any_of(listed.begin(), listed.end(), [&](int l) { return ChainContains(l, d); })) continue;
      if (std::any_of(listed.begin(), listed.end(), [&](int l) { return AreUnitsRelatedThroughChains(l, d) == 0; })) {
        return 2;
      }
      // A chain with a split relation has to pass the test above but does not count towards the
      // days.
      if (GetUnitRelationKind(d, 0) > 0) continue;
      listed.push_back(d);
      if (static_cast<int>(listed.size()) > DayCount()) return 2;
    }
  }
  return 0;
}

void UpdateChainFlagBits(int unit, int mode, int bits) {
  if (!IsValidUnit(unit)) return;
  for (int m : ChainMembers(unit)) {
    Words record = const_cast<Words>(UnitRelationRecordOrFirst(m));
    if (!CanRead(record, ListTableEnd(record), 1)) continue;
    int h = record[1];
    // Above 63 means that one of the top two bits, the fix code, is set. The low six bits hold
    // other data, so clearing uses 0x3F.
    const bool fixed = h > 63;
    const bool sameFix = fixed && (h & 0xC0) == bits;
    switch (mode) {
      case 0:
        if (sameFix) h &= 0x3F;
        break;
      case 1:
        if (!fixed) h |= bits;
        break;
      case 2:
        // With bits 0x80, 0x85 becomes 0x05 and 0x05 becomes 0x85, while 0x45 carries another code
        // and stays.
        if (sameFix) {
          h &= 0x3F;
        } else if (!fixed) {
          h |= bits;
        }
        break;
      case 3:
        h &= 0x3F;
        break;
      case 4:
        h |= bits;
        break;
      default:
        break;
    }
    record[1] = static_cast<std::uint8_t>(h);
  }
  MarkDataModified();
}

}  // namespace model
