#pragma once
// The Posición searches of the timetable editor: the next cell of the
// current kind whose unit breaks a condition or carries a mark (the cursor
// goes there and its element becomes current), and the next element with a
// property.
#include <functional>

namespace views {

constexpr int kNothingFound = -10;

// FindCellByCriterion: from the shown row after the cursor row of the
// element's day, down the days and on through the elements in list order,
// back to the starting element's cells before the cursor; the element whose
// cell passes the command's test (the cursor put on it), or kNothingFound.
int FindCellByCriterion(int kind, int element, int day, int rowIndex, int command, int cursorUnit);
// The walk of the cell searches: the element's shown rows after the cursor
// row of its day, its following days, then the other searchable elements in
// list order, and back to the starting element's cells before the cursor.
// Stops at the first cell (element, day, period) the visitor answers true
// for and returns its element; kNothingFound after the walk.
int WalkSearchCells(int kind, int element, int day, int rowIndex, const std::function<bool(int, int, int)>& visit);
// FindElementByCriterion: the next searchable element of the current kind
// that passes the command's test, or kNothingFound.
int FindElementByCriterion(int element, int command);
// 1 when the unit has more than one entry or its first entry more than one
// group.
int IsMultiEntryUnit(int unit);

// The position search commands; true when the command is one of them.
bool RunPositionSearchCommand(int command);
bool IsPositionSearchCommand(int command);

// Preference bytes of the search dialogs.
constexpr int kPrefClassesPlusGaps = 98;        // bits 0-1 the gap day kind, bit 7 compare with the number
constexpr int kPrefClassesPlusGapsNumber = 99;  // 0 .. 252
constexpr int kPrefPositionTypes = 114;         // the eight boxes of PideTipoPos

}  // namespace views
