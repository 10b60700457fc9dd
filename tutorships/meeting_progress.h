#pragma once
// The progress box "Grupos reunión" with its "Intentos: " over the searches
// of one command of the meeting finder, with the wait cursor: the stop flag
// starts cleared, and every search refreshes the box while it lives.
#include "platform/types.h"
#include "services/progress_box.h"
#include "services/wait_cursor.h"

namespace tutorships {

class MeetingProgress {
 public:
  explicit MeetingProgress(platform::WindowHandle finder);
  ~MeetingProgress();
  MeetingProgress(const MeetingProgress&) = delete;
  MeetingProgress& operator=(const MeetingProgress&) = delete;

 private:
  services::ProgressBox box_;
  services::WaitCursor wait_;
};

}  // namespace tutorships
