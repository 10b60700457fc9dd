#pragma once
// The calls from the model up to the layers above it, each registered at
// start-up (app/notifications_registration.cpp) by the window that serves
// it. An unregistered notification does nothing (or gives what its comment
// says).
#include <functional>
#include <string>

namespace model {

struct ModelNotifications {
  // Registered by the data window: the data changed under it (a file read
  // or imported, a link repaired), so its list, fields and totals are drawn
  // again when it is open.
  std::function<void()> refreshDataWindows;
  // Registered by the data window: the period flag was recomputed
  // (BuildDayTables); an open data window recounts its totals when it
  // changed.
  std::function<void(bool)> periodFlagChanged;
  // Registered by the main window: its periodic timer must run at this
  // interval (milliseconds).
  std::function<void(int)> setMainTimer;
  // Registered by the main window with the window kit's drawing: the
  // progress of the block processing on the run panel (run mode 16), the
  // label "Bloque nº: " and a block's number after it. The model keeps the
  // current block number. Unregistered: nothing is drawn.
  std::function<void()> drawBlockNumberLabel;
  std::function<void(int block)> drawBlockNumber;
  // Registered with the timetable file's course records: copies the
  // eight-character short name of course n into text; false when there is
  // none. Unregistered: courses show no name.
  std::function<bool(int course, char* text)> courseShortName;
  // Registered with the print labels: the short name (UTF-8) of a weekday,
  // 0 Monday to 6 Sunday. Unregistered: dates show the full name.
  std::function<std::string(int weekday)> shortWeekdayName;
  // Registered with the room assignment window: unit was inserted (delta
  // > 0) or deleted (delta < 0), so the units of its class rows move along.
  // Unregistered: nothing to renumber.
  std::function<void(int unit, int delta)> renumberRoomWindowUnits;
};

ModelNotifications& Notifications();

// The undo keeps parts of a timetable that live above the model (the files
// layer's header blocks, administration codes, course and code records and
// session map; see UndoOuterState in model/undo/undo.h). Registered by the
// main window's undo command (app/undo_dialog.cpp) at start-up; unregistered
// parts read as zeros and empty, and are not replaced.
struct UndoOuterState;
struct UndoOuterSections {
  std::function<void(UndoOuterState&)> capture;
  // Takes over a restored state and refreshes what depends on it (screen
  // font, list layouts).
  std::function<void(UndoOuterState&&)> apply;
  // The current window kind (-1 main window, 0 files, 1-4 data windows, ...).
  std::function<int()> currentWindowKind;
};
void RegisterUndoOuterSections(UndoOuterSections sections);

// One more hook set stays where the code that fills it sits above the
// model: the placement engine's services (EngineServices in
// model/working/generation_prep.h, registered by generator/).

}  // namespace model
