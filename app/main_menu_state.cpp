// Enabling and check marks of the main menu and the tool bar.
#include <functional>
#include <initializer_list>

#include "app/app_state.h"
#include "app/command_table.h"
#include "app/export_systems.h"
#include "app/main_window.h"
#include "departments/departments.h"
#include "files/admin_codes.h"
#include "interchange/timetable_exports.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "setup/setup.h"
#include "model/records/model_header.h"
#include "model/undo/undo.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace app {
namespace {

// A snapshot taken once per update and handed to DataAllows, so that the menu and the tool bar are
// judged by the same three facts.
struct DataPresent {
  bool subjectsAndGroups = false;
  bool units = false;
  bool blocks = false;
};

DataPresent CurrentData() {
  DataPresent d;
  // Both kinds must be present: subjects without a group count as no data.
  d.subjectsAndGroups = model::ElementCount(model::kCountSubjects) > 0 &&
                        model::ElementCount(model::kCountGroups) > 0;
  d.units = model::UnitCount() > 0;
  d.blocks = model::BlockCount() > 0;
  return d;
}

bool In(int id, std::initializer_list<int> ids) {
  for (int i : ids) {
    if (i == id) return true;
  }
  return false;
}

bool InRange(int id, int first, int last) { return id >= first && id <= last; }

// Commands that need subjects, groups and units. "Poner asignatura sin
// grupo..." (1146) stays enabled: its own guard names what is missing.
bool NeedsUnits(int id) {
  // 1146 lies inside the range 1142 to 1147 below, so it has to be let through first; tested after
  // the list, the exception would have no effect.
  if (id == 1146) return false;
  return In(id, {1029, 1082, 5178, 9274, 1085, 1597, 1598, 2643, 1008, 2462, 1167, 1119, 1133,
                 1130, 5226, 9322, 13418, 17514, 21610, 1131, 1139, 1118, 1168, 1149, 1132,
                 996, 2641, 2645, 995, 9288, 1170, 1173, 1177, 1150, 1148, 5244, 9340, 13436,
                 1152, 1153, 2591}) ||
         InRange(id, 1031, 1033) || InRange(id, 1041, 1044) || InRange(id, 1049, 1052) ||
         InRange(id, 1071, 1073) || InRange(id, 1075, 1077) || InRange(id, 1079, 1081) ||
         InRange(id, 1055, 1058) || InRange(id, 1112, 1115) || InRange(id, 1125, 1129) ||
         InRange(id, 1142, 1147) || InRange(id, 1061, 1064);
}

// These ids are compared whole, with the kind bits above 4095. The first twelve are 1189 plus a
// multiple of 4096 (5285 = 1189 + 4096), and the last three are 2602 plus 0, 4096 and 8192.
// Masking the id before the call would break the match.
bool IsTotalsCommand(int id) {
  return In(id, {5285, 9381, 13477, 17573, 25765, 29861, 33957, 38053, 46245, 50341, 54437,
                 58533, 2602, 6698, 10794});
}

// The first rule that matches decides, so an id in an earlier list does not reach the later ones.
// An id that matches no rule is allowed, which leaves the decision to CommandAvailable.
bool DataAllows(int id, const DataPresent& d) {
  if (In(id, {1117, 1157, 1158, 2783, 2781, 2782})) return d.subjectsAndGroups && (d.units || d.blocks);
  if (id == 1003) return !services::ShellState().currentFilePath.empty();
  if (InRange(id, 1022, 1025)) {
    // The index id - 1022 is also the element kind that is counted. The last two kinds need more
    // than one element: 1024 gives index 2, where a count of 1 fails the test 1 > 1 and a count of
    // 2 passes.
    constexpr int kDefaultCounts[] = {0, 0, 1, 1};
    return model::ElementCount(id - 1022) > kDefaultCounts[id - 1022];
  }
  if (In(id, {1026, 1027, 1028, 1124})) return d.subjectsAndGroups && d.blocks;
  if (NeedsUnits(id)) return d.subjectsAndGroups && d.units;
  if (id == 1034) return setup::JoinEqualPeriodsAvailable();
  if (In(id, {1083, 1207})) return model::ElementCount(model::kCountGroups) > 0;
  // System 0 is a real one (command 1069), so the test is >= 0; -1 means that the id is no export
  // command.
  if (ExportSystem(id) >= 0) {
    return files::CodesActiveFor(ExportSystem(id)) && interchange::HasRegionalWriter(ExportSystem(id)) && d.subjectsAndGroups &&
           d.units;
  }
  if (InRange(id, 1105, 1109)) return d.subjectsAndGroups;
  if (id == 2503) return model::ElementCount(model::kCountSubjects) > 0;
  if (In(id, {2561, 2579})) return departments::DistributionTableUsed();
  if (IsTotalsCommand(id)) return d.subjectsAndGroups && (d.units || d.blocks);
  // A negative age in the first undo slot disables the command.
  if (id == 3313) return model::UndoSlot(0).age >= 0;
  if (id == 1037) return AppState().toolBar != platform::kNoWindow;
  return true;
}

// A command is enabled when it has an action and the data allow it.
bool CommandEnabled(int id, const DataPresent& data) { return CommandAvailable(id) && DataAllows(id, data); }

}  // namespace

