/*
 * Composes panel lines from the model's gap limits, the timers and the room count, and draws them
 * through DrawItemText, DrawClearedText or the panel surface. Each draw function reads the current
 * state afresh and keeps nothing between calls, so it has to be called again after a change.
 * MaxGapsSummary only builds text, which DrawMaxGapsLine puts beside the gap mode.
 */
#include "runs/panel_lines.h"

#include <algorithm>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "runs/gap_alternation.h"
#include "runs/gap_raise.h"
#include "runs/multiple_room_assignment.h"
#include "runs/panel_items.h"
#include "runs/panel_surface.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "runs/run_shorthands.h"
#include "services/message_boxes.h"

namespace runs {
namespace {

constexpr int kStrGapMode = 16932;       // "F6 Resp. MxHu: "
// The mode is added to this id, so the four strings must stay consecutive and in mode order, 16933
// to 16936.
constexpr int kStrFirstGapMode = 16933;  // "No", "Impr.débil", "Impresc.", "Siempre"
constexpr int kStrSaveCurrent = 16937;   // "F7 Grabar actual"
constexpr int kStrLimits = 16938;        // "± MxHu("
constexpr int kStrLargest = 16939;       // ") May-"
constexpr int kStrPreviousTime = 16940;
constexpr int kStrAssignedRooms = 16941;
constexpr int kStrYes = 16950;

constexpr int kLimitsLine = 7;
constexpr int kGapModeColumn = 60;
constexpr int kLimitsColumn = 80;
constexpr int kSaveCurrentLine = 11;
constexpr int kSaveCurrentColumn = 20;
constexpr int kPreviousTimeLine = 32;
constexpr int kAssignedRoomsLine = 32;
constexpr int kAssignedRoomsColumn = 40;
constexpr int kAssignedRoomsColumns = 40;

constexpr int kSaveCurrentColumns = 40;  // nothing stands at column 40 of its line

}  // namespace

std::string MaxGapsSummary() {
  const std::vector<std::uint8_t>& maxima = model::Working().base.teacherWeekGapLimit[1];
  // The limit table can be shorter than the element count; the smaller of the two bounds the loop.
  const int teachers = std::min(model::ElementCountOfKind(model::kTeachers), static_cast<int>(maxima.size()));
  int sum = 0;
  int counted = 0;
  int largest = 0;
  for (int t = 1; t < teachers; ++t) {
    const int m = maxima[static_cast<std::size_t>(t)];
    if (m >= kNoMaximumGaps) continue;
    sum += m;
    ++counted;
    largest = std::max(largest, m);
  }
  // Without a counted teacher there is no average to divide for, so both numbers become dashes.
  if (counted == 0) return Text(kStrLimits) + "-" + Text(kStrLargest) + "-";
  // Works in whole tenths, adding half the divisor to round: a sum of 5 over 3 teachers gives (50
  // + 1) / 3 = 17, shown as "1.7", where plain division would give 1.6.
  const int tenths = (sum * 10 + counted / 2) / counted;
  return Text(kStrLimits) + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + Text(kStrLargest) +
         std::to_string(largest);
}

void DrawMaxGapsLine() {
  // The clamp keeps the string id within the four mode names: a stored 9 shows as mode 3, a
  // negative value as mode 0.
  const int mode = std::clamp(model::Condition(model::kWordTeacherGapLimitsRespect), 0, kGapModes - 1);
  DrawItemText(kGapModeColumn, kLimitsLine, Text(kStrGapMode) + Text(kStrFirstGapMode + mode), "", kItemColumns,
               kStyleNormal);
  const RunControls& c = Controls();
  // All three must hold: the gap remover has a file mode, its move switch is on, and the masked
  // cycle is 0.
  if (generator::Run().saveMode != 0 && c.moveTimetableSwitch &&
      (model::Condition(model::kWordMoveTimetableCycle) & kCycleMask) == 0) {
    const std::string text = Text(kStrSaveCurrent) + "(" + std::to_string(model::Condition(model::kWordSaveTimetableCycle)) +
                             "): " + Text(c.currentTimetableSave != 0 ? kStrYes : kStrNo);
    DrawItemText(kSaveCurrentColumn, kSaveCurrentLine, text, "", kSaveCurrentColumns, kStyleNormal);
  }
  DrawItemText(kLimitsColumn, kLimitsLine, MaxGapsSummary(), "", kItemColumns,
               GapRaise().counter > 0 ? kStyleGrey : kStyleNormal);
}

void DrawPreviousTime() {
  const unsigned previous = AlternationStart();
  if (previous == 0) return;
  const unsigned start = generator::Run().timers[0];
  // The timers are unsigned milliseconds, so a start earlier than the previous time would wrap to
  // a huge difference; it counts as 0 instead. A difference of 3725000 gives 3725 seconds, drawn
  // as 1, 2 and 5.
  const int seconds = start > previous ? static_cast<int>((start - previous) / 1000) : 0;
  Panel().Text(0, kPreviousTimeLine, Text(kStrPreviousTime), kStyleNormal, false);
  const std::string letters = Text(kStrTimeLetters);
  // One character serves the hours, three the minutes and one the seconds. With a shorter string
  // the letters are left out and the numbers still drawn.
  if (letters.size() >= 5) {
    Panel().Text(20, kPreviousTimeLine, letters.substr(0, 1), kStyleNormal, false);
    Panel().Text(27, kPreviousTimeLine, letters.substr(1, 3), kStyleNormal, false);
    Panel().Text(36, kPreviousTimeLine, letters.substr(4, 1), kStyleNormal, false);
  }
  // Each cleared width ends where its letter begins (16 + 4 = 20, 24 + 3 = 27, 32 + 4 = 36), so
  // redrawing a number does not wipe the letter.
  DrawClearedText(16, kPreviousTimeLine, std::to_string(seconds / 3600), 4);
  DrawClearedText(24, kPreviousTimeLine, std::to_string(seconds % 3600 / 60), 3);
  DrawClearedText(32, kPreviousTimeLine, std::to_string(seconds % 60), 4);
}

void DrawAssignedRooms() {
  // Two half lines make one text line. Clearing first removes the last digit left over when the
  // count drops from 100 to 99.
  Panel().ClearBox(kAssignedRoomsColumn, kAssignedRoomsLine, kAssignedRoomsColumns, 2);
  Panel().Text(kAssignedRoomsColumn, kAssignedRoomsLine, Text(kStrAssignedRooms) + std::to_string(AssignedRooms()),
               kStyleNormal, true);
}

}  // namespace runs
