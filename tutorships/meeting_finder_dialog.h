#pragma once
// The meeting finder's dialog (ProfEtcp or ProfEtcp1) and what its commands
// share.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {
class Canvas;
}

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
// The mark beside a candidate: "*" when it stands at the meeting cell, its
// fix letter when fixed elsewhere, else the worst mark of its teachers at
// the cell (with withIncompatible "I" for a fixed incompatible unit that
// day); level receives that worst mark (4 for "I").
char MeetingCandidateMark(int candidate, bool withIncompatible, int* level);
// The element's colours of the finder's lists, or the window's.
void MeetingElementColours(platform::Canvas& canvas, int kind, int element);
// The two parts of an element's code-and-level text: the five characters
// of its code, and its level or type (five characters).
std::string CodeOfElement(int kind, int element);
std::string LevelOfElement(int kind, int element);

// Opens the dialog in the layout the preferences choose, again in the other
// layout as often as the user switches; 1 for "Aceptar", -1 for "Cancelar".
int OpenMeetingFinderDialog(platform::WindowHandle owner);
// Fills the row list from RowOrder, which becomes RowGroup.
void FillMeetingRowList(platform::WindowHandle dialog);
// The finder's rows brought back to its own cell after a command searched
// other cells or changed the meeting: the groups' pick bytes put back, the
// candidate lists rebuilt, the rows in the list's order without choices,
// every candidate shown again.
void RestoreMeetingRows(platform::WindowHandle dialog, const std::vector<std::uint8_t>& groupPicks);
// The ignore options from the check boxes.
int ReadMeetingIgnoreOptions(platform::WindowHandle dialog);

}  // namespace tutorships
