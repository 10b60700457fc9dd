// The main-menu commands that the shell carries out itself.
#include <string>

#include "departments/departments.h"
#include "app/access_password.h"
#include "app/app_state.h"
#include "app/data_file_modes.h"
#include "app/shared_dialog_commands.h"
#include "app/command_table.h"
#include "app/file_manager.h"
#include "app/data_guards.h"
#include "app/days_hours_commands.h"
#include "app/help_pages.h"
#include "app/option_dialogs.h"
#include "app/print_one_timetable.h"
#include "app/export_systems.h"
#include "app/main_window.h"
#include "app/menu_list_dialog.h"
#include "app/status_help.h"
#include "app/undo_dialog.h"
#include "app/version18_command.h"
#include "data/data.h"
#include "departments/departments.h"
#include "print/print.h"
#include "reports/reports.h"
#include "runs/runs.h"
#include "runs/trial_command.h"
#include "setup/setup.h"
#include "setup/trial_front_end.h"
#include "substitutions/substitutions.h"
#include "tutorships/tutorships.h"
#include "reports/reports.h"
#include "blocks/blocks.h"
#include "units/units.h"
#include "views/views.h"
#include "ui/colour_dialogs.h"
#include "ui/data_warnings.h"
#include "ui/element_choice_dialogs.h"
#include "ui/element_list.h"
#include "ui/notes_editor.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/work_status_help.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "files/add_timetable.h"
#include "files/admin_codes.h"
#include "files/files.h"
#include "interchange/interchange.h"
#include "interchange/timetable_exports.h"
#include "model/model.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/parameter_block.h"
#include "model/undo/undo.h"
#include "platform/os.h"
#include "platform/window.h"

