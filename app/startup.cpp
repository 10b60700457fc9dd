/*
 * Takes the run from the command line to its exit code. StartUp passes a chain of checks in a
 * fixed order: screen, settings file, window classes and main window, backup question and
 * password, data model, initial file. Checks that fail before the main window exists return
 * directly, later ones go through ShutDown with the stage reached. The steps share AppState and
 * ShellState, so the paths must be built before the settings are opened, and the main window must
 * exist before the windows and controls placed on it.
 */
#include "app/startup.h"

#include <filesystem>

#include "app/access_password.h"
#include "app/app_state.h"
#include "app/file_manager.h"
#include "app/data_guards.h"
#include "app/initial_file.h"
#include "app/main_window.h"
#include "app/message_loop.h"
#include "app/shutdown.h"
#include "app/single_instance.h"
#include "app/status_help.h"
#include "app/notifications_registration.h"
#include "app/tool_bar.h"
#include "app/undo_dialog.h"
#include "data/data.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/polling.h"
#include "services/screen_fonts.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "files/default_conditions.h"
#include "files/file_primitives.h"
#include "files/files.h"
#include "files/settings_file.h"
#include "blocks/blocks.h"
#include "units/units.h"
#include "views/views.h"
#include "ui/conditions_list_window.h"
#include "ui/element_list.h"
#include "ui/notes_editor.h"
#include "ui/preferences_popup.h"
#include "model/records/day_tables.h"
#include "model/records/elements.h"
#include "model/undo/undo.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/os.h"
#include "platform/window.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr int kMinScreenWidth = 800;
constexpr int kMinScreenHeight = 600;
constexpr int kStrScreenTooSmall = 4120;
constexpr int kStrCancel = 699;
constexpr int kViewTimetablesCommand = 1149;
constexpr const char* kAutoBackupName = "\xC2\xB1" "bk" "\xC2\xB1" ".tod";  // "±bk±.tod"
constexpr const char* kTemporaryName = "vako_pre.vpe";

bool ScreenLargeEnough() {
  const platform::Size screen = platform::ScreenSize();
  AppState().screenSize = screen;
  // Both sides must reach the minimum: 1024 by 600 passes, 1024 by 599 does not.
  if (screen.width >= kMinScreenWidth && screen.height >= kMinScreenHeight) return true;
  services::RunCentredMessageBox(platform::kNoWindow, services::LoadResString(kStrScreenTooSmall), "", services::kStyleStop);
  return false;
}

// The program folder holds the settings file. When it is not the folder the
// program was installed in, the default settings file shipped there is copied
// in at the first start.
void BuildPaths() {
  auto& state = AppState();
  // File names are appended to the folder directly, so the folder string has to end in its
  // separator.
  state.programFolder = files::ProgramFolder();
  state.settingsPath = state.programFolder + files::kSettingsFileName;
  const std::string install = files::GetProgramFolder();
  std::error_code error;
  // The error code keeps a failed check or copy from throwing; the start goes on and OpenSettings
  // reports what it finds. Without copy options, copy_file refuses to overwrite an existing
  // target, so settings already in the folder survive.
  if (install != state.programFolder && !fs::exists(state.settingsPath, error)) {
    fs::copy_file(install + files::kSettingsFileName, state.settingsPath, error);
  }
  services::ShellState().helpFilePath = services::HelpStartPagePath(install);
  state.autoBackupPath = state.programFolder + kAutoBackupName;
  state.temporaryPath = state.programFolder + kTemporaryName;
  state.currentFolder = state.programFolder;
}

bool OpenSettings() {
  const std::string& path = AppState().settingsPath;
  switch (files::OpenSettingsFile(path)) {
    // The open settings file acts as the lock: a run that holds it is asked to show itself, and
    // this start ends without a message of its own.
    case files::SettingsOpen::HeldByOther:
      AskRunningProgramToShow();
      return false;
    case files::SettingsOpen::Missing:
      services::ShowFileNotFound(path);
      return false;
    case files::SettingsOpen::CannotOpen:
      services::ShowErrorByIdWithText(files::kStrOpenError, path, '\n');
      return false;
    case files::SettingsOpen::Opened: break;
  }
  return files::ReadStartupSettings();
}

// Stops at the first class that cannot be registered. The three classes looked up by name are
// registered only when they are not there yet.
bool RegisterClasses() {
  platform::WindowClass main;
  main.name = kMainWindowClass;
  main.procedure = ProgHorTodWndProc;
  // The class name also names the menu resource, and LoadTablesAndMenus loads the accelerators
  // under it too, so the three must be renamed together.
  main.menuName = kMainWindowClass;
  if (!platform::WindowClassRegistered(main.name) && !platform::RegisterWindowClass(main)) return false;
  if (!platform::WindowClassRegistered("ProgHorProgEdi") && !ui::RegisterNotesEditorClass()) return false;
  if (!platform::WindowClassRegistered("ProgHorProgCI") && !ui::RegisterConditionsListClass()) return false;
  if (!data::RegisterDataWindowClasses()) return false;
  if (!views::RegisterViewWindowClasses()) return false;
  if (!blocks::RegisterBlocksWindowClasses()) return false;
  if (!units::RegisterUnitsWindowClasses()) return false;
  return RegisterFileManagerClass();
}

