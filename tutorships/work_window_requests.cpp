// What the units and blocks windows ask of the tutorship windows, put in
// place at start-up.
#include "tutorships/tutorships.h"
#include "ui/tutorship_requests.h"

namespace tutorships {

void RegisterTutorshipRequests() {
  ui::TutorshipRequests& requests = ui::TutorshipWindows();
  requests.teachingTeams = [](int command, bool fromUnits, int returnCommand) {
    RequestTeachingTeams(command, fromUnits ? kTeamsFromUnits : kTeamsFromBlocks, returnCommand);
  };
  requests.meetingFinderForBlock = RunMeetingFinderForBlock;
  requests.meetingFinderForUnit = RunMeetingFinderForUnit;
  requests.meetingFinderAtChosenCell = RunMeetingFinderAtChosenCell;
  requests.clearMeetingSubjects = [](platform::WindowHandle owner) { return RunPideBorrarAsiProbar(owner, false); };
}

}  // namespace tutorships