namespace app {
namespace {

using platform::WindowHandle;

constexpr int kStrModified = 12;
constexpr int kStrNewShort = 4;
constexpr int kStrNewTwice = 135;
constexpr int kStrImportTwice = 328;
constexpr int kStrNoFileName = 323;
// The same number finds the importer when the commands are registered and selects it when the
// import runs.
constexpr int kImportHoursKind = 78;
constexpr int kUndoNextCourse = 42;
constexpr int kImportCodesKind = 79;
constexpr int kTwoBuildingsCommand = 1040;  // "Horario en dos edificios..."
constexpr int kFirstDataListCommand = 1022;       // the data lists of subjects ... teachers
constexpr int kFirstAttendanceSheetsCommand = 1112;  // "Partes": subjects to teachers
constexpr int kCommandKindStep = 4096;               // "Por asignaturas de": 1082, 5178, 9274
// Dividing by kCommandKindStep gives 0, 1 and 2 for these, to which the action adds 1 to get the
// kind.
constexpr int kBySubjectCommands[] = {1082, 5178, 9274};
constexpr int kDataListingsCommand = 1085;           // "Listados datos horarios..."
constexpr int kUnitsListCommand = 1029;              // "&Unidades..." of "Impresión de datos"
constexpr int kBlocksListCommand = 1026;             // "&Bloques..." of "Impresión de datos"
constexpr int kEvaluationSheetsCommand = 2643;      // "Partes" > "Evaluaciones..."
constexpr int kClassesOfTeachersListCommand = 1027;   // "Clases profesores..."
constexpr int kTeachersOfSubjectsListCommand = 1028;  // "Profesores asignaturas..."
constexpr int kFirstSmallTimetableCommand = 1031;  // the small timetables of groups, rooms, teachers
constexpr int kFirstTimetablePrintCommand = 1041;      // the timetables of subjects ... teachers
constexpr int kFirstListingCommand = 1071;             // "Listado grupos" > "Día...": 4 ids per kind, one per mode
// The distance between the first ids of two kinds; three of the four are registered as modes 0 to
// 2.
constexpr int kListingCommandsPerKind = 4;
constexpr int kFirstFreeTimetablePrintCommand = 1050;  // free groups, rooms and teachers
constexpr int kEqualHoursCommand = 1198;    // "Horarios iguales para profesores..."
constexpr int kCellPossibilitiesCommand = 1150;  // "Posibilidades con preferencias actuales..."
constexpr int kAssignMultipleRoomsCommand = 9288;  // "Asignar aulas asociadas a múltiple..."
constexpr int kTrialCommand = 1125;                // "Probar horario..."
constexpr int kCheckFormatsCommand = 2462;         // "Comprobar formatos"
constexpr int kFormatTestCommand = 1119;           // "Probar y/o cambiar formatos..."
constexpr int kNameCaseCommand = 1858;             // "Posibles errores de mayúsculas y minúsculas..."
constexpr int kTeacherRecessCommand = 1862;        // "Compruebe preferencias de profesores en recreos..."
constexpr int kBlocksWindowCommand = 1106;           // "Bloques..."
constexpr int kTeacherClassListsCommand = 2790;      // "Listas de clases de profesores..."
constexpr int kGenerateUnitsCommand = 1124;          // "Generar unidades..."
constexpr int kUnitsWindowCommand = 1109;            // "Unidades..."
constexpr int kSubstitutionsWindowCommand = 1168;    // "Sustituciones..."
constexpr int kDistributionWindowCommand = 2503;    // "Reparto"
constexpr int kDepartmentPrintCommand = 2561;
constexpr int kHoursPrintCommand = 2579;
// Bits 5 to 8. Bits 0 and 2, the ones ShowModifiedState reads, are clear, so fresh data answer
// "No" to both.
constexpr int kFreshModifiedFlags = 0x1E0;
constexpr int kSenecaImportCommand = 1068;   // "Archivo xml de Séneca..."
constexpr int kRayuelaImportCommand = 1171;  // "Archivo xml de Rayuela..."
constexpr int kSenecaImportKind = 74;
constexpr int kRayuelaImportKind = 122;
constexpr int kItacaImportCommand = 1832;   // "Archivo xml de ITACA..."
constexpr int kItacaImportKind = 154;
constexpr int kDelphosImportCommand = 1087;  // "Archivo xml de Delphos..."
constexpr int kDelphosImportKind = 90;
constexpr int kSagaImportCommand = 1090;     // "Archivo xml de SAGA..."
constexpr int kSagaImportKind = 106;
constexpr int kSiceImportCommand = 1134;     // "Archivos txt de SICE..."
constexpr int kSiceImportKind = 76;
// Length in bytes of the stretch of the parameter block that NewTimetable fills with spaces,
// counted from kPeriodCodesOffset.
constexpr int kPeriodCodesSize = 576;
constexpr int kGeneralXmlCommand = 2603;    // "Exportación general xml..."
constexpr int kSaveMinimumThree = 1598;       // "Grabar como mínimo III..."; 1597 minimum I
constexpr int kTimetableXmlCommand = 2641;  // "Exportar xml para Gestin..."
constexpr int kImportdbXmlCommand = 2645;   // "Exportar xml para Totedu..."
constexpr int kSgdExportCommand = 996;       // "Exportar para SGD (Tecnausa)..."
constexpr int kFirstFieldExportCommand = 1061;  // "De campos > Formato DBF / SDF / DEL..."
constexpr int kGeneralExportCommand = 1064;     // "General..."

// NewTimetable and ImportHours take a total of up to two, together with empty notes, as too little
// data to need the longer questions.
int ElementTotal() {
  return model::ElementCount(model::kCountSubjects) + model::ElementCount(model::kCountGroups) +
         model::ElementCount(model::kCountRooms) + model::ElementCount(model::kCountTeachers);
}

bool NotesEmpty() { return ui::NotesText().empty(); }

// Two questions and the save question before the data are given up; false
// when the user keeps them (Cancel in the save question keeps them too).
bool AgreeToDiscardData(int twiceId) {
  if (services::AskTwiceById(twiceId) != platform::kAnswerYes) return false;
  // Whatever the answer, other than Cancel, the caller goes on, so a No here gives the changes up.
  return files::AskSaveChanges(MainWindow()) != platform::kAnswerCancel;
}

// The data of a new school replace the old ones: no file yet, no notes, no
// undo, nothing modified but the environment.
void StartFreshData() {
  // Call it once the new data are in place. The undo snapshots are dropped because they belong to
  // the old school, and the path is emptied before UpdateFileStatus so that the status shows no
  // file. From then on SaveTimetable refuses to save until a file name has been chosen.
  files::TimetableFile().notesText.clear();
  files::NotifyNotesTextChanged();
  services::ShellState().currentFilePath.clear();
  UpdateFileStatus();
  model::ResetUndoSnapshots();
  model::Model().modifiedFlags = kFreshModifiedFlags;
}

void NewTimetable(int) {
  // With hardly any data one question, with No as the default, is enough, and ResetDataModel is
  // not called. With more data the user answers two questions and the save question before the
  // model is reset. Both ways then share the steps below, and a refusal leaves before anything has
  // changed.
  if (ElementTotal() <= 2 && NotesEmpty()) {
    if (services::AskYesNoById(kStrNewShort, services::kStyleQuestion | services::kStyleSecondDefault) != platform::kAnswerYes) return;
  } else if (AgreeToDiscardData(kStrNewTwice)) {
    model::ResetDataModel(0);
  } else {
    return;
  }
  files::SetCodeSetNumber(0);
  auto& parameters = model::Model().parameters;
  // Blank codes are spaces and not zero bytes; the parameter block must reach at least 576 bytes
  // past the offset.
  std::fill_n(parameters.begin() + model::kPeriodCodesOffset, kPeriodCodesSize, ' ');
  StartFreshData();
  UpdateMainMenuState();
  // Comes last, so that the dialogs start from the emptied data and an updated menu.
  setup::RunInitialConditionsDialogs(0);
}

// The imported school replaces the data only when the whole import
// succeeded; a failed or cancelled import leaves the school and its file.
void ImportHours(int) {
  // Up to two elements and no notes are replaced without a question.
  if ((ElementTotal() > 2 || !NotesEmpty()) && !AgreeToDiscardData(kStrImportTwice)) return;
  // Any result but 1 leaves here, before the notes, the path and the undo steps are touched.
  if (files::ImportAfresh(MainWindow(), kImportHoursKind) != 1) return;
  StartFreshData();
  UpdateMainMenuState();
}

// The dialog's choices, the save question and the closing of the work
// window come first; the whole preparation is one undo step.
void PrepareNextCourseCommand(int) {
  const int flags = RunNextCourseDialog();
  // A negative value is a cancelled dialog; 0 is a valid choice with no options set.
  if (flags < 0 || files::AskSaveChanges(MainWindow()) == platform::kAnswerCancel) return;
  // The row of this command has no 'c' guard, so the window is closed here, after the dialog and
  // the save question. Cancelling either of them leaves the work window open.
  if (CloseWorkWindow() != platform::kNoWindow) return;
  // Taken after the last point where the command can stop and before the first change, so a
  // cancelled command adds no undo step and an undo brings back the data as they were.
  model::TakeUndoSnapshot(kUndoNextCourse, 0);
  data::PrepareNextCourse(flags);
  UpdateMainMenuState();
}

void SaveTimetable(int) {
  // The path is empty after a new timetable or an import; the user must first choose a name with
  // another save command.
  if (services::ShellState().currentFilePath.empty()) {
    services::ShowErrorById(kStrNoFileName);
    return;
  }
  files::ChooseDataFile(MainWindow(), files::kKindTimetable, kModeSave);
}

// "Grabar como mínimo I..." (F11) and "... III..." (Ctrl+F11): the save of
// the views over a working timetable built for it alone.
void SaveMinimumTimetable(int id) {
  // A result other than 0 means that the tables could not be built, and nothing is saved. After a
  // successful build both sets of tables are freed again, so nothing between the build and the two
  // calls at the end may return early.
  if (model::BuildPlacementTables(1, 0) != 0) return;
  // Passes 2 for minimum III (1598) and 0 for minimum I (1597).
  views::SaveAsResultFile(id == kSaveMinimumThree ? 2 : 0);
  model::FreeBaseTables(true);
  model::FreePlacementTables();
}

void OpenRecent(int id) {
  // The entry is the distance from the first id: 2203 opens entry 3.
  files::OpenRecentFile(MainWindow(), id - kFirstRecentFileCommand, true);
  UpdateMainMenuState();
}

void ViewTimetables(int) {
  // RequireUnits is called here because the row of this command has no 'u' guard: a failed guard
  // would merely stop the command, while a program started just to view must close when there is
  // nothing to view. In a normal run a failure leaves the main window as it is.
  if (RequireUnits()) {
    views::OpenTimetableView(AppState().viewOnly);
  } else if (AppState().viewOnly) {
    SendCloseMessage(MainWindow());
  }
}

void ToggleCursorChange(int) {
  // Works as a switch while the byte is 0 or 1; a stored 2 would turn into 255.
  services::pref::SetByte(services::pref::kChangeCursor, static_cast<std::uint8_t>(1 - services::pref::Byte(services::pref::kChangeCursor)));
  UpdateMainMenuChecks();
}

void ToggleRecoverLast(int) {
  // Flips one bit, so the other start options in the same byte keep their values.
  services::pref::ToggleBits(services::pref::kStartOptions, services::pref::kRecoverLastBit);
  UpdateMainMenuChecks();
}

// Called before the main window is moved, so that the move applies to a window that is neither
// maximised nor minimised.
void RestoreMainWindow() {
  const WindowHandle main = MainWindow();
  if (platform::IsMaximised(main) || platform::IsMinimised(main)) {
    platform::ShowWindowAs(main, platform::ShowMode::Restore);
  }
}

void MoveMainToRecord() {
  const services::WindowPlacement p = services::ReadWindowPlacement(services::kMainWindowRecord);
  // The record keeps a size and the move takes edges: x = 10 with width 800 gives a right edge of
  // 810.
  platform::MoveWindowTo(MainWindow(), {p.x, p.y, p.x + p.width, p.y + p.height});
}

void MoveMainToCorner(int) {
  RestoreMainWindow();
  // Read after the restore, so the size kept is the one the record holds by then; just the
  // position is set to zero.
  services::WindowPlacement p = services::ReadWindowPlacement(services::kMainWindowRecord);
  p.x = 0;
  p.y = 0;
  services::WriteWindowPlacement(services::kMainWindowRecord, p);
  MoveMainToRecord();
}

void ToggleToolBar(int) {
  const WindowHandle bar = AppState().toolBar;
  // The new state is the opposite of the stored one. It is stored before the menu checks are
  // refreshed, and the bar is shown or hidden before the work area and the windows placed in it
  // are worked out again.
  const bool shown = services::pref::Byte(services::pref::kToolBarShown) == 0;
  services::pref::SetByte(services::pref::kToolBarShown, shown ? 1 : 0);
  UpdateMainMenuChecks();
  platform::ShowWindowAs(bar, shown ? platform::ShowMode::ShowNoActivate : platform::ShowMode::Hide);
  UpdateWorkAreaOrigin();
  services::PlaceNotesAndTwoListWindows();
}

// "Posición y tamaño por defecto": bit 0 other windows to default, bit 1 main
// window position, bit 2 main window size, bit 3 all windows maximised.
void DefaultWindowPlacement(int) {
  const int r = RunWindowPlacementDialog();
  // Zero or less means that nothing was chosen or the dialog was cancelled.
  if (r <= 0) return;
  // Held for the whole rearrangement and released on the last line, so a return added in between
  // would leave it set.
  AppState().followMoveSuppressed = true;
  services::WindowPlacement p = services::ReadWindowPlacement(services::kMainWindowRecord);
  // The bits combine: 6 gives a main window of 800 by 576 at the top left corner, while 2 moves it
  // there and keeps its size. Both are written to the record first, and MoveMainToRecord then
  // applies the record to the window.
  if ((r & 4) != 0) {
    p.width = 800;
    p.height = 576;
  }
  if ((r & 2) != 0) p.x = p.y = 0;
  services::WriteWindowPlacement(services::kMainWindowRecord, p);
  if ((r & 6) != 0) {
    RestoreMainWindow();
    if ((r & 2) != 0) {
      // The restore may come between the first write and the move, so the record is read again and
      // its position set to zero once more. Width and height are taken as they then stand.
      p = services::ReadWindowPlacement(services::kMainWindowRecord);
      p.x = p.y = 0;
      services::WriteWindowPlacement(services::kMainWindowRecord, p);
    }
    MoveMainToRecord();
  }
  // Bit 0 or bit 3 resets the other windows; bit 3 decides whether they are maximised, and it wins
  // when both are set.
  if ((r & 9) != 0) {
    ResetWindowPlacements((r & 8) != 0);
    services::PlaceNotesAndTwoListWindows();
  }
  AppState().followMoveSuppressed = false;
}

// Value of modelessCheckWord with which ContextHelp takes the current command as the help topic.
constexpr int kModelessCheckOpen = -1000;

void ContextHelp(int) {
  auto& shell = services::ShellState();
  // The row of command 1161 has no 'm' guard, so currentCommandId still belongs to the command
  // whose window asked for help. When it is 0 the help context stays as it was.
  if (shell.modelessCheckWord == kModelessCheckOpen && shell.currentCommandId != 0) {
    shell.helpContextId = shell.currentCommandId;
  }
  services::ShowContextHelp(MainWindow());
}
// "General", and "Visitar la página de VAKO": the program has no page on the
// web, so its own help pages, shipped beside it, open at their start page.
void GeneralHelp(int) { services::OpenHelpTopic(0); }
void GlossaryHelp(int) { services::OpenHelpIndex(); }
void HelpTopic(int id) { services::OpenHelpTopic(id == 1164 ? kHelpMenuTopics[0] : kHelpMenuTopics[1]); }
void Quit(int) { SendCloseMessage(MainWindow()); }
void Modified(int) {
  // Set before the notice opens, so that help asked from it finds this topic; DispatchCommand sets
  // it back to 0 afterwards.
  services::ShellState().helpContextId = 1110;
  ShowModifiedState();
}

// "Totales de...": every ordered pair of two kinds, and the teachers by the
// levels of the subjects, groups or rooms.
void RegisterCrossTotalsCommands() {
  // The settings are worked out from the command id and stored before the window opens, so one
  // function serves each of these commands.
  const auto open = [](int command) {
    reports::CrossSettings() = reports::CrossSettingsOfCommand(command);
    reports::OpenCrossTotalsWindow();
  };
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      // The column adds 4096 and the row 16384, so row 2 with column 1 lies 36864 above the base.
      // A kind against itself has no command, which leaves twelve of the sixteen.
      if (row != column) RegisterCommandAction(reports::kCrossTotalsCommand + 4096 * column + 16384 * row, open);
    }
  }
  for (int column = 0; column < 3; ++column) RegisterCommandAction(reports::kLevelTotalsCommand + 4096 * column, open);
}

