/*
 * Finds pairs of units in which one teacher gives class to a common group, and makes selected
 * units incompatible with each other or undoes it. PairSearch goes through the units of each group
 * and collects the pairs in both directions in an ordered set. The lookup functions read that
 * result and drop repeats by comparing with the last item kept, so they need it in that order. The
 * other functions take a plain list of units and ask the model for the present relations at each
 * call.
 */
#include "units/dialogs/teacher_group_pairs.h"

#include <algorithm>
#include <set>
#include <string>

#include "model/model.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "units/links/class_formats.h"
#include "units/links/unit_links.h"

namespace units {
namespace {

constexpr int kStrPairTooManyRelations = 4444;  // "Demasiadas incompatibilidades"
constexpr int kStrMakeSelectedIncompatible = 17624;
constexpr int kMostRelations = 255;

// A class of a unit: the subjects and teachers of a run of entries and the
// groups of the run that attend some class of a subject not complementary.
struct UnitClass {
  std::vector<model::UnpackedUnitEntry> entries;
  std::vector<int> groups;
};

bool IsOrdinaryRealGroup(int group) { return model::IsFictitiousElement(model::kGroups, group) == 0 && model::IsMultipleGroup(group) == 0; }

bool Complementary(int subject) { return model::SubjectComplementary(model::SubjectRecord(subject)); }

// Each run of entries becomes one class with the groups it is given to. Both are copied, so the
// result stays usable after the walk.
std::vector<UnitClass> PairClassesOf(int unit) {
  std::vector<UnitClass> classes;
  model::ForEachEntryRun(model::EntriesOfUnitOrBlock(unit, 6), [&](const std::vector<model::UnpackedUnitEntry>& run, const std::vector<int>& groups) {
    classes.push_back({run, groups});
  });
  return classes;
}

// The groups of the school that attend some class of a subject that is not
// complementary.
std::vector<bool> TaughtGroups(const GroupUnitLists& lists) {
  // Indexed by group number. Fictitious and multiple groups are skipped below and so stay false.
  std::vector<bool> taught(lists.size(), false);
  for (std::size_t g = 0; g < lists.size(); ++g) {
    if (!IsOrdinaryRealGroup(static_cast<int>(g))) continue;
    for (int unit : lists[g]) {
      for (const UnitClass& c : PairClassesOf(unit)) {
        const bool attends = std::find(c.groups.begin(), c.groups.end(), static_cast<int>(g)) != c.groups.end();
        // One entry with a subject that is not complementary is enough, even if the rest of the
        // class is complementary. The first such class settles the group and ends the walk over
        // its units.
        if (attends && std::any_of(c.entries.begin(), c.entries.end(), [](const model::UnpackedUnitEntry& e) { return !Complementary(e.subject); })) {
          taught[g] = true;
        }
      }
      if (taught[g]) break;
    }
  }
  return taught;
}

// The result is sorted and free of duplicates, as Intersect and the comparison of whole lists in
// Shares require: {7, 3, 7} becomes {3, 7} when both are taught.
std::vector<int> TaughtGroupsOf(const UnitClass& c, const std::vector<bool>& taught) {
  std::vector<int> groups;
  for (int g : c.groups) {
    if (g >= 0 && g < static_cast<int>(taught.size()) && taught[static_cast<std::size_t>(g)]) groups.push_back(g);
  }
  std::sort(groups.begin(), groups.end());
  groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
  return groups;
}

// The second list must be sorted, because it is searched by halving; the first may be in any
// order. An empty list on either side gives false.
bool Intersect(const std::vector<int>& a, const std::vector<int>& b) {
  return std::any_of(a.begin(), a.end(), [&b](int g) { return std::binary_search(b.begin(), b.end(), g); });
}

std::string UpperAbbreviation(int subject) {
  const auto* record = reinterpret_cast<const char*>(model::SubjectRecord(subject));
  return platform::UpperCase1252(std::string_view(record, model::kAbbreviationLength));
}

// Keeps references to the groups and exclusions, so both must outlive the search. The taught
// groups are worked out once in the constructor, since every class comparison needs them.
class PairSearch {
 public:
  PairSearch(const GroupUnitLists& groups, int options, const PairExclusions& excluded)
      : groups_(groups), options_(options), excluded_(excluded), taught_(TaughtGroups(groups)) {}

