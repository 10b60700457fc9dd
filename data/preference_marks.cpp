// The preference grid pane's edits on its working copies. A cell without
// class keeps "N" and count 0 (the grid setters refuse anything else there);
// a count is written with a blank mark and a mark with count 0.
#include "data/preference_marks.h"

#include <algorithm>

#include "data/data_state.h"
#include "model/model.h"
#include "platform/message.h"

namespace data {
namespace {

constexpr int kMaxCount = 15;

int Days() { return model::DayCount(); }
bool TwoParts() { return model::DayTables().dayHalfCount == 2; }
int Mark(const PaneMarks& p, int day, int period) { return model::GetGridMark(p.grid, day, period); }
// An ordinary element has no counts and reads as 0, so the copying code needs no case of its own.
int CellCount(const PaneMarks& p, int day, int period) {
  return p.counts == nullptr ? 0 : model::GetGridCount(p.counts, day, period);
}

// Setting a mark also zeroes the count, which keeps a cell from carrying both. ApplyBand goes past
// this function where counts must survive.
void SetMark(const PaneMarks& p, int day, int period, int mark) {
  model::SetGridMark(p.grid, day, period, mark);
  if (p.counts != nullptr) model::SetGridCount(p.counts, day, period, 0);
}

// Needs p.counts, which callers check first. Counts above the group's largest are cut down: with
// largest 4, a typed 9 stores 4.
void SetCount(const PaneMarks& p, int day, int period, int count) {
  if (model::IsNoClassCell(day, period)) return;
  model::SetGridMark(p.grid, day, period, model::kMarkBlank);
  model::SetGridCount(p.counts, day, period, std::clamp(count, 0, p.largest));
}

// A mark, and on a blank cell of a multiple group its count.
void SetCell(const PaneMarks& p, int day, int period, int mark, int count) {
  if (mark == model::kMarkBlank && p.counts != nullptr) {
    SetCount(p, day, period, count);
  } else {
    SetMark(p, day, period, mark);
  }
}

// The first and last period of the morning (half 0) or afternoon (half 1).
void HalfRange(int half, int& first, int& last) {
  // The table holds first and last period per half, so the afternoon is r[2] and r[3]. The end is
  // cut to the day's periods; if that leaves last below first, loops over the range do nothing.
  const auto& r = model::DayTables().dayHalfRanges;
  first = r[2 * half];
  last = std::min(r[2 * half + 1], Periods() - 1);
}

// firstAfternoonPeriod counts from 1 and period from 0: with 6, periods 5 and up are afternoon. A
// day of one part has half 0 only.
int HalfOf(int period) { return TwoParts() && period >= model::DayTables().firstAfternoonPeriod - 1 ? 1 : 0; }

// The mark (and count) into every period of a half day on every day.
void MarkHalf(const PaneMarks& p, int half, int mark, int count) {
  int first = 0;
  int last = 0;
  HalfRange(half, first, last);
  for (int d = 0; d < Days(); ++d) {
    for (int q = first; q <= last; ++q) SetCell(p, d, q, mark, count);
  }
}

// M and T: the element works in the morning or in the afternoon; with Ctrl
// the other half is cleared.
void WorkInHalf(const PaneMarks& p, bool afternoon, bool ctrl) {
  // With Ctrl the half the key names turns blank and takes k, the cursor cell's count; without it
  // the opposite half turns "N". k is read first because the cursor may lie in the half being
  // rewritten.
  const int k = CellCount(p, p.day, p.period);
  if (!TwoParts()) {
    if (afternoon && !ctrl) MarkHalf(p, 0, model::kMarkNo, 0);
    return;
  }
  if (ctrl) {
    MarkHalf(p, afternoon ? 1 : 0, model::kMarkBlank, k);
  } else {
    MarkHalf(p, afternoon ? 0 : 1, model::kMarkNo, 0);
  }
}

bool GridIsEmpty(const PaneMarks& p) {
  for (int d = 0; d < Days(); ++d) {
    for (int q = 0; q < Periods(); ++q) {
      // Cells without class hold "N" all the time and would make each grid look used, so they are
      // skipped.
      if (!model::IsNoClassCell(d, q) && Mark(p, d, q) != model::kMarkBlank) return false;
    }
  }
  return true;
}

// Hour band n: its periods become free; on an empty grid every other period
// becomes "N". Band cells keep their counts.
bool ApplyBand(const PaneMarks& p, int band) {
  std::uint8_t in[model::kMaxPeriods] = {};
  if (BandPeriods(in, band) == 0) return false;
  // Taken before the loop, whose own "N" marks would change the answer. Thus the first band on an
  // empty grid blocks the other periods, and a second band then only adds its own free periods.
  const bool empty = GridIsEmpty(p);
  for (int d = 0; d < Days(); ++d) {
    for (int q = 0; q < Periods(); ++q) {
      if (in[q] != 0) {
        // Written past SetMark, which would zero the cell's count.
        model::SetGridMark(p.grid, d, q, model::kMarkBlank);
      } else if (empty) {
        SetMark(p, d, q, model::kMarkNo);
      }
    }
  }
  return true;
}

// C: the cursor cell into its half of the day; F: into its period on every day.
void CopyCursorCell(const PaneMarks& p, bool wholePeriod) {
  const int mark = Mark(p, p.day, p.period);
  const int count = CellCount(p, p.day, p.period);
  if (wholePeriod) {
    for (int d = 0; d < Days(); ++d) SetCell(p, d, p.period, mark, count);
    return;
  }
  int first = 0;
  int last = 0;
  HalfRange(HalfOf(p.period), first, last);
  for (int q = first; q <= last; ++q) SetCell(p, p.day, q, mark, count);
}

// U and P: "?" into the first or last period of the cursor's half, every day.
void MarkHalfEdge(const PaneMarks& p, bool last) {
  int first = 0;
  int end = 0;
  HalfRange(HalfOf(p.period), first, end);
  for (int d = 0; d < Days(); ++d) SetMark(p, d, last ? end : first, model::kMarkQuestion);
}

bool OrdinaryKey(const PaneMarks& p, int key) {
  const int mark = Mark(p, p.day, p.period);
  switch (key) {
    case ' ': SetMark(p, p.day, p.period, (mark + 1) % 4); return true;
    case 'B': SetMark(p, p.day, p.period, model::kMarkBlank); return true;
    case 'I': SetMark(p, p.day, p.period, model::kMarkQuestion); return true;
    case 'A': SetMark(p, p.day, p.period, model::kMarkBang); return true;
    case 'N': SetMark(p, p.day, p.period, model::kMarkNo); return true;
    case 'C': CopyCursorCell(p, false); return true;
    case 'F': CopyCursorCell(p, true); return true;
    case 'U': MarkHalfEdge(p, false); return true;
    case 'P': MarkHalfEdge(p, true); return true;
    default: break;
  }
  if (key >= '1' && key <= '8') return ApplyBand(p, key - '0');
  return false;
}

// Unlike Space, which wraps, this stops at 0 and at the largest count. Cells with a mark or
// without class are set to 0.
void StepAllCounts(const PaneMarks& p, int step) {
  for (int d = 0; d < Days(); ++d) {
    for (int q = 0; q < Periods(); ++q) {
      const bool blank = Mark(p, d, q) == model::kMarkBlank && !model::IsNoClassCell(d, q);
      model::SetGridCount(p.counts, d, q, blank ? std::clamp(CellCount(p, d, q) + step, 0, p.largest) : 0);
    }
  }
}

// A count key of a multiple group (A to F stand for 10 to 15) when the
// group has that many parts, else the key's mark or copy.
bool MultipleKey(const PaneMarks& p, int key, bool ctrl) {
  const int mark = Mark(p, p.day, p.period);
  const int k = CellCount(p, p.day, p.period);
  // K is the number of different counts, 0 to largest, and serves as the modulus. With largest 4
  // it is 5: Space takes 4 to 0, and with Ctrl 0 becomes (0 - 1 + 5) % 5 = 4.
  const int K = p.largest + 1;
  switch (key) {
    case ' ':
      if (mark == model::kMarkBlank) {
        SetCount(p, p.day, p.period, ctrl ? (k - 1 + K) % K : (k + 1) % K);
      } else {
        SetMark(p, p.day, p.period, (mark + 1) % 4);
      }
      return true;
    case 'A':
    case 'B':
    case 'C':
    case 'F': {
      // 'C' gives 10 + 2 = 12, a count only when the group's largest is at least 12. Otherwise, or
      // with Ctrl, the letter keeps its meaning as mark or copy.
      const int count = 10 + key - 'A';
      if (!ctrl && K > count) {
        SetCount(p, p.day, p.period, count);
      } else if (key == 'A' || key == 'B') {
        SetMark(p, p.day, p.period, key == 'A' ? model::kMarkBang : model::kMarkBlank);
      } else {
        CopyCursorCell(p, key == 'F');
      }
      return true;
    }
    case 'D':
    // D and E have no other meaning, so no comparison with K is needed: SetCount cuts 13 and 14 to
    // the largest count.
    case 'E': SetCount(p, p.day, p.period, 13 + key - 'D'); return true;
    case 'I': SetMark(p, p.day, p.period, model::kMarkQuestion); return true;
    case 'N': SetMark(p, p.day, p.period, model::kMarkNo); return true;
    case platform::key::kAdd: StepAllCounts(p, 1); return true;
    case platform::key::kSubtract: StepAllCounts(p, -1); return true;
    default: break;
  }
  if (key >= '0' && key <= '9') {
    // Plain digits are counts here, so the hour bands need Ctrl.
    if (ctrl) return key >= '1' && key <= '8' && ApplyBand(p, key - '0');
    SetCount(p, p.day, p.period, key - '0');
    return true;
  }
  return false;
}

}  // namespace

// The pointers lead into the window's state, so edits through them change the working copies at
// once. day and period are values instead: take a new PaneMarks after the cursor moves or the grid
// scrolls.
PaneMarks CurrentPaneMarks() {
  DataWindowState& w = DataWindow();
  PaneMarks p;
  p.grid = w.paneGrid.data();
  if (w.kind == model::kGroups && w.currentExtraRecord > 0 && w.currentElement >= 0) {
    p.counts = w.paneCounts.data();
    p.largest = std::min(model::IsMultipleGroup(w.currentElement), kMaxCount);
  }
  p.day = w.gridCursorColumn;
  // The cursor row counts from the first visible period: first 2 and row 3 mean period 5.
  p.period = w.gridFirstPeriod + w.gridCursorRow;
  return p;
}

int BandPeriods(std::uint8_t* buffer, int band) {
  int count = 0;
  for (int q = 0; q < Periods(); ++q) {
    // Band 3 tests bit value 4. buffer must hold Periods() bytes.
    buffer[q] = static_cast<std::uint8_t>(model::Parameters()[model::kPeriodOptionOffset + q] & (1 << (band - 1)));
    if (buffer[q] != 0) ++count;
  }
  return count;
}

bool ApplyMarkKey(const PaneMarks& p, int key, bool ctrl) {
  if (key == 'M' || key == 'T') {
    WorkInHalf(p, key == 'T', ctrl);
    return true;
  }
  return p.counts != nullptr ? MultipleKey(p, key, ctrl) : OrdinaryKey(p, key);
}

bool ApplyMarkCharacter(const PaneMarks& p, int character) {
  if (character != '!' && character != '?') return false;
  SetMark(p, p.day, p.period, character == '!' ? model::kMarkBang : model::kMarkQuestion);
  return true;
}

void ClearPaneMarks(const PaneMarks& p, const std::uint8_t* pattern) {
  if (pattern != nullptr) {
    std::copy(pattern, pattern + model::kAvailabilityGridSize, p.grid);
  } else {
    std::fill(p.grid, p.grid + model::kAvailabilityGridSize, 0);
  }
  if (p.counts != nullptr) {
    if (pattern == nullptr) std::fill(p.counts, p.counts + model::kCellCountGridSize, 0);
    // With a pattern the old counts survive on cells it leaves blank. The marks must be in place
    // by now, since they decide which counts go.
    model::ClearCountsUnderMarks(p.grid, p.counts);
    model::BlockOrClearInvalidCells(p.counts, 1);
  }
  // Runs last because the fill or the pattern has overwritten the "N" of the cells without class.
  model::BlockOrClearInvalidCells(p.grid, 0);
}

void StepCellMark(const PaneMarks& p, int day, int period, bool back) {
  const int mark = Mark(p, day, period);
  if (p.counts != nullptr && mark == model::kMarkBlank) {
    const int K = p.largest + 1;
    SetCount(p, day, period, (CellCount(p, day, period) + (back ? K - 1 : 1)) % K);
  } else {
    // Adding 3 modulo 4 is a step back: 0 goes to 3. K - 1 does the same for counts.
    SetMark(p, day, period, (mark + (back ? 3 : 1)) % 4);
  }
}

void CopyDayMarks(const PaneMarks& p, int fromDay, int toDay) {
  for (int q = 0; q < Periods(); ++q) SetCell(p, toDay, q, Mark(p, fromDay, q), CellCount(p, fromDay, q));
}

void CopyPeriodMarks(const PaneMarks& p, int fromPeriod, int toPeriod) {
  for (int d = 0; d < Days(); ++d) SetCell(p, d, toPeriod, Mark(p, d, fromPeriod), CellCount(p, d, fromPeriod));
}

bool StepMarkRange(const PaneMarks& p, int id, bool back) {
  int firstDay = 0;
  int lastDay = Days() - 1;
  int first = 0;
  int last = Periods() - 1;
  if (id >= kFirstPeriodButtonId && id < kFirstPeriodButtonId + Periods()) {
    first = last = id - kFirstPeriodButtonId;
  } else if (id >= kFirstDayButtonId && id < kFirstDayButtonId + Days()) {
    firstDay = lastDay = id - kFirstDayButtonId;
    HalfRange(0, first, last);
  } else if (id >= kFirstAfternoonButtonId && id < kFirstAfternoonButtonId + Days() && TwoParts()) {
    firstDay = lastDay = id - kFirstAfternoonButtonId;
    HalfRange(1, first, last);
  } else {
    return false;
  }
  // The scan leaves the values of the last cell with class; without such a cell, mark and count
  // stay 0.
  int mark = 0;
  int count = 0;
  for (int d = firstDay; d <= lastDay; ++d) {
    for (int q = first; q <= last; ++q) {
      if (model::IsNoClassCell(d, q)) continue;
      mark = Mark(p, d, q);
      count = CellCount(p, d, q);
    }
  }
  const int K = p.largest + 1;
  // Each cell gets the same new value, not a step of its own: marks 0, 2, 1 all become 2.
  for (int d = firstDay; d <= lastDay; ++d) {
    for (int q = first; q <= last; ++q) {
      if (p.counts != nullptr && mark == model::kMarkBlank) {
        SetCount(p, d, q, (count + (back ? K - 1 : 1)) % K);
      } else {
        SetMark(p, d, q, (mark + (back ? 3 : 1)) % 4);
      }
    }
  }
  return true;
}

}  // namespace data
