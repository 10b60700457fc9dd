#pragma once
// The command table of the distribution window: each command with its
// action and the rules that enable it.
#include <functional>
#include <vector>

namespace departments {

// What the enabling rules test.
enum Rule : unsigned {
  kAlways = 0,
  kNoMove = 1u << 0,
  kChosen = 1u << 1,          // a department is selected in the pick list
  kHasFileName = 1u << 2,
  kUndoAvailable = 1u << 3,
  kGridFocus = 1u << 4,
  kNotesOfChosen = 1u << 5,   // a chosen department has a note
  kNotCombined = 1u << 6,
  kOwnTest = 1u << 7,         // the command's own test
};

struct Command {
  int id;
  std::function<void(int)> action;  // none: the command stays greyed
  unsigned rules;
  std::function<bool()> test;
};

// Adds the commands that change the distribution (moving, assigning,
// adding and removing copies, hours and automatic notes).
void AddEditingCommands(std::vector<Command>& commands);
// Adds the prints, the searches and note jumps, the cursor colour and the
// notes dialog.
void AddFindingAndPrintCommands(std::vector<Command>& commands);
// Whether the rules of the command hold now.
bool DistributionCommandEnabled(int id);

}  // namespace departments
