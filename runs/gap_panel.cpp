/*
 * Draws the gap remover's panel from the scoreboard of the working timetable and the state of the
 * run. PaintGapPanel lays out everything, while the smaller functions refresh single fields as the
 * run goes on and are also called by the full paint, so both agree on positions and format. Apart
 * from dropping a pending routine request and counting a move, the drawing leaves the run's state
 * alone.
 */
#include "runs/gap_panel.h"

#include <string>

#include "generator/generator.h"
#include "model/model.h"
#include "platform/os.h"
#include "runs/panel_lines.h"
#include "runs/panel_items.h"
#include "runs/panel_state_lines.h"
#include "runs/panel_surface.h"
#include "runs/run_controls.h"
#include "runs/run_panel.h"
#include "services/message_boxes.h"
#include "services/polling.h"

namespace runs {
namespace {

constexpr int kStrRoutineLabel = 700;
constexpr int kStrCurrent = 701;  // 702..704: "Mín.I" .. "Mín.III"
constexpr int kStrFirstRoutine = 710;
constexpr int kStrWaiting = 724;
constexpr int kStrFailedWrites = 16922;
constexpr int kFailedLine = 23;
constexpr int kFailedColumn = 60;
constexpr int kStrChanges = 570;  // "Cambios: "
constexpr int kStepsColumn = 39;
constexpr int kChangesColumn = 51;
// After "Cambios: ", clear of the "Intentos: " heading of the cycle column.
constexpr int kMovesColumn = kChangesColumn + 9;
constexpr int kLoweringSecondsColumn = 73;
constexpr int kGapSelectionLine = 23;
constexpr int kSelectionColumn = 40;

// The blanks wipe what a longer earlier text left on the panel; text already wider is not cut.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

void DrawRoutineName(int routine, int style) {
  // Routine 0 takes string 710 and routine 9 string 719; a negative number shows the waiting text.
  const int id = routine < 0 ? kStrWaiting : kStrFirstRoutine + routine;
  DrawRoutineBox(kRoutineLine, services::LoadResString(id), style);
}

void DrawScoreLine(int column, int line, int index) {
  const model::GapScoreboard& s = model::Working().placement.gapScoreboard;
  // An index outside 1 to 3 keeps the current score.
  std::uint32_t total = s.total;
  std::uint32_t packed = s.packed;
  if (index == 1) {
    total = s.minimumOneTotal;
    packed = s.minimumOnePacked;
  } else if (index == 2) {
    total = s.minimumTwoTotal;
    packed = s.minimumTwoPacked;
  } else if (index == 3) {
    total = s.minimumThreeTotal;
    packed = s.minimumThreePacked;
  }
  std::string text = "--";
  // A total with all bits set marks a score not yet recorded and shows as dashes.
  if (total != 0xFFFFFFFFu) {
    // The packed score holds one number in its top 12 bits and another in the low 20: 0x00300005
    // with a total of 7 reads "7  3(5)".
    text = std::to_string(total) + "  " + std::to_string(packed >> 20) + "(" + std::to_string(packed & 0xFFFFF) + ")";
    // The excess has its own unset mark, so the third minimum can be shown without it.
    if (index == 3 && s.minimumThreeExcess != 0xFFFFFFFFu) {
      text += "  +" + std::to_string(s.minimumThreeExcess >> 20) + "(" + std::to_string(s.minimumThreeExcess & 0xFFFFF) + ")";
    }
  }
  Panel().Text(column, line, Padded(text, 26), kStyleNormal, false);
}

void DrawSecondsSince(std::uint32_t start, int line, int column) {
  // The clock counts milliseconds and the division drops the fraction: 12500 shows as 12 s.
  const std::uint32_t seconds = (services::RunClockNow() - start) / 1000;
  Panel().Text(column, line, Padded(std::to_string(seconds) + " s", 10), kStyleNormal, false);
}

void DrawCycleMoves(int moves) {
  if (moves == 0) {
    ClearPanelNumberBox(kRoutineLine, kMovesColumn);
  } else {
    DrawPanelNumber(static_cast<unsigned>(moves), kRoutineLine, kMovesColumn);
  }
}

void CountCycleMove(GapRunState& g) {
  // The count goes up before it is drawn, so the panel includes the move just made.
  DrawCycleMoves(++g.cycleMoves);
  // A start of 0 means that the lowering clock is not running.
  if (g.loweringStart != 0) {
    DrawPanelNumber((platform::TickCount() - g.loweringStart) / 1000u, kRoutineLine, kLoweringSecondsColumn);
  }
}

void DrawFailedWrites(int count) {
  if (count <= 0) return;
  // The text call gives back the column where the number goes, so the number follows the text
  // whatever its length.
  const int after = DrawPanelText(kStrFailedWrites, kFailedLine, kFailedColumn, kStyleHighlight);
  DrawPanelNumber(static_cast<unsigned>(count), kFailedLine, after);
}

void PaintGapPanel(const GapRunState& g) {
  DrawSaveLine(generator::Run().saveMode);
  DrawPanelText(kStrRoutineLabel, kRoutineLine, 0, kStyleNormal);
  for (int i = 0; i < 4; ++i) {
    const int line = kCurrentLine + 2 * i;
    DrawPanelText(kStrCurrent + i, line, 0, kStyleNormal);
    DrawScoreLine(kScoreColumn, line, i);
    if (i > 0) {
      // Line i belongs to minimum i, whose cycle is stored at i - 1; the current score has no
      // entry there and gets the running cycle below.
      DrawPanelNumber(static_cast<unsigned>(g.minimumCycle[static_cast<std::size_t>(i - 1)]), line, kCycleColumn);
      DrawSecondsSince(g.startTime, line, kTimeColumn);
    }
  }
  DrawPanelNumber(static_cast<unsigned>(g.cycle), kCurrentLine, kCycleColumn);
  DrawPanelText(kStrSteps, kRoutineLine, kStepsColumn, kStyleNormal);
  DrawPanelText(kStrChanges, kRoutineLine, kChangesColumn, kStyleNormal);
  DrawCycleMoves(g.cycleMoves);
  // The routines, the switches and the times; none is chosen after a repaint.
  for (int routine = 0; routine < 10; ++routine) DrawPanelItem(kItemFirstRoutine + routine, kStyleNormal);
  for (int id : {kItemMoveSwitch, kItemRecomposeSwitch, kItemIndefiniteKind, kItemShowConditions, kItemSave,
                 kItemMoveTime, kItemChangeQuit}) {
    DrawPanelItem(id, kStyleNormal);
  }
  // A routine asked for but not yet taken up is dropped by the repaint, in keeping with the items
  // drawn unselected above.
  Controls().requestedRoutine = -1;
  // The cycles since "Mover horario" and "Recomp. todas" last ran, while on.
  // Drawn whole, as the cycles draw them.
  if (Controls().moveTimetableSwitch) DrawPanelNumber(static_cast<unsigned>(g.moveCounter), kCountersLine, kMoveCyclesColumn);
  if (Controls().recomposeAllSwitch) {
    DrawPanelNumber(static_cast<unsigned>(g.recomposeCounter), kCountersLine, kRecomposeCyclesColumn);
  }
  DrawUnplacedCountLine(0, true);
  DrawUnitCounts();
  DrawSelectionLine(kSelectionColumn, kGapSelectionLine, 0);
  DrawMaxGapsLine();
  DrawRoutineName(g.routine, kStyleNormal);
  DrawUnitLine(generator::Run().lastUnitShown);
  DrawPreviousTime();
  DrawFailedWrites(static_cast<int>(g.failedWrites.size()));
}

}  // namespace runs
