#include "model/lists/group_shares.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "model/fields/occurrence_index.h"
#include "model/lists/free_half_days.h"
#include "model/lists/unit_cell_mask.h"
#include "model/lists/unit_queries_walk.h"
#include "model/lists/unit_relations.h"
#include "model/lists/value_lists.h"
#include "model/model.h"
#include "model/records/group_value.h"
#include "model/records/model_counts.h"
#include "model/records/subject_format.h"

namespace model {
namespace {

constexpr float kOpen = -1.0f;
constexpr float kNoCandidate = 2000.0f;
constexpr float kReplacingMargin = 0.1f;
constexpr int kMixedClassBit = 0x400;       // unit relation record word 0
constexpr int kLevels = 64;

// The teachers of an entry run and the group list that stands for it.
struct EntryRun {
  std::vector<int> teachers;
  std::vector<int> groups;
};
using ItemRuns = std::vector<EntryRun>;

struct ShareItem {
  ItemRuns runs;
  int subject = -1;  // its single subject, -1 with none or several
  bool allowed = true;
};

int Subjects() { return ElementCountOfKind(kSubjects); }

bool IsRealTeacher(int t) {
  return t > 0 && t < ElementCountOfKind(kTeachers) && IsFictitiousElement(kTeachers, t) == 0;
}
bool IsRealSubject(int s) { return s >= 0 && s < Subjects() && IsFictitiousElement(kSubjects, s) == 0; }

template <typename T>
void AddOnce(std::vector<T>& v, T x) {
  if (!HoldsValue(v, x)) v.push_back(x);
}

int ShareRecordCount(int kind) { return kind == kSharesFromUnits ? UnitCount() : BlockCount(); }
bool IsItem(int number, int kind) {
  return number >= 1 && number <= ShareRecordCount(kind) && (kind != kSharesFromUnits || IsUnitInvalid(number) == 0);
}

ItemRuns ReadItemRuns(int number, int kind) {
  ItemRuns runs;
  ForEachEntryRun(EntriesOfUnitOrBlock(number, kind),
                  [&](const std::vector<UnpackedUnitEntry>& run, const std::vector<int>& groups) {
                    if (groups.empty()) return;
                    EntryRun r;
                    r.groups = groups;
                    for (const UnpackedUnitEntry& u : run) {
                      if (IsRealTeacher(u.teacher)) r.teachers.push_back(u.teacher);
                    }
                    runs.push_back(std::move(r));
                  });
  return runs;
}

// The real subjects of the record's entries, each once, and how many
// entries have one.
std::vector<int> ItemSubjects(int number, int kind, int* entriesWithSubject) {
  std::vector<int> subjects;
  *entriesWithSubject = 0;
  ForEachEntry(EntriesOfUnitOrBlock(number, kind), [&](ConstWords, const UnpackedUnitEntry& u) {
    if (!IsRealSubject(u.subject)) return true;
    ++*entriesWithSubject;
    AddOnce(subjects, static_cast<int>(u.subject));
    return true;
  });
  return subjects;
}

// A unit takes part in the choice of subjects when it is not fixed and
// has a free cell outside the first and last periods of the day's halves.
bool HasFreeInnerCell(int unit) {
  const std::vector<std::uint8_t> cells = CombineUnitElementCells(unit);
  const int periods = PeriodsPerDay();
  for (int day = 0; day < DayCount(); ++day) {
    for (int p = 0; p < periods; ++p) {
      const int cell = day * periods + p;
      if (CellTableEntry(day, p) >= 0 && cells[static_cast<std::size_t>(cell)] == 0 &&
          DayTables().periodBandClass[static_cast<std::size_t>(p)] == 0) {
        return true;
      }
    }
  }
  return false;
}

float Estimate(const ItemRuns& runs, int group, const std::vector<float>& shares) {
  std::vector<int> accompanying;
  for (const EntryRun& run : runs) {
    if (!HoldsValue(run.groups, group)) continue;
    for (int g : run.groups) {
      if (IsRealGroup(g)) AddOnce(accompanying, g);
    }
  }
  std::vector<int> teachers;
  for (const EntryRun& run : runs) {
    const bool concerned =
        std::any_of(run.groups.begin(), run.groups.end(), [&](int g) { return HoldsValue(accompanying, g); });
    if (!concerned) continue;
    for (int t : run.teachers) AddOnce(teachers, t);
  }
  float known = 0;
  int open = 0;
  for (int g : accompanying) {
    const float share = shares[static_cast<std::size_t>(g)];
    if (share < 0) {
      ++open;
    } else {
      known += share;
    }
  }
  if (open == 0) return kNoOpenGroupEstimate;
  return std::max(0.0f, (static_cast<float>(teachers.size()) - known) / static_cast<float>(open));
}

class ShareComputation {
 public:
  ShareComputation(int kind, int flags) : kind_(kind), flags_(flags) {}

