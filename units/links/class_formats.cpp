/*
 * Reads a class as chains joined by relation words and rebuilds it in another grouping. Reading
 * goes from a unit to its chain members, from their relation words to the units named, and keeps
 * one unit for each chain found. UnitFormatString passes over what does not fit, while
 * CollectLinkedUnits rejects the class. ApplyTypedFormat checks its input first, then takes the
 * undo snapshot, dissolves the old ties, and joins and links the new chains.
 */
#include "units/links/class_formats.h"

#include <algorithm>
#include <cctype>

#include "model/lists/unit_chain_members.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "units/links/unit_chains.h"
#include "units/links/unit_links.h"

namespace units {
namespace {

constexpr int kFormatUnitBits = 0x7FFF;
constexpr int kActionChangeFormat = 189;  // "Cambiar formato"
// Bounds the removal loop, so that it ends even if an unlink leaves the link it was given in
// place.
constexpr int kMostRedundancyPasses = 256 * model::kMaxChainUnits;

bool IsPlainLink(int word) { return (word & model::kSplitRelation) == 0; }

bool InChainOfAny(const std::vector<int>& units, int x) {
  return std::any_of(units.begin(), units.end(), [&](int u) { return u == x || model::AreUnitsInSameChain(u, x) != 0; });
}

// The first link of a later member of the chain that an earlier member
// already holds: the member and the unit it names; {0, 0} when none.
std::pair<int, int> FindRedundantLink(int unit) {
  const std::vector<int> members = model::ChainMembers(unit);
  for (std::size_t i = 0; i < members.size(); ++i) {
    for (const int word : model::RelationWords(members[i])) {
      const int named = word & kFormatUnitBits;
      // Only later members are compared, so the earliest holder keeps its link. The kinds must
      // match: a split link never makes an incompatible one redundant.
      for (std::size_t k = i + 1; k < members.size(); ++k) {
        for (const int other : model::RelationWords(members[k])) {
          const int otherUnit = other & kFormatUnitBits;
          if ((other & model::kSplitRelation) != (word & model::kSplitRelation)) continue;
          if (otherUnit == named || model::AreUnitsInSameChain(otherUnit, named) != 0) return {members[k], otherUnit};
        }
      }
    }
  }
  return {0, 0};
}

}  // namespace

// Size 9 gives '9', 10 gives 'A', 35 gives 'Z' and 36 gives 'a'.
char FormatCharacter(int size) {
  if (size <= 9) return static_cast<char>('0' + size);
  if (size <= 35) return static_cast<char>('A' + size - 10);
  return static_cast<char>('a' + size - 36);
}

ClassFormat UnitFormatString(int unit) {
  ClassFormat format;
  if (!model::IsValidUnit(unit)) return format;
  std::vector<int> listed = {unit};
  const auto add = [&](int chainUnit) {
    const int size = model::CountChainUnits(chainUnit);
    format.text += FormatCharacter(size);
    format.sizes.push_back(size);
    format.sessions += size;
  };
  add(unit);
  for (const int member : model::ChainMembers(unit)) {
    for (const int word : model::RelationWords(member)) {
      // The limit is tested before each further chain; the unit's own chain has already taken one
      // character.
      if (static_cast<int>(format.text.size()) >= kMostFormatCharacters) return format;
      const int x = word & kFormatUnitBits;
      // A chain can be named by several words and through different members, so a unit in a chain
      // already listed is skipped to keep it from counting twice.
      if (!IsPlainLink(word) || !model::IsValidUnit(x) || InChainOfAny(listed, x)) continue;
      listed.push_back(x);
      add(x);
    }
  }
  return format;
}

int CollectLinkedUnits(int unit, std::vector<int>& leaders) {
  leaders.clear();
  if (!model::IsValidUnit(unit)) return kClassNotWellFormed;
  leaders.push_back(unit);
  // The list grows while it is walked, so chains found late have their own links examined too. The
  // index stays valid when push_back moves the elements.
  for (std::size_t c = 0; c < leaders.size(); ++c) {
    for (const int member : model::ChainMembers(leaders[c])) {
      for (const int word : model::RelationWords(member)) {
        if (!IsPlainLink(word)) return kClassNotWellFormed;
        const int x = word & kFormatUnitBits;
        if (InChainOfAny(leaders, x)) continue;
        // Being linked to one chain is not enough: the new one must be related to every chain
        // collected so far.
        const bool relatedToAll = std::all_of(leaders.begin(), leaders.end(),
                                              [&](int l) { return model::AreUnitsRelatedThroughChains(l, x) != 0; });
        if (!relatedToAll || model::GetUnitRelationKind(x, 0) != 0) return kClassNotWellFormed;
        leaders.push_back(x);
        if (static_cast<int>(leaders.size()) > model::DayCount()) return kClassNotWellFormed;
      }
    }
  }
  return 0;
}

int CountLinkedUnits(int unit) {
  std::vector<int> leaders;
  if (CollectLinkedUnits(unit, leaders) != 0) return 0;
  return std::min(static_cast<int>(leaders.size()), 8);
}

void RemoveRedundantChainLinks(int unit) {
  if (!model::IsValidUnit(unit)) return;
  // Each unlink changes the relation words, so the search starts afresh after every removal.
  for (int pass = 0; pass < kMostRedundancyPasses; ++pass) {
    const auto [member, named] = FindRedundantLink(unit);
    if (member == 0) return;
    UnlinkUnitPair(member, named);
  }
}

int CountChainPlainLinks(int unit) {
  int count = 0;
  for (const int member : model::ChainMembers(unit)) {
    for (const int word : model::RelationWords(member)) count += IsPlainLink(word) ? 1 : 0;
  }
  return count;
}

int FormatCharacterValue(char c) {
  // Case is folded, so 'a' and 'A' both give 10.
  const int upper = std::toupper(static_cast<unsigned char>(c));
  return upper < 'A' ? upper - '0' : upper - 'A' + 10;
}

bool ApplyTypedFormat(std::span<const int> classUnits, std::string_view format) {
  std::vector<int> units(classUnits.begin(), classUnits.end());
  std::sort(units.begin(), units.end());
  int total = 0;
  // All checks come before the snapshot, so a refusal leaves the units untouched. A '0' is refused
  // here because a chain needs at least one unit.
  for (const char c : format) {
    const int size = FormatCharacterValue(c);
    if (size < 1) return false;
    total += size;
  }
  if (units.empty() || total != static_cast<int>(units.size()) || static_cast<int>(format.size()) > model::DayCount() ||
      !std::all_of(units.begin(), units.end(), [](int u) { return model::IsValidUnit(u) != 0; })) {
    return false;
  }
  model::TakeUndoSnapshot(kActionChangeFormat, units.front());
  // Old chains and the links between every pair go first, so that nothing of the former grouping
  // mixes with the new one.
  for (const int u : units) DetachUnitFromChain(u);
  for (std::size_t i = 0; i < units.size(); ++i) {
    for (std::size_t j = i + 1; j < units.size(); ++j) UnlinkUnitPair(units[i], units[j]);
  }
  std::vector<int> leaders;
  std::size_t next = 0;
  for (const char c : format) {
    const int first = units[next];
    leaders.push_back(first);
    // Neighbours are joined in number order: format "32" over units 4, 5, 6, 8, 9 joins 4-5, 5-6
    // and 8-9, with leaders 4 and 8.
    for (int k = 1; k < FormatCharacterValue(c); ++k) JoinUnitChains(units[next + static_cast<std::size_t>(k) - 1], units[next + static_cast<std::size_t>(k)]);
    next += static_cast<std::size_t>(FormatCharacterValue(c));
    UnplaceUnitChain(first);
  }
  // One link for each pair of leaders is enough, since the readers above look through all members
  // of a chain.
  for (std::size_t i = 0; i < leaders.size(); ++i) {
    for (std::size_t j = i + 1; j < leaders.size(); ++j) LinkUnitPair(leaders[i], leaders[j], kIncompatibleLink);
  }
  return true;
}

}  // namespace units
