/*
 * Compares the (subject, teacher) pairs of a unit with those of the units tied to it. Two
 * functions gather the pairs of the whole chain, let CountRelation raise a pair's count at most
 * once per relation and store the counts in the subjects' mark bytes, which carry results from one
 * unit to the next and so must be set before the first call. HasDistinctSubjectTeacherPairs works
 * apart from the marks and grades the likeness from 0 to 4.
 */
#include "model/lists/related_unit_counts.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/linked_units.h"
#include "model/lists/unit_chain_members.h"
#include "model/lists/unit_queries_walk.h"
#include "model/lists/unit_relations.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/relations/multiple_rooms_marking.h"

namespace model {
namespace {

// The count starts at 1 for the unit itself, so a pair found in two relations ends at 3.
struct Pair {
  int subject = 0;
  int teacher = 0;
  int count = 1;
  bool counted = false;  // already counted for the relation in hand
};

template <typename Visit>
void ForEachChainEntry(int unit, Visit visit) {
  for (int m : ChainMembers(unit)) ForEachUnitEntry(m, [&](ConstWords, const UnpackedUnitEntry& e) { visit(e); });
}

// The distinct (subject, teacher) pairs of the unit's chain; false beyond 256.
bool GatherPairs(int unit, std::vector<Pair>* pairs) {
  bool fits = true;
  ForEachChainEntry(unit, [&](const UnpackedUnitEntry& e) {
    const auto same = [&](const Pair& p) { return p.subject == e.subject && p.teacher == e.teacher; };
    if (std::any_of(pairs->begin(), pairs->end(), same)) return;
    // A 257th distinct pair is not stored; the walk runs on, but both callers give up on the false
    // result.
    if (pairs->size() >= static_cast<std::size_t>(kMaxSubjectTeacherPairs)) fits = false;
    else pairs->push_back({e.subject, e.teacher});
  });
  return fits;
}

// The units named by the plain relation words of the unit's chain.
std::vector<int> RelatedUnits(int unit) {
  std::vector<int> related;
  for (int m : ChainMembers(unit)) {
    for (int w : RelationWords(m)) {
      // Words with the split bit and numbers of invalid units are dropped, so callers may use the
      // rest as unit numbers.
      if ((w & kSplitRelation) == 0 && IsValidUnit(w)) related.push_back(w);
    }
  }
  return related;
}

// Every pair matched by an entry of the related unit's chain is counted
// once for that relation.
template <typename Matches>
void CountRelation(int related, std::vector<Pair>& pairs, Matches matches) {
  for (Pair& p : pairs) p.counted = false;
  ForEachChainEntry(related, [&](const UnpackedUnitEntry& e) {
    const auto at = std::find_if(pairs.begin(), pairs.end(), [&](const Pair& p) { return matches(p, e); });
    // Three entries matching the same pair in one related chain raise its count from 1 to 2, not
    // to 4.
    if (at == pairs.end() || at->counted) return;
    at->counted = true;
    ++at->count;
  });
}

// Null for a subject outside the subject table or the mark array; both callers skip such a pair.
std::uint8_t* SubjectMark(int subject) {
  return subject >= 0 && subject < kElementMarkArraySize && subject < ElementCountOfKind(kSubjects)
             ? ElementMarkArray() + subject
             : nullptr;
}

}  // namespace

int SubjectsDiffer(int a, int b) {
  const int count = ElementCountOfKind(kSubjects);
  if (a < 0 || b < 0 || a >= count || b >= count) return 1;
  if (GetSubjectLevel(a) != GetSubjectLevel(b)) return 1;
  return std::memcmp(Abbreviation(SubjectRecord(a)), Abbreviation(SubjectRecord(b)), kAbbreviationLength) == 0 ? 0 : 1;
}

int HasDistinctSubjectTeacherPairs(int unit) {
  std::vector<int> chains;
  if (!IsValidUnit(unit) || CollectLinkedUnits(unit, chains) != 0 || GetUnitRelationKind(unit, 0) != 0) return 0;
  std::vector<Pair> pairs;
  ForEachUnitEntry(unit, [&](ConstWords, const UnpackedUnitEntry& e) {
    const auto same = [&](const Pair& p) { return p.subject == e.subject && p.teacher == e.teacher; };
    if (std::none_of(pairs.begin(), pairs.end(), same)) pairs.push_back({e.subject, e.teacher});
  });
  if (pairs.size() > static_cast<std::size_t>(kMaxSubjectTeacherPairs)) return 0;
  // The visited units: the related units with their chains, and the other
  // members of the unit's own chain.
  std::vector<int> visited;
  const auto visit = [&](int u) {
    // Each other unit enters once, so n below is a count of distinct units and a pair found in all
    // of them has exactly n hits.
    if (u != unit && std::find(visited.begin(), visited.end(), u) == visited.end()) visited.push_back(u);
  };
  for (int r : RelatedUnits(unit)) {
    for (int m : ChainMembers(r)) visit(m);
  }
  for (int m : ChainMembers(unit)) visit(m);
  std::vector<int> exact(pairs.size(), 0), byAbbreviation(pairs.size(), 0);
  bool difference = false;
  for (int u : visited) {
    // These flags keep a pair at one hit per visited unit, however many of its entries match.
    std::vector<bool> exactHere(pairs.size(), false), abbreviationHere(pairs.size(), false);
    ForEachUnitEntry(u, [&](ConstWords, const UnpackedUnitEntry& e) {
      bool matched = false;
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].teacher != e.teacher) continue;
        if (pairs[i].subject == e.subject) exactHere[i] = matched = true;
        if (SubjectsDiffer(pairs[i].subject, e.subject) == 0) abbreviationHere[i] = matched = true;
      }
      if (!matched) difference = true;
    });
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      exact[i] += exactHere[i] ? 1 : 0;
      byAbbreviation[i] += abbreviationHere[i] ? 1 : 0;
    }
  }
  const int n = static_cast<int>(visited.size());
  bool common = false, commonByAbbreviation = false;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    // A pair is common when every visited unit has it. With n = 3, hits of 2 exact and 3 by
    // abbreviation make it common by abbreviation only, while 2 and 2 make a difference. With no
    // visited units n is 0 and every pair counts as common, which gives 4.
    if (exact[i] == n) common = true;
    else if (byAbbreviation[i] < n) difference = true;
    else commonByAbbreviation = true;
  }
  if (difference) return !common && !commonByAbbreviation ? 3 : !common ? 2 : 1;
  return commonByAbbreviation ? 2 : 4;
}

