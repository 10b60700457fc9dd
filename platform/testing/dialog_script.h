#pragma once
// Scripts that run when a named dialog opens: they set controls, choose list
// rows, press buttons and keys, and read what the dialog shows, as the user
// would. A dialog that opens with no script waiting is answered with Escape's
// command 2 and noted, so a test never waits on a dialog nobody drives.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform {
class Canvas;
}

namespace platform::driver {

class DialogDriver {
 public:
  explicit DialogDriver(WindowHandle dialog) : dialog_(dialog) {}

  WindowHandle Handle() const { return dialog_; }
  std::string TemplateName() const;
  std::string Caption() const;

  // Reading what the dialog shows.
  std::string Text(int id) const;
  bool Checked(int id) const;
  bool Enabled(int id) const;
  bool Shown(int id) const;
  bool Focused(int id) const;
  std::vector<std::string> Rows(int id) const;   // list or combo rows
  std::vector<int> SelectedRows(int id) const;   // list rows; the current row of a combo
  bool IsOpen() const;
  // Where a control lies in the dialog's client area, in pixels, and the
  // width its box and text need to show whole (0 for a missing control).
  Rect ItemRect(int id) const;
  int NeededWidth(int id) const;
  // Has the dialog draw a row of its owner-drawn control in the rectangle on
  // the canvas (a RecordingCanvas's, to read what it wrote); `action` the
  // itemaction bits (a list paints its rows with kDrawEntire).
  void DrawRow(int id, int row, const Rect& rect, Canvas& canvas, std::intptr_t itemData = 0,
               unsigned action = 0) const;

  // Acting on it.
  void SetText(int id, std::string_view text);    // replaces the whole text
  void Type(int id, std::string_view text);       // key by key at the caret, through any key filter
  // A button (check boxes and radio buttons change). A greyed or missing
  // control takes no click, as for the user: nothing happens and the click is
  // reported to the handler of OnRefusedClick.
  void Click(int id);
  // A click on a list row; ctrl/shift as held (extended lists add or extend).
  void ClickRow(int id, int row, bool ctrl = false, bool shift = false);
  void DoubleClickRow(int id, int row, bool ctrl = false, bool shift = false);  // ctrl/shift as held
  void ChooseComboRow(int id, int row);           // as picked from the drop-down
  void Focus(int id);
  // A key (key:: code of message.h) to the control that has the focus.
  void PressKey(int virtualKey, bool shift = false, bool ctrl = false);

 private:
  WindowHandle dialog_;
};

using DialogScript = std::function<void(DialogDriver&)>;

// Runs the script the next time the named dialog (any case) opens; scripts
// for one name run in the order given.
void OnDialog(std::string_view templateName, DialogScript script);

// Modal dialogs that opened with no script waiting, and those a script or
// command 2 left open (those are closed with result 2), by template name.
const std::vector<std::string>& UnscriptedDialogs();

// Who hears of a click the user could not make (the text names the dialog
// and the control); the test programs fail the running test with it.
// Returns the handler it replaces.
std::function<void(const std::string&)> OnRefusedClick(std::function<void(const std::string&)> report);

// Forgets the waiting scripts and the notes above.
void ClearDialogScripts();

// Puts the scripts in charge of the dialogs (done by InstallTestDriver).
void InstallDialogScripts();

}  // namespace platform::driver
