#pragma once
// "Ocupación por casillas..." (ProgHorOcupCasillas): the work window that
// shows for every cell of the week how the teachers are occupied there, as
// counted in the timetable or as averages over all units; below a splitter
// the units behind the selected line of the selected cell, at the right the
// teachers (or groups) involved. It sets the meeting teachers maximum kept
// in the timetable, chooses the lines each cell shows and prints the grid.
#include <string>

#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/types.h"
#include "reports/cell_occupation_figures.h"

namespace reports {

constexpr int kCellOccupationCommand = 2591;
constexpr int kOccupationPlacementRecord = 41;
constexpr int kOccupationElementList = 27;
constexpr int kOccupationLabel = 28;
constexpr int kOccupationSplitBar = 99;
constexpr int kOccupationUnitList = 200;
constexpr int kOccupationFieldBar = 224;

struct CellOccupationState {
  platform::WindowHandle frame = platform::kNoWindow;
  platform::WindowHandle pane = platform::kNoWindow;
  OccupationFigures figures;
  OccupationDetails details;
  int selectedLine = 0;
  int splitter = 0;  // y of the bar between the grid and the units list
};
CellOccupationState& CellOccupation();
// The list font's line height and character width, which the window is laid out in.
int OccupationLineHeight();
int OccupationCharWidth();

// The command: the working timetable, the figures and the window;
// kNoWindow when nothing opened.
platform::WindowHandle OpenCellOccupationWindow();
// Whether a command of the window's menu or keys reaches an action.
bool CellOccupationCommandBuilt(int id);

// The preferences of the window: the lines shown (bit i: line i; 0 shows
// every line) and the averages mode.
int ShownOccupationLines();
void SetShownOccupationLines(int bits);
bool OccupationAveragesMode();
// "Ver medias calculadas": the other mode with its figures.
void SwitchOccupationMode();

// The figures of the mode and the window's title and menu check after them.
void RecomputeOccupationFigures();

// The grid pane: its class, its layout in its size, and the change of a
// period row, which the pane's own paint draws.
bool RegisterOccupationGridPane();
void LayoutOccupationGrid(platform::WindowHandle pane);
void PaintOccupationGridRow(platform::WindowHandle pane, int period, bool selected);
// The whole pane of that client size drawn on the canvas.
void DrawOccupationPane(platform::Canvas& canvas, const platform::Rect& client);
// The figure of a line is highlighted: the largest of its shift (lines 0,
// 2, 4) or the smallest (lines 0, 4), not 0, outside a no-class period.
bool IsOccupationFigureHighlighted(int cell, int line);

// The lists: made on the frame, filled with the details of the selected
// line of a cell, and drawn.
void MakeOccupationLists(platform::WindowHandle frame);
void ShowOccupationDetails(int day, int period);
void DrawOccupationListItem(const platform::DrawItemInfo& item);
void OnOccupationFieldScroll(const platform::Message& m);
void ShowSelectedOccupationElement();

// "Poner máximos profesores reunión" and "Elementos a ver": 1 when
// accepted.
int AskMeetingTeachersMaximum(platform::WindowHandle owner);
int ChooseShownOccupationLines(platform::WindowHandle owner);

// "Imprimir...": the grid, every day across, the periods in bands down the pages.
void PrintCellOccupations(platform::WindowHandle owner);

}  // namespace reports
