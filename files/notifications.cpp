/*
 * Keeps one shared table of callbacks, built on first use, and raises them from it.
 */
#include "files/notifications.h"

namespace files {

FileNotifications& Notifications() {
  static FileNotifications notifications;
  return notifications;
}

void NotifyTimetableLoaded() {
  NotifyHeaderBlocksChanged();
  NotifyNotesTextChanged();
  if (Notifications().timetableLoaded) Notifications().timetableLoaded();
}

void NotifyHeaderBlocksChanged() {
  // Tested first because calling an empty std::function throws.
  if (Notifications().headerBlocksChanged) Notifications().headerBlocksChanged();
}

void NotifyNotesTextChanged() {
  if (Notifications().notesTextChanged) Notifications().notesTextChanged();
}

}  // namespace files
