/*
 * Holds the single set of callbacks, created empty on first use.
 */
#include "setup/notifications.h"

namespace setup {

SetupNotifications& Notifications() {
  static SetupNotifications notifications;
  return notifications;
}

}  // namespace setup
