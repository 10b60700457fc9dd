#pragma once
// The few calls from the model up to the layers above it. Upper layers
// register them at start-up; an unregistered notification does nothing.
#include <functional>

namespace model {

struct ModelNotifications {
  // The data windows must redraw their lists.
  std::function<void()> refreshDataWindows;
  // The main menu must recompute which commands are enabled.
  std::function<void()> updateMainMenuState;
  // The data window's period flag was recomputed (BuildDayTables).
  std::function<void(bool)> periodFlagChanged;
  // The main window's timer must run at this interval (milliseconds).
  std::function<void(int)> setMainTimer;
  // Row (from 0) of a subject in the class-teacher windows' row table when
  // those windows prefix subject texts with it; -1 when they do not.
  std::function<int(int)> subjectRowPrefix;
  // Caption of the tutor field of the current list layout.
  std::function<const char*()> tutorFieldCaption;
};

ModelNotifications& Notifications();

}  // namespace model
