#pragma once
// One run of the program per user: a second start asks the running one, over
// a local socket of the user, to bring its main window to the front.

namespace app {

// Asks the running program to show itself; false when none answers.
bool AskRunningProgramToShow();

// Starts listening for later starts; PollLaterStarts (on the main window's
// timer) brings the main window to the front for each one.
void ListenForLaterStarts();
void PollLaterStarts();
void StopListening();

constexpr int kInstanceTimerId = 7101;

}  // namespace app