  std::vector<float> Run() {
    shares_.assign(static_cast<std::size_t>(Groups()), kOpen);
    ReadItems();
    DecideGivenShares();
    DecideAccompaniedGroups();
    CountSingleSubjects();
    for (int halves = kFreeMorning; halves <= (kFreeMorning | kFreeAfternoon); ++halves) ChooseByLevels(halves);
    Propagate();
    for (float& share : shares_) {
      if (share < 0) share = 1.0f;
    }
    return shares_;
  }

 private:
  bool Open(int g) const { return shares_[static_cast<std::size_t>(g)] < 0; }
  const ShareItem& Item(int number) const { return items_[static_cast<std::size_t>(number)]; }
  float EstimateAt(int g, int number) const { return Estimate(Item(number).runs, g, shares_); }
  bool Flagged(int subject) const { return subject >= 0 && flagged_[static_cast<std::size_t>(subject)]; }
  int Count(int subject) const { return counts_[static_cast<std::size_t>(subject)]; }

  void ReadItems() {
    items_.assign(static_cast<std::size_t>(ShareRecordCount(kind_)) + 1, ShareItem{});
    for (int n = 1; n <= ShareRecordCount(kind_); ++n) {
      if (!IsItem(n, kind_)) continue;
      ShareItem& item = items_[static_cast<std::size_t>(n)];
      item.runs = ReadItemRuns(n, kind_);
      item.allowed = kind_ != kSharesFromUnits || (GetUnitFixCode(n) == 0 && HasFreeInnerCell(n));
    }
  }

  void DecideGivenShares() {
    for (int g = 0; g < Groups(); ++g) {
      if (!IsRealGroup(g)) {
        shares_[static_cast<std::size_t>(g)] = 0;
      } else if ((flags_ & kSharesInRecords) && IsGroupValueSet(g)) {
        shares_[static_cast<std::size_t>(g)] = GroupValue(g);
      }
    }
  }

  // A group that never meets without another open group occurring in more
  // classes is part of it: its share is 0. Judged on the open groups as
  // they stand before any of them is decided here.
  void DecideAccompaniedGroups() {
    std::vector<int> accompanied;
    for (int g = 0; g < Groups(); ++g) {
      const std::span<const std::uint16_t> own = OccurrencesOf(g);
      if (!Open(g) || own.empty()) continue;
      const bool always = std::all_of(own.begin(), own.end(), [&](std::uint16_t n) {
        for (const EntryRun& run : Item(n).runs) {
          for (int h : run.groups) {
            if (h != g && IsRealGroup(h) && Open(h) && OccurrencesOf(h).size() > own.size()) return true;
          }
        }
        return false;
      });
      if (always) accompanied.push_back(g);
    }
    for (int g : accompanied) shares_[static_cast<std::size_t>(g)] = 0;
  }

  void CountSingleSubjects() {
    counts_.assign(static_cast<std::size_t>(Subjects()), 0);
    flagged_.assign(static_cast<std::size_t>(Subjects()), true);
    for (int n = 1; n <= ShareRecordCount(kind_); ++n) {
      if (!IsItem(n, kind_)) continue;
      int entries = 0;
      const std::vector<int> subjects = ItemSubjects(n, kind_, &entries);
      if (entries == 1) {
        items_[static_cast<std::size_t>(n)].subject = subjects.front();
        ++counts_[static_cast<std::size_t>(subjects.front())];
        continue;
      }
      for (int s : subjects) {
        flagged_[static_cast<std::size_t>(s)] = false;
        ++counts_[static_cast<std::size_t>(s)];
      }
    }
    if (kind_ != kSharesFromUnits) return;
    for (int s = 0; s < Subjects(); ++s) {
      const int sessions = SumSubjectFormat(s);
      int& count = counts_[static_cast<std::size_t>(s)];
      if (sessions > 0) count = (count + sessions - 1) / sessions;
    }
  }

  // The group's first allowed class of the subject, 0 when it has none.
  int FirstItemOfSubject(int g, int subject) const {
    for (std::uint16_t n : OccurrencesOf(g)) {
      if (Item(n).allowed && Item(n).subject == subject) return n;
    }
    return 0;
  }

  // The estimate of the group's first class of the subject, 0 without one.
  float FirstEstimateOfSubject(int g, int subject) const {
    const int n = FirstItemOfSubject(g, subject);
    return n > 0 ? EstimateAt(g, n) : 0.0f;
  }

