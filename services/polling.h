#pragma once
// Long commands: the run mode, the polls that let the user stop between
// steps, and the clock of the elapsed time drawn in the main window.
//
// A long command runs inside RunLongCommand; between its steps it calls
// StopWhenAsked (or PollRunMessages and stops itself). A confirmed stop throws
// RunStopped, which unwinds to RunLongCommand: destructors run on the way and
// the run mode is ended there.
#include <cstdint>
#include <functional>

#include "platform/types.h"

namespace services {

// Run modes of the long commands that are not generation runs.
constexpr int kRunAssignTeachers = 16;
constexpr int kRunAssignTeachersAgain = 17;
constexpr int kRunPlaceChosenHours = 18;
constexpr int kRunPlaceSimpleUnits = 19;
constexpr int kRunPlaceRecessGuards = 20;
constexpr int kRunWithoutPanel = 32;
constexpr int kCancelRunButtonId = 25000;
constexpr unsigned kModalRunBit = 0x80000000u;

// Thrown by StopWhenAsked when the user confirmed the stop (and by the
// generation runs' own polls); making one marks the run as stopped.
struct RunStopped {
  RunStopped();
};
// True when the run under way, or the one that ended last, was stopped
// rather than ending by itself.
bool RunWasStopped();

void SetRunActive(int mode);
int RunMode();
// One look at the main window's queue: 1 when the user asked to stop and
// confirmed. Updates the clock.
int PollRunMessages();
// The same for long work inside the work window (Escape only, no clock).
int PollWorkWindowEscape();
// Throws RunStopped when PollRunMessages reports a confirmed stop.
void StopWhenAsked();
// Runs a long command in the run mode; false when the user stopped it.
bool RunLongCommand(int mode, const std::function<void()>& body);

void DrawRunClock();
void UpdateRunClock();

// The clock's state: the run clock's reading at the start, the second shown
// last, and the time the run spent waiting for the user.
struct RunClockState {
  std::uint32_t start = 0;
  int lastShown = 0;
  std::uint32_t waited = 0;     // milliseconds of the waits that ended
  std::uint32_t waitStart = 0;  // tick count when the wait under way began
  bool waiting = false;
};
RunClockState& RunClock();

// The run clock: the tick count less the time the run has spent waiting for
// the user (a question or a dialog opened during the run), so that the times
// a run shows count its work only. It stands still during a wait.
std::uint32_t RunClockNow();
// A modal level opened or closed the last one while the run bit was set.
void NoteRunWaitBegins();
void NoteRunWaitEnds();

// Hours, minutes and seconds of an elapsed time as the clock shows them.
struct ClockFields {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
};
ClockFields SplitElapsed(int elapsedSeconds);

}  // namespace services
