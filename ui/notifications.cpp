/*
 * Holds the single set of callbacks, created empty on first use.
 */
#include "ui/notifications.h"

namespace ui {

UiNotifications& Notifications() {
  static UiNotifications notifications;
  return notifications;
}

}  // namespace ui
