/*
 * Stores relations between periods in fixed runs of slots, each pair entered in the rows of both
 * periods. One lookup by value serves to test a pair, to find the slot to empty and, with -1, to
 * find a free slot. Toggling rests on that lookup, and the bulk rules go through the toggle so
 * that both rows change together. The rows live in the shared parameter tables, so the next lookup
 * or text line sees a change at once.
 */
#include "model/records/period_incompatibilities.h"

#include <array>
#include <cstdint>

#include "model/records/period_minute_words.h"
#include "model/records/period_time_text.h"
#include "model/records/parameter_block.h"
#include "model/relations/multiple_rooms_periods.h"
#include "services/message_boxes.h"

namespace model {
namespace {

constexpr int kStrDataError = 164;
constexpr int kStrRowFull = 6600;
// The runs join without gaps: 0 + 8 = 8, 8 + 4 = 12, and so on to 58 + 6 = 64. A changed size must
// shift the later starts, or two sets would share slots.
constexpr std::array<int, kIncompatibilitySets> kFirstSetSlot = {0, 8, 12, 16, 40, 52, 58};
constexpr std::array<int, kIncompatibilitySets> kSetSlots = {8, 4, 4, 24, 12, 6, 6};
constexpr char kSetLetters[] = "G1G2G3ToP1P2P3";
constexpr int kSetLettersPlace = 25;

bool ValidSet(int set) { return set >= 0 && set < kIncompatibilitySets; }
bool ValidPeriod(int p) { return p >= 0 && p < kMaxPeriods; }

// Touching ranges do not overlap: for 540-600 and 600-660 the second test is 600 < 600.
bool RangesOverlap(int i, int j) { return PeriodStartWord(i) < PeriodEndWord(j) && PeriodStartWord(j) < PeriodEndWord(i); }

// Adds (mode 1) or removes (mode -1) the pair without messages; the rows
// checked beforehand or by the caller.
void SetPair(int p, int q, int set, bool present) {
  // The toggle flips whatever it finds, so a pair already in the wanted state has to stop here.
  if (PeriodsIncompatible(p, q, set) == present) return;
  TogglePeriodIncompatibility(p, q, set);
}

}  // namespace

int IncompatibilitySetFirstSlot(int set) { return ValidSet(set) ? kFirstSetSlot[static_cast<std::size_t>(set)] : 0; }
int IncompatibilitySetSize(int set) { return ValidSet(set) ? kSetSlots[static_cast<std::size_t>(set)] : 0; }

int FindIncompatiblePeriodSlot(int p, int q, int set) {
  if (!ValidPeriod(p) || !ValidSet(set)) return -1;
  const int first = IncompatibilitySetFirstSlot(set);
  for (int slot = first; slot < first + IncompatibilitySetSize(set); ++slot) {
    if (NonSimultaneousEntry(p, slot) == q) return slot;
  }
  return -1;
}

// A negative q is turned away first because -1 would match a free slot and count as a pair.
bool PeriodsIncompatible(int p, int q, int set) { return q >= 0 && FindIncompatiblePeriodSlot(p, q, set) >= 0; }

int TogglePeriodIncompatibility(int p, int q, int set) {
  if (!ValidPeriod(p) || !ValidPeriod(q) || p == q || !ValidSet(set)) return 0;
  const int own = FindIncompatiblePeriodSlot(p, q, set);
  if (own >= 0) {
    SetNonSimultaneousEntry(p, own, -1);
    const int mirror = FindIncompatiblePeriodSlot(q, p, set);
    if (mirror < 0) {
      services::ShowErrorById(kStrDataError);
    } else {
      SetNonSimultaneousEntry(q, mirror, -1);
    }
    return 1;
  }
  // Both free slots are found before either row is written, so a full row on one side leaves the
  // other untouched and the relation symmetric.
  const int freeOfP = FindIncompatiblePeriodSlot(p, -1, set);
  const int freeOfQ = FindIncompatiblePeriodSlot(q, -1, set);
  if (freeOfP < 0 || freeOfQ < 0) {
    services::ShowErrorByIdWithText(kStrRowFull, FormatPeriodLine(freeOfP < 0 ? p : q, p), '\n');
    return 0;
  }
  SetNonSimultaneousEntry(p, freeOfP, q);
  SetNonSimultaneousEntry(q, freeOfQ, p);
  return 1;
}

bool HasPeriodIncompatibilities(int set) {
  for (int s = 0; s < kIncompatibilitySets; ++s) {
    if (set >= 0 && s != set) continue;
    for (int p = 0; p < PeriodsPerDay(); ++p) {
      for (int slot = kFirstSetSlot[static_cast<std::size_t>(s)]; slot < kFirstSetSlot[static_cast<std::size_t>(s)] + kSetSlots[static_cast<std::size_t>(s)]; ++slot) {
        if (NonSimultaneousEntry(p, slot) >= 0) return true;
      }
    }
  }
  return false;
}

void ClearIncompatibilitySet(int set) {
  if (!ValidSet(set)) return;
  for (int p = 0; p < kMaxPeriods; ++p) {
    for (int slot = IncompatibilitySetFirstSlot(set); slot < IncompatibilitySetFirstSlot(set) + IncompatibilitySetSize(set); ++slot) {
      SetNonSimultaneousEntry(p, slot, -1);
    }
  }
}

std::string FormatIncompatibilitySet(int p, int set) {
  std::string text;
  if (!ValidPeriod(p) || !ValidSet(set)) return text;
  for (int slot = IncompatibilitySetFirstSlot(set); slot < IncompatibilitySetFirstSlot(set) + IncompatibilitySetSize(set); ++slot) {
    const int q = NonSimultaneousEntry(p, slot);
    // Removal leaves holes in the run, so free slots are skipped rather than ending the text.
    if (ValidPeriod(q)) text += static_cast<char>(Parameters()[kPeriodLabelOffset + q]);
  }
  return text;
}

int SetOverlapIncompatibilities(int mode) {
  int result = 0;
  for (int i = 0; i < PeriodsPerDay(); ++i) {
    if (!PeriodHasTimeRange(i)) continue;
    for (int j = i + 1; j < PeriodsPerDay(); ++j) {
      if (!PeriodHasTimeRange(j) || !RangesOverlap(i, j)) continue;
      const bool present = PeriodsIncompatible(i, j, kTotalIncompatibilitySet);
      // Records the state before this call changes the pair; one missing and one present pair give
      // 3.
      result |= present ? 2 : 1;
      if (mode == 1 && !present) TogglePeriodIncompatibility(i, j, kTotalIncompatibilitySet);
      if (mode == -1 && present) SetPair(i, j, kTotalIncompatibilitySet, false);
    }
  }
  return result;
}

int SetTypeGapIncompatibilities(int mode, int minutes) {
  int result = 0;
  for (int i = 0; i < PeriodsPerDay(); ++i) {
    if (!PeriodHasTimeRange(i) || HourTypeNumber(i) < 0) continue;
    for (int j = i + 1; j < PeriodsPerDay(); ++j) {
      if (!PeriodHasTimeRange(j) || HourTypeNumber(j) < 0 || HourTypeNumber(j) == HourTypeNumber(i)) continue;
      // The test mode answers before overlap or distance is looked at, so minutes has no effect on
      // it.
      if (mode == 0) return 1;
      if (RangesOverlap(i, j)) continue;
      // With minutes = 10, 540-600 and 605-660 qualify since 605 < 610, while a start at 610 does
      // not. The sums are computed as int, so a late end does not wrap at 16 bits.
      if (PeriodStartWord(i) < PeriodEndWord(j) + minutes && PeriodStartWord(j) < PeriodEndWord(i) + minutes) {
        result = 1;
        SetPair(i, j, kFirstTeacherIncompatibilitySet, mode == 1);
      }
    }
  }
  return result;
}

int HourTypeNumber(int p) {
  if (!ValidPeriod(p)) return -1;
  const int bits = Parameters()[kPeriodOptionOffset + p];
  for (int k = 0; k < 8; ++k) {
    // Equality, not a bit test: 4 gives 2, but 0 and 6 give -1, which keeps periods with no type
    // or several types out of the gap rule.
    if (bits == (1 << k)) return k;
  }
  return -1;
}

std::string FormatHourTypes(int typeByte) {
  std::string text(8, ' ');
  for (int k = 0; k < 8; ++k) {
    if ((typeByte & (1 << k)) != 0) text[static_cast<std::size_t>(k)] = static_cast<char>('1' + k);
  }
  return text;
}

std::string FormatPeriodLine(int p, int current) {
  std::string line(kPeriodLineLength, ' ');
  if (!ValidPeriod(p)) return line;
  const std::string head = FormatPeriodLineHead(p);
  // The 16-character head leaves place 16 blank; the types then fill places 17 to 24, just before
  // the set letters.
  line.replace(0, head.size(), head);
  line.replace(17, 8, FormatHourTypes(Parameters()[kPeriodOptionOffset + p]));
  for (int s = 0; s < kIncompatibilitySets; ++s) {
    if (PeriodsIncompatible(current, p, s)) line.replace(static_cast<std::size_t>(kSetLettersPlace + 2 * s), 2, kSetLetters + 2 * s, 2);
  }
  return line;
}

}  // namespace model
