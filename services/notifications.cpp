/*
 * Holds the one ServiceNotifications object, created on first use and shared afterwards.
 */
#include "services/notifications.h"

namespace services {

ServiceNotifications& Notifications() {
  static ServiceNotifications notifications;
  return notifications;
}

}  // namespace services
