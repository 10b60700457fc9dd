// The menu commands of the mixed-classes window: saving, printing, closing,
// the group list's layout, the green and blue cells chosen in the
// days-and-hours window and their running totals, and the summary by cells.
#include <algorithm>

#include "editors/days_hours.h"
#include "files/files.h"
#include "model/model.h"
#include "model/records/cell_tables.h"
#include "platform/window.h"
#include "reports/mixed_classes.h"
#include "reports/mixed_classes_internal.h"
#include "services/command_table.h"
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

// A sent close has been dealt with by the time this returns. A posted one waits in the queue, so
// the command that asks the main window to close finishes first.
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
  // The days-and-hours window leaves its choice in the same mark array that the opening reads for
  // groups, so it is taken as soon as the returning command arrives. Cells left out lose the
  // colour.
  MarkMixedCells(MixedClasses().figures, model::ElementMarkArray(), model::kCellTableBytes, bit);
  RepaintMixedGrid();
}

// The running totals live apart from the marked cells and change only by these commands: with 4
// green teachers, a total of 10 becomes 14 on adding and 10 again on subtracting. Marking other
// cells leaves them as they are.
void SetTotal(std::int32_t& total, std::int32_t value) {
  total = value;
  RepaintMixedGrid();
}

// The command is passed on as received, which is why the handlers take it as an argument and
// several rows can share this one.
void LayoutGroupList(int command) {
  const int extra = kMixedGroupValueChars * MixedClasses().charWidth;
  ui::HandleListLayoutCommandFor(MixedClasses().frame, command, kMixedGroupListLayout, true, model::kGroups, kMixedGroupList, extra);
}

void SaveMixedFile(int fileKind, int mode) { files::ChooseDataFile(MixedClasses().frame, fileKind, mode); }

MixedClassState& Figures() { return MixedClasses().figures; }

using MixedHandler = void (*)(int command);
// Choosing cells takes two passes through this table: the first command opens the days-and-hours
// window with a return command, and that command later comes back here to take the cells. Both
// running a command and asking whether it exists use these rows, so a new command needs only its
// row.
constexpr services::CommandHandler<MixedHandler> kMixedClassesCommands[] = {
    {kCmdToggleCodesNames, LayoutGroupList},
    {ui::kCmdNarrower, LayoutGroupList},
    {ui::kCmdWider, LayoutGroupList},
    {ui::kCmdTaller, LayoutGroupList},
    {ui::kCmdLower, LayoutGroupList},
    {kCmdMixedSave, [](int) { SaveMixedFile(kMixedTimetableFileKind, kModeSave); }},
    {kCmdMixedSaveAs, [](int) { SaveMixedFile(kMixedTimetableFileKind, kModeSaveAs); }},
    {kCmdMixedSaveDaysPeriods, [](int) { SaveMixedFile(kDaysPeriodsFileKind, kModeSaveAs); }},
    {kCmdMixedPrint, [](int) { PrintMixedClasses(MixedClasses().frame); }},
    {kCmdMixedClose, [](int) { SendCloseTo(MixedClasses().frame, false); }},
    {kCmdMixedQuit, [](int) { SendCloseTo(services::ShellState().mainWindow, true); }},
    {kCmdMixedHelp, [](int) { services::ShowContextHelp(MixedClasses().frame); }},
    {kCmdMixedNotes, [](int) { ui::ShowNotesEditor(); }},
    {kCmdMarkGreen, [](int) { ChooseCells(editors::kDaysHoursMixedSummary + 1, kCmdGreenCellsChosen); }},
    {kCmdMarkBlue, [](int) { ChooseCells(editors::kDaysHoursMixedSummary + 2, kCmdBlueCellsChosen); }},
    {kCmdMixedSummary, [](int) { ChooseCells(editors::kDaysHoursMixedSummary, kCmdSummaryCellsChosen); }},
    {kCmdGreenCellsChosen, [](int) { TakeMarkedCells(model::kMixedGreenCell); }},
    {kCmdBlueCellsChosen, [](int) { TakeMarkedCells(model::kMixedBlueCell); }},
    {kCmdSummaryCellsChosen, [](int) { OpenMixedSummaryDialog(MixedClasses().frame); }},
    {kCmdResetGreen, [](int) { SetTotal(Figures().greenTotal, 0); }},
    {kCmdResetBlue, [](int) { SetTotal(Figures().blueTotal, 0); }},
    {kCmdAddGreen, [](int) { SetTotal(Figures().greenTotal, Figures().greenTotal + Figures().greenTeachers); }},
    {kCmdSubtractGreen, [](int) { SetTotal(Figures().greenTotal, Figures().greenTotal - Figures().greenTeachers); }},
    {kCmdAddBlue, [](int) { SetTotal(Figures().blueTotal, Figures().blueTotal + Figures().blueTeachers); }},
    {kCmdSubtractBlue, [](int) { SetTotal(Figures().blueTotal, Figures().blueTotal - Figures().blueTeachers); }},
};

}  // namespace

// Redoes whatever depends on the chosen groups, keeping the current cell. Moving to the cell it is
// already on is what refills the unit list and the category counts. The format flags are kept, so
// they must still match the units.
void RecomputeMixedFigures() {
  MixedClassesWindow& w = MixedClasses();
  ComputeMixedClassTotals(w.figures);
  CountMarkedCellTeachers(w.figures);
  MoveMixedCurrentCell(w.currentRow, w.currentColumn);
  if (w.frame != platform::kNoWindow) platform::InvalidateWindow(w.frame);
}

// The first command selects the row and the second is the argument handed to its handler.
bool OnMixedClassesCommand(int command) { return services::RunCommandHandler(kMixedClassesCommands, command, command); }

bool MixedClassesCommandBuilt(int command) { return services::FindCommandHandler(kMixedClassesCommands, command) != nullptr; }

}  // namespace reports
