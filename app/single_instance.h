#pragma once
// One run of the program per user and program folder: a second start asks the
// running one, over a local socket named after the folder, to bring its main
// window to the front.

namespace app {

// Asks the program running from this program folder to show itself; false
// when none answers.
bool AskRunningProgramToShow();

// Starts listening for later starts; PollLaterStarts (on the main window's
// timer) brings the main window to the front for each one.
void ListenForLaterStarts();
void PollLaterStarts();
void StopListening();

constexpr int kInstanceTimerId = 7101;

}  // namespace app