  std::vector<SameTeacherPair> Run() {
    for (std::size_t g = 0; g < groups_.size(); ++g) {
      if (!IsOrdinaryRealGroup(static_cast<int>(g))) continue;
      const std::vector<int>& units = groups_[g];
      for (std::size_t i = 0; i < units.size(); ++i) {
        if (!Takes(units[i])) continue;
        // Starting after i visits each pair of positions once per group; PairClasses adds the
        // opposite direction. Units that share several groups come up again, and the set absorbs
        // the repeats.
        for (std::size_t j = i + 1; j < units.size(); ++j) {
          if (Takes(units[j]) && Unrelated(units[i], units[j])) PairClasses(units[i], units[j]);
        }
      }
    }
    return {found_.begin(), found_.end()};
  }

 private:
  bool IsUnitSetAside(int unit) const {
    const std::vector<int>& aside = excluded_.setAside;
    return std::find(aside.begin(), aside.end(), unit) != aside.end();
  }
  bool Takes(int unit) const {
    if (IsUnitSetAside(unit)) return false;
    return (options_ & kPairNotFixed) == 0 || model::GetUnitFixCode(unit) == 0;
  }
  // Units that already have a link or relation of some kind are not proposed as a pair.
  static bool Unrelated(int u, int v) { return model::AreUnitsLinked(u, v) == 0 && model::GetUnitRelationKind(u, v) == 0; }
  bool LeftOut(int subject) const {
    const std::vector<std::uint8_t>& out = excluded_.leftOutSubjects;
    return subject >= 0 && subject < static_cast<int>(out.size()) && out[static_cast<std::size_t>(subject)] != 0;
  }

  // The first entry of v with the teacher that the options let through
  // decides whether the classes share a group.
  bool Shares(const model::UnpackedUnitEntry& e, const std::vector<int>& groups, const std::vector<UnitClass>& other) const {
    for (const UnitClass& c : other) {
      for (const model::UnpackedUnitEntry& f : c.entries) {
        if (f.teacher != e.teacher || LeftOut(f.subject)) continue;
        if ((options_ & kPairSameAbbreviation) != 0 && UpperAbbreviation(f.subject) != UpperAbbreviation(e.subject)) continue;
        const std::vector<int> fGroups = TaughtGroupsOf(c, taught_);
        // With this option {3, 7} against {3} is passed over and the search goes on to the next
        // entry. Without it the common group 3 is enough.
        if ((options_ & kPairSameGroups) != 0 && fGroups != groups) continue;
        return Intersect(groups, fGroups);
      }
    }
    return false;
  }

  void PairClasses(int u, int v) {
    // Both units count with those linked to them: in a week of 5 days, 2 + 3 may still be paired
    // and 3 + 3 may not.
    if ((options_ & kPairWithinDays) != 0 && CountLinkedUnits(u) + CountLinkedUnits(v) > model::DayCount()) return;
    const std::vector<UnitClass> other = PairClassesOf(v);
    for (const UnitClass& c : PairClassesOf(u)) {
      const std::vector<int> groups = TaughtGroupsOf(c, taught_);
      for (const model::UnpackedUnitEntry& e : c.entries) {
        // Teacher 0 means that the entry has no teacher, so two such entries do not count as
        // sharing one.
        if (e.teacher == 0 || LeftOut(e.subject) || !Shares(e, groups, other)) continue;
        // Stored both ways so that either unit finds its partner: units 4 and 9 with teacher 12
        // give {4, 9, 12} and {9, 4, 12}.
        found_.insert({u, v, e.teacher});
        found_.insert({v, u, e.teacher});
      }
    }
  }

