// The marks of the days-and-hours window: where each mode keeps them, the
// edits by character, header button and copy, and the rings of modes.
#include <algorithm>
#include <cstring>

#include "editors/days_hours.h"
#include "editors/days_hours_window.h"
#include "model/model.h"
#include "model/records/cell_tables.h"
#include "model/records/parameter_block.h"

namespace editors {
namespace {

// Moves the marks of the days-and-hours window between its buffer and the store of the current
// mode, and edits them in between. The mode in DaysHours() must be set before loading, because it
// selects the table and the bit that loading, comparing and storing use. The edits by character,
// button and copy all end in SetDaysHoursCell, which drops cells outside the week and no-class
// cells. Loading writes 1 and marking writes 3, but comparing and storing test just for nonzero,
// so both count as marked.
constexpr std::uint8_t kLoaded = 1;
constexpr std::uint8_t kMarked = 3;

int Days() { return model::DayCount(); }
int Periods() { return model::PeriodsPerDay(); }
int CellIndex(int day, int period) { return day * Periods() + period; }
// Also keeps the index below the 256 bytes of the buffer, whatever the days and periods are. With
// 12 periods a day, day 2 period 3 is cell 27.
bool ValidCell(int day, int period) {
  return day >= 0 && day < Days() && period >= 0 && period < Periods() && CellIndex(day, period) < kDaysHoursCells;
}
// Makes no range check itself; MarkedCell and SetDaysHoursCell test ValidCell before they come
// here.
std::uint8_t& At(int day, int period) { return DaysHours().cells[static_cast<std::size_t>(CellIndex(day, period))]; }
bool MarkedCell(int day, int period) { return ValidCell(day, period) && At(day, period) != 0; }

// The mode's store: a byte per cell and the mode's bit in it; none for the
// modes whose cells only their follow-up reads.
struct CellStore {
  std::uint8_t* table = nullptr;
  std::uint8_t bit = 0;
};

// Eight modes share one byte per cell, each with its own bit. Mode 6 is bit 0x40 of the header
// table; mode 18 is group 0 with bit 0x04, and mode 35 is group 2 with bit 0x08. A null table
// tells the callers that the mode has no store.
CellStore StoreOf(int mode) {
  if (mode >= 0 && mode <= 7) {
    return {model::Model().header.data() + model::kCellChoiceMarksOffset, static_cast<std::uint8_t>(1u << mode)};
  }
  if (mode >= kDaysHoursNonSimultaneous && mode < kDaysHoursModeCount) {
    // Modes 16-23 the non-simultaneous sets, 24-31 the staggered sets, 32-39 the global limits.
    const int group = (mode - kDaysHoursNonSimultaneous) / 8;
    // Indexed by group, not by table number: the global limits come last in the modes but use
    // table 0.
    const int offsets[] = {model::kParameterCellTableOffsets[1], model::kParameterCellTableOffsets[2],
                           model::kParameterCellTableOffsets[0]};
    return {model::Parameters() + offsets[group], static_cast<std::uint8_t>(1u << (mode % 8))};
  }
  return {};
}

bool ModeMarksWithN(int mode) { return mode == 0 || mode == 10; }

// Both ends are included, and a last below its first changes nothing.
void SetRange(int firstDay, int lastDay, int first, int last, int value) {
  for (int d = firstDay; d <= lastDay; ++d) {
    for (int p = first; p <= last; ++p) SetDaysHoursCell(d, p, value);
  }
}

void MarkHalf(bool afternoon, int value) {
  if (!HasAfternoon()) {
    // With no afternoon only "T" marks, and then the whole day.
    if (!afternoon && value != 0) SetRange(0, Days() - 1, 0, Periods() - 1, value);
    return;
  }
  if (afternoon) SetRange(0, Days() - 1, FirstAfternoon(), Periods() - 1, value);
  else SetRange(0, Days() - 1, 0, FirstAfternoon() - 1, value);
}

// Band 1 is bit 0 of the period's option byte and band 8 is bit 7.
bool PeriodInBand(int period, int band) {
  return (model::Parameters()[model::kPeriodOptionOffset + period] & (1 << (band - 1))) != 0;
}

// "1".."8": with nothing marked every cell outside the band gets marked;
// the band's cells are cleared in any case.
bool ApplyBand(int band) {
  bool inBand = false;
  for (int p = 0; p < Periods(); ++p) inBand = inBand || PeriodInBand(p, band);
  if (!inBand) return false;
  const DaysHoursBuffer& b = DaysHours().cells;
  // Taken before the loops write, since the first cell marked below would otherwise count as an
  // earlier mark. With six periods, band 1 on periods 0 and 1 and a blank buffer, periods 2 to 5
  // get marked; with any mark present, periods 0 and 1 are just cleared.
  const bool any = std::any_of(b.begin(), b.end(), [](std::uint8_t v) { return v != 0; });
  for (int d = 0; d < Days(); ++d) {
    for (int p = 0; p < Periods(); ++p) {
      if (PeriodInBand(p, band)) SetDaysHoursCell(d, p, 0);
      else if (!any) SetDaysHoursCell(d, p, kMarked);
    }
  }
  return true;
}

// The value a copy takes from a source cell: a no-class cell counts as
// marked in mode 0 and as blank in the others.
int SourceValue(int day, int period) {
  if (model::IsNoClassCell(day, period)) return DaysHours().mode == 0 ? kMarked : 0;
  return At(day, period);
}

// Copies line `from` onto `to`, or onto every line from the one after
// `from` to `to` (both directions); line(a, i) names cell i of line a.
template <typename CopyLine>
void CopyLines(int from, int to, bool range, int lines, CopyLine copy) {
  if (from < 0 || to < 0 || from >= lines || to >= lines || from == to) return;
  int first = to;
  int last = to;
  if (range) {
    first = from < to ? from + 1 : to;
    last = from < to ? to : from - 1;
  }
  for (int t = first; t <= last; ++t) copy(from, t);
}

}  // namespace

int FirstAfternoon() {
  const auto& t = model::DayTables();
  // The stored period counts from 1, so 7 becomes 6. A day without two halves gives the number of
  // periods, which is how HasAfternoon tells that there is none.
  return t.dayHalfCount == 2 ? std::clamp(t.firstAfternoonPeriod - 1, 0, Periods()) : Periods();
}

bool HasAfternoon() { return FirstAfternoon() < Periods(); }

DaysHoursState& DaysHours() {
  static DaysHoursState state;
  return state;
}

void LoadDaysHoursCells() {
  DaysHoursState& s = DaysHours();
  // The loops below write just the marked cells, so marks of an earlier mode must go first.
  s.cells.fill(0);
  const CellStore store = StoreOf(s.mode);
  if (store.table != nullptr) {
    for (int c = 0; c < kDaysHoursCells; ++c) {
      if ((store.table[c] & store.bit) != 0) s.cells[static_cast<std::size_t>(c)] = kLoaded;
    }
    return;
  }
  // The green (13) or blue (14) cells of the mixed-classes summary.
  if (s.mode != kDaysHoursMixedSummary + 1 && s.mode != kDaysHoursMixedSummary + 2) return;
  const std::uint8_t bit = s.mode == kDaysHoursMixedSummary + 1 ? model::kMixedGreenCell : model::kMixedBlueCell;
  const auto& mixed = model::MixedClassesCellTable();
  const int cells = std::min(model::CellsPerWeek(), kDaysHoursCells);
  for (int c = 0; c < cells; ++c) {
    if ((mixed[static_cast<std::size_t>(c)] & bit) != 0) s.cells[static_cast<std::size_t>(c)] = kLoaded;
  }
}

bool DaysHoursCellsChanged() {
  const DaysHoursState& s = DaysHours();
  const CellStore store = StoreOf(s.mode);
  if (store.table == nullptr) return false;
  const int cells = std::min(model::CellsPerWeek(), kDaysHoursCells);
  for (int c = 0; c < cells; ++c) {
    // Compares marked with marked, not the values: a loaded 1 that was cleared and marked again as
    // 3 is no change.
    if ((s.cells[static_cast<std::size_t>(c)] != 0) != ((store.table[c] & store.bit) != 0)) return true;
  }
  if (!s.hasSnapshot) return false;
  return std::memcmp(s.snapshot.data(), model::Parameters(), s.snapshot.size()) != 0;
}

void StoreDaysHoursCells() {
  const DaysHoursState& s = DaysHours();
  const CellStore store = StoreOf(s.mode);
  if (store.table == nullptr) return;
  for (int c = 0; c < kDaysHoursCells; ++c) {
    std::uint8_t& b = store.table[c];
    // Touches just this mode's bit, as the other seven belong to other modes. A byte 0x05 becomes
    // 0x07 when mode 1 marks the cell, and 0x04 when mode 0 clears it.
    b = static_cast<std::uint8_t>(s.cells[static_cast<std::size_t>(c)] != 0 ? b | store.bit : b & ~store.bit);
  }
}

void SetDaysHoursCell(int day, int period, int value) {
  if (!ValidCell(day, period) || model::IsNoClassCell(day, period)) return;
  At(day, period) = static_cast<std::uint8_t>(value);
}

void CopyPeriodCells(int from, int to, bool range) {
  CopyLines(from, to, range, Periods(), [](int a, int b) {
    for (int d = 0; d < Days(); ++d) SetDaysHoursCell(d, b, SourceValue(d, a));
  });
}

void CopyDayCells(int from, int to, bool range) {
  CopyLines(from, to, range, Days(), [](int a, int b) {
    for (int p = 0; p < Periods(); ++p) SetDaysHoursCell(b, p, SourceValue(a, p));
  });
}

bool ApplyDaysHoursCharacter(int character, int day, int period) {
  if (!ValidCell(day, period)) return false;
  const int mode = DaysHours().mode;
  switch (character) {
    case ' ': SetDaysHoursCell(day, period, MarkedCell(day, period) ? 0 : kMarked); return true;
    case 'B':
    case 'b': SetDaysHoursCell(day, period, 0); return true;
    case 'N':
    case 'n':
      // Modes 0 and 10 mark with N and the others with S; the letter of the other kind is refused.
      if (!ModeMarksWithN(mode)) return false;
      SetDaysHoursCell(day, period, kMarked);
      return true;
    case 'S':
    case 's':
      if (ModeMarksWithN(mode)) return false;
      SetDaysHoursCell(day, period, kMarked);
      return true;
    case 'T':
    case 't': MarkHalf(false, kMarked); return true;
    // The control keys cross over: T marks the morning and Ctrl+T clears the afternoon, while M
    // marks the afternoon and Ctrl+M clears the morning.
    case 13: MarkHalf(false, 0); return HasAfternoon();   // Ctrl+M
    case 'M':
    case 'm': MarkHalf(true, kMarked); return HasAfternoon();
    case 20: MarkHalf(true, 0); return HasAfternoon();    // Ctrl+T
    case 'C':
    case 'c': {
      // Spreads the cursor cell's value over its half of the day. With eight periods and the
      // afternoon from 5, a cursor at 6 fills 5 to 7 and one at 2 fills 0 to 4; without an
      // afternoon the whole day is filled.
      const bool afternoon = period >= FirstAfternoon();
      const int value = At(day, period);
      SetRange(day, day, afternoon ? FirstAfternoon() : 0, afternoon ? Periods() - 1 : FirstAfternoon() - 1, value);
      return true;
    }
    case 'F':
    case 'f': SetRange(0, Days() - 1, period, period, At(day, period)); return true;
    default:
      if (character >= '1' && character <= '8') return ApplyBand(character - '0');
      return false;
  }
}

bool ToggleDaysHoursRange(int id) {
  int firstDay = 0;
  int lastDay = Days() - 1;
  int first = 0;
  int last = Periods() - 1;
  if (id >= kFirstPeriodButton && id < kFirstPeriodButton + Periods()) {
    first = last = id - kFirstPeriodButton;
  } else if (id >= kFirstDayButton && id < kFirstDayButton + Days()) {
    firstDay = lastDay = id - kFirstDayButton;
    // The afternoon has its own button, so the day button stops at the last morning period.
    if (HasAfternoon()) last = FirstAfternoon() - 1;
  } else if (id >= kFirstAfternoonButton && id < kFirstAfternoonButton + Days() && HasAfternoon()) {
    firstDay = lastDay = id - kFirstAfternoonButton;
    first = FirstAfternoon();
  } else {
    return false;
  }
  // The first cell of the range decides for the whole range: if it is marked the range is cleared,
  // otherwise marked.
  SetRange(firstDay, lastDay, first, last, MarkedCell(firstDay, first) ? 0 : kMarked);
  return true;
}

bool IsDaysHoursRingMode(int mode) { return mode == 6 || mode == 7 || (mode >= 16 && mode < kDaysHoursModeCount); }

int StepDaysHoursRing(int mode, int step) {
  if (mode >= 16 && mode < 32) {
    const int base = mode < 24 ? 16 : 24;
    // Adding 8 keeps the remainder from going negative: from 16 a step of -1 gives 16 + 7 = 23.
    return base + (mode - base + step + 8) % 8;
  }
  // 6 -> 7 -> 32 .. 39 -> 6.
  static constexpr int kRing[] = {6, 7, 32, 33, 34, 35, 36, 37, 38, 39};
  constexpr int n = static_cast<int>(sizeof kRing / sizeof kRing[0]);
  const int* at = std::find(kRing, kRing + n, mode);
  // A mode outside the rings stays where it is.
  if (at == kRing + n) return mode;
  return kRing[(static_cast<int>(at - kRing) + step + n) % n];
}

}  // namespace editors
