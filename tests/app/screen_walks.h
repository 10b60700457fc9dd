#pragma once
// The dialogs the screen walks open on the sample school as a user does,
// through a command of a work window's menus or of the main window's, so
// that each is checked as the user sees it.
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/testing/dialog_script.h"
#include "platform/testing/screen_capture.h"
#include "platform/types.h"
#include "shell_fixture.h"
#include "tests/fixtures/scratch_folder.h"

namespace apptest {

struct WalkedDialog {
  const char* name;  // the template
  int window;        // the main menu's command that opens the work window; 0: the main window
  int command;       // the command, in that window's menus, that opens the dialog
  int bar = 0;       // a scroll bar that scrolls a list or pane of the dialog; 0: none
  // For a dialog no menu item opens by itself (a field's choice, opened from
  // the data window's field): what opens it, in place of the command.
  void (*open)() = nullptr;
  // What the user does in the work window before the command (the cursor
  // put on the field the command edits); nothing when null.
  void (*before)() = nullptr;
  // The choices the user makes in the dialog before it shows what the walks
  // look at (a class chosen, so that its block's rows are painted).
  void (*choose)(platform::driver::DialogDriver&) = nullptr;
  // What puts back what the entry changed in the school (a trial run takes
  // the classes out of the timetable), once its dialog has closed.
  void (*after)() = nullptr;
};

// A work window of the main menu.
struct WindowCommand {
  const char* name;
  int command;  // of the main menu
  // A control whose value changes by itself and is read again at every paint
  // of the window (the free disk space of the file manager): left out.
  int changingControl = 0;
};

// The main menu's commands that open a work window.
std::span<const WindowCommand> WorkWindows();

// Every cell of the week of every element of the kind (of the element
// `only` when it is not -1) given the mark, as their preference grids mark
// them.
void MarkEveryCell(int kind, int mark, int only = -1);

// The sample school has no tutors: the tutorship windows open on it only
// to say so. A teacher made tutor and co-tutor of a group (which the errors
// window finds), another a tutor of no group, and a group waiting for its
// tutor, so that they show rows.
void GiveTheSchoolTutors();

// Whether the part is the window or lies inside it.
bool PartOfWindow(platform::WindowHandle window, platform::WindowHandle part);

// The rectangle of a window inside a top-level window, in the top-level
// window's client coordinates.
platform::Rect AreaIn(platform::WindowHandle window, platform::WindowHandle part);

// The capture with the area painted over in one colour.
platform::driver::ScreenCapture Without(platform::driver::ScreenCapture capture, const platform::Rect& area);

// What the last command or key put up instead of what a walk waited for:
// the message boxes and the dialogs no script answered; " nothing" when none.
std::string ShownInstead();

// The dialogs the walks reach, one entry for each bar to step.
const std::vector<WalkedDialog>& WalkedDialogs();

// Closes the work window, when one is open.
void CloseWorkWindow();

// Closes the work window and opens the one of the main menu's command, sized
// as the walks want it; kNoWindow when none opened.
platform::WindowHandle OpenWorkWindow(platform::WindowHandle main, int command);

// Accepts a dialog as a user who takes every element: every row of its
// lists of several rows chosen, then Enter.
void AcceptWithEveryRow(platform::driver::DialogDriver& d);

// Opens the entry's window afresh on the school open in the main window and
// chooses its command (or runs its opener) with the check waiting for its
// dialog, after the entry's choices in it; dialogs that open in front of it
// are accepted (every row chosen) on the next tries. Returns "" when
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
  // Opens the sample school again as it was before the test, whatever was
  // done to it or to its file.
  bool ReopenSampleSchool();
  // Puts the file of the sample school's copy back as it was before the
  // test; returns its path.
  std::string RestoreSampleSchoolFile();

 private:
  fixtures::ScratchFolder scratch_{"screen_walk"};
  const std::filesystem::path& folder_ = scratch_.path();
};

}  // namespace apptest