  const GroupUnitLists& groups_;
  int options_;
  const PairExclusions& excluded_;
  std::vector<bool> taught_;
  std::set<SameTeacherPair> found_;
};

// Only a positive result counts as incompatible, whereas Unrelated accepts nothing but 0.
bool AreIncompatible(int a, int b) { return model::AreUnitsLinked(a, b) > 0; }

}  // namespace

std::vector<SameTeacherPair> BuildSameTeacherGroupPairs(const GroupUnitLists& groups, int options, const PairExclusions& excluded) {
  return PairSearch(groups, options, excluded).Run();
}

std::vector<int> FirstUnitsOfPairs(const std::vector<SameTeacherPair>& pairs) {
  std::vector<int> units;
  for (const SameTeacherPair& p : pairs) {
    // Comparing with the last unit suffices because pairs with the same first unit lie together:
    // first units 4, 4, 9 give {4, 9}.
    if (units.empty() || units.back() != p.a) units.push_back(p.a);
  }
  return units;
}

// A partner shared through two teachers appears in neighbouring pairs and is kept once.
// Incompatibility is looked up now, not when the pairs were built, so partners linked since then
// drop out.
std::vector<int> PartnersNotIncompatible(const std::vector<SameTeacherPair>& pairs, int unit) {
  std::vector<int> partners;
  for (const SameTeacherPair& p : pairs) {
    if (p.a == unit && (partners.empty() || partners.back() != p.b) && !AreIncompatible(unit, p.b)) partners.push_back(p.b);
  }
  return partners;
}

// Gives the first teacher in pair order when the units share several, and -1 when the pair is not
// in the list.
int SharedTeacher(const std::vector<SameTeacherPair>& pairs, int unit, int partner) {
  const auto at = std::find_if(pairs.begin(), pairs.end(), [&](const SameTeacherPair& p) { return p.a == unit && p.b == partner; });
  return at == pairs.end() ? -1 : at->teacher;
}

// Keeps units in the order selected and skips one tied to a unit already kept. If A is tied to B
// and B to C, but A not to C, the result is A and C. An empty optional means more independent
// units than days, which differs from an empty list.
std::optional<std::vector<int>> IndependentSelectedUnits(const std::vector<int>& selected) {
  std::vector<int> kept;
  for (int unit : selected) {
    const bool tied = std::any_of(kept.begin(), kept.end(), [unit](int earlier) {
      return model::AreUnitsInSameChain(earlier, unit) != 0 || model::GetUnitRelationKind(earlier, unit) != 0;
    });
    if (tied) continue;
    kept.push_back(unit);
    if (static_cast<int>(kept.size()) > model::DayCount()) return std::nullopt;
  }
  return kept;
}

bool AnySelectedPairIncompatible(const std::vector<int>& units) {
  for (std::size_t i = 0; i < units.size(); ++i) {
    for (std::size_t j = i + 1; j < units.size(); ++j) {
      if (AreIncompatible(units[i], units[j])) return true;
    }
  }
  return false;
}

// Not the opposite of the function above: with three units of which two are incompatible, both
// return true. Fewer than two units give false in both.
bool AnyTwoNotIncompatible(const std::vector<int>& units) {
  for (std::size_t i = 0; i < units.size(); ++i) {
    for (std::size_t j = i + 1; j < units.size(); ++j) {
      if (!AreIncompatible(units[i], units[j])) return true;
    }
  }
  return false;
}

void MakeSelectedUnitsIncompatible(const std::vector<int>& units) {
  const int n = static_cast<int>(units.size());
  // All units are tested before anything is linked, so one failing unit stops the whole selection.
  // The full size of the selection is added: 250 relations and 6 selected units make 256, which is
  // refused.
  if (std::any_of(units.begin(), units.end(), [n](int u) { return model::CountUnitRelations(u) + n > kMostRelations; })) {
    services::ShowErrorById(kStrPairTooManyRelations);
    return;
  }
  if (services::AskYesNoById(kStrMakeSelectedIncompatible, services::kStyleQuestion) == platform::kAnswerYes) LinkUnitsMutually(units);
}

// Works through every pair of the list and leaves those that are not incompatible at their turn
// untouched. It asks no question of its own.
void UnlinkUnitsMutually(const std::vector<int>& units) {
  for (std::size_t i = 0; i < units.size(); ++i) {
    for (std::size_t j = i + 1; j < units.size(); ++j) {
      if (AreIncompatible(units[i], units[j])) UnlinkThroughChains(units[i], units[j], false);
    }
  }
}

}  // namespace units
