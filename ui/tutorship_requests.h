#pragma once
// What the units and blocks windows ask of the tutorship windows above
// them: the teaching teams over their data, the meeting finder and the
// clearing of the meeting subjects to try. The tutorships register them at
// start-up; unregistered, nothing opens and the answer is 0.
#include <functional>

#include "platform/types.h"

namespace ui {

struct TutorshipRequests {
  // "Equipos docentes" over the units (or the blocks): the window's command
  // goes to the main window, which closes the work window and opens the
  // teams; returnCommand brings the work window back when they close.
  std::function<void(int command, bool fromUnits, int returnCommand)> teachingTeams;
  // The meeting finder on the block or unit at the cursor, or on a cell
  // chosen on the week grid: 1 when units changed.
  std::function<int(platform::WindowHandle owner, int block)> meetingFinderForBlock;
  std::function<int(platform::WindowHandle owner, int unit)> meetingFinderForUnit;
  std::function<int(platform::WindowHandle owner)> meetingFinderAtChosenCell;
  // The meeting subjects to try, cleared from the units the user chooses: 1
  // when some unit was treated.
  std::function<int(platform::WindowHandle owner)> clearMeetingSubjects;
};
TutorshipRequests& TutorshipWindows();

}  // namespace ui
