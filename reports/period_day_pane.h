#pragma once
// The week in the report grid pane, a row per period and a column per day,
// as the marks window and the cell occupation window show it: the period
// labels at the left, the day names over the columns, a row painted cell by
// cell, the rows that fit the pane, and the pane's own messages (paint,
// scroll bars, click, tip, focus and size).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/types.h"

namespace reports {

// The label of a period's row: its start and end times, or its number
// (from 1) when it has no start time.
std::vector<std::string> PeriodLabelLines(int period);

// A period whose second label is '-' holds no classes; its cells take
// colour 7 of the active colour set.
bool IsNoClassPeriod(int period);
platform::ColourRef NoClassColour();

// The day names (from "Lunes") over the visible columns, on the window colour.
void PaintDayHeadings(platform::Canvas& canvas);

// One cell of a period row: its day, its period, its rectangle, and whether
// it is the selected cell.
using PeriodCellPainter = std::function<void(platform::Canvas& canvas, int day, int period, const platform::Rect& r, bool selected)>;
// A period row (absolute) in `font`, when it is visible: its label, its
// lines `lineHeight` apart, then each visible day's cell, a pixel shorter at
// the morning's last period of two shifts so that the line between them shows.
void PaintPeriodRow(platform::Canvas& canvas, int period, bool selected, const platform::Font& font, int lineHeight,
                    const PeriodCellPainter& cell);

// The grid lines and period and day labels of the visible cells.
void DrawPeriodDayLines(platform::Canvas& canvas);

// The rows and columns that fit the pane above `spareHeight` pixels, as
// FitGridToPane does, with a cursor row again when there was none.
void FitPeriodDayGrid(platform::WindowHandle pane, int spareHeight);

// What a window's pane does with its messages.
struct PeriodDayPane {
  int helpContext = 0;
  bool clearsViewFlag = false;  // focus also clears bit 0 of the view flags
  std::function<void(platform::WindowHandle pane)> layout;
  std::function<void(platform::Canvas& canvas, const platform::Rect& client)> paint;
  std::function<void(const platform::Message& m)> click;
};
// The pane's procedure: paint, scroll bars, a left click or double click,
// the general tip on a right click (unless the hover window shows), the help
// context on focus, the layout on a new size.
std::intptr_t PeriodDayPaneProcedure(const platform::Message& m, const PeriodDayPane& pane);

}  // namespace reports
