#pragma once
// What the set-up's dialogs have in common: the ids of the standard buttons,
// the keys of the lists' notes and search, the strings of the questions and
// messages they share, and the one-line calls on their controls and focus.
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/types.h"
#include "platform/window.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"

namespace setup {

// The standard buttons.
constexpr int kAccept = 1;
constexpr int kCancel = 2;
constexpr int kHelpButton = 1161;

// F2 searches a list, F12 opens the notes of its element.
constexpr int kSearchKey = services::KeyCommand(platform::key::kF2);
constexpr int kNotesKey = services::KeyCommand(platform::key::kF12);

// Strings.
constexpr int kStrAreYouSure = 3;
constexpr int kStrAbandonChanges = 6;
constexpr int kStrDone = 621;          // "Terminado correctamente"
constexpr int kStrYes = 16950;
constexpr int kStrNo = 16951;

// The file choice that saves the timetable under another name.
constexpr int kTimetableFile = 6;
constexpr int kSaveFileAs = 3;

inline platform::WindowHandle Item(platform::WindowHandle dialog, int id) { return platform::DialogItem(dialog, id); }

inline bool Ticked(platform::WindowHandle dialog, int id) {
  return platform::ItemCheck(dialog, id) == platform::CheckState::Checked;
}
inline void Tick(platform::WindowHandle dialog, int id, bool on) {
  platform::CheckItem(dialog, id, on ? platform::CheckState::Checked : platform::CheckState::Unchecked);
}

// A question whose default answer is "No"; true for "Sí".
inline bool AskYes(int stringId) {
  return services::AskYesNoById(stringId, services::kStyleQuestion | services::kStyleSecondDefault) == platform::kAnswerYes;
}

// The control of the dialog that has the focus: the focused window, or its
// parent when that is a child of a control (the edit of a combo box).
inline platform::WindowHandle FocusedControl(platform::WindowHandle dialog) {
  const platform::WindowHandle focus = platform::FocusedWindow();
  if (focus == platform::kNoWindow) return focus;
  return platform::ParentOf(focus) == dialog ? focus : platform::ParentOf(focus);
}

// The focus back to the work window, or to the main window without one.
inline void GiveFocusBack() {
  const services::ShellStateData& shell = services::ShellState();
  platform::GiveFocus(shell.workWindow != platform::kNoWindow ? shell.workWindow : shell.mainWindow);
}

}  // namespace setup
