#include "model/working/chain_spread.h"

#include <vector>

#include "model/working/gaps.h"
#include "model/working/generation_prep.h"
#include "model/working/option_scope.h"
#include "model/model.h"
#include "model/lists/unit_descriptions.h"
#include "model/lists/unit_queries_walk.h"

namespace model {
namespace {

constexpr int kSpreadWord = 72;  // ParameterBlock word 36
constexpr int kPauseWord = 118;  // word 59
constexpr int kSplitRunFlag = 0x20;
constexpr int kSpreadBroken = 0x04;     // UnitChainFlags: the spread of days is broken
constexpr int kCutByPause = 0x08;       // UnitChainFlags: the placed chain is cut by a recess
constexpr int kSpreadRulePerSubject = 0x20;  // UnitChainFlags: the rule belongs to each subject
constexpr int kGapModeConflict = 0x10;  // UnitTraitFlags: a teacher gap-mode conflict
constexpr int kMet = 1;
constexpr int kNotMet = 0;
constexpr int kUndecided = -1;

int DayOf(const BaseTables& t, int unit) { return t.unitCellTable[unit] / PeriodsPerDay(); }
bool Placed(const BaseTables& t, int unit) { return t.unitCellTable[unit] != kNoCell; }

template <typename Visit>
void ForEachRelatedMember(int unit, Visit visit) {
  for (int m = unit; m != 0; m = NextChainMember(unit, m)) {
    ForEachRelationWord(m, [&](int word) {
      const int v = word & 0x7FFF;
      if (!IsValidUnit(v)) return;
      for (int x = v; x != 0; x = NextChainMember(v, x)) visit(v, x);
    });
  }
}

// The days of the placed unit and of its related units (split ones left
// out); `unplaced` tells that a related unit has no cell.
int RelatedDayMask(const BaseTables& t, int u, bool& unplaced) {
  int mask = 1 << DayOf(t, u);
  ForEachRelatedMember(u, [&](int, int w) {
    if (t.unitRunFlags[w] & kSplitRunFlag) return;
    if (!Placed(t, w)) {
      unplaced = true;
    } else {
      mask |= 1 << DayOf(t, w);
    }
  });
  return mask;
}

bool RuleApplies(int n, int unit) {
  const BaseTables& t = Working().base;
  return ParameterWord(kSpreadWord + 2 * (n + 1)) != 0 || (t.unitTraitFlags[unit] & kTraitSpreadSubject);
}

void SetSpreadBit(BaseTables& t, int unit, int result) {
  t.unitChainRunFlags[unit] &= static_cast<std::uint8_t>(~0x01);
  if (result == kMet) t.unitChainFlags[unit] |= kSpreadBroken;
  if (result == kNotMet) t.unitChainFlags[unit] &= static_cast<std::uint8_t>(~kSpreadBroken);
}

// The days of the placed unit and of the related units whose class of the
// entry's teacher has the entry's subject; `unplaced` tells that one of
// them has no cell.
int SubjectDayMask(const BaseTables& t, int u, const UnpackedUnitEntry& e, bool& unplaced) {
  int mask = 1 << DayOf(t, u);
  ForEachRelatedMember(u, [&](int v, int w) {
    if (unplaced || (t.unitRunFlags[v] & kSplitRunFlag) || SubjectOfTeacherInUnit(e.teacher, w) != e.subject) return;
    if (!Placed(t, w)) {
      unplaced = true;
    } else {
      mask |= 1 << DayOf(t, w);
    }
  });
  return mask;
}

// Whether the entry's subject asks for a spread (mode in `mode`) that the
// days of its classes break; `unplaced` as above.
bool SubjectSpreadBroken(const BaseTables& t, int u, const UnpackedUnitEntry& e, bool& unplaced) {
  if (e.subject >= ElementCountOfKind(kSubjects)) return false;
  const int m = SubjectAlternation(SubjectRecord(e.subject));
  if (m == 0) return false;
  const int mask = SubjectDayMask(t, u, e, unplaced);
  const int n = __builtin_popcount(static_cast<unsigned>(mask)) - 1;
  return !unplaced && n > 0 && n < 4 && n + 1 < DayCount() && RuleApplies(n, u) && IsSpreadMet(m, mask) != 0;
}

void OverflowedSet(BaseTables& t, int u) {
  t.unitChainRunFlags[u] &= static_cast<std::uint8_t>(~0x01);
  if (!Placed(t, u)) return;
  bool met = false;
  bool undecided = false;
  ForEachUnitEntry(u, [&](ConstWords, const UnpackedUnitEntry& e) {
    if (!met && !undecided) met = SubjectSpreadBroken(t, u, e, undecided);
  });
  if (undecided) return;
  if (met) {
    t.unitChainFlags[u] |= kSpreadBroken;
  } else {
    t.unitChainFlags[u] &= static_cast<std::uint8_t>(~kSpreadBroken);
  }
}

void CountedSet(BaseTables& t, int u, int s) {
  const int c = t.unitIncompatibleCount[u];
  int result = kUndecided;
  if (c < 2 || c > 4 || (ParameterWord(kSpreadWord + 2 * c) == 0 && !(t.unitTraitFlags[u] & kTraitSpreadSubject))) {
    t.unitChainFlags[u] &= static_cast<std::uint8_t>(~kSpreadBroken);
    return;
  }
  if (Placed(t, u)) {
    bool unplaced = false;
    const int mask = RelatedDayMask(t, u, unplaced);
    if (!unplaced) result = IsSpreadMet(s, mask) ? kMet : kNotMet;
  }
  for (int m = u; m != 0; m = NextChainMember(u, m)) SetSpreadBit(t, m, result);
  ForEachRelatedMember(u, [&](int, int w) {
    if (!(t.unitRunFlags[w] & kSplitRunFlag)) SetSpreadBit(t, w, result);
  });
}

// Sets (or clears) a flag bit on every member of the unit's chain.
void SetOnChain(ByteTable& flags, int u, int bit, bool set) {
  for (int m = u; m != 0; m = NextChainMember(u, m)) {
    flags[m] = static_cast<std::uint8_t>(set ? flags[m] | bit : flags[m] & ~bit);
  }
}

void UpdatePauseBits(BaseTables& t, int u) {
  if (!Placed(t, u) || ParameterWord(kPauseWord) == 0) return;
  if (!(t.unitRunFlags[u] & kRunMarkedSubject)) {
    t.unitChainFlags[u] &= static_cast<std::uint8_t>(~kCutByPause);
    return;
  }
  SetOnChain(t.unitChainFlags, u, kCutByPause, UnitChainBreakLetter(u, -1) == 'R');
}

// The teacher gap-mode conflict is followed: "Inc.prof1." in use, word 63
// bit 0 or 3, and the condition of code 77 considered in the run.
bool GapModeConflictFollowed() {
  return !IsTeacherConditionIgnoredInRun(77) && (DayTables().periodClassBits & (1 << 4)) && (ParameterWord(126) & 0x09);
}

// A teacher of the placed chain has, in set 1 of a chain unit's period, a
// class of another chain, both units in the scope of that set.
bool HasGapModeConflict(const BaseTables& t, int u) {
  const int periods = PeriodsPerDay();
  bool conflict = false;
  if (Placed(t, u)) {
    for (int w = u; w != 0 && !conflict; w = NextChainMember(u, w)) {
      if (!Placed(t, w)) continue;
      const int period = t.unitCellTable[w] % periods;
      const int dayStart = t.unitCellTable[w] - period;
      ForEachUnitEntry(w, [&](ConstWords, const UnpackedUnitEntry& e) {
        if (conflict || e.teacher == 0 || !(GetTeacherGapModeBits(e.teacher) & 1)) return;
        const std::int16_t* row = GetElementTimetableRow(kTeachers, e.teacher) + dayStart;
        for (int i = kPeriodClassStart[4]; i < kPeriodClassStart[5]; ++i) {
          const int q = NonSimultaneousEntry(period, i);
          if (q < 0 || q >= periods || row[q] <= 0 || AreUnitsInSameChain(w, row[q]) || row[q] == w) continue;
          if (IsUnitInOptionScopeOf(row[q], kFirstTeacherSet, e.teacher) && IsUnitInOptionScopeOf(u, kFirstTeacherSet, e.teacher)) {
            conflict = true;
          }
        }
      });
    }
  }
  return conflict;
}

void UpdateGapModeConflict(BaseTables& t, int u) {
  if (GapModeConflictFollowed()) SetOnChain(t.unitTraitFlags, u, kGapModeConflict, HasGapModeConflict(t, u));
}

// Step 1 of ClearResolvedUnitFlags: what the unit's new cell mended of the
// spread of days: nothing (still broken, or a class unplaced), the unit's
// own flag, or the flags of its whole set.
enum class SpreadMend { kNone, kUnit, kSet };
SpreadMend MendedSpread(const BaseTables& t, int u) {
  if (t.unitChainFlags[u] & kSpreadRulePerSubject) {
    bool broken = false;
    ForEachUnitEntry(u, [&](ConstWords, const UnpackedUnitEntry& e) {
      bool unplaced = false;
      if (!broken) broken = SubjectSpreadBroken(t, u, e, unplaced) || unplaced;
    });
    return broken ? SpreadMend::kNone : SpreadMend::kUnit;
  }
  const int c = t.unitIncompatibleCount[u];
  if (c < 2 || c > 4 || c >= DayCount() || !RuleApplies(c - 1, u)) return SpreadMend::kUnit;
  bool unplaced = false;
  const int mask = RelatedDayMask(t, u, unplaced);
  return unplaced || IsSpreadMet(t.unitChainFlags[u] & 3, mask) != 0 ? SpreadMend::kNone : SpreadMend::kSet;
}

}  // namespace

int IsSpreadMet(int mode, int dayMask) {
  const int days = DayCount();
  int first = -1;
  int last = -1;
  for (int d = 0; d < days; ++d) {
    if (!(dayMask >> d & 1)) continue;
    if (first < 0) first = d;
    last = d;
  }
  const int n = __builtin_popcount(static_cast<unsigned>(dayMask)) - 1;
  if ((mode & 1) && last - first == n) return 1;
  if (mode == 3 && first == 0 && last == days - 1 &&
      (n == 1 || (n == 2 && days > 1 && ((dayMask >> 1 & 1) || (dayMask >> (days - 2) & 1))))) {
    return 1;
  }
  return mode == 2 && last - first > n ? 1 : 0;
}

int IsDaySpreadBroken(int unit) {
  const BaseTables& t = Working().base;
  if (unit < 1 || unit >= static_cast<int>(t.unitChainFlags.size()) || !Placed(t, unit)) return 0;
  const int mode = t.unitChainFlags[unit] & 3;
  const int classes = t.unitIncompatibleCount[unit];
  if (mode == 0 || classes < 2 || classes > 4 || classes >= DayCount() || ParameterWord(kSpreadWord + 2 * classes) != 2 ||
      (t.unitTraitFlags[unit] & kTraitSpreadSubject)) {
    return 0;
  }
  bool unplaced = false;
  const int mask = RelatedDayMask(t, unit, unplaced);
  return !unplaced && IsSpreadMet(mode, mask) ? 1 : 0;
}

void UpdateChainRunFlags(int unit, bool force) {
  BaseTables& t = Working().base;
  if (unit < 1 || unit >= static_cast<int>(t.unitChainFlags.size())) return;
  const int s = t.unitChainFlags[unit] & 3;
  if (s != 0 && ((t.unitChainRunFlags[unit] & 0x01) || force)) {
    if (t.unitChainFlags[unit] & kSpreadRulePerSubject) {
      OverflowedSet(t, unit);
    } else {
      CountedSet(t, unit, s);
    }
  }
  UpdatePauseBits(t, unit);
  UpdateGapModeConflict(t, unit);
}

void ClearResolvedUnitFlags(int unit) {
  BaseTables& t = Working().base;
  if (unit < 1 || unit >= static_cast<int>(t.unitChainFlags.size())) return;
  const std::uint8_t flags = t.unitChainFlags[unit];
  if ((flags & kSpreadBroken) && (flags & 3)) {
    const SpreadMend mend = MendedSpread(t, unit);
    if (mend == SpreadMend::kUnit) t.unitChainFlags[unit] &= static_cast<std::uint8_t>(~kSpreadBroken);
    if (mend == SpreadMend::kSet) {
      SetOnChain(t.unitChainFlags, unit, kSpreadBroken, false);
      ForEachRelatedMember(unit, [&](int, int w) { t.unitChainFlags[w] &= static_cast<std::uint8_t>(~kSpreadBroken); });
    }
  }
  if (ParameterWord(kPauseWord) != 0 && (t.unitChainFlags[unit] & kCutByPause)) {
    if (!(t.unitRunFlags[unit] & kRunMarkedSubject)) {
      t.unitChainFlags[unit] &= static_cast<std::uint8_t>(~kCutByPause);
    } else if (UnitChainBreakLetter(unit, -1) != 'R') {
      SetOnChain(t.unitChainFlags, unit, kCutByPause, false);
    }
  }
  if (GapModeConflictFollowed() && (t.unitTraitFlags[unit] & kGapModeConflict) && !HasGapModeConflict(t, unit)) {
    SetOnChain(t.unitTraitFlags, unit, kGapModeConflict, false);
  }
}

}  // namespace model
