/*
 * Draws the run's state as text at fixed lines and columns of the shared panel. The values come
 * from two shared states, PlaceChange() and generator::Run(), so a drawing function can be called
 * again at any moment to repeat its line. The search calls the small functions as its numbers
 * change, while PaintPlaceChangePanel puts the whole picture back from the same states. Some of
 * the drawing functions also carry out a pending request to write result files, so they do more
 * than paint.
 */
#include "runs/place_change_panel.h"

#include <algorithm>
#include <string>

#include "files/run_parameter_block.h"
#include "generator/generator.h"
#include "runs/gap_panel.h"
#include "runs/gap_statistics.h"
#include "runs/panel_lines.h"
#include "runs/panel_items.h"
#include "runs/panel_state_lines.h"
#include "runs/panel_surface.h"
#include "runs/place_change_state.h"
#include "runs/result_files.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "services/message_boxes.h"

namespace runs {
namespace {

constexpr int kStrCounterBase = 747;    // 747 + index: "Reponer: ", "Empezar: ", "Volver: "
constexpr int kStrMinimumUnplaced = 16930;
constexpr int kStrPassBase = 907;       // 907 + pass code
constexpr int kStrTimetablesDone = 4931;
// Columns 38 to 46 hold the seconds, and the gap labels begin at 47, so clearing the progress box
// leaves the statistics beside it alone.
constexpr int kProgressColumn = 38;
constexpr int kProgressWidth = 9;
constexpr int kProgressStatistics = 47;  // labels there, values 5 columns further
constexpr int kProgressValues = 52;
constexpr int kMinimumLine = 17;
constexpr int kSelectionLine = 15;
constexpr int kMinimumColumn = 40;
constexpr int kPassLine = 21;
constexpr int kPassUnitsColumn = 65;
constexpr int kSeriesLine = 30;
constexpr int kRow30 = 30;
constexpr int kRow30NumberWidth = 11;  // columns 0 to 10
constexpr int kSeriesWidth = 30;
constexpr int kLineHalves = 2;
constexpr int kPanelWidth = 80;
constexpr int kDividerQuarters = 51;  // 12.75 lines

}  // namespace

void ClearPanelArea(int line, int column, int width) { Panel().ClearBox(column, line, width, kLineHalves); }

void DrawRow30Number(int n) {
  ClearPanelArea(kRow30, 0, kRow30NumberWidth);
  Panel().Text(0, kRow30, std::to_string(n), kStyleNormal, false);
}

// The id is kept in the state because PaintPlaceChangePanel draws the name again from there; 0
// there means that no phase has been named yet.
void DrawPhaseName(int id) {
  PlaceChange().phaseName = id;
  DrawRoutineBox(PlaceChange().routineLine, services::LoadResString(id), kStyleHighlight);
}

// A counter at 0 draws nothing, so a reset leaves the old text standing until the counter reaches
// 1. At 1 the 20 columns are cleared first, since a longer number such as 12 would otherwise leave
// its last digit behind. The column follows from the index: 4 gives 20, 5 gives 40 and 6 gives 60.
void DrawRunCounter(int index) {
  const int value = PlaceChange().counters[index];
  if (value == 0) return;
  const int column = 20 * index - 60;
  if (value < 2) ClearPanelArea(kCounterLine, column, 20);
  const int after = DrawPanelText(kStrCounterBase + index, kCounterLine, column, kStyleNormal);
  Panel().Text(after, kCounterLine, std::to_string(value), kStyleNormal, false);
}

void SetRunCounter(int index, int value) {
  PlaceChange().counters[index] = value;
  DrawRunCounter(index);
}

// A number of seconds below 0 or above total just empties the box. Both ways out reach
// WriteRequestedResultFiles, here directly and otherwise through DrawCurrentGapScore, so a request
// is served during a long moving too.
void DrawMoveProgress(int done, int total) {
  ClearPanelArea(PlaceChange().routineLine, kProgressColumn, kProgressWidth);
  if (done < 0 || done > total) {
    WriteRequestedResultFiles();
    return;
  }
  Panel().Text(kProgressColumn, PlaceChange().routineLine, std::to_string(done), kStyleNormal, false);
  DrawCurrentGapScore(done > 0);
}

void DrawCurrentGapScore(bool valuesOnly) {
  if (valuesOnly) {
    DrawGapValues(Panel(), kProgressValues, PlaceChange().routineLine, kGapSlotLastScored);
  } else {
    DrawGapScoreStatistics();
  }
  WriteRequestedResultFiles();
}

void DrawGapScoreStatistics() {
  DrawGapStatistics(Panel(), kProgressStatistics, PlaceChange().routineLine, kGapSlotLastScored);
}

// MoveTimetable sets movingPhase on entry and clears it at its end, so a repaint outside a moving
// leaves this area without statistics.
void DrawMovingGapScore() {
  if (PlaceChange().movingPhase) DrawGapScoreStatistics();
}

void ClearMoveProgress() { ClearPanelArea(PlaceChange().routineLine, kProgressColumn, kProgressWidth); }

// The line is cleared before the test, so with an attempts limit of 255 or more it stays blank
// instead of showing an old minimum.
void DrawMinimumUnplacedLine() {
  ClearPanelArea(kMinimumLine, 0, kPanelWidth);
  if (generator::Run().attemptsLimit >= 255) return;
  const int after = DrawPanelText(kStrMinimumUnplaced, kMinimumLine, kMinimumColumn, kStyleNormal);
  Panel().Text(after, kMinimumLine, std::to_string(PlaceChange().bestUnplaced), kStyleNormal, false);
  DrawTimeLine(kMinimumLine, 0, 1);
}

// Only unplaced is stored here. RedrawPassLine takes the other three values from passCode, passTry
// and passListLength, so these must already match the arguments for a repaint to show the same
// line. A list of 12 units with 3 unplaced reads " 12-3   ".
void DrawPassLine(int pass, int tryNumber, int count, int unplaced) {
  PlaceChange().passUnplaced = unplaced;
  ClearPassLine();
  int after = DrawPanelText(kStrPassBase + pass, kPassLine, kPassColumn, kStyleNormal);
  Panel().Text(after, kPassLine, std::to_string(tryNumber) + " ", kStyleNormal, false);
  after = DrawPanelText(kStrUnits, kPassLine, kPassUnitsColumn, kStyleNormal);
  Panel().Text(after, kPassLine, " " + std::to_string(count) + "-" + std::to_string(unplaced) + "   ", kStyleNormal,
               false);
}

void RedrawPassLine() {
  const PlaceChangeState& s = PlaceChange();
  DrawPassLine(s.passCode, s.passTry, s.passListLength, s.passUnplaced);
}

// To the window's right edge: the counts after "Unidades:" may run past the
// panel's 80 columns.
void ClearPassLine() { ClearPanelArea(kPassLine, kPassColumn, std::max(Panel().Columns(), kPanelWidth) - kPassColumn); }

void DrawTimetablesDone() {
  ClearPanelArea(kSeriesLine, 0, kSeriesWidth);
  const int after = DrawPanelText(kStrTimetablesDone, kSeriesLine, 0, kStyleNormal);
  Panel().Text(after, kSeriesLine, std::to_string(PlaceChange().timetablesDone), kStyleNormal, false);
}

// The order matters little to the values but the state must be set up first: what is drawn depends
// on the phase name, the pass code, the counters and the class selection as they stand now.
int PaintPlaceChangePanel() {
  const generator::RunState& run = generator::Run();
  for (int id : {kItemShowConditions, kItemWeakExtraGaps, kItemWeakTeachers}) DrawPanelItem(id, kStyleNormal);
  DrawPanelText(kStrRoutineDone, PlaceChange().routineLine, 0, kStyleNormal);
  if (PlaceChange().phaseName != 0) DrawPhaseName(PlaceChange().phaseName);
  DrawPanelItem(kItemMove, kStyleNormal);
  if (files::TimetablesToMake() > 0) DrawTimetablesDone();
  for (int id : {kItemOnlyDifficult, kItemRestart, kItemOneMoreGap, kItemLookAtUnits, kItemIncrease, kItemRaiseGaps,
                 kItemLowerGapsTime, kItemRecoverBest, kItemSave}) {
    DrawPanelItem(id, kStyleNormal);
  }
  // The items of the change passes act on the whole timetable only.
  if (run.selectedClassCells == 0) {
    for (int id : {kItemRefillRetry, kItemRefillMove, kItemLowerGaps, kItemIndefiniteSave}) DrawPanelItem(id, kStyleNormal);
    for (int digit = 0; digit < 5; ++digit) DrawPanelItem(kItemFirstTries + digit, kStyleNormal);
  }
  DrawSaveLine(run.phases[kPlaceChangeSwitch]);
  DrawTimeLine(21, 0, 0);
  DrawUnplacedCountLine(0, true);
  if (run.difficultLineShown) DrawUnplacedCountLine(1, true);
  DrawUnitCounts();
  const int column = DrawPanelText(kStrSteps, kCounterLine, 0, kStyleNormal);
  DrawPanelNumber(static_cast<unsigned>(PlaceChange().counters[kStepCounter]), kCounterLine, column);
  if (files::RunInt32(files::RunInt::RestartUnits) != 0) DrawRunCounter(kStartCounter);
  if (PlaceChange().counters[kRetryCounter] != 0) DrawRunCounter(kRetryCounter);
  DrawSelectionLine(0, kSelectionLine, kSelectionShort | kSelectionWithTus);
  DrawMinimumUnplacedLine();
  // A pass code of 0 means that no change pass is under way, so neither its line nor its counter
  // is drawn.
  if (PlaceChange().passCode != 0) {
    RedrawPassLine();
    DrawRunCounter(kRefillCounter);
  }
  Panel().HorizontalLine(kDividerQuarters);
  DrawMovingGapScore();
  DrawMaxGapsLine();
  DrawUnitLine(run.lastUnitShown);
  DrawPreviousTime();
  return column;
}

}  // namespace runs
