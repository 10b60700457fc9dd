/*
 * Connects the lower layers to the functions that serve them, so that those layers can call
 * upwards without including the shell. RegisterNotifications first fills the function tables of
 * the model, the files layer and the services, then calls the registration functions of the other
 * modules and sets three hooks of the window kit. Most entries are plain function addresses; small
 * lambdas adapt those whose signature or arguments differ. Nothing is returned, and what is
 * installed here takes effect when a lower layer calls it.
 */
#include "app/notifications_registration.h"

#include <string>

#include "app/app_state.h"
#include "app/command_table.h"
#include "app/data_guards.h"
#include "app/main_window.h"
#include "app/status_help.h"
#include "app/undo_dialog.h"
#include "blocks/blocks.h"
#include "data/data.h"
#include "departments/distribution_html.h"
#include "editors/editors.h"
#include "files/course_records.h"
#include "files/element_files.h"
#include "files/files.h"
#include "files/notifications.h"
#include "generator/generator.h"
#include "interchange/interchange.h"
#include "interchange/timetable_exports.h"
#include "model/notifications.h"
#include "print/dbase_output.h"
#include "print/html_output.h"
#include "print/print.h"
#include "print/totals_export.h"
#include "reports/reports.h"
#include "services/modal_state.h"
#include "services/notifications.h"
#include "services/shell_state.h"
#include "services/work_window.h"
#include "tutorships/tutorships.h"
#include "ui/block_progress.h"
#include "ui/comma_import_dialog.h"
#include "ui/correspondence_dialog.h"
#include "ui/element_list.h"
#include "ui/notes_editor.h"
#include "ui/notifications.h"
#include "tutorships/tutorships.h"
#include "units/second_list_state.h"
#include "units/units.h"
#include "views/room_assignment_state.h"
#include "views/views.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace app {
namespace {

constexpr int kMainTimerId = 1;

// The day tables set the main window's periodic timer (whose ticks need no
// action).
void SetMainTimer(int intervalMs) {
  // Before the main window exists the request is dropped; it is not kept for later.
  if (services::ShellState().mainWindow != platform::kNoWindow) {
    platform::StartTimer(services::ShellState().mainWindow, kMainTimerId, intervalMs);
  }
}

// The recent-files items of the main menu (or of the work window's menu)
// follow the list in the settings file.
void SetRecentFileItem(int mode, int entry, const std::string& text, bool enabled) {
  constexpr int kWorkWindowMenuMode = 2;
  // Mode 2 means the work window's menu; any other mode means the main window's own.
  const platform::MenuHandle menu = mode == kWorkWindowMenuMode
                                        ? services::ShellState().workMenu
                                        : platform::WindowMenu(services::ShellState().mainWindow);
  // There may be no menu to update, for example when no work window has supplied one.
  if (menu == platform::kNoMenu) return;
  // The items have consecutive command ids, so entry 3 is the first id plus 3.
  const auto item = platform::MenuItemRef::Id(kFirstRecentFileCommand + entry);
  platform::SetMenuItemText(menu, item, text);
  platform::EnableMenuItem(menu, item, enabled ? platform::ItemEnable::Enabled : platform::ItemEnable::Grey);
}

void RegisterModelNotifications() {
  // Taken by reference, here and in the two functions below, so that the assignments reach the
  // shared table and not a copy.
  auto& n = model::Notifications();
  n.setMainTimer = SetMainTimer;
  n.drawBlockNumberLabel = ui::DrawBlockNumberLabel;
  n.drawBlockNumber = ui::DrawBlockNumber;
  // Copies the characters of the name alone, with no closing zero, into a buffer that must have
  // room for them. An empty name leaves the buffer as it was and returns false.
  n.courseShortName = [](int course, char* text) {
    const std::string name = files::CourseShortName(course);
    name.copy(text, name.size());
    return !name.empty();
  };
  n.shortWeekdayName = files::ShortWeekdayName;
  n.renumberRoomWindowUnits = views::RenumberRoomWindowUnits;
  InstallUndoOuterSections();
  generator::RegisterEngineServices();
}

void RegisterFileNotifications() {
  auto& n = files::Notifications();
  n.headerBlocksChanged = ui::TakeListFontFromHeader;
  n.fileStatusChanged = UpdateFileStatus;
  n.setRecentFileItem = SetRecentFileItem;
  n.chooseCorrespondence = ui::RunCorrespondenceDialog;
  n.currentSelection = blocks::ListedBlocks;
  // Loading a timetable changes which data are present, and so which main-menu commands must be
  // grey.
  n.timetableLoaded = UpdateMainMenuState;
  n.closeModelessDialog = services::CloseModelessDialog;
  ui::RegisterNotesEditorNotifications();
  files::RegisterElementDataKinds();
  ui::RegisterCommaSeparatedImporters();
}

void RegisterServiceNotifications() {
  auto& n = services::Notifications();
  n.currentWindowKind = [] { return services::WorkWindowKind(); };
  n.fileStatusText = BuildFileStatusText;
  n.drawBlockProgress = ui::RedrawBlockProgress;
  // The work window is read when the undo is asked for, not at registration, so the command gets
  // the window open at that moment.
  n.undoChanges = [] { return UndoChangesCommand(services::ShellState().workWindow); };
  n.mainCommandAvailable = CommandAvailable;
  n.writePrintFont = [](int index) { files::WritePrintFontRecord(index); };
}

}  // namespace

// To be called once at start-up, before a lower layer needs one of these services. A new upward
// call is added here or in one of the three functions above.
void RegisterNotifications() {
  RegisterModelNotifications();
  RegisterFileNotifications();
  RegisterServiceNotifications();
  editors::RegisterElementEditors();
  views::RegisterTimetableCellPainter();
  views::RegisterEditorRequests();
  views::RegisterRoomDeletionFollower();
  tutorships::RegisterTutorshipRequests();
  interchange::RegisterInterchangeNotifications();
  print::RegisterHtmlOutputs();
  departments::RegisterDistributionHtml();
  interchange::RegisterSenecaImports();
  print::RegisterDbaseOutputs();
  interchange::RegisterItacaImport();
  interchange::RegisterDelphosImport();
  interchange::RegisterSagaImport();
  interchange::RegisterSiceImport();
  interchange::RegisterTimetableReaders();
  interchange::RegisterXmlExports();
  interchange::RegisterFieldExports();
  interchange::RegisterSenecaExport();
  print::RegisterDataListingText();
  print::RegisterAttendanceSheetsHtml();
  print::RegisterEvaluationSheetsHtml();
  print::RegisterBySubjectWriters();
  print::RegisterTotalsExports();
  // The same undo command as in the services table, but here the caller passes the arguments
  // itself.
  ui::Notifications().undoChanges = UndoChangesCommand;
  ui::Notifications().confirmBlankCentreName = ConfirmBlankCentreName;
  ui::Notifications().updateMainMenuState = UpdateMainMenuState;
  data::RegisterDataWindowNotifications();
  units::RegisterUnitsWindowNotifications();
  platform::SetCommandObserver(units::FollowCommandElsewhere);
  reports::RegisterCrossTotalsRowOrder();
  tutorships::RegisterTeamHeaderLines();
}

}  // namespace app
