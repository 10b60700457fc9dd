/*
 * Holds the single set of callbacks, created on first use.
 */
#include "ui/tutorship_requests.h"

namespace ui {

TutorshipRequests& TutorshipWindows() {
  static TutorshipRequests requests;
  return requests;
}

}  // namespace ui