  // Every listed open group takes the estimate of its first class of the
  // subject that gives it a share above 0 and at most 1.
  void DecideBySubject(const std::vector<int>& groups, int subject) {
    for (int g : groups) {
      if (!Open(g)) continue;
      for (std::uint16_t n : OccurrencesOf(g)) {
        if (!Item(n).allowed || Item(n).subject != subject) continue;
        const float estimate = EstimateAt(g, n);
        if (estimate > 0 && estimate <= 1.0f) {
          shares_[static_cast<std::size_t>(g)] = estimate;
          break;
        }
      }
    }
  }

  std::vector<int> OpenGroupsOfLevel(int level) const {
    std::vector<int> groups;
    for (int g = 0; g < Groups(); ++g) {
      if (Open(g) && GetGroupLevel(g) == level) groups.push_back(g);
    }
    return groups;
  }

  // The groups of each level whose free halves of the day are those given
  // take their shares from one subject that their classes share.
  void ChooseByLevels(int halves) {
    std::array<bool, kLevels> handled{};
    for (int g = 0; g < Groups(); ++g) {
      const int level = GetGroupLevel(g);
      if (!Open(g) || handled[static_cast<std::size_t>(level)] || FindFreeHalfDays(kGroups, g) != halves) continue;
      handled[static_cast<std::size_t>(level)] = true;
      const std::vector<int> levelGroups = OpenGroupsOfLevel(level);
      int chosen = -1;
      float best = 0;
      for (std::uint16_t n : OccurrencesOf(g)) {
        const int s = Item(n).subject;
        if (!Item(n).allowed || !Flagged(s) || (chosen >= 0 && Count(s) > Count(chosen))) continue;
        float sum = EstimateAt(g, n);
        for (int h : levelGroups) {
          if (h != g) sum += FirstEstimateOfSubject(h, s);
        }
        // A tie goes to a subject whose classes count as tutor classes.
        const bool preferred = SubjectTutorClassFlag(SubjectRecord(s));
        const bool chosenPreferred = chosen >= 0 && SubjectTutorClassFlag(SubjectRecord(chosen));
        if (chosen < 0 || sum < best || (sum == best && preferred && !chosenPreferred)) {
          chosen = s;
          best = sum;
        }
      }
      if (chosen >= 0) DecideBySubject(levelGroups, chosen);
    }
  }

  bool BetterCandidate(int a, float estimateA, int b, float estimateB) const {
    if (b == 0 || estimateA < estimateB) return true;
    if (estimateA > estimateB) return false;
    const int sa = Item(a).subject;
    const int sb = Item(b).subject;
    if (sa >= 0 && sb < 0) return true;
    return Flagged(sa) && Flagged(sb) && Count(sa) < Count(sb);
  }

  // The allowed class of the group with the smallest estimate above 0
  // (0 when none), and that estimate.
  int Candidate(int g, float* value) const {
    int best = 0;
    float bestEstimate = 0;
    for (std::uint16_t n : OccurrencesOf(g)) {
      if (!Item(n).allowed) continue;
      const float estimate = EstimateAt(g, n);
      if (estimate > 0 && BetterCandidate(n, estimate, best, bestEstimate)) {
        best = n;
        bestEstimate = estimate;
      }
    }
    *value = bestEstimate;
    return best;
  }

  // The groups decided one at a time, the group with the smallest
  // candidate first; when its class has a subject of its own, the other
  // open groups take their shares from the same subject (or from one met
  // less often that gives nearly the same sum).
  void Propagate() {
    for (;;) {
      float m = kNoCandidate;
      int e = -1;
      int item = 0;
      for (int g = 0; g < Groups(); ++g) {
        if (!Open(g)) continue;
        float value = 0;
        const int n = Candidate(g, &value);
        if (n > 0 && value < m) {
          m = value;
          e = g;
          item = n;
        }
      }
      if (e < 0) return;
      const int subject = Item(item).subject;
      if (Flagged(subject)) DecideAroundSubject(e, subject, m);
      // The group that gave the smallest candidate is always decided, so
      // that every round ends with one group fewer.
      if (Open(e)) shares_[static_cast<std::size_t>(e)] = m;
    }
  }