void CountPairRelatedUnits(int unit, std::uint16_t* values) {
  if (!IsValidUnit(unit)) return;
  std::vector<Pair> pairs;
  if (!GatherPairs(unit, &pairs)) return;
  for (int related : RelatedUnits(unit)) {
    CountRelation(related, pairs, [](const Pair& p, const UnpackedUnitEntry& e) {
      return p.teacher == e.teacher && SubjectsDiffer(p.subject, e.subject) == 0;
    });
  }
  for (const Pair& p : pairs) {
    std::uint8_t* byte = SubjectMark(p.subject);
    // The byte only goes down: starting from 8, counts of 3, 5 and 2 leave it at 3, 3 and 2. The
    // unit that last lowered it is the one left in values.
    if (byte == nullptr || p.count <= 1 || p.count >= *byte) continue;
    *byte = static_cast<std::uint8_t>(p.count);
    if (values != nullptr) values[p.subject] = static_cast<std::uint16_t>(unit);
  }
}

int CheckRelatedUnitCounts(int unit, bool byAbbreviation) {
  if (!IsValidUnit(unit) || GetUnitRelationKind(unit, 0) != 0) return 0;
  std::vector<Pair> pairs;
  if (!GatherPairs(unit, &pairs)) return 0;
  for (int related : RelatedUnits(unit)) {
    if (GetUnitRelationKind(related, 0) != 0) continue;
    CountRelation(related, pairs, [byAbbreviation](const Pair& p, const UnpackedUnitEntry& e) {
      return p.teacher == e.teacher && (byAbbreviation ? SubjectsDiffer(p.subject, e.subject) == 0 : p.subject == e.subject);
    });
  }
  int result = 0;
  for (const Pair& p : pairs) {
    std::uint8_t* byte = SubjectMark(p.subject);
    // From 8, a first count of 3 is stored; a later 2 turns the byte to 128, which then stays. Two
    // pairs of this unit with one subject and different teachers share the byte, so they can clash
    // within a single call.
    if (byte == nullptr || (*byte & kDifferentCounts) != 0 || *byte == p.count) continue;
    if (*byte >= kUnsetCount) {
      *byte = static_cast<std::uint8_t>(p.count);
    } else {
      *byte = kDifferentCounts;
      result = 1;
    }
  }
  return result;
}

}  // namespace model
