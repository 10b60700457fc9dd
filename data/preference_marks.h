#pragma once
// The edits of the preference grid pane on its working copies: the marks
// (blank, "?", "!", "N") of the current element's grid and, for a multiple
// group, the class counts of its cells.
#include <cstdint>

#include "model/records/parameter_block.h"

namespace data {

inline int Periods() { return model::PeriodsPerDay(); }

// The working copies of the pane and the cursor cell they are edited at.
struct PaneMarks {
  std::uint8_t* grid = nullptr;
  std::uint8_t* counts = nullptr;  // none: an ordinary element
  int largest = 0;                 // the largest count of a multiple group
  int day = 0;
  int period = 0;
};

// The pane's working copies with the current element's cursor cell.
PaneMarks CurrentPaneMarks();

// For every period p, buffer[p] = the period's band byte AND the bit of
// band n (1 to 8); returns the periods of the band.
int BandPeriods(std::uint8_t* buffer, int band);

// A key of the editing pane (letters, digits, Space, keypad + and -);
// false when the key does nothing.
bool ApplyMarkKey(const PaneMarks& p, int key, bool ctrl);
// "!" and "?" typed.
bool ApplyMarkCharacter(const PaneMarks& p, int character);
// Delete: every mark blank and every count 0; with a pattern (Shift+Delete:
// the grid of the kind's pattern) the marks are the pattern's and only the
// counts under marks go. The no-class cells get "N" back.
void ClearPaneMarks(const PaneMarks& p, const std::uint8_t* pattern);
// One step of the cell's mark (back: the previous one), or of the count of
// a multiple group's blank cell.
void StepCellMark(const PaneMarks& p, int day, int period, bool back);
// The marks and counts of a day column, or of a period row, into another.
void CopyDayMarks(const PaneMarks& p, int fromDay, int toDay);
void CopyPeriodMarks(const PaneMarks& p, int fromPeriod, int toPeriod);
// A period button (500 + p), a morning button (550 + d) or an afternoon
// button (560 + d): the whole range steps from the mark of its last cell
// with class. False for an id outside the week.
bool StepMarkRange(const PaneMarks& p, int id, bool back);

}  // namespace data
