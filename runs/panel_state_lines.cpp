/*
 * Builds and draws the lines that tell which units the run places and where its best timetables
 * are saved. The text functions compose strings from the program flags, the model's counts and the
 * result folder, and the draw functions clear the space and write them. GoverningSaveState reduces
 * the run's several switches to the one state number that SaveLineText understands, but
 * DrawSaveLine draws the state its caller passes and does not ask for it.
 */
#include "runs/panel_state_lines.h"

#include <algorithm>

#include "generator/generator.h"
#include "model/model.h"
#include "runs/panel_surface.h"
#include "runs/result_files.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "setup/setup.h"

namespace runs {
namespace {

constexpr int kStrFirstToPlace = 4317;  // "Primeros a poner"
constexpr int kStrTus = 594;            // "TUS:"
constexpr int kStrSaveMinima = 16980;   // "Grabar mínimos: "
constexpr int kStrCancelled = 16981;    // "Proceso cancelado"
constexpr int kStrTagNames = 16982;     // "??xyz?_?.tod"
constexpr int kStrMinimaName = 644;     // "hor_min?.tod"
constexpr int kSaveLine = 25;
constexpr int kSaveColumns = 60;
constexpr int kBoxHalfLines = 3;
constexpr int kPanelColumns = 80;

// The units the placing selection takes (TUS).
int SelectedUnits() {
  model::ByteTable& marks = model::Working().base.unitPlacingSelection;
  const int units = model::Working().units;
  // Units are numbered from 1, so the table needs units + 1 entries; a smaller one is not read and
  // counts as no selection.
  if (static_cast<int>(marks.size()) <= units) return 0;
  int count = 0;
  for (int u = 1; u <= units; ++u) count += model::IsUnitInRun(u, marks.data()) ? 1 : 0;
  return count;
}

}  // namespace

std::string SelectionLineText(int flags) {
  const std::string firstToPlace = services::LoadResString(kStrFirstToPlace);
  // The program flag takes precedence over the caption, and kSelectionShort then has no effect.
  std::string text = (services::ShellState().programFlags & services::kProgramFlagFirstToPlace) != 0
                         ? firstToPlace
                         : setup::PlacingSelectionCaption((flags & kSelectionShort) != 0);
  // The two counts exclude each other: with kSelectionWithTus the number of units to place first
  // is not shown, even when it is not 0.
  if ((flags & kSelectionWithTus) != 0) {
    text += " - " + services::LoadResString(kStrTus) + " " + std::to_string(SelectedUnits());
  } else if (const int first = model::PlacementRunCounts().unitsToPlaceMarked; first != 0) {
    text += " - " + firstToPlace + ": " + std::to_string(first);
  }
  return text;
}

// Columns() can be 0 when there is no window, so the width is reckoned from at least
// kPanelColumns: column 20 then clears 60 columns.
void DrawSelectionLine(int column, int line, int flags) {
  // Alone on its line from the column on: cleared to the window's edge.
  DrawClearedText(column, line, SelectionLineText(flags), std::max(Panel().Columns(), kPanelColumns) - column);
}

int GoverningSaveState() {
  const generator::RunState& run = generator::Run();
  // The gap remover's file mode outranks the phases. After it the first nonzero switch in the
  // order of the list decides, and its value is itself the state: with saveMode 0 and a refill
  // switch of 3 the result is 3, provided the Poner/Cambiar switch is 0.
  if (run.saveMode != 0) return run.saveMode;
  for (int phase : {kPlaceChangeSwitch, kRefillSwitch, kReductionSwitch}) {
    if (run.phases[phase] != 0) return run.phases[phase];
  }
  return 0;
}

std::string SaveLineText(int state) {
  std::string text = services::LoadResString(kStrSaveMinima);
  if (state == 1) return text + services::LoadResString(kStrNo);
  if (state == 2 || state == 3) {
    const std::string name = services::LoadResString(state == 2 ? kStrMinimaName : kStrTagNames);
    // The name is a pattern joined to the result folder for display; no file is looked up.
    return text + (ResultFolder() / name).string();
  }
  if (state > 3) return text + services::LoadResString(kStrCancelled);
  return text;
}

void DrawSaveLine(int state) {
  // The texts differ much in length, so the box is cleared first, or the end of a path would
  // remain behind a later "No". Three half lines clear one and a half text lines.
  Panel().ClearBox(0, kSaveLine, kSaveColumns, kBoxHalfLines);
  Panel().Text(0, kSaveLine, SaveLineText(state), kStyleNormal, false);
}

}  // namespace runs
