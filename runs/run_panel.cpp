/*
 * Draws a run's state as text in character cells, whole through PaintRunPanel, which picks the
 * parts by run mode, or piece by piece as values change. A static PanelState keeps the column
 * where certain labels ended, so that later updates rewrite the number alone. The unit and depth
 * shown last, and whether the difficult count has appeared, stay in the engine's run state, from
 * which a repaint restores them. Most changing texts go through DrawClearedText, which empties a
 * fixed box first.
 */
#include "runs/run_panel.h"

#include "runs/place_change_panel.h"

#include <algorithm>
#include <cstdio>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/trial_settings.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "runs/format_test_panel.h"
#include "runs/gap_panel.h"
#include "runs/panel_items.h"
#include "runs/panel_state_lines.h"
#include "runs/panel_surface.h"
#include "runs/refill_panel.h"
#include "runs/refill_run.h"
#include "runs/remove_gaps.h"
#include "runs/run_frame.h"
#include "runs/trial_panel.h"
#include "services/polling.h"

namespace runs {
namespace {

constexpr int kStrDepth = 709;
constexpr int kStrDifficult = 16921;
constexpr int kStrTime = 562;

constexpr int kDepthLine = 3;
constexpr int kDepthColumn = 85;
constexpr int kUnitCountsColumn = 26;
constexpr int kUnitLine = 28;
constexpr int kTeacherLine = 30;
constexpr int kNumberBoxColumns = 9;
// Box heights count half lines: 3 is a line and a half, and the 2 passed elsewhere is one line.
constexpr int kItemHalfLines = 3;
constexpr int kCountValueColumns = 6;  // a count's blank, up to four digits and a blank
// An abbreviation's five characters and the blank after it.
constexpr int kAbbreviationStep = 6;
constexpr int kAbbreviationLength = 5;
constexpr int kDefaultColumns = 80;
constexpr int kTrialSelectionLine = 12;
constexpr int kPlaceFastSelectionLine = 18;

// What the panel keeps for redrawing: the column after each count label as
// it was last drawn (the number alone goes there).
struct PanelState {
  // Indexed by the which of DrawUnplacedCountLine. 0 stands for a label not drawn yet.
  int afterCountLabel[2] = {0, 0};
  int afterDepthLabel = 0;
};

PanelState& State() {
  static PanelState state;
  return state;
}

// Probar horario: the selection it tries, "Probando:" with the stage and
// step reached, and the clock.
void PaintTrialPanel() {
  DrawPanelItem(kItemShowConditions, kStyleNormal);
  DrawSelectionLine(0, kTrialSelectionLine, 0);
  DrawPanelText(kStrTesting, kTestingLine, 0, kStyleNormal);
  const int stage = model::TrialResumeStage();
  // A resume stage outside the range leaves "Probando:" without a stage.
  if (stage >= model::kFirstTrialStage && stage <= model::kLastTrialStage) {
    ShowTrialStageOnPanel(stage, model::TrialResumeStep());
  }
  DrawTimeLine(kTimeLine, 0, 0);
  DrawUnitLine(generator::Run().lastUnitShown);
}

void DrawBoxedNumber(int value, int line, int column, int columns) {
  DrawClearedText(column, line, std::to_string(value), columns);
}

}  // namespace

std::string AbbreviationOf(int kind, int element) {
  const std::uint8_t* text = model::Abbreviation(model::ElementRecordAt(kind, element));
  // The name is taken at its full fixed length because one of five characters need not end in a
  // zero byte; the next line cuts it at the first zero. Both steps precede the conversion to
  // UTF-8, where a letter may take more than one byte.
  std::string bytes(reinterpret_cast<const char*>(text), kAbbreviationLength);
  bytes.erase(std::find(bytes.begin(), bytes.end(), '\0'), bytes.end());
  return platform::Utf8From1252(bytes);
}

void DrawTeacherAbbreviation(int teacher) {
  // Element 0 is not a teacher, and the count itself is already past the last one.
  if (teacher < 1 || teacher >= model::ElementCountOfKind(model::kTeachers)) return;
  Panel().Text(0, kTeacherLine, AbbreviationOf(model::kTeachers, teacher), kStyleNormal, false);
}

int DrawPanelText(int id, int line, int column, int style) {
  return Panel().Text(column, line, services::LoadResString(id), style, false);
}

int DrawClearedText(int column, int line, std::string_view text, int columns, int style) {
  // Only the box is cleared; a text wider than columns still runs on past it.
  Panel().ClearBox(column, line, columns, 2);
  return Panel().Text(column, line, text, style, false);
}

void DrawRoutineBox(int line, std::string_view text, int style) {
  std::string padded(text);
  // The size test matters because resize would also shorten a text longer than the box.
  if (padded.size() < kRoutineWidth) padded.resize(kRoutineWidth, ' ');
  DrawClearedText(kRoutineColumn, line, padded, kRoutineWidth, style);
}

int DrawItemText(int column, int line, std::string_view label, std::string_view value, int columns, int style) {
  Panel().ClearBox(column, line, columns, kItemHalfLines);
  return Panel().ItemText(column, line, label, value, style, columns - 1);
}

void ClearPanelNumberBox(int line, int column) { Panel().ClearBox(column, line, kNumberBoxColumns, 2); }

void DrawPanelNumber(unsigned value, int line, int column) {
  // A count starting over at 0 or 1 wipes the digits of an earlier, longer number. From 2 on the
  // text is drawn without clearing.
  if (value < 2) ClearPanelNumberBox(line, column);
  Panel().Text(column, line, std::to_string(value), kStyleNormal, false);
}

std::string ShortNumberText(unsigned value) {
  // Leading zeros are lost and blanks fill up to six characters: 12345 gives 2345 and two blanks,
  // 10007 gives 7 and five blanks.
  std::string text = std::to_string(value % 10000);
  text.resize(6, ' ');
  return text;
}

void DrawShortNumber(unsigned value, int line, int column) {
  const std::string text = ShortNumberText(value);
  DrawClearedText(column, line, text, static_cast<int>(text.size()));
}

void DrawSearchDepth() {
  generator::RunState& run = generator::Run();
  // A negative depth means that no search is running, so the depth drawn last is used.
  const int depth = run.searchDepth >= 0 ? run.searchDepth : run.searchDepthShown;
  // Until PaintRunPanel has drawn the label there is no column to write at.
  if (depth < 0 || State().afterDepthLabel == 0) return;
  DrawShortNumber(static_cast<unsigned>(depth), kDepthLine, State().afterDepthLabel);
  // The poll compares this with searchDepth and skips drawing while they are equal.
  run.searchDepthShown = depth;
}

void DrawElapsedTime(int line, int column, int timer) {
  const generator::RunState& run = generator::Run();
  // Timers 1 to 3 give a fixed end; any other number, 0 included, measures up to now.
  const std::uint32_t end = timer >= 1 && timer <= 3 ? run.timers[timer] : services::RunClockNow();
  const int seconds = static_cast<int>((end - run.timers[0]) / 1000);
  // Each box ends where DrawTimeLine puts the next letters: 9 + 4 = 13, 17 + 3 = 20, 25 + 4 = 29.
  // Widening one would erase them at every update. 3725 seconds show as 1, 2 and 5.
  DrawBoxedNumber(seconds / 3600, line, column + 9, 4);
  DrawBoxedNumber(seconds % 3600 / 60, line, column + 17, 3);
  DrawBoxedNumber(seconds % 60, line, column + 25, 4);
}

void DrawTimeLine(int line, int column, int timer) {
  Panel().Text(column, line, services::LoadResString(kStrTime), kStyleNormal, false);
  const std::string letters = services::LoadResString(kStrTimeLetters);
  // The five letters are split 1, 3 and 1 as "h", "min" and "s". With a shorter string they are
  // left out and the numbers are still drawn.
  if (letters.size() >= 5) {
    Panel().Text(column + 13, line, letters.substr(0, 1), kStyleNormal, false);
    Panel().Text(column + 20, line, letters.substr(1, 3), kStyleNormal, false);
    Panel().Text(column + 29, line, letters.substr(4, 1), kStyleNormal, false);
  }
  DrawElapsedTime(line, column, timer);
}

void DrawUnplacedCountLine(int which, bool withLabel) {
  generator::RunState& run = generator::Run();
  const bool refilling = run.phases[1] != 0 || run.phases[2] != 0;
  const int column = which == 0 ? 0 : kDifficultColumn;
  // While phase 1 or 2 is on, both counts show 0 whatever the run state holds.
  const int count = refilling ? 0 : (which == 0 ? run.unplacedCount : run.difficultCount);
  // Remembered so that PaintRunPanel brings this line back only when it has been shown before.
  if (which == 1) run.difficultLineShown = true;
  int* afterLabel = State().afterCountLabel;
  const std::string value = " " + std::to_string(count) + " ";
  // The first call draws the label even when not asked to, since the number's column comes from
  // it.
  if (withLabel || afterLabel[which] == 0) {
    const std::string label = services::LoadResString(which == 0 ? kStrUnplaced : kStrDifficult);
    afterLabel[which] = Panel().Text(column, kCountLine, label, kStyleNormal, false);
  }
  DrawClearedText(afterLabel[which], kCountLine, value, kCountValueColumns);
}

void DrawUnitCounts() {
  const model::LoadResults& load = model::Working().load;
  std::string text = "[" + std::to_string(load.counters[0]) + "-" + std::to_string(load.counters[2]);
  if (load.counters[5] != 0) text += "-" + std::to_string(load.counters[5]);
  // The box is 40 - 26 = 14 columns wide and so stops short of the difficult count. Counters 3, 7
  // and 0 give "[3-7]"; a last counter of 2 gives "[3-7-2]".
  DrawClearedText(kUnitCountsColumn, kCountLine, text + "]", kDifficultColumn - kUnitCountsColumn);
}

void DrawUnitLine(int unit) {
  if (unit < 1 || unit > model::UnitCount()) return;
  // Stored before drawing so that a repaint can show the same unit; a number out of range leaves
  // the former one.
  generator::Run().lastUnitShown = unit;
  PanelSurface& panel = Panel();
  const int columns = panel.Columns() > 0 ? panel.Columns() : kDefaultColumns;
  panel.ClearBox(0, kUnitLine, columns, 2);
  std::string line = std::to_string(unit);
  line.resize(static_cast<std::size_t>(kAbbreviationStep), ' ');
  int used = kAbbreviationStep;
  bool full = false;
  auto add = [&](int kind, int element) {
    if (full) return;
    // With 80 columns the unit number and 12 abbreviations use 78; a thirteenth would need 84, so
    // the line is marked full. Once full it takes nothing more, not even a later, shorter name.
    if (used + kAbbreviationStep > columns) {
      full = true;
      return;
    }
    std::string abbreviation = AbbreviationOf(kind, element);
    line += abbreviation + std::string(static_cast<std::size_t>(std::max(1, kAbbreviationStep - static_cast<int>(abbreviation.size()))), ' ');
    used += kAbbreviationStep;
  };
  for (model::ConstWords e = model::EntriesOfUnitOrBlock(unit, 6); model::WordAt(e, 0) != model::kEndWord;
       e = model::NextEntry(e)) {
    model::UnpackedUnitEntry entry{};
    // An entry that does not unpack ends the list; what was gathered before it is still drawn.
    if (model::UnpackUnitEntry(e, &entry) == 0) break;
    add(model::kSubjects, entry.subject);
    // Teacher or room 0 means that the entry has none.
    if (entry.teacher != 0) add(model::kTeachers, entry.teacher);
    if (entry.room != 0) add(model::kRooms, entry.room);
    // The cast only suits the function's parameter; the entries are just read here. Each group
    // takes two words, the low 12 bits of the first being its number.
    for (model::ConstWords g = model::FirstEntryWithGroups(const_cast<model::Words>(e));
         model::WordAt(g, 0) != model::kEndWord; g += 2) {
      add(model::kGroups, model::WordAt(g, 0) & 0xFFF);
    }
  }
  if (full) line += "\xC2\xBB";  // »
  panel.Text(0, kUnitLine, line, kStyleNormal, true);
}

std::string FormatHundredths(int value) {
  char text[32];
  // The remainder of a negative value is negative too, so abs keeps a second minus out of the
  // decimals: -1234 gives "-12.34".
  std::snprintf(text, sizeof text, "%d.%02d", value / 100, std::abs(value % 100));
  return text;
}

int PaintRunPanel() {
  const generator::RunState& run = generator::Run();
  int after = DrawPanelText(kStrDepth, kDepthLine, kDepthColumn, kStyleNormal);
  // Must be stored before DrawSearchDepth, which draws nothing while this column is 0.
  State().afterDepthLabel = after;
  DrawSearchDepth();
  if (run.runMode == kRunRefill) return PaintRunningRefillPanel();
  if (run.runMode == kRunReducePreferences) return PaintRefillPanel(nullptr, 0);
  // The gap remover is recognised by its running state and not by the run mode, and its panel
  // replaces all that follows.
  if (const GapRunState* gaps = RunningGapRemover()) {
    PaintGapPanel(*gaps);
    return after;
  }
  if (run.runMode == kRunTrial) PaintTrialPanel();
  if (run.runMode == kRunPlaceFast || run.runMode == kRunPlaceHours) {
    DrawPanelItem(kItemShowConditions, kStyleNormal);
    DrawTimeLine(kTimeLine, 0, 0);
    DrawUnplacedCountLine(0, true);
    DrawUnitCounts();
    if (run.difficultLineShown) DrawUnplacedCountLine(1, true);
    DrawSelectionLine(0, kPlaceFastSelectionLine, kSelectionWithTus);
    DrawUnitLine(run.lastUnitShown);
  }
  if (run.runMode == kRunPlaceChange) after = PaintPlaceChangePanel();
  if (run.runMode == kRunFormatTests) PaintFormatTestPanel();
  return after;
}

}  // namespace runs
