#pragma once
// The editor's search of unmet preferences: Shift+F6 goes to the next
// element of the current kind whose chosen conditions are broken and lists
// them in the preferences popup; the dialog PrefCargadasVEdi shows every
// element's unmet counts per condition, lets the user choose the conditions
// to search, sort the elements by a column and pick one.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace views {

constexpr int kUnmetSearchCommand = 1572;
constexpr int kUnmetDialogCommand = 2572;
constexpr int kKeepOrderFlag = 0x10000;

// Commands 1572 and 2572; true when the command is one of them.
bool RunUnmetPreferencesCommand(int command);
bool IsUnmetPreferencesCommand(int command);
// SearchUnmetPreferences: the search, or the dialog for command 2572 or
// when no chosen condition of the current kind is broken.
void SearchUnmetPreferences(int command);

// What the dialog shows of the filled grid: the columns with a nonzero
// total, then the totals column; for teachers per shown column the highest
// value from teacher 1 (maximum in the upper 16 bits) and how many teachers
// reach it (lower 16 bits).
struct UnmetView {
  std::vector<int> shownColumns;
  std::vector<std::uint32_t> teacherMaxima;
};
UnmetView& CurrentUnmetView();
// The dialog over the owner: -1, or the chosen element + 1 (0 for none)
// with kKeepOrderFlag when ended by "Dejar orden".
int RunUnmetPreferencesDialog(platform::WindowHandle owner);

}  // namespace views
