#pragma once
// Status-line help of the work windows: the help text of the menu entry
// under the mouse in the work window's own status bar.
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/message.h"

namespace services {

// String 556: "Archivo: ", shown with the current file.
constexpr int kStrFileLabel = 556;

// A work window's MenuSelect: the help the menu's resource gives the item
// (platform::MenuHelpText), else the string of its id.
void ShowMenuHelpInStatus(const platform::Message& menuSelect);
// Writes string id into the work window's status bar (556: the file text);
// nothing when that text is the one shown last. A work window without a
// status bar (the report windows' grids) shows it in the main window's.
void ShowStatusText(int id);
// A notice for the user in the status line of the main window and of the
// work window open over it (the next menu help replaces it).
void ShowStatusNotice(const std::string& text);
// The notice of files written: "Archivo escrito: " and the path of one file,
// "Archivos escritos: n en " and the folder of several (nothing for none).
void ShowFilesWrittenNotice(const std::vector<std::filesystem::path>& files);
// Forgets the text shown last (a new work window starts with none).
void ResetWorkStatusHelp();

// The first command of a popup, found through the first items of its
// sub-popups, and the number of popup levels down to it (1: in the popup
// itself). A popup's help string is the one just below that command's id,
// one less per level.
struct PopupFirstCommand {
  bool found = false;
  int id = 0;
  int depth = 0;
};
PopupFirstCommand FirstCommandOfPopup(platform::MenuHandle popup);

// The string id that helps with what a work window's MenuSelect names: the
// low 12 bits of a plain item's command; for a popup the one below its first
// command (PopupFirstCommand), or that command's own id when it is one of
// `ownHelpFirsts`, or `blankId` when it is one of `blankFirsts`; 0 for a
// popup without commands. kMenuHelpSystem for the system menu and
// kMenuHelpClosed when the menu closed.
constexpr int kMenuHelpClosed = -1;
constexpr int kMenuHelpSystem = 1;
struct MenuHelpRules {
  std::span<const int> ownHelpFirsts;
  std::span<const int> blankFirsts;
  int blankId = 0;
};
int MenuSelectHelpId(const platform::Message& menuSelect, const MenuHelpRules& rules);
// Writes the text into the first part of a status bar, when the bar exists.
void SetStatusBarText(platform::WindowHandle bar, const std::string& text);

}  // namespace services
