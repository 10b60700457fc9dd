/*
 * Spreads incompatibilities between classes and picks out the separate classes in a set of units.
 * ChainSide gathers the partners of a chain, and the copying and cross-linking functions feed them
 * to LinkUnitPair, whose negative result stops the work. Links made before a stop are not taken
 * back here, so callers can be left with part of them.
 */
#include "units/links/class_links.h"

#include <algorithm>
#include <vector>

#include "model/lists/unit_chain_members.h"
#include "model/model.h"
#include "services/message_boxes.h"
#include "units/links/unit_links.h"

namespace units {
namespace {

constexpr int kLinkedUnitBits = 0x7FFF;

bool IsIncompatibleWord(int word) { return (word & model::kSplitRelation) == 0; }

// The incompatible partners of the members of the unit's chain, each
// member's from its last relation word to its first, and after them, with
// the member itself when asked.
std::vector<int> ChainSide(int unit, bool withMembers) {
  std::vector<int> side;
  for (const int member : model::ChainMembers(unit)) {
    const std::vector<int> words = model::RelationWords(member);
    for (auto w = words.rbegin(); w != words.rend(); ++w) {
      if (IsIncompatibleWord(*w)) side.push_back(*w & kLinkedUnitBits);
    }
    if (withMembers) side.push_back(member);
  }
  return side;
}

// Makes the unit incompatible with the incompatible partners of the other
// unit's chain; false when a link failed.
bool GiveIncompatibilitiesOf(int from, int to) {
  // The partners are collected into their own list before the first link is made, so the new
  // relation words do not disturb the walk.
  for (const int partner : ChainSide(from, false)) {
    if (LinkUnitPair(to, partner, kIncompatibleLink) < 0) return false;
  }
  return true;
}

bool IsNewCluster(const std::vector<int>& counted, int unit) {
  return std::none_of(counted.begin(), counted.end(), [unit](int c) {
    // Sharing a chain or having a non-zero relation kind ties the unit to one already counted; a
    // plain incompatibility does not show up in this test as a tie.
    return c == unit || model::AreUnitsInSameChain(c, unit) != 0 || model::GetUnitRelationKind(c, unit) != 0;
  });
}

int CountClusters(const std::vector<int>& aSide, const std::vector<int>& bSide) {
  std::vector<int> counted;
  const int days = model::DayCount();
  const auto count = [&](int unit) {
    if (IsNewCluster(counted, unit)) counted.push_back(unit);
    // Stops at one more than the days: with 5 days the result is at most 6, which already tells
    // the caller there are too many.
    return static_cast<int>(counted.size()) > days;
  };
  for (const int x : aSide) {
    if (count(x)) return static_cast<int>(counted.size());
    for (const int y : bSide) {
      if (count(y)) return static_cast<int>(counted.size());
    }
  }
  return static_cast<int>(counted.size());
}

}  // namespace

void CopyIncompatibilities(int a, int b) {
  // The second copy runs only if the first succeeded, and it reads b's partners after they have
  // grown by those of a.
  if (GiveIncompatibilitiesOf(a, b)) GiveIncompatibilitiesOf(b, a);
}

int CrossLinkIncompatibleClusters(int a, int b, int mode) {
  // Both sides are fixed before any linking, so links made below do not add pairs to the loops.
  const std::vector<int> aSide = ChainSide(a, true);
  const std::vector<int> bSide = ChainSide(b, true);
  if (mode == kCountClusterUnits) return CountClusters(aSide, bSide);
  for (const int x : aSide) {
    for (const int y : bSide) {
      if (LinkUnitPair(x, y, kIncompatibleLink) < 0) return kCrossLinkFailed;
    }
  }
  return 0;
}

std::vector<int> IndependentClasses(const std::vector<int>& units, int stopAbove) {
  std::vector<int> classes;
  std::vector<int> earlier;
  for (int unit : units) {
    if (!model::IsValidUnit(unit) || model::IsUnitInvalid(unit) != 0) continue;
    const bool joined = std::any_of(earlier.begin(), earlier.end(), [unit](int e) {
      return model::AreUnitsInSameChain(e, unit) != 0 || model::GetUnitRelationKind(e, unit) != 0;
    });
    // Joined units are remembered too, not only the first of each class. If 4 is split with 3 and
    // 7 is chained to 4, then 7 is recognised through 4 and only 3 is returned.
    earlier.push_back(unit);
    if (joined) continue;
    classes.push_back(unit);
    // Up to stopAbove + 1 classes come back, so the caller can tell "too many" from "just enough".
    if (static_cast<int>(classes.size()) > stopAbove) break;
  }
  return classes;
}

bool RelationWordsFit(const std::vector<int>& units, int more) {
  constexpr int kMostRelationWords = 255;
  constexpr int kStrTooManyIncompatibilities = 4444;
  for (int unit : units) {
    // With 250 words, 5 more are accepted and 6 are refused; the first unit over the limit shows
    // the message and ends the check.
    if (model::CountUnitRelations(unit) + more > kMostRelationWords) {
      services::ShowErrorById(kStrTooManyIncompatibilities);
      return false;
    }
  }
  return true;
}

bool LinkMutually(const std::vector<int>& units) {
  const int n = static_cast<int>(units.size());
  // The table is grown before the first link, so a lack of memory here leaves no pair linked.
  // Three units ask for 2 * 9 + 4 = 22.
  if (model::GrowTable(model::kUnitRelationTable, 2 * n * n + 4, 1) == nullptr) return false;
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (LinkUnitPair(units[static_cast<std::size_t>(i)], units[static_cast<std::size_t>(j)], kIncompatibleLink) < 0) return false;
    }
  }
  return true;
}

}  // namespace units
