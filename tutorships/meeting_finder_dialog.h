#pragma once
// The meeting finder's dialog (ProfEtcp or ProfEtcp1) and what its commands
// share.
#include <string>

#include "platform/types.h"

namespace tutorships {

constexpr int kRowList = 200;
// The list layout whose row height the rows of the finder's lists take.
constexpr int kRowLayoutId = 153;
constexpr int kMeetingHelpTopic = 31148;
// The view type of the element colours in the finder's lists.
constexpr int kMeetingViewType = 19;

// The character width and the row height of the finder's lists.
int MeetingCharWidth();
int MeetingRowHeight();
// The two parts of an element's code-and-level text: the five characters
// of its code, and its level or type (five characters).
std::string CodeOfElement(int kind, int element);
std::string LevelOfElement(int kind, int element);

// Opens the dialog in the layout the preferences choose, again in the other
// layout as often as the user switches; 1 for "Aceptar", -1 for "Cancelar".
int OpenMeetingFinderDialog(platform::WindowHandle owner);
// Fills the row list from RowOrder, which becomes RowGroup.
void FillMeetingRowList(platform::WindowHandle dialog);
// The ignore options from the check boxes.
int ReadMeetingIgnoreOptions(platform::WindowHandle dialog);

}  // namespace tutorships
