// The menu commands of the mixed-classes window: saving, printing, closing,
// the group list's layout, the green and blue cells chosen in the
// days-and-hours window and their running totals, and the summary by cells.
#include <algorithm>

#include "editors/days_hours.h"
#include "files/files.h"
#include "model/model.h"
#include "model/records/cell_tables.h"
#include "platform/window.h"
#include "reports/mixed_classes_internal.h"
#include "services/help.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/notes_editor.h"

namespace reports {
namespace {

constexpr int kMixedTimetableFileKind = 6;
constexpr int kDaysPeriodsFileKind = 4;
constexpr int kModeSave = 1;
constexpr int kModeSaveAs = 3;
constexpr int kCmdToggleCodesNames = 31000;

void SendCloseTo(platform::WindowHandle window, bool posted) {
  platform::Message close;
  close.window = window;
  close.id = platform::Msg::Close;
  if (posted) {
    platform::PostMsg(window, close);
  } else {
    platform::SendMsg(window, close);
  }
}

void ChooseCells(int mode, int returnCommand) { editors::OpenDaysHoursWindow(mode, returnCommand); }

// The cells chosen in the days-and-hours window become the green or blue ones.
void TakeMarkedCells(std::uint8_t bit) {
  MarkMixedCells(MixedClasses().figures, model::ElementMarkArray(), model::kCellTableBytes, bit);
  RepaintMixedGrid();
}

void SetTotal(std::int32_t& total, std::int32_t value) {
  total = value;
  RepaintMixedGrid();
}

bool LayoutCommand(int command) {
  const bool layout = command == kCmdToggleCodesNames || command == ui::kCmdNarrower || command == ui::kCmdWider ||
                      command == ui::kCmdTaller || command == ui::kCmdLower;
  if (!layout) return false;
  const int extra = kMixedGroupValueChars * MixedClasses().charWidth;
  ui::HandleListLayoutCommandFor(MixedClasses().frame, command, kMixedGroupListLayout, true, model::kGroups, kMixedGroupList, extra);
  return true;
}

}  // namespace

void RecomputeMixedFigures() {
  MixedClassesWindow& w = MixedClasses();
  ComputeMixedClassTotals(w.figures);
  CountMarkedCellTeachers(w.figures);
  MoveMixedCurrentCell(w.currentRow, w.currentColumn);
  if (w.frame != platform::kNoWindow) platform::InvalidateWindow(w.frame);
}

bool OnMixedClassesCommand(int command) {
  MixedClassesWindow& w = MixedClasses();
  MixedClassState& f = w.figures;
  if (LayoutCommand(command)) return true;
  switch (command) {
    case kCmdMixedSave: files::ChooseDataFile(w.frame, kMixedTimetableFileKind, kModeSave); return true;
    case kCmdMixedSaveAs: files::ChooseDataFile(w.frame, kMixedTimetableFileKind, kModeSaveAs); return true;
    case kCmdMixedSaveDaysPeriods: files::ChooseDataFile(w.frame, kDaysPeriodsFileKind, kModeSaveAs); return true;
    case kCmdMixedPrint: PrintMixedClasses(w.frame); return true;
    case kCmdMixedClose: SendCloseTo(w.frame, false); return true;
    case kCmdMixedQuit: SendCloseTo(services::ShellState().mainWindow, true); return true;
    case kCmdMixedHelp: services::ShowContextHelp(w.frame); return true;
    case kCmdMixedNotes: ui::ShowNotesEditor(); return true;
    case kCmdMarkGreen: ChooseCells(editors::kDaysHoursMixedSummary + 1, kCmdGreenCellsChosen); return true;
    case kCmdMarkBlue: ChooseCells(editors::kDaysHoursMixedSummary + 2, kCmdBlueCellsChosen); return true;
    case kCmdMixedSummary: ChooseCells(editors::kDaysHoursMixedSummary, kCmdSummaryCellsChosen); return true;
    case kCmdGreenCellsChosen: TakeMarkedCells(model::kMixedGreenCell); return true;
    case kCmdBlueCellsChosen: TakeMarkedCells(model::kMixedBlueCell); return true;
    case kCmdSummaryCellsChosen: OpenMixedSummaryDialog(w.frame); return true;
    case kCmdResetGreen: SetTotal(f.greenTotal, 0); return true;
    case kCmdResetBlue: SetTotal(f.blueTotal, 0); return true;
    case kCmdAddGreen: SetTotal(f.greenTotal, f.greenTotal + f.greenTeachers); return true;
    case kCmdSubtractGreen: SetTotal(f.greenTotal, f.greenTotal - f.greenTeachers); return true;
    case kCmdAddBlue: SetTotal(f.blueTotal, f.blueTotal + f.blueTeachers); return true;
    case kCmdSubtractBlue: SetTotal(f.blueTotal, f.blueTotal - f.blueTeachers); return true;
    default: return false;
  }
}

}  // namespace reports
