/*
 * Keeps the main status line and the help topic in step with the menu. ShowMainMenuSelect turns a
 * highlighted item or popup into a command id, ShowMainMenuHelp turns that id into text and topic,
 * and UpdateFileStatus writes the file line directly. They share mainStatusHelpId in ShellState,
 * which remembers what is shown so that repeats are skipped; setting it to -1 forces the next text
 * out.
 */
#include "app/status_help.h"

#include "ui/file_caption.h"

#include "app/command_table.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "files/files.h"
#include "platform/controls.h"
#include "platform/menu.h"

namespace app {
namespace {

// Between the path and the codes caption in the status line.

struct TopicRange {
  // Both ends belong to the range: {1001, 1006, 0} covers six ids.
  int first;
  int last;
  int topic;  // 0: each id is its own topic
};

// Help topics of highlighted commands; ids not listed have none.
constexpr TopicRange kTopics[] = {
    {994, 994, 0}, {999, 999, 0}, {1001, 1006, 0}, {1008, 1010, 0}, {1012, 1027, 0},
    {1030, 1030, 0}, {1034, 1035, 0}, {1037, 1037, 0}, {1039, 1050, 0}, {1053, 1053, 0},
    {1059, 1063, 0}, {1065, 1065, 0}, {1068, 1070, 0}, {1082, 1082, 0}, {1084, 1085, 0}, {1087, 1088, 0},
    {1090, 1091, 0}, {1101, 1111, 0}, {1117, 1119, 0}, {1124, 1131, 0}, {1133, 1135, 0},
    {1138, 1139, 0}, {1141, 1149, 0}, {1163, 1164, 0}, {1166, 1168, 0}, {1171, 1172, 0},
    {1189, 1189, 0}, {1283, 1284, 0}, {1832, 1833, 0}, {1856, 1856, 0}, {2462, 2462, 0},
    {2503, 2503, 0}, {2561, 2561, 0}, {2579, 2579, 0}, {2602, 2602, 0}, {3313, 3313, 0},
    {996, 996, 1060}, {1064, 1064, 1060}, {2603, 2603, 1060}, {2641, 2641, 1060},
    {2645, 2645, 1060}, {1028, 1028, 1027}, {1029, 1029, 1026}, {1031, 1033, 1030},
    {1036, 1036, 1035}, {1038, 1038, 1037}, {1051, 1052, 1050}, {1054, 1058, 1053},
    {1066, 1067, 1065}, {1071, 1081, 1070}, {1112, 1115, 1111}, {2643, 2643, 1111},
    {1116, 1116, 1110}, {1207, 1207, 31149}, {1467, 1467, 1020}, {2454, 2454, 1020},
    {1597, 1599, 1004}, {2199, 2209, 1169},
};

// Popups whose first command shows its own help rather than the popup's.
bool ShowsFirstCommandHelp(int id) {
  for (int own : {1130, 1148, 1856, 1416, 1046, 1283, 1284, 1082, 2454, 1157, 2781}) {
    if (id == own) return true;
  }
  // Only the low twelve bits count here, so 5285 (4096 + 1189) matches as well; the list above
  // compares whole ids.
  const int base = id & 0xFFF;
  return base == 1189 || base == 2602;
}

std::string RecentFileText(int id) {
  return files::RecentFilePath(id - kFirstRecentFileCommand);
}

}  // namespace

std::string BuildFileStatusText() { return ui::CurrentFileStatusText(); }

// The first range that holds the id decides: 1025 lies in {1012, 1027, 0} and is its own topic,
// while 1032 lies in {1031, 1033, 1030} and gives 1030.
int MenuHelpTopic(int id) {
  for (const TopicRange& r : kTopics) {
    if (id >= r.first && id <= r.last) return r.topic == 0 ? id : r.topic;
  }
  return 0;
}

// Goes through ids, not distinct topics, so a shared topic is repeated: 1060 comes from its own id
// and again from 996 and 1064.
std::vector<int> MenuHelpTopics() {
  std::vector<int> topics;
  for (const TopicRange& r : kTopics) {
    for (int id = r.first; id <= r.last; ++id) topics.push_back(MenuHelpTopic(id));
  }
  return topics;
}

std::string CommandStatusText(platform::MenuHandle menu, int id) {
  // The main menu's own help first: some of its ids name other commands in
  // the work windows.
  std::string text = platform::MenuHelpText(menu, id);
  return text.empty() ? services::LoadResString(id) : text;
}

void ShowMainMenuHelp(int id) {
  services::ShellStateData& shell = services::ShellState();
  if (id == shell.mainStatusHelpId) return;
  // Ids above 4095 are looked up by their low twelve bits: 5226 becomes 1130.
  const int masked = id & 0xFFF;
  shell.mainStatusHelpId = masked;
  const bool recentFile = masked >= kFirstRecentFileCommand && masked <= kLastRecentFileCommand;
  std::string text;
  if (recentFile) {
    text = RecentFileText(masked);
  } else if (masked == services::kStrFileLabel) {
    text = BuildFileStatusText();
  } else {
    text = CommandStatusText(platform::WindowMenu(shell.mainWindow), masked);
  }
  // A command without text leaves the previous line standing, but an empty recent-file entry
  // clears it.
  if (!text.empty() || recentFile) services::SetStatusBarText(shell.mainStatusBar, text);
  if (masked != services::kStrFileLabel) shell.helpContextId = MenuHelpTopic(masked);
}

void ShowMainMenuSelect(const platform::Message& message) {
  if ((message.menuFlags & platform::menuflag::kSystemMenu) != 0) {
    if (services::ShellState().mainStatusHelpId != services::kStrFileLabel) {
      services::ShellState().mainStatusHelpId = -1;
      ShowMainMenuHelp(services::kStrFileLabel);
      // ShowMainMenuHelp leaves the topic alone for the file line, so the topic of the last
      // command is cleared here.
      services::ShellState().helpContextId = 0;
    }
    return;
  }
  int item = message.menuItem;
  if ((message.menuFlags & platform::menuflag::kPopup) != 0) {
    const services::PopupFirstCommand first = services::FirstCommandOfPopup(platform::SubMenu(message.menu, message.menuItem));
    int depth = first.depth;
    if (ShowsFirstCommandHelp(first.id)) depth = 0;
    if (first.id == 1061 && depth > 1) depth = 1;
    // A popup takes the id of its first command less the depth: 1071 at depth 1 gives 1070. Listed
    // commands such as 1130 keep their own id, and 1061 at depth 2 is held to 1 and gives 1060. A
    // popup without a command gives 0, which leaves the line unchanged.
    item = first.found ? first.id - depth : 0;
  }
  if (item > 0) ShowMainMenuHelp(item);
}

void UpdateFileStatus() {
  const std::string text = BuildFileStatusText();
  if (text.empty()) return;
  // Written without the repeat check, because the file text can change while its id stays the
  // same.
  services::ShellState().mainStatusHelpId = services::kStrFileLabel;
  services::SetStatusBarText(services::ShellState().mainStatusBar, text);
  if (services::ShellState().workWindow != platform::kNoWindow) services::SetStatusBarText(services::ShellState().workStatusBar, text);
}

}  // namespace app
