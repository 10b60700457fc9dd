#pragma once
// The popups and tips that the work windows show beside what the user points
// at, each with how a user shows it on the sample school, for the walks that
// look at them.
#include <span>
#include <string>

#include "platform/types.h"

namespace apptest {

struct TransientCase {
  const char* name;
  int window;  // the main menu's command that opens the work window
  // Shows the transient as the user does, for what the cursor or the
  // pointer is on; step 1 after the cursor moved on with Down.
  void (*show)(int step);
  std::string (*shown)();              // what it shows; "" while hidden
  platform::WindowHandle (*popup)();   // the transient window itself
  void (*prepare)() = nullptr;
  // Whether the work window has a menu bar of its own; without one the
  // command is the main window's.
  bool ownMenuBar = true;
  // The user's answers to the dialogs the command asks before its window
  // opens (the scripts that answer them, waiting before the command);
  // nothing when null.
  void (*answer)() = nullptr;
};

std::span<const TransientCase> TransientCases();

// The tips the program shows that no case can show, each with why: the walk
// prints them among what it could not reach.
struct UnreachableTransient {
  const char* name;
  const char* why;
};

std::span<const UnreachableTransient> UnreachableTransients();

// A key where the keyboard is, as the user types it: through the program's
// own message loop, which applies the keys of the window's menus.
void TypeKey(int virtualKey, unsigned modifiers = 0);

// Opens the case's work window afresh and shows the transient as a user
// does; "" when it shows, else why not.
std::string ShowTransient(platform::WindowHandle main, const TransientCase& c);

// Hides every popup and tip the cases show.
void HideTransients();

// Hides them and puts back what the cases changed: the editor's hover state,
// the dialog scripts and the test clock.
void PutBackAfterTransients();

}  // namespace apptest