  // The first sum is m and the estimates of every class of the subject of
  // the other open groups (the noted ones); a subject met less often whose
  // sum over e's class and the noted groups' first classes is at most 0.1
  // more takes its place. Every open group then takes its share from the
  // chosen subject.
  void DecideAroundSubject(int e, int subject, float m) {
    std::vector<int> noted;
    float first = m;
    for (int g = 0; g < Groups(); ++g) {
      if (g == e || !Open(g)) continue;
      bool holds = false;
      for (std::uint16_t n : OccurrencesOf(g)) {
        if (!Item(n).allowed || Item(n).subject != subject) continue;
        first += EstimateAt(g, n);
        holds = true;
      }
      if (holds) noted.push_back(g);
    }
    auto othersSum = [&](int s) {
      float sum = 0;
      for (int h : noted) sum += FirstEstimateOfSubject(h, s);
      return sum;
    };
    int chosen = subject;
    for (std::uint16_t n : OccurrencesOf(e)) {
      const int s = Item(n).subject;
      if (!Item(n).allowed || !Flagged(s) || Count(s) >= Count(chosen)) continue;
      if (EstimateAt(e, n) + othersSum(s) <= first + kReplacingMargin) chosen = s;
    }
    std::vector<int> open;
    for (int g = 0; g < Groups(); ++g) {
      if (Open(g)) open.push_back(g);
    }
    DecideBySubject(open, chosen);
  }

  int kind_;
  int flags_;
  std::vector<float> shares_;
  std::vector<ShareItem> items_;
  std::vector<int> counts_;
  std::vector<bool> flagged_;
};

std::vector<float>& KeptShares() {
  static std::vector<float> shares;
  return shares;
}

}  // namespace

int ComputeGroupShares(int kind, int flags) {
  if (BuildElementOccurrenceIndex(kGroups, kind) < 0) return -1;
  std::vector<float> shares = ShareComputation(kind, flags).Run();
  FreeElementOccurrenceIndex();
  if (flags & kSharesInRecords) {
    for (int g = 0; g < Groups(); ++g) {
      if (!IsGroupValueSet(g)) StoreGroupShare(g, shares[static_cast<std::size_t>(g)]);
    }
  }
  if (flags & kKeepShares) {
    KeptShares() = std::move(shares);
  } else {
    KeptShares().clear();
  }
  return 0;
}

float EstimateOpenGroupShare(int kind, int group, int number, const std::vector<float>& shares) {
  if (!IsItem(number, kind) || group < 0 || static_cast<std::size_t>(group) >= shares.size()) return 0;
  return Estimate(ReadItemRuns(number, kind), group, shares);
}

int MixedClassValue(int number, int kind, float* value, const std::uint8_t* excludedTeachers) {
  if (!IsItem(number, kind)) return 0;
  std::vector<int> teachers;
  std::vector<int> groups;
  ForEachEntry(EntriesOfUnitOrBlock(number, kind), [&](ConstWords entry, const UnpackedUnitEntry& u) {
    if (IsRealTeacher(u.teacher) && (excludedTeachers == nullptr || excludedTeachers[u.teacher] == 0)) {
      AddOnce(teachers, static_cast<int>(u.teacher));
    }
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) {
      if (IsRealGroup(g)) AddOnce(groups, g);
    });
    return true;
  });
  float s = 0;
  for (int g : groups) s += GroupValue(g);
  float t = static_cast<float>(teachers.size());
  if (s == 0) t = std::max(0.0f, t - 1);
  if (value != nullptr) *value = s == 0 ? t : t / s;
  return t > s ? 1 : 0;
}

bool HasMixedClassFlag(int unit) {
  return IsValidUnit(unit) && (WordAt(UnitRelationRecordAt(unit), 0) & kMixedClassBit) != 0;
}

void RefreshMixedClassFlags() {
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    if (!IsItem(unit, kSharesFromUnits)) continue;
    const Words record = UnitRelationRecordAt(unit);
    const int word = WordAt(record, 0) & ~kMixedClassBit;
    SetWordAt(record, 0, MixedClassValue(unit, kSharesFromUnits, nullptr, nullptr) ? word | kMixedClassBit : word);
  }
}

void PrepareFormatTable(int kind) {
  if (ComputeGroupShares(kind, kSharesInRecords) < 0) return;
  if (kind == kSharesFromUnits) RefreshMixedClassFlags();
  // The calculated values: the shares the groups would take with none of
  // them fixed, beside the values the records hold.
  ComputeGroupShares(kind, kKeepShares);
}

void PrepareCalculatedGroupValues() {
  if (UnitCount() > 0 && RebuildUnitIndex() != nullptr) {
    PrepareFormatTable(kSharesFromUnits);
  } else if (BlockCount() > 0 && BuildBlockOffsets() != nullptr) {
    PrepareFormatTable(kSharesFromBlocks);
  } else {
    KeptShares().clear();
  }
}

const std::vector<float>& CalculatedGroupValues() { return KeptShares(); }

}  // namespace model