// "Resultados" > "Tutorías": the tutorship window of the groups or of the
// teachers, each making its kind the current one, and the possible errors;
// "Datos" > "Tutorías": the tutorships window, with the automatic assignment
// or without it, which the reopen command 1122 opens again, and the common
// teachers of groups (1156).
void RegisterTutorshipCommands() {
  const auto open = [](int command) {
    const int kind = command == tutorships::kOpenGroupTutorships ? model::kGroups : model::kTeachers;
    // Set before the window opens, so that the current kind already matches the window while it is
    // being built.
    AppState().currentElementKind = kind;
    tutorships::OpenTutorshipWindow(kind);
  };
  RegisterCommandAction(tutorships::kOpenGroupTutorships, open);
  RegisterCommandAction(tutorships::kOpenTeacherTutorships, open);
  RegisterCommandAction(tutorships::kOpenTutorshipErrors, [](int) { tutorships::RunTutorshipErrorsCommand(MainWindow()); });
  for (int id : {tutorships::kTeamsBySubjectsCommand, tutorships::kTeamsByTeachersCommand}) {
    RegisterCommandAction(id, [](int command) { tutorships::RunTeachingTeamsCommand(command); });
  }
  for (int id : {tutorships::kAssignTutorshipsCommand, tutorships::kEditTutorshipsCommand}) {
    RegisterCommandAction(id, [](int command) {
      const platform::WindowHandle w = tutorships::OpenTutorshipsWindow(command == tutorships::kAssignTutorshipsCommand);
      if (w == platform::kNoWindow) return;
      // Notes the plain edit command even when the window was opened with the automatic
      // assignment. A settings command that brings the window back therefore does not run the
      // assignment a second time.
      AppState().reopenCommand = tutorships::kEditTutorshipsCommand;
      AppState().reopenWindow = w;
    });
  }
  RegisterCommandAction(tutorships::kCommonTeachersCommand, [](int) {
    const platform::WindowHandle w = tutorships::OpenCommonTeachersWindow();
    // When no window opened, the reopen command noted earlier stays in force.
    if (w == platform::kNoWindow) return;
    AppState().reopenCommand = tutorships::kCommonTeachersCommand;
    AppState().reopenWindow = w;
  });
}

}  // namespace

