/*
 * Carries out the commands common to the report windows through one table of ids and handlers. A
 * window tries its own commands first and passes the rest here; a false answer lets it fall back
 * to default handling. Running a command and asking whether it exists search the same table, so a
 * new row serves both.
 */
#include "reports/report_frame_commands.h"

#include "files/files.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/command_table.h"
#include "services/help.h"
#include "services/main_window_command.h"
#include "services/shell_state.h"

namespace reports {
namespace {

constexpr int kReportTimetableFile = 6;
constexpr int kReportDaysHoursFile = 4;
constexpr int kSaveMode = 1;
constexpr int kSaveAsMode = 3;

void SaveReportFile(int fileKind, int mode) { files::ChooseDataFile(services::ShellState().mainWindow, fileKind, mode); }

using FrameHandler = void (*)(platform::WindowHandle frame, int id);
// Closing the frame is sent and so finishes before the handler returns, after which the frame may
// no longer exist. Closing the main window is posted, so it starts after this command has unwound.
constexpr services::CommandHandler<FrameHandler> kReportFrameCommands[] = {
    {1333, [](platform::WindowHandle, int) { SaveReportFile(kReportTimetableFile, kSaveMode); }},
    {1004, [](platform::WindowHandle, int) { SaveReportFile(kReportTimetableFile, kSaveAsMode); }},
    {1251, [](platform::WindowHandle, int) { SaveReportFile(kReportDaysHoursFile, kSaveAsMode); }},
    {1851, [](platform::WindowHandle frame, int) { platform::SendMsg(frame, platform::CloseMessage()); }},
    {1059, [](platform::WindowHandle, int) { platform::PostMsg(services::ShellState().mainWindow, platform::CloseMessage()); }},
    {services::kHelpCommand, [](platform::WindowHandle frame, int) { services::ShowContextHelp(frame); }},
    {999, [](platform::WindowHandle, int id) { services::PostMainWindowCommand(id); }},
};

}  // namespace

// The first id selects the row; the second is handed to its handler.
bool OnReportFrameCommand(platform::WindowHandle frame, int id) {
  return services::RunCommandHandler(kReportFrameCommands, id, frame, id);
}

bool ReportFrameCommandBuilt(int id) { return services::FindCommandHandler(kReportFrameCommands, id) != nullptr; }

}  // namespace reports
