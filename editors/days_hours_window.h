#pragma once
// What the days-and-hours window's files share: its measures and the
// controls of its modes (days_hours_controls.cpp).
#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/types.h"

namespace editors {

// The window font's average character width and line height, and the
// list font's line height the grid is measured in.
struct DaysHoursMeasures {
  int cw = 8;
  int fh = 16;
  int lh = 16;
};
DaysHoursMeasures CurrentDaysHoursMeasures();

// The controls above the grid in modes 24-39 and 8, with their current values.
void CreateModeControls(platform::WindowHandle window);
void PlaceModeControls(platform::WindowHandle window);
// Their labels, painted before each control.
void PaintModeLabels(platform::Canvas& canvas);
// Every control's value into its setting (closing stores what is shown).
void StoreModeControls(platform::WindowHandle window);
// A notification of a mode control; false when the command is not one.
bool OnModeControlCommand(platform::WindowHandle window, const platform::Message& m);
// The spin bars 410 and 414 of the "Máximas clases" edits.
void StepModeSpin(platform::WindowHandle window, platform::WindowHandle bar, platform::ScrollCode code);
// The owner-drawn "Limitar:" button.
void DrawLimitButton(const platform::DrawItemInfo& item);
// Tab (step 1) and Shift+Tab (step -1) through the grid and the controls.
void MoveModeFocus(platform::WindowHandle window, int step);

// The buttons over the grid: one per period, and per day one for the whole
// day (the morning when the days have an afternoon) and one for its afternoon.
constexpr int kFirstPeriodButton = 500;
constexpr int kFirstDayButton = 550;
constexpr int kFirstAfternoonButton = 560;

}  // namespace editors
