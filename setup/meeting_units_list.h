#pragma once
// The unit list (200) of "ElijaReuPref": the valid units that name the
// subject under review, each drawn with its cells (placement, then per entry
// subject, teacher, room and groups), a current column moved by Left, Right
// and clicks, and scroll bar 322 for the columns.
#include "platform/message.h"
#include "platform/types.h"

namespace setup {

constexpr int kMeetingUnitList = 200;
constexpr int kMeetingUnitScroll = 322;

// Lets the list take its column keys and clicks.
void SetUpMeetingUnits(platform::WindowHandle dialog);
// Refills the list with the units of the subject; with any, the longest
// entry list (in bytes) is the range of the scroll bar and the first and
// current columns go back to 0. The count goes to static 301.
void FillMeetingUnits(platform::WindowHandle dialog, int subject);
void DrawMeetingUnitRow(const platform::DrawItemInfo& item);
void ScrollMeetingUnits(platform::WindowHandle dialog, const platform::Message& m);
// The selected unit's element under the current column, described in 205.
void ShowMeetingUnitCell(platform::WindowHandle dialog);

}  // namespace setup
