#pragma once
// "Preferencias no respetadas" (ProgHorInf1Pre): the work window of the
// conditions not respected by the elements of one kind, a report grid with
// a row per element and a column per condition, sorted by a click on a
// column header, with the columns to see chosen in "Elija columnas a ver".
// The figures are those of the timetable when the window opened.
#include "platform/types.h"

namespace reports {

constexpr int kUnmetReportCommand = 1148;       // + 4096 x kind
constexpr int kUnmetReportPlacementRecord = 26;
constexpr int kUnmetReportWindowKind = 26;
constexpr int kUnmetReportStatusBar = 26001;
// The labels over the grid: row number, element, order; column number,
// condition.
constexpr int kRowNumberLabel = 300;
constexpr int kColumnNumberLabel = 301;
constexpr int kElementLabel = 400;
constexpr int kOrderLabel = 401;
constexpr int kConditionLabel = 402;

// The command of a kind: the grid of the kind over a working timetable
// built for it and released at once; kNoWindow when nothing opened.
platform::WindowHandle OpenPreferencesNotRespectedWindow(int kind);
// Whether a command of the window's menu or keys reaches an action.
bool UnmetReportCommandBuilt(int id);
// Shows the columns the kind's settings choose, the totals column last, and
// lays the grid out again in its pane.
void ApplyShownReportColumns();
// "Columnas a ver...": the dialog ElijaColPref (ElijaColPrefP for the
// teachers); 1 when accepted (the choice stored), -1 when cancelled.
int RunReportColumnsDialog(platform::WindowHandle owner, int kind);

// The grid pane: its class, and one row painted (the row's position in the
// grid), selected or not.
bool RegisterUnmetReportPane();
void PaintPreferenceGridRow(platform::WindowHandle pane, int row, bool selected);
// Sorts the rows by the column of a header button (the corner: element
// order); the same column again turns the order round. The selected element
// and column stay selected.
void SortByHeaderButton(platform::WindowHandle pane, int buttonId);

}  // namespace reports
