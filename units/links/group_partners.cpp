/*
 * Answers two questions from the lists of units per group. The partner choice lets the units of a
 * group vote for free groups and writes its outcome into the caller's state bytes, so groups
 * handled later see the states left by earlier ones. The triple check only reads: it first
 * compares the counts of all triples, then looks at the units that lead a class, using their
 * sorted group sets.
 */
#include "units/links/group_partners.h"

#include <algorithm>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/relations/multiple_groups.h"

namespace units {
namespace {

constexpr std::uint8_t kEndOfTriples = 255;
constexpr std::size_t kPartnerTripleBytes = 3;
constexpr int kMostPartners = 255;

// The distinct groups of the unit.
std::vector<int> UnitGroupsOf(int unit, int groupCount) {
  std::vector<int> groups;
  model::ForEachUnitGroup(unit, [&](model::ConstWords, int g) {
    // The range test keeps g a valid index into the state bytes and the votes; dropping repeats
    // keeps a unit from voting twice for one group.
    if (g >= 0 && g < groupCount && std::find(groups.begin(), groups.end(), g) == groups.end()) groups.push_back(g);
  });
  return groups;
}

struct Triple {
  int x, y, c;
};

// The triples of the list, up to its end mark (a triple cut short ends it).
std::vector<Triple> ReadTriples(std::span<const std::uint8_t> bytes) {
  std::vector<Triple> triples;
  // Byte 0 is the value before the triples, so reading starts at 1: 2, 5, 7, 3, 255 gives the
  // single triple (5, 7, 3).
  for (std::size_t at = 1; at + kPartnerTripleBytes <= bytes.size() && bytes[at] != kEndOfTriples; at += kPartnerTripleBytes) {
    triples.push_back({bytes[at], bytes[at + 1], bytes[at + 2]});
  }
  return triples;
}

// The set must be ascending, as ClassGroupSet returns it.
bool Has(const std::vector<int>& set, int group) { return std::binary_search(set.begin(), set.end(), group); }

}  // namespace

int ChoosePartnerGroups(const GroupUnitLists& lists, int count, std::span<std::uint8_t, kGroupStateBytes> groupState) {
  // At most 256 groups are handled, because the counts start at byte 256.
  const int groups = static_cast<int>(std::min(lists.size(), kGroupCountsOffset));
  int result = 0;
  bool first = true;
  for (int g = 0; g < groups; ++g) {
    if (groupState[static_cast<std::size_t>(g)] != kGroupToPair) continue;
    const std::size_t attended = lists[static_cast<std::size_t>(g)].size();
    std::vector<int> votes(static_cast<std::size_t>(groups), 0);
    int firstVoted = -1;
    for (int unit : lists[static_cast<std::size_t>(g)]) {
      const std::vector<int> own = UnitGroupsOf(unit, groups);
      // The group being paired is not free, so it counts itself: with count 2, a unit needs just
      // one more group that is not free to be full.
      const auto taken = std::count_if(own.begin(), own.end(), [&](int h) { return groupState[static_cast<std::size_t>(h)] != kFreeGroup; });
      if (taken == count) {
        if (first) ++result;
        continue;
      }
      if (taken > count) continue;
      for (int h : own) {
        if (groupState[static_cast<std::size_t>(h)] != kFreeGroup || model::IsMultipleGroup(h) != 0 ||
            lists[static_cast<std::size_t>(h)].size() != attended) {
          continue;
        }
        if (firstVoted < 0) firstVoted = h;
        ++votes[static_cast<std::size_t>(h)];
      }
    }
    first = false;
    const int most = votes.empty() ? 0 : *std::max_element(votes.begin(), votes.end());
    std::uint8_t& countByte = groupState[kGroupCountsOffset + static_cast<std::size_t>(g)];
    if (most == 0) {
      countByte = 0;
      // The state byte stays kGroupToPair, so the group still reads as unpaired.
      result |= kNoPartnerBit;
      continue;
    }
    // With votes 3:2, 7:4 and 9:4, group 9 wins if it was voted for first; if 3 was, the lowest
    // with four votes, 7, wins. As `most` is above 0, firstVoted is a valid index.
    const int chosen = votes[static_cast<std::size_t>(firstVoted)] == most
                           ? firstVoted
                           : static_cast<int>(std::find(votes.begin(), votes.end(), most) - votes.begin());
    // Only g's byte changes; the chosen group stays free and can be picked again for a later
    // group.
    groupState[static_cast<std::size_t>(g)] = static_cast<std::uint8_t>(chosen);
    countByte = static_cast<std::uint8_t>(std::min(most, kMostPartners));
  }
  return result;
}

int CheckGroupTriples(const GroupUnitLists& lists, std::span<const std::uint8_t> triples, const std::vector<int>& leaders,
                      GroupTripleFault& fault) {
  if (triples.empty() || triples[0] == kEndOfTriples) return 0;
  const int a = triples[0];
  const std::vector<Triple> list = ReadTriples(triples);
  const int groups = static_cast<int>(lists.size());
  if (list.empty()) return 1;
  if (list.front().x >= groups) return 4;
  const int b = static_cast<int>(lists[static_cast<std::size_t>(list.front().x)].size());
  for (const Triple& t : list) {
    if (t.x >= groups || t.y >= groups) return 4;
    // With a = 2 and five units in the first x, each c must be 3. The first mismatch ends the
    // check with 0, before later triples are tested for their range.
    if (a + t.c != b) return 0;
  }
  for (const Triple& t : list) {
    for (int unit : lists[static_cast<std::size_t>(t.x)]) {
      // Members of a class share their leader's group set, so testing the leader is enough.
      if (static_cast<std::size_t>(unit) >= leaders.size() || leaders[static_cast<std::size_t>(unit)] != unit) continue;
      const std::vector<int> own = ClassGroupSet(lists, unit);
      for (const Triple& other : list) {
        // The unit was reached through t.x, yet `other` may be a different triple: a unit with
        // other.y but without other.x is the fault, and the first one found is reported.
        if (Has(own, other.x) || !Has(own, other.y)) continue;
        fault = {unit, t.x, other.x};
        return 3;
      }
    }
  }
  return 1;
}

}  // namespace units
