#pragma once
// The dialogs the screen walks open on the sample school as a user does,
// through a command of a work window's menus or of the main window's, so
// that each is checked as the user sees it.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/dialog_script.h"
#include "platform/types.h"
#include "shell_fixture.h"

namespace apptest {

struct WalkedDialog {
  const char* name;  // the template
  int window;        // the main menu's command that opens the work window; 0: the main window
  int command;       // the command, in that window's menus, that opens the dialog
  int bar = 0;       // a scroll bar that scrolls a list or pane of the dialog; 0: none
  // For a dialog no menu item opens by itself (a field's choice, opened from
  // the data window's field): what opens it, in place of the command.
  void (*open)() = nullptr;
};

// The dialogs the walks reach, one entry for each bar to step.
const std::vector<WalkedDialog>& WalkedDialogs();

// Closes the work window and opens the one of the main menu's command, sized
// as the walks want it; kNoWindow when none opened.
platform::WindowHandle OpenWorkWindow(platform::WindowHandle main, int command);

// Accepts a dialog as a user who takes every element: every row of its
// lists of several rows chosen, then Enter.
void AcceptWithEveryRow(platform::driver::DialogDriver& d);

// Opens the entry's window afresh on the school open in the main window and
// chooses its command (or runs its opener) with the check waiting for its
// dialog; dialogs that open in front of it are accepted (every row chosen)
// on the next tries. Returns "" when
// the check ran, else why the dialog did not open: the window or the command
// missing, or the message boxes and dialogs the command showed instead.
std::string RunOnDialog(platform::WindowHandle main, const WalkedDialog& entry,
                        const std::function<void(platform::driver::DialogDriver&)>& check);

// The shell started on a copy of the sample school.
class SampleSchoolWalk : public StartedShellTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Replaces the open school by a secondary school shaped like a real one
  // (about 1,000 units over 150 groups), written and opened as a file.
  bool OpenSecondarySchool();

 private:
  std::filesystem::path folder_;
};

}  // namespace apptest