void ShowModifiedState() {
  // Puts the answers into a text loaded from the resources. The first 'x' and the character after
  // it become the answer for bit 0, the next such pair the answer for bit 2, and there the loop
  // ends. Flags of 1 give "Sí" and then "No". The text must have no other 'x' before these places,
  // or that one would be replaced.
  std::string text = services::LoadResString(kStrModified);
  const int flags = model::Model().modifiedFlags;
  int bit = 0;
  for (std::size_t at = text.find('x'); at != std::string::npos && bit <= 2; at = text.find('x', at)) {
    const std::string answer = ((flags >> bit) & 1) != 0 ? "Sí" : "No";
    text.replace(at, std::min<std::size_t>(2, text.size() - at), answer);
    // Goes on behind the inserted answer, counted in bytes, as "Sí" is longer than the two
    // characters it replaces.
    at += answer.size();
    bit += 2;
  }
  services::ShowNoticeText(text);
}

// The commands the shell carries out.
void RegisterShellCommands() {
  // An action takes effect when its id also has a row in the command table; without one
  // DispatchCommand ignores it. Registering an id twice keeps the later action. Where one action
  // serves a run of ids, it works out its kind, page or mode from the id it receives.
  RegisterCommandAction(1059, Quit);
  for (int kind = 0; kind < 4; ++kind) {
    RegisterCommandAction(data::kFirstDataCommand + kind, [](int id) { data::OpenDataWindow(id - data::kFirstDataCommand); });
  }
  RegisterCommandAction(1116, Modified);
  RegisterCommandAction(1039, ToggleCursorChange);
  RegisterCommandAction(1110, ToggleRecoverLast);
  RegisterCommandAction(1467, MoveMainToCorner);
  RegisterCommandAction(1037, ToggleToolBar);
  RegisterCommandAction(1161, ContextHelp);
  RegisterCommandAction(1162, GeneralHelp);
  RegisterCommandAction(1163, GlossaryHelp);
  RegisterCommandAction(1164, HelpTopic);
  RegisterCommandAction(1166, HelpTopic);
  RegisterCommandAction(1280, GeneralHelp);
  RegisterCommandAction(1019, [](int) { ui::ChooseListFont(); });
  RegisterCommandAction(1017, [](int) { ChangeAccessPassword(); });
  RegisterCommandAction(1001, NewTimetable);
  for (int page = 0; page <= 4; ++page) {
    // Pages 0 to 4 are commands 1012 to 1016. A page that is not available gets no action, so
    // CommandAvailable is false for it.
    if (setup::ConditionsPageAvailable(page)) {
      RegisterCommandAction(1012 + page, [](int id) { setup::RunInitialConditionsDialogs(id - 1012); });
    }
  }
  RegisterCommandAction(1034, [](int) {
    // The row has no 'c' guard. The operation gets a function that closes the work window, so it
    // can choose the moment, and a false result tells it that the window stayed open.
    setup::JoinEqualPeriods([] { return CloseWorkWindow() == platform::kNoWindow; });
  });
  RegisterCommandAction(kTwoBuildingsCommand, [](int) {
    setup::SplitIntoTwoBuildings([] { return CloseWorkWindow() == platform::kNoWindow; });
  });
  RegisterCommandAction(1010, [](int) { setup::RunDaysHoursDialog(); });
  RegisterCommandAction(1045, [](int) { setup::RunDifferentiatedHoursDialog(); });
  RegisterCommandAction(1048, [](int) { setup::RunBandsDialog(); });
  RegisterCommandAction(1047, [](int) { print::RunPrintFontsDialog(MainWindow()); });
  // "Impresos": 1054 the grid, 1055-1058 the forms of subjects, groups, rooms and teachers.
  for (int id = 1054; id <= 1058; ++id) {
    // 1054 gives -1, which stands for the grid, and 1055 to 1058 give the kinds 0 to 3.
    RegisterCommandAction(id, [](int command) { print::PrintFormTemplates(MainWindow(), command - 1055); });
  }
  RegisterCommandAction(kEqualHoursCommand, [](int) { setup::RunEqualHoursDialog(MainWindow()); });
  for (int id : {1130, 5226, 9322, 13418, 17514}) {
    // The quotient is the parameter in the id: 1130 gives 0 and 17514 gives 4.
    RegisterCommandAction(id, [](int command) { setup::RunSelectionToPlace(command / 4096); });
  }
  RegisterCommandAction(1138, [](int) { ui::RunElijaGrAuPrDificiles(MainWindow()); });
  RegisterCommandAction(1207, [](int) { setup::RunOrdenGruposPonerGroups(MainWindow()); });
  for (int id = kFirstDataListCommand; id < kFirstDataListCommand + 4; ++id) {
    RegisterCommandAction(id, [](int command) { print::PrintDataListCommand(MainWindow(), command - kFirstDataListCommand); });
  }
  for (int id = kFirstSmallTimetableCommand; id < kFirstSmallTimetableCommand + 3; ++id) {
    RegisterCommandAction(id, [](int command) {
      // The run starts at groups and not at subjects: 1031 gives kGroups and the next two ids the
      // kinds after it.
      print::PrintSmallTimetablesCommand(MainWindow(), model::kGroups + command - kFirstSmallTimetableCommand);
    });
  }
  for (int id = kFirstAttendanceSheetsCommand; id < kFirstAttendanceSheetsCommand + 4; ++id) {
    RegisterCommandAction(id, [](int command) { print::AttendanceSheetsCommand(MainWindow(), command - kFirstAttendanceSheetsCommand); });
  }
  for (int id : kBySubjectCommands) {
    RegisterCommandAction(id, [](int command) { print::PrintTimetablesBySubject(MainWindow(), command / kCommandKindStep + 1); });
  }
  RegisterCommandAction(kDataListingsCommand, [](int) { units::PrintTimetableDataListsCommand(MainWindow()); });
  RegisterCommandAction(kUnitsListCommand, [](int) { units::PrintUnitsList(MainWindow()); });
  RegisterCommandAction(kBlocksListCommand, [](int) { blocks::PrintBlocksFromMenu(MainWindow()); });
  RegisterCommandAction(kEvaluationSheetsCommand, [](int) { print::EvaluationSheetsCommand(MainWindow()); });
  RegisterCommandAction(kClassesOfTeachersListCommand, [](int) {
    blocks::PrintClassTeacherLists(MainWindow(), blocks::kTeacherClassesMode);
  });
  RegisterCommandAction(kTeachersOfSubjectsListCommand, [](int) {
    blocks::PrintClassTeacherLists(MainWindow(), blocks::kSubjectTeachersMode);
  });
  for (int id = kFirstTimetablePrintCommand; id < kFirstTimetablePrintCommand + 4; ++id) {
    RegisterCommandAction(id, [](int command) { print::PrintTimetablesCommand(MainWindow(), command - kFirstTimetablePrintCommand); });
  }
  for (int id = kFirstFreeTimetablePrintCommand; id < kFirstFreeTimetablePrintCommand + 3; ++id) {
    RegisterCommandAction(id, [](int command) {
      // The three ids continue from kFreeGroupsPrint, past the kinds that the ordinary timetable
      // prints pass to the same function.
      print::PrintTimetablesCommand(MainWindow(), print::kFreeGroupsPrint + command - kFirstFreeTimetablePrintCommand);
    });
  }
  for (int kind = model::kGroups; kind <= model::kTeachers; ++kind) {
    for (int mode = 0; mode < kListingCommandsPerKind - 1; ++mode) {
      // The id is put together here and taken apart in the action, so both must use the same step.
      // Command 1076 has offset 5, which gives kind 5 / 4 + 1 = 2 and mode 5 % 4 = 1.
      RegisterCommandAction(kFirstListingCommand + (kind - 1) * kListingCommandsPerKind + mode, [](int command) {
        const int offset = command - kFirstListingCommand;
        print::PrintListingsCommand(MainWindow(), offset / kListingCommandsPerKind + 1, offset % kListingCommandsPerKind);
      });
    }
  }
  RegisterCommandAction(1003, SaveTimetable);
  RegisterCommandAction(1002, [](int) {
    files::ChooseDataFile(MainWindow(), files::kKindTimetable, kModeOpen);
    // The menu depends on the data, so it is refreshed after the open command, whether or not a
    // file was loaded.
    UpdateMainMenuState();
  });
  RegisterCommandAction(1004, [](int) { files::ChooseDataFile(MainWindow(), files::kKindTimetable, 3); });
  RegisterCommandAction(1006, [](int) {
    files::AddTimetableCommand(MainWindow());
    UpdateMainMenuState();
  });
  RegisterCommandAction(1597, SaveMinimumTimetable);
  RegisterCommandAction(kSaveMinimumThree, SaveMinimumTimetable);
  RegisterVersion18Command();
  RegisterDaysHoursCommands();
  RegisterSharedDialogCommands();
  RegisterCommandAction(999, [](int) { ui::ToggleNotesEditor(); });
  // The imports stay greyed until a window folder registered their importers.
  if (files::FindDataKindImporter(kImportHoursKind) != nullptr) RegisterCommandAction(1066, ImportHours);
  // Tested once, at this moment, so the importers must be registered before RegisterShellCommands
  // runs; one that comes later leaves the command without an action.
  if (files::FindDataKindImporter(kImportCodesKind) != nullptr) {
    RegisterCommandAction(1067, [](int) { files::ChooseDataFile(MainWindow(), kImportCodesKind, kModeOpen); });
  }
  for (int id = kFirstRecentFileCommand; id <= kLastRecentFileCommand; ++id) RegisterCommandAction(id, OpenRecent);
  for (const auto& [command, kind] : {std::pair{kSenecaImportCommand, kSenecaImportKind}, std::pair{kRayuelaImportCommand, kRayuelaImportKind},
                                  std::pair{kItacaImportCommand, kItacaImportKind}, std::pair{kDelphosImportCommand, kDelphosImportKind},
                                  std::pair{kSagaImportCommand, kSagaImportKind}, std::pair{kSiceImportCommand, kSiceImportKind}}) {
    // The kind is captured by value because the action runs long after the loop has ended. The
    // file dialog wants it relative to kKindInterchangeBase.
    RegisterCommandAction(command, [kind](int) {
      files::ChooseInterchangeFile(MainWindow(), kind - files::kKindInterchangeBase, false);
      UpdateMainMenuState();
    });
  }
  RegisterCommandAction(kGeneralXmlCommand, [](int) { interchange::ExportGeneralXml(); });
  RegisterCommandAction(kTimetableXmlCommand, [](int) { interchange::ExportTimetableXml(); });
  RegisterCommandAction(kImportdbXmlCommand, [](int) { interchange::ExportImportdbXml(); });
  RegisterCommandAction(kSgdExportCommand, [](int) { interchange::ExportForSgdCommand(); });
  for (int id = kFirstFieldExportCommand; id < kFirstFieldExportCommand + 3; ++id) {
    // 1061, 1062 and 1063 select the formats 0, 1 and 2.
    RegisterCommandAction(id, [](int command) { interchange::ExportDataCommand(MainWindow(), command - kFirstFieldExportCommand, true); });
  }
  RegisterCommandAction(kGeneralExportCommand, [](int) { interchange::ExportAllDataCommand(MainWindow(), true); });
  for (int id : {1069, 1088, 1091, 1135, 1172, 1833}) {
    // These ids do not follow one another, so ExportSystem translates them instead of a
    // subtraction.
    RegisterCommandAction(id, [](int command) { interchange::ExportToAdministrationSystem(ExportSystem(command), MainWindow(), true); });
  }
  RegisterCommandAction(3313, [](int) {
    // A negative result means that nothing was undone, and the repaint is spared.
    if (UndoChangesCommand(MainWindow()) >= 0) platform::InvalidateWindow(MainWindow());
  });
  RegisterCommandAction(1149, ViewTimetables);
  RegisterCommandAction(kFileManagerCommand, [](int) { OpenFileManagerWindow(); });
  RegisterCommandAction(kAssignMultipleRoomsCommand, [](int) { runs::AssignMultipleRoomsCommand(); });
  // The same run as command 1127, which passes 0 instead of 1.
  RegisterCommandAction(1126, [](int) { runs::PlaceUnitsCommand(1); });
  RegisterCommandAction(1143, [](int) { views::OpenTimetableEditor(); });
  RegisterCommandAction(kBlocksWindowCommand, [](int) { blocks::OpenBlocksWindow(0); });
  RegisterCommandAction(blocks::kTeacherClassesCommand, [](int) { blocks::OpenClassTeacherWindow(blocks::kTeacherClassesMode); });
  RegisterCommandAction(blocks::kSubjectTeachersCommand, [](int) { blocks::OpenClassTeacherWindow(blocks::kSubjectTeachersMode); });
  RegisterCommandAction(kTeacherClassListsCommand, [](int) { blocks::ReviewSurplusTeacherClasses(MainWindow()); });
  RegisterCommandAction(kGenerateUnitsCommand, [](int) {
    const int before = blocks::GenerateAllBlockUnits();
    // The result is the place of the first new unit. If it is not below the present count, no unit
    // was added and no window opens; with 40 before and 52 now, the window shows the units from 40
    // on.
    if (before >= model::UnitCount()) return;
    UpdateMainMenuState();
    units::ShowGeneratedUnits(before);
  });
  RegisterCommandAction(kUnitsWindowCommand, [](int) { units::OpenUnitsWindow(false); });
  RegisterCommandAction(kSubstitutionsWindowCommand, [](int) { substitutions::OpenSubstitutionsWindow(); });
  RegisterCommandAction(kDistributionWindowCommand, [](int) { departments::OpenDistributionWindow(); });
  // "Impresión de Reparto en Departamentos..." and "Impresión horas departamentos...".
  for (const int print : {kDepartmentPrintCommand, kHoursPrintCommand}) {
    RegisterCommandAction(print, [](int id) {
      std::uint32_t& flags = services::ShellState().programFlags;
      // Both commands end in the same print function, which is told apart by this flag. It is set
      // for one and cleared for the other, so a choice made earlier does not carry over.
      flags = id == kHoursPrintCommand ? flags | departments::kHoursPrintFlag : flags & ~departments::kHoursPrintFlag;
      departments::PrintDistributionCommand();
    });
  }
  RegisterCommandAction(kCellPossibilitiesCommand, [](int) { setup::CellPossibilitiesCommand(MainWindow()); });
  RegisterCommandAction(1144, [](int) { views::OpenHorizontalEditor(); });
  RegisterCommandAction(reports::kPreferencesReportCommand, [](int) { reports::OpenPreferencesReport(); });
  RegisterCommandAction(reports::kMarksCommand, [](int) { reports::OpenMarksNotRespectedWindow(); });
  for (int kind = 0; kind < 4; ++kind) {
    // The kind is packed into the id here and unpacked by CommandParameter in the action, so four
    // ids share one window function.
    RegisterCommandAction(platform::CommandWithParameter(reports::kUnmetReportCommand, kind),
                          [](int id) { reports::OpenPreferencesNotRespectedWindow(platform::CommandParameter(id)); });
  }
  RegisterCommandAction(reports::kGapTotalsCommand, [](int) { reports::OpenGapTotalsWindow(); });
  RegisterCommandAction(reports::kTeacherValuesCommand, [](int) { reports::OpenTeacherValuesReport(); });
  RegisterCommandAction(reports::kGroupPossibilitiesCommand, [](int) { reports::OpenGroupPossibilities(); });
  RegisterCommandAction(reports::kPreferenceTotalsCommand, [](int) { reports::OpenPreferenceTotalsWindow(0); });
  RegisterCrossTotalsCommands();
  RegisterCommandAction(4123, [](int) { views::OpenRoomAssignmentWindow(); });
  RegisterCommandAction(reports::kRoomsNeededCommand, [](int) { reports::OpenRoomsNeededWindow(); });
  RegisterCommandAction(reports::kRoomTotalsByDepartmentCommand, [](int) { reports::OpenRoomTotalsByDepartment(); });
  RegisterCommandAction(reports::kSubjectGroupRoomsCommand, [](int) { reports::RunSubjectGroupRoomAssignment(); });
  RegisterCommandAction(reports::kTeacherRoomsCommand, [](int) { reports::RunTeacherRoomAssignment(); });
  RegisterCommandAction(reports::kMixedClassesCommand, [](int) { reports::OpenMixedClassesWindow(); });
  RegisterCommandAction(reports::kCompareTimetablesCommand, [](int) { reports::CompareTimetablesCommand(); });
  RegisterCommandAction(reports::kComparisonSummaryCommand, [](int) { reports::WriteComparisonSummary(); });
  RegisterCommandAction(reports::kComparisonDetailCommand, [](int) { reports::WriteComparisonDetail(); });
  RegisterCommandAction(reports::kCellOccupationCommand, [](int) { reports::OpenCellOccupationWindow(); });
  RegisterCommandAction(reports::kTeacherGroupSubjectsCommand, [](int) { reports::OpenTeacherGroupSubjectsWindow(); });
  RegisterTutorshipCommands();
  RegisterCommandAction(1127, [](int) { runs::PlaceUnitsCommand(0); });
  // This command and 1131 share one run and differ in the gap remover they name.
  RegisterCommandAction(1129, [](int) { runs::AlternateGapRemovers(runs::GapRemover::kIndefinite, 0); });
  RegisterCommandAction(1131, [](int) { runs::AlternateGapRemovers(runs::GapRemover::kRefill, 0); });
  RegisterCommandAction(1133, [](int) { runs::ReducePreferencesRun(); });
  RegisterCommandAction(1137, [](int) { setup::RunPidePrefGrabarPC(); });
  RegisterCommandAction(1128, [](int) { runs::PlaceChangeCommand(); });
  RegisterCommandAction(kCheckFormatsCommand, [](int) { runs::RunCheckFormats(); });
  RegisterCommandAction(kFormatTestCommand, [](int) { runs::RunFormatTestCommand(); });
  setup::InstallTrialDialogs();
  // Assigned after InstallTrialDialogs, so that these three functions are the ones left in place.
  // They reach windows of other folders, and each returns its window's result to the trial.
  setup::TrialDialogs().reviewModifiedBlocks = [] { return units::OpenBloqueModconUnidades(MainWindow()); };
  setup::TrialDialogs().countCellsShortOfTeachers = [] { return reports::OpenPreferenceTotalsWindow(1); };
  setup::TrialDialogs().reviewSameTeacherPairs = [] { return units::WarnSameTeacherGroupPairs(units::kPairsWarning); };
  // 5952 and 10048 are 1856 plus one and two times 4096; the function receives the whole id.
  for (int id : {1856, 5952, 10048}) RegisterCommandAction(id, setup::UnitPreferencesCommand);
  RegisterCommandAction(kNameCaseCommand, [](int) { ui::WarnNameCase(); });
  RegisterCommandAction(kTeacherRecessCommand, [](int) { setup::ReviewTeacherRecesses(); });
  RegisterCommandAction(kTrialCommand, [](int) {
    // Posted and not called, so the totals open as a command of their own, with their own guards,
    // after the dispatch of the trial has ended.
    if (runs::RunTrialPlacement() == 1) platform::PostMsg(MainWindow(), platform::CommandMessage(reports::kPreferenceTotalsCommand));
  });
  // A unit placed without a group opens the timetable editor on the result.
  RegisterCommandAction(1146, [](int) {
    if (runs::PlaceSubjectWithoutGroup() == 1) views::OpenTimetableEditor();
  });
  // It then says in the status line how many of the chosen units it placed.
  RegisterCommandAction(1139, [](int) {
    // Filled in by the placement. Its ran member decides about the notice separately from the
    // result, so the count can be shown even when the editor does not open.
    runs::SimpleUnitsPlaced done;
    if (runs::PlaceSimpleUnitsWithoutGroup(&done) == 1) views::OpenTimetableEditor();
    if (done.ran) services::ShowStatusNotice(runs::SimpleUnitsPlacedText(done));
  });
  RegisterCommandAction(1167, [](int) { runs::BalanceGuardDuties(); });
  RegisterCommandAction(runs::kPlaceRecessGuardsCommand, [](int) { runs::PlaceRecessGuards(); });
  RegisterCommandAction(runs::kShowRecessGuardsCommand,
                        [](int) { runs::ReorganiseRecessGuards(runs::kShowGuardValues, -1); });
  RegisterCommandAction(runs::kReorganiseRecessGuardsCommand,
                        [](int) { runs::ReorganiseRecessGuards(runs::kChooseGuardSubject, -1); });
  RegisterCommandAction(1020, DefaultWindowPlacement);
  RegisterCommandAction(1038, [](int) { RunToolTipsDialog(); });
  RegisterCommandAction(994, [](int) { RunContextMenusDialog(); });
  RegisterCommandAction(1018, [](int) { PrintStringsCommand(); });
  RegisterCommandAction(1165, [](int) { ShowAboutDialog(); });
  RegisterCommandAction(1008, [](int) { PrintOneTimetableCommand(); });
  RegisterCommandAction(1009, [](int) { ui::EditColourTables(MainWindow()); });
  RegisterCommandAction(kMenuListCommand, [](int) {
    // 0 means that no command was chosen. The chosen one is posted, so it passes through its own
    // guards once this command is finished.
    const int chosen = RunMenuListDialog(MainWindow());
    if (chosen != 0) platform::PostMsg(MainWindow(), platform::CommandMessage(chosen));
  });
  RegisterCommandAction(1084, PrepareNextCourseCommand);
  RegisterCommandAction(1117, [](int) {
    data::ReduceTimetableToSelection();
    // The reduction changes which data exist, so the menu items that depend on them are brought up
    // to date.
    UpdateMainMenuState();
  });
}

}  // namespace app
