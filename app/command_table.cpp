/*
 * Describes the main menu's commands as rows of data and runs them. DispatchCommand finds the row
 * of an id, has the print preview closed where needed, runs the row's guards from left to right,
 * calls the registered action and finally sends the command that brings the work window back. Rows
 * are built once inside Table(), while actions arrive later through RegisterCommandAction, and a
 * command runs when it has both. The guards and the dispatcher share the work window and the
 * current command id in ShellState, and the reopen command in AppState.
 */
#include "app/command_table.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

#include "app/app_state.h"
#include "app/data_guards.h"
#include "app/main_window.h"
#include "app/shared_dialog_commands.h"
#include "app/status_help.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "platform/window.h"

namespace app {
namespace {

constexpr int kStrLeavePreview = 134;

// Commands run at once, without asking to leave the print preview.
constexpr int kHandledFirst[] = {1116, 3313, 2462, 1059, 1161, 1162, 1163, 1164, 1166, 1280};

// Commands whose work window a settings command brings back once it has run
// (the file manager and the tutorships windows note their own command).
constexpr int kReopenedWorkWindows[] = {1105, 1106, 1109, 1118, 1142, 1145, 1147};

// The order of the letters matters: "ncm" asks about the centre name while the work window is
// still open, whereas "cm" sets the command id once the window has closed. Several ids may share a
// cmd value, as 1597 to 1599 do with 1004. Ids that differ by multiples of 4096 are one command
// with a parameter: 9274 is 1082 + 2 * 4096.
std::vector<CommandSpec> BuildSpecs() {
  std::vector<CommandSpec> s = {
      // Archivo
      {1001, "cm", 1001}, {1002, "c", 0}, {1003, "cm", 1003}, {1004, "cm", 1004},
      {1597, "cm", 1004}, {1598, "cm", 1004}, {1599, "cm", 1004}, {1005, "c", 0}, {1006, "cm", 1006},
      {1117, "cm", 1117}, {1034, "m", 1034}, {1040, "m", 1040}, {1084, "m", 1084},
      {1026, "ncm", 1026}, {1027, "ncm", 1027}, {1028, "ncm", 1027}, {1029, "nc", 0},
      {2561, "ncm", 2561}, {2579, "ncm", 2579}, {1008, "", 0},
      {1082, "ncm", 1082}, {5178, "ncm", 1082}, {9274, "ncm", 1082},
      {1049, "ncmu", 1049}, {1054, "cm", 1053}, {1085, "ncmu", 1085}, {2643, "nc", 0},
      {1066, "c", 0}, {1067, "c", 0}, {1064, "ruc", 0}, {2603, "cnm", 2603}, {996, "uc", 0},
      {2641, "cnm", 1060}, {2645, "cnm", 1060}, {1069, "cm", 1069}, {1172, "cm", 1172},
      {1088, "cm", 1088}, {1091, "cm", 1091}, {1135, "cm", 1135}, {1833, "cm", 1833},
      {1059, "m", 1059},
      // Datos and Reparto
      {1105, "cg", 0}, {1106, "cg", 0}, {1107, "cg", 0}, {1108, "cg", 0}, {1109, "cg", 0}, {2790, "cb", 0},
      {3313, "c", 0}, {2503, "c", 0}, {1121, "cg", 0}, {1122, "cg", 0}, {1156, "cg", 0},
      // Horarios
      {1124, "cmb", 1124}, {17514, "rcmu", 17514}, {21610, "", 0}, {1138, "rc", 0},
      {1207, "rc", 0}, {2462, "cm", 2462}, {1125, "cmu", 1125}, {1128, "cmu", 1128}, {1137, "cmu", 1137},
      {1129, "cu", 0}, {1131, "cmu", 1131}, {1133, "cmu", 1133}, {1119, "cmu", 1119}, {1126, "cm", 1126},
      {1127, "cm", 1127}, {1146, "cu", 0}, {1139, "ucm", 1139}, {9288, "cu", 0}, {1167, "cu", 0},
      {1170, "cu", 0}, {1173, "cu", 0}, {1177, "cu", 0},
      // Resultados
      {1142, "cu", 0}, {1150, "cu", 0}, {1856, "uc", 0}, {5952, "uc", 0}, {10048, "uc", 0}, {1862, "c", 0}, {1858, "c", 0},
      {1149, "c", 0},
      {1143, "cu", 0}, {1144, "uc", 0}, {4123, "cu", 0}, {1151, "cu", 0}, {1155, "cu", 0}, {1188, "cu", 0}, {1145, "uc", 0}, {1147, "uc", 0}, {1118, "uc", 0}, {1338, "cu", 0},
      {1152, "cu", 0}, {1153, "cu", 0}, {2591, "cu", 0}, {2590, "cbu", 0},
      {1148, "cu", 0}, {5244, "cu", 0}, {9340, "cu", 0}, {13436, "cu", 0},
      {1132, "cu", 0}, {1157, "co", 0}, {1158, "co", 0}, {2783, "co", 0},
      {2781, "co", 0}, {2782, "co", 0},
      {2602, "ocm", 2602}, {6698, "ocm", 2602}, {10794, "ocm", 2602}, {2593, "ocm", 2593}, {1168, "cu", 0},
      // Opciones
      {1010, "rcm", 1010}, {1045, "rcm", 1045}, {1048, "rcm", 1048}, {1019, "rcm", 1019},
      {1020, "rcm", 1020}, {1467, "", 0}, {1009, "rc", 0}, {1047, "rcm", 1047},
      {994, "rcm", 994}, {1037, "rc", 0}, {1038, "rcm", 1037}, {1039, "", 0}, {1110, "", 0},
      {1116, "", 0}, {1017, "cm", 1017}, {1018, "rcm", 1018}, {999, "", 0}, {1192, "cm", 1192}, {1198, "cm", 31056},
      // Ayuda and commands without a menu item
      {1161, "", 0}, {1162, "", 0}, {1163, "", 0}, {1164, "", 0}, {1166, "", 0},
      {1280, "", 0}, {1165, "c", 0}, {1176, "", 0},
  };
  for (int id = 1022; id <= 1025; ++id) s.push_back({id, "ncm", id});
  for (int id = 1041; id <= 1044; ++id) s.push_back({id, "mnc", id});
  for (int id = 1050; id <= 1052; ++id) s.push_back({id, "mnc", 1050});
  for (int id = 1031; id <= 1033; ++id) s.push_back({id, "ncm", 1030});
  // The ids go in fours with three in use, so 1074 and 1078 are left out.
  for (int id : {1071, 1072, 1073, 1075, 1076, 1077, 1079, 1080, 1081}) s.push_back({id, "ncm", 1070});
  for (int id = 1055; id <= 1058; ++id) s.push_back({id, "cmu", 1053});
  for (int id = 1112; id <= 1115; ++id) s.push_back({id, "nc", 0});
  for (int id : {1068, 1087, 1090, 1134, 1171, 1832}) s.push_back({id, "cm", id});
  for (int id = 1061; id <= 1063; ++id) s.push_back({id, "ucm", 1060});
  // The work window goes before another timetable replaces the data it
  // shows; the recent file asks the save question itself, once it is found.
  for (int id = kFirstRecentFileCommand; id <= kLastRecentFileCommand; ++id) s.push_back({id, "cm", 1169});
  for (int id = 1101; id <= 1104; ++id) s.push_back({id, "c", 0});
  for (int id : {1130, 5226, 9322, 13418}) s.push_back({id, "rcmu", 1130});
  // These are 1189 + 4096 * k for k from 1 to 14 without 5 and 10. With k = 4 * row + column, the
  // gaps, like 0 and 15, are the pairs of a kind with itself.
  for (int id : {5285, 9381, 13477, 17573, 25765, 29861, 33957, 38053, 46245, 50341, 54437, 58533}) {
    s.push_back({id, "ocm", 1189});
  }
  for (int id = 1012; id <= 1016; ++id) s.push_back({id, "rcm", id});
  // The days-and-hours window runs its own guards: it re-sends the reopen command when it closes.
  for (int id : {1283, 1284}) s.push_back({id, "", 0});
  for (int k = 0; k < 8; ++k) s.push_back({platform::CommandWithParameter(1046, k), "", 0});
  for (int kind = 0; kind < 4; ++kind) {
    s.push_back({platform::CommandWithParameter(kCmdSelectElements, kind), "c", 0});
    s.push_back({platform::CommandWithParameter(kCmdReviewType16, kind), "c", 0});
  }
  return s;
}

// The guards of a spec are views of string literals, which live as long as the program, so copying
// a spec into the map is enough.
struct CommandTable {
  std::map<int, CommandSpec> specs;
  std::map<int, CommandAction> actions;
};

CommandTable& Table() {
  static CommandTable table = [] {
    CommandTable t;
    // Keyed by id, so a second row with the same id would replace the first.
    for (const CommandSpec& spec : BuildSpecs()) t.specs[spec.id] = spec;
    return t;
  }();
  return table;
}

bool HandledFirst(int id) {
  for (int first : kHandledFirst) {
    if (first == id) return true;
  }
  return false;
}

// Asks to leave the print preview; true when it is closed (or was not open).
bool LeavePrintPreview() {
  auto& state = AppState();
  if (state.printPreview == platform::kNoWindow) return true;
  if (services::AskYesNoById(kStrLeavePreview, services::kStyleQuestion | services::kStyleSecondDefault) == platform::kAnswerYes) {
    SendCloseMessage(state.printPreview);
  }
  // The result comes from the window and not from the answer, so a preview that stays open after a
  // Yes stops the command just as a No does.
  return !platform::WindowExists(state.printPreview);
}

// Runs the guards of a spec; false when one stops the command.
bool RunGuards(const CommandSpec& spec, int& reopen) {
  // Stops at the first guard that fails, without undoing the earlier ones: with "cu" the work
  // window is already closed when the units turn out to be missing.
  for (char guard : spec.guards) {
    switch (guard) {
      case 'r':
        // Must come before 'c' in a row, because it compares the noted window with the work window
        // that 'c' is about to close. A command noted for a window that is no longer the work
        // window is not taken, and reopen stays 0.
        if (AppState().reopenWindow == platform::kNoWindow || AppState().reopenWindow == services::ShellState().workWindow) {
          reopen = AppState().reopenCommand;
        }
        break;
      case 'c':
        if (CloseWorkWindow() != platform::kNoWindow) return false;
        break;
      case 'm': services::ShellState().currentCommandId = spec.cmd; break;
      case 'n':
        if (!ConfirmBlankCentreName()) return false;
        break;
      case 'g':
        if (!RequireSubjectsAndGroups()) return false;
        break;
      case 'o':
        if (!RequireBlocksOrUnits()) return false;
        break;
      case 'b':
        if (!RequireBlocks()) return false;
        break;
      case 'u':
        if (!RequireUnits()) return false;
        break;
      default: break;
    }
  }
  return true;
}

// Notes the command as the one that reopens the work window it has just
// opened, when that window is one a settings command brings back.
void NoteReopenCommand(int id, platform::WindowHandle workBefore) {
  const platform::WindowHandle work = services::ShellState().workWindow;
  // An unchanged handle means that the action opened no new work window, so the earlier note
  // stands.
  if (work == platform::kNoWindow || work == workBefore) return;
  if (std::find(std::begin(kReopenedWorkWindows), std::end(kReopenedWorkWindows), id) == std::end(kReopenedWorkWindows)) return;
  AppState().reopenCommand = id;
  AppState().reopenWindow = work;
}

}  // namespace

// The pointer stays valid for the rest of the run, since the rows are not changed after Table()
// has built them.
const CommandSpec* FindCommandSpec(int id) {
  const auto& specs = Table().specs;
  const auto it = specs.find(id);
  return it == specs.end() ? nullptr : &it->second;
}

// Goes through the rows in order of id and may return a topic more than once: 1004 comes four
// times.
std::vector<int> CommandHelpTopics() {
  std::vector<int> topics;
  for (const auto& [id, spec] : Table().specs) {
    if (spec.cmd != 0) topics.push_back(spec.cmd);
  }
  return topics;
}

void RegisterCommandAction(int id, CommandAction action) { Table().actions[id] = std::move(action); }

bool CommandAvailable(int id) {
  const auto& actions = Table().actions;
  const auto it = actions.find(id);
  // An empty function counts as no action, so registering one makes a command unavailable.
  return it != actions.end() && it->second;
}

void DispatchCommand(int id) {
  auto& state = AppState();
  state.closing = false;
  const CommandSpec* spec = FindCommandSpec(id);
  // The preview question comes last, so nobody is asked to leave the preview for an id that has no
  // row or no action.
  if (spec != nullptr && CommandAvailable(id) && (HandledFirst(id) || LeavePrintPreview())) {
    // Only commands that set the current command id clear it again: help
    // asked from a dialog keeps the id of the command that opened the dialog.
    const bool setsCommandId = spec->guards.find('m') != std::string_view::npos;
    int reopen = 0;
    if (RunGuards(*spec, reopen)) {
      // A copy, so that the callable outlives the call even if the action registers another one
      // under the same id.
      const CommandAction action = Table().actions[id];
      // Read after the guards, so a window closed by 'c' is not taken for the one the action
      // opens.
      const platform::WindowHandle workBefore = services::ShellState().workWindow;
      action(id);
      NoteReopenCommand(id, workBefore);
      // Cleared before the reopen command is sent, so that command does not start under this one's
      // id.
      if (setsCommandId) services::ShellState().currentCommandId = 0;
      // The action may have closed the main window, and then there is nothing to send to.
      if (reopen != 0 && platform::WindowExists(services::ShellState().mainWindow)) {
        platform::SendMsg(services::ShellState().mainWindow, platform::CommandMessage(reopen));
      }
    }
    // Also covers a command stopped by a guard after 'm' had set the id.
    if (setsCommandId) services::ShellState().currentCommandId = 0;
  }
  // Done for unknown and stopped commands too, so status line and help context start afresh after
  // each dispatch.
  if (services::ShellState().mainStatusHelpId != services::kStrFileLabel) ShowMainMenuHelp(services::kStrFileLabel);
  services::ShellState().helpContextId = 0;
}

}  // namespace app