bool CreateMainWindow(const services::WindowPlacement& p) {
  platform::WindowSpec spec;
  spec.className = kMainWindowClass;
  spec.title = services::LoadResString(kStrProgramTitle);
  spec.style = platform::kStyleOverlappedWindow | platform::kStyleClipChildren;
  // The rectangle takes edges, not a size: x 100 with width 800 gives a right edge of 900.
  spec.rect = {p.x, p.y, p.x + p.width, p.y + p.height};
  // Only success is returned. The later steps read the handle from ShellState, so it has to be
  // stored there by the time the window is made.
  return platform::CreateAppWindow(spec) != platform::kNoWindow;
}

// The "Cancelar" button of the generation runs, hidden until a run shows it.
void CreateCancelButton() {
  const auto& fonts = services::ShellState().fonts;
  platform::ControlTemplate button;
  button.kind = platform::ControlKind::Button;
  button.className = "BUTTON";
  button.text = services::LoadResString(kStrCancel);
  button.id = services::kCancelRunButtonId;
  // Measured in characters so that the button follows the font: with characters 8 wide and 16 high
  // it sits at 480, 400 and is 144 by 32.
  const int x = 60 * fonts.fixedCharWidth;
  const int y = 25 * fonts.fixedLineHeight;
  platform::CreateControl(services::ShellState().mainWindow, button,
                          {x, y, x + 18 * fonts.fixedCharWidth, y + 2 * fonts.fixedLineHeight});
}

void ListFixedDrives() {
  auto& folders = services::ShellState().fixedDriveFolders;
  // Gives each fixed drive one empty folder entry and drops what the list held before.
  folders.assign(platform::FixedDrives().size(), std::string());
}

void ShowMainWindow(bool maximised) {
  const platform::WindowHandle main = services::ShellState().mainWindow;
  platform::ShowWindowAs(main, maximised ? platform::ShowMode::Maximised : platform::ShowMode::Normal);
  platform::RepaintNow(main);
}

void LoadTablesAndMenus() {
  auto& state = AppState();
  UpdateMainTitle();
  model::BuildDayTables();
  state.mainAccelerators = platform::LoadAcceleratorResource(kMainWindowClass);
  files::RecentFileList(1);
  state.toolBar = CreateToolBar(services::ShellState().mainWindow);
}

// Ends a start-up that stopped after the main window was made.
bool StopStartUp(ShutDownFrom from) {
  ShutDown(from);
  return false;
}

}  // namespace

bool StartUp(std::string_view commandLine) {
  if (!ScreenLargeEnough()) return false;
  BuildPaths();
  if (!OpenSettings()) return false;
  // The placement as the settings file keeps it: the main window's first
  // size message, sent when it is made, already rewrites the record.
  const services::WindowPlacement placement = services::ReadWindowPlacement(services::kMainWindowRecord);
  // At this point the settings file is what has to be given back, so it is closed here and
  // ShutDown is not involved.
  if (!RegisterClasses() || !CreateMainWindow(placement)) {
    files::CloseSettingsFile();
    return false;
  }
  // The fonts come before the controls, because CreateCancelButton takes its position and size
  // from their character width and line height.
  services::CreateScreenFonts();
  ui::CreateNotesEditor(services::ShellState().mainWindow);
  // The lists measure their columns and rows in the list font from the
  // start, not only once a timetable brings a font of its own.
  ui::ApplyListFont();
  ui::CreateConditionsListWindow(services::ShellState().mainWindow);
  ui::CreatePreferencesPopup();
  CreateCancelButton();
  services::InstallMessageFilterHook();
  // A refused backup question skips the password. Both stops come before the data model is reset,
  // so CloseOnly is enough and the auto-backup file stays for the next start.
  if (!AutoBackupCheck(true) || AccessPasswordCheck(kPasswordAtStartUp) == 0) {
    return StopStartUp(ShutDownFrom::CloseOnly);
  }
  ListFixedDrives();
  ShowMainWindow(placement.state != 0);
  // ResetDataModel runs only when the default conditions were started. From here on a failure uses
  // Release, which also frees tables and deletes the temporary and auto-backup files.
  if (!files::StartDefaultConditions() || model::ResetDataModel(1) == 0) return StopStartUp(ShutDownFrom::Release);
  LoadTablesAndMenus();
  if (!OpenInitialFile(commandLine)) return StopStartUp(ShutDownFrom::Release);
  UpdateMainMenuState();
  UpdateMainMenuChecks();
  if (AppState().viewOnly) {
    // Posted rather than called, so the views open once the message loop runs, after the remaining
    // steps below.
    platform::PostMsg(services::ShellState().mainWindow, platform::CommandMessage(kViewTimetablesCommand));
  }
  model::AllocateUndoBuffers();  // reports a failure itself; the start goes on
  // No menu id equals -1, so the call below cannot be skipped as a repeat of the help already
  // shown.
  services::ShellState().mainStatusHelpId = -1;
  ShowMainMenuHelp(services::kStrFileLabel);
  // Comes last, so a later start is answered only by a run whose start-up is complete.
  ListenForLaterStarts();
  return true;
}

int RunMessageLoopAndShutDown() {
  AppState().loopEntered = true;
  const int code = RunMessageLoop();
  // Listening ends before ShutDown, so that a run which is closing no longer answers later starts.
  StopListening();
  ShutDown(ShutDownFrom::WriteBack);
  return code;
}

int RunProgram(int argc, char** argv) {
  RegisterNotifications();
  RegisterShellCommands();
  // LoadResources answers with an empty string on success. Any other answer ends the run with code
  // 0, the same code as a stopped start-up.
  if (!platform::LoadResources().empty()) return 0;
  if (!StartUp(JoinCommandLine(argc, argv))) return 0;
  return RunMessageLoopAndShutDown();
}

}  // namespace app