// The numbers 0 to 5 go on to the code and writer checks in DataAllows, so a new command must take
// the number those checks know its system by.
int ExportSystem(int id) {
  switch (id) {
    case 1069: return 0;
    case 1088: return 1;
    case 1091: return 2;
    case 1135: return 3;
    case 1172: return 4;
    case 1833: return 5;
    default: return -1;
  }
}

// The menu items and the tool-bar buttons follow one rule over the whole
// command table.
void UpdateMainMenuState() {
  const platform::WindowHandle main = services::ShellState().mainWindow;
  const platform::MenuHandle menu = platform::WindowMenu(main);
  const DataPresent data = CurrentData();
  // Held in a std::function because the lambda calls itself for each submenu. An entry that opens
  // a submenu is neither enabled nor greyed itself; only the commands inside it are.
  std::function<void(platform::MenuHandle)> walk = [&](platform::MenuHandle popup) {
    const int count = platform::MenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
      const platform::MenuHandle sub = platform::SubMenu(popup, i);
      if (sub != platform::kNoMenu) {
        walk(sub);
        continue;
      }
      const int id = platform::MenuItemIdAt(popup, i);
      // The recent-file entries are enabled by the recent-file list, by their paths.
      if (id <= 0 || InRange(id, kFirstRecentFileCommand, kLastRecentFileCommand)) continue;
      platform::EnableMenuItem(popup, platform::MenuItemRef::Position(i),
                               CommandEnabled(id, data) ? platform::ItemEnable::Enabled : platform::ItemEnable::Grey);
    }
  };
  if (menu != platform::kNoMenu) walk(menu);

  const platform::WindowHandle bar = AppState().toolBar;
  // Without a tool bar only the menu is updated.
  if (bar != platform::kNoWindow) {
    for (int id : platform::ToolButtonCommands(bar)) {
      if (id > 0) platform::EnableToolButton(bar, id, CommandEnabled(id, data));
    }
  }
  platform::RedrawMenuBar(main);
}

// The marks come from the stored preferences, not from the state of a window. 1110 shows the same
// bit that OpenInitialFile tests before it reopens the last file.
void UpdateMainMenuChecks() {
  const platform::MenuHandle menu = platform::WindowMenu(services::ShellState().mainWindow);
  if (menu == platform::kNoMenu) return;
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(1037), services::pref::Byte(services::pref::kToolBarShown) != 0);
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(1039), services::pref::Byte(services::pref::kChangeCursor) != 0);
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(1110),
                          services::pref::AnyBit(services::pref::kStartOptions, services::pref::kRecoverLastBit));
}

}  // namespace app
