/*
 * Ties a progress box to the finder's shared state for the life of one object, resetting the stop
 * flag and the attempt count first.
 */
#include "tutorships/meeting_progress.h"

#include "services/shell_state.h"
#include "tutorships/meeting_state.h"

namespace tutorships {
namespace {

constexpr int kStrMeetingProgressCaption = 4486;  // "Grupos reunión"
constexpr int kStrMeetingProgressLabel = 569;     // "Intentos: "

}  // namespace

MeetingProgress::MeetingProgress(platform::WindowHandle finder)
    : box_(finder, kStrMeetingProgressCaption, kStrMeetingProgressLabel) {
  services::ShellState().stopFlag = 0;
  MeetingFinder().attempts = 1;
  MeetingFinder().progress = &box_;
}

// The pointer is cleared before the member box_ is destroyed.
MeetingProgress::~MeetingProgress() { MeetingFinder().progress = nullptr; }

}  // namespace tutorships
