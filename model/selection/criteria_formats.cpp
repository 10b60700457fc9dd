// The unit criteria on the format of a class: whether the sessions its
// chains form are those of its subject, and which of the subject's formats
// the class has.
#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/linked_units.h"
#include "model/lists/unit_chain_members.h"
#include "model/lists/unit_queries_walk.h"
#include "model/lists/unit_relations.h"
#include "model/records/condition_access.h"
#include "model/records/element_kind.h"
#include "model/records/model_header.h"
#include "model/records/parameter_block.h"
#include "model/records/subject_format.h"
#include "model/records/model_state.h"
#include "model/relations/multiple_groups.h"
#include "model/relations/multiple_rooms_marking.h"
#include "model/selection/unit_criteria_table.h"
#include "model/undo/undo.h"
#include "model/records/elements.h"

namespace model {
namespace {

constexpr int kSecondSubjectFormatOffset = 172;
constexpr int kThirdSubjectFormatOffset = 176;
constexpr std::size_t kFormatNumbersKept = 8;
constexpr int kSecondFormat = 1;
constexpr int kThirdFormat = 2;
constexpr int kMostFormatLength = 15;
constexpr std::ptrdiff_t kSortedFormatCounts = 8;

// Whether a unit has an entry of the subject sharing a group with the
// groups given (or, for none, an entry of the subject without groups).
bool HasSubjectWithGroups(int unit, int subject, const std::vector<int>& groups) {
  bool found = false;
  ForEachEntryRun(EntriesOfUnitOrBlock(unit, 6), [&](const std::vector<UnpackedUnitEntry>& run, const std::vector<int>& own) {
    for (const UnpackedUnitEntry& e : run) {
      if (found || e.subject != subject) continue;
      if (groups.empty()) {
        found = own.empty();
      } else {
        found = std::any_of(own.begin(), own.end(), [&](int g) { return std::find(groups.begin(), groups.end(), g) != groups.end(); });
      }
    }
  });
  return found;
}

std::vector<int> SortedDescending(std::vector<int> numbers) {
  std::sort(numbers.begin(), numbers.end(), std::greater<int>());
  return numbers;
}

std::vector<int> NonZero(const std::uint8_t* values, int count) {
  std::vector<int> numbers;
  for (int i = 0; i < count; ++i) {
    if (values[i] != 0) numbers.push_back(values[i]);
  }
  return numbers;
}

// Whether every member of the unit's chain, and every unit its members are
// related to, has a well-formed class, no split and the unit's entries.
bool ChainsAlike(int unit) {
  std::vector<int> chains;
  for (int member = unit, steps = 0; steps < kMaxChainUnits; ++steps) {
    const int link = GetUnitChainLink(member);
    if ((link & kLastMark) != 0) return false;
    std::vector<int> reached = {member};
    for (int word : RelationWords(member)) {
      if ((word & kSplitRelation) != 0) return false;
      reached.push_back(word & 0x7FFF);
    }
    for (int other : reached) {
      if (!IsValidUnit(other) || CollectLinkedUnits(other, chains) != 0 || GetUnitRelationKind(other, 0) != 0 ||
          UnitEntriesDiffer(unit, other) != 0) {
        return false;
      }
    }
    member = link & 0x7FFF;
    if (member == unit) return true;
    if (!IsValidUnit(member)) return false;
  }
  return false;
}

int FirstSubjectOf(int unit) {
  int subject = -1;
  ForEachEntry(EntriesOfUnitOrBlock(unit, 6), [&](ConstWords, const UnpackedUnitEntry& e) {
    subject = e.subject;
    return false;
  });
  return subject;
}

// The subject's format rewritten from the sessions its chains form (one
// count per chain, in chain order): the counts, longest first, take the
// places of the old lengths, a length of 0 inside the old format keeping
// its place. Nothing for a count above 15.
void RewriteSubjectFormat(int subject, const std::vector<int>& counts) {
  if (std::any_of(counts.begin(), counts.end(), [](int c) { return c > kMostFormatLength; })) return;
  std::array<int, kFormatLessons> sorted{};
  std::copy_n(counts.begin(), std::min<std::size_t>(counts.size(), kFormatLessons), sorted.begin());
  std::sort(sorted.begin(), sorted.begin() + kSortedFormatCounts, std::greater<int>());
  std::uint8_t old[kFormatLessons] = {};
  ReadSubjectFormat(subject, old);
  int last = 0;
  for (int i = 0; i < kFormatLessons; ++i) {
    if (old[i] != 0) last = i;
  }
  std::size_t next = 0;
  const Record record = SubjectRecord(subject);
  for (int i = 0; i < kFormatLessons; ++i) {
    int length = 0;
    if (i >= last) {
      length = sorted[next++];
    } else if (old[i] != 0 && sorted[next] != 0) {
      length = sorted[next++];
    }
    SetSubjectFormat(record, i, length);
  }
  Model().modifiedFlags |= kDataEditFlags;
}

// The format repairs of the subject of one entry, by mode: 2 marks a
// subject whose sessions agree with its format; 1 rewrites the format of
// one that disagrees; 3 and 4 mark one that disagrees and is not marked yet
// and rewrite its format (4 not when its chains form at most one period).
void RepairSubjectFormat(int mode, int subject, const std::vector<int>& formed, bool differs) {
  std::uint8_t& mark = ElementMarkArray()[subject];
  if (mode == kFormatMarkAgreeing) {
    if (!differs) mark = 1;
  } else if (mode == kFormatRewrite) {
    if (differs) RewriteSubjectFormat(subject, formed);
  } else if ((mode == kFormatRewriteFirst || mode == kFormatRewriteFirstOfSeveral) && differs && mark == 0) {
    mark = 1;
    if (mode == kFormatRewriteFirst || std::accumulate(formed.begin(), formed.end(), 0) > 1) RewriteSubjectFormat(subject, formed);
  }
}

}  // namespace

int CheckUnitGroupsSplit(int unit, int mode) {
  std::vector<int> chains;
  if (!IsValidUnit(unit) || IsUnitInvalid(unit) != 0 || CollectLinkedUnits(unit, chains) != 0) return 0;
  bool differs = false;
  ForEachEntryRun(EntriesOfUnitOrBlock(unit, 6), [&](const std::vector<UnpackedUnitEntry>& run, const std::vector<int>& groups) {
    for (const UnpackedUnitEntry& e : run) {
      if ((differs && mode == kFormatCheckOnly) || e.subject < 0 || e.subject >= ElementCountOfKind(kSubjects) ||
          IsFictitiousElement(kSubjects, e.subject) != 0) {
        continue;
      }
      std::vector<int> formed;
      for (int leader : chains) {
        int count = 0;
        for (int member : ChainMembers(leader)) count += HasSubjectWithGroups(member, e.subject, groups) ? 1 : 0;
        if (count > 0) formed.push_back(count);
      }
      std::uint8_t lengths[kFormatLessons] = {};
      ReadSubjectFormat(e.subject, lengths);
      const bool entryDiffers = SortedDescending(formed) != SortedDescending(NonZero(lengths, kFormatLessons));
      RepairSubjectFormat(mode, e.subject, formed, entryDiffers);
      differs = differs || entryDiffers;
    }
  });
  return differs ? 1 : 0;
}

int FormatNumberOfUnit(int unit) {
  std::vector<int> chains;
  if (!IsValidUnit(unit) || IsUnitInvalid(unit) != 0 || CollectLinkedUnits(unit, chains) != 0 ||
      GetUnitRelationKind(unit, 0) != 0 || !ChainsAlike(unit)) {
    return 0;
  }
  std::vector<int> actual;
  for (int leader : chains) {
    if (actual.size() < kFormatNumbersKept) actual.push_back(CountChainUnits(leader));
  }
  const int subject = FirstSubjectOf(unit);
  if (subject < 0 || subject >= ElementCountOfKind(kSubjects)) return 0;
  int sum = 0;
  for (int n : actual) sum += n;
  if (sum != SumSubjectFormat(subject)) return 0;
  const int days = DayCount();
  std::uint8_t second[kMaxDays] = {};
  std::uint8_t third[kMaxDays] = {};
  const int secondSum = ReadSubjectFormatAt(subject, second, kSecondSubjectFormatOffset);
  const int thirdSum = ReadSubjectFormatAt(subject, third, kThirdSubjectFormatOffset);
  if ((secondSum == 0 && thirdSum == 0) || (secondSum != 0 && secondSum != sum) || (thirdSum != 0 && thirdSum != sum)) {
    return 0;
  }
  std::uint8_t lengths[kFormatLessons] = {};
  ReadSubjectFormat(subject, lengths);
  if (static_cast<int>(NonZero(lengths, kFormatLessons).size()) > days || static_cast<int>(actual.size()) > days) return 0;
  const std::vector<int> formed = SortedDescending(actual);
  if (secondSum != 0 && formed == SortedDescending(NonZero(second, days))) return kSecondFormat;
  if (thirdSum != 0 && formed == SortedDescending(NonZero(third, days))) return kThirdFormat;
  return 0;
}

bool TestFormatChanged(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return static_cast<std::uint32_t>(CheckUnitGroupsSplit(unit, 0)) == value;
}

bool TestFormatNumber(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return static_cast<std::uint32_t>(FormatNumberOfUnit(unit)) == value;
}

}  // namespace model
