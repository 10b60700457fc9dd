// The preference marks and counts of an element's cells and the letters
// that set them on a cell grid.
#include "ui/preference_cells.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "ui/colour_values.h"

namespace ui {
namespace {

// Indexed by the cell state, so the order must follow the mark values; index 4 is
// kNoClassCellState.
constexpr char kStateCharacters[] = " ?!N-F";

void MarkPeriods(const PreferenceCells& cells, int firstDay, int lastDay, int first, int last, int mark) {
  for (int d = firstDay; d <= lastDay; ++d) {
    for (int p = first; p <= last; ++p) SetPreferenceMark(cells, d, p, mark);
  }
}

void MarkHalfOnAllDays(const PreferenceCells& cells, int half, int mark) {
  int first = 0;
  int last = 0;
  if (HalfDayPeriods(half, first, last)) MarkPeriods(cells, 0, model::DayCount() - 1, first, last, mark);
}

}  // namespace

// The no-class test comes first and hides whatever mark is stored in the grid for that cell.
int PreferenceCellState(const PreferenceCells& cells, int day, int period) {
  if (model::IsNoClassCell(day, period)) return kNoClassCellState;
  return model::GetGridMark(cells.marks, day, period);
}

int PreferenceCellCount(const PreferenceCells& cells, int day, int period) {
  return cells.counts == nullptr ? 0 : model::GetGridCount(cells.counts, day, period);
}

void SetPreferenceMark(const PreferenceCells& cells, int day, int period, int mark) {
  model::SetGridMark(cells.marks, day, period, mark);
  if (cells.counts != nullptr) model::SetGridCount(cells.counts, day, period, 0);
}

void SetPreferenceCount(const PreferenceCells& cells, int day, int period, int count) {
  if (cells.multiple < 1 || cells.multiple < count) return;
  model::SetGridMark(cells.marks, day, period, model::kMarkBlank);
  if (cells.counts != nullptr) model::SetGridCount(cells.counts, day, period, count);
}

void StepPreferenceCell(const PreferenceCells& cells, int day, int period, bool back) {
  const int state = PreferenceCellState(cells, day, period);
  if (state == kNoClassCellState) return;
  const int m = std::min(cells.multiple, kMaxCellCount);
  if (state == model::kMarkBlank && m > 0) {
    const int c = PreferenceCellCount(cells, day, period);
    // The modulus m + 1 makes the counts wrap. With m = 3, forward from 3 gives 4 % 4 = 0, and
    // back from 0 gives 3 % 4 = 3.
    SetPreferenceCount(cells, day, period, back ? (c + m) % (m + 1) : (c + 1) % (m + 1));
  } else {
    // Adding 3 modulo 4 is a step back that never goes negative: from 0 it gives 3. In a multiple
    // group the marks lead round to blank, and from there the steps change the count.
    SetPreferenceMark(cells, day, period, back ? (state + 3) % 4 : (state + 1) % 4);
  }
}

// A recognised letter gives true even when it changes nothing, such as D where the multiple value
// is below 13 and SetPreferenceCount refuses the count.
bool PreferenceGridLetter(const CellGrid& grid, const PreferenceCells& cells, int key, bool ctrl) {
  const int day = grid.cursorDay;
  const int period = CursorPeriod(grid);
  const int m = cells.multiple;
  switch (key) {
    case 'I': SetPreferenceMark(cells, day, period, model::kMarkQuestion); break;
    case 'N': SetPreferenceMark(cells, day, period, model::kMarkNo); break;
    case 'A':
      // A to F double as the counts 10 to 15 once the multiple value reaches them. For A, B, C and
      // F, Ctrl keeps the letter's other meaning.
      if (m >= 10 && !ctrl) {
        SetPreferenceCount(cells, day, period, 10);
      } else {
        SetPreferenceMark(cells, day, period, model::kMarkBang);
      }
      break;
    case 'B':
      if (m >= 11 && !ctrl) {
        SetPreferenceCount(cells, day, period, 11);
      } else {
        SetPreferenceMark(cells, day, period, model::kMarkBlank);
      }
      break;
    case 'C': {
      int first = 0;
      int last = 0;
      HalfDayOfPeriod(period, first, last);
      if (m < 1) {
        // Copies the cursor cell's mark over its half of the day. The mask turns the no-class
        // state 4 into 0, a blank, since 4 is not a mark that can be stored.
        MarkPeriods(cells, day, day, first, last, PreferenceCellState(cells, day, period) & 3);
      } else if (m < 12 || ctrl) {
        const int count = PreferenceCellCount(cells, day, period);
        for (int p = first; p <= last; ++p) SetPreferenceCount(cells, day, p, count);
      } else {
        SetPreferenceCount(cells, day, period, 12);
      }
      break;
    }
    case 'D': SetPreferenceCount(cells, day, period, 13); break;
    case 'E': SetPreferenceCount(cells, day, period, 14); break;
    case 'F':
      if (m < 1) {
        // Copies the mark to the same period of all days, with the same masking of the no-class
        // state as for C.
        MarkPeriods(cells, 0, model::DayCount() - 1, period, period, PreferenceCellState(cells, day, period) & 3);
      } else if (m < 15 || ctrl) {
        const int count = PreferenceCellCount(cells, day, period);
        for (int d = 0; d < model::DayCount(); ++d) SetPreferenceCount(cells, d, period, count);
      } else {
        SetPreferenceCount(cells, day, period, 15);
      }
      break;
    // The plain letter puts "N" on the opposite half of all days: M on half 1, T on half 0. With
    // Ctrl the letter blanks its own half, so Ctrl+T clears what M set.
    case 'M':
      if (ctrl) {
        MarkHalfOnAllDays(cells, 0, model::kMarkBlank);
      } else {
        MarkHalfOnAllDays(cells, 1, model::kMarkNo);
      }
      break;
    case 'T':
      if (ctrl) {
        MarkHalfOnAllDays(cells, 1, model::kMarkBlank);
      } else {
        MarkHalfOnAllDays(cells, 0, model::kMarkNo);
      }
      break;
    default: return false;
  }
  return true;
}

CellLook PreferenceCellLook(const PreferenceCells& cells, int day, int period) {
  const int state = PreferenceCellState(cells, day, period);
  const bool recess = model::Parameters()[model::kPeriodLabel2Offset + period] == '-';
  // The recess colour wins over the state colour, but the state still chooses the character. A
  // no-class cell outside a recess gets colour 6 - 4 = 2.
  CellLook look = CellGridLook(cells.kind, recess ? kRecessColour : kBlankColour - state, std::string(1, kStateCharacters[state]));
  if (state == model::kMarkBlank && cells.multiple > 0) look.text = std::to_string(PreferenceCellCount(cells, day, period));
  return look;
}

}  // namespace ui
