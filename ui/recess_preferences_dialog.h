#pragma once
// ElijaPrefRec: the preference marks of every subject in one recess period,
// day by day, with the subjects that still have a unit placeable there.
#include <string_view>

#include "platform/types.h"

namespace ui {

// The mark of a letter: "B" 0, "?" 1, "!" 2, "N" 3, anything else 4.
int MarkOfLetter(std::string_view text);

// Opens ElijaPrefRec for the recess period in a modal level: 1 to go on,
// 0 to stop.
int RunRecessPreferences(platform::WindowHandle owner, int period);

// Marks in the element mark array the subjects that have a unit with some
// day still free in the recess period; the number marked.
int CountSubjectsWithFreeUnit(int period);

}  // namespace ui
