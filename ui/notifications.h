#pragma once
// The calls from the window kit up to the window folders above it, each
// registered at start-up (app/notifications_registration.cpp) by the folder
// that serves it; an unregistered notification does what its comment says
// (most do nothing).
#include <cstdint>
#include <functional>
#include <string>

#include "platform/canvas.h"
#include "platform/types.h"

namespace ui {

struct UiNotifications {
  // Appends the caption of the school-administration codes in use to the
  // text after the separator (nothing when none); returns the text's length.
  // The interchange windows register it.
  std::function<int(std::string& text, char separator)> codesCaption;
  // The timetable views' cell painter: one cell of an element's timetable,
  // for the timetable pane of the week grid. Unregistered: such cells show
  // nothing.
  std::function<void(platform::Canvas& canvas, const platform::Rect& rect, int kind, int element, int day, int period)>
      paintTimetableCell;
  // The add (modelled on the element) or edit dialog of an element, opened
  // from the element lists by Shift or Ctrl and a double click: the element
  // added or edited, -1 when nothing changed. The element editors register
  // it; unregistered, the lists offer neither.
  std::function<int(platform::WindowHandle owner, int kind, int element, bool add)> openElementDialog;
  // Whether an element dialog can open now: none is open or pending. The
  // element editors register it; unregistered, one always can.
  std::function<bool()> canOpenElementDialog;
  // The sort keys dialog of a kind (the chooser's "Ordenar"): true when the
  // order changed. The data windows register it; unregistered, nothing opens.
  std::function<bool(platform::WindowHandle owner, int kind)> editSortKeys;
  // The element of a row of the element lists of the cross-totals window
  // (list ids 111 to 114) in the window's row order; -1 while the window is
  // not open. The reports register it; with -1, or unregistered, rows follow
  // the display order.
  std::function<int(int listId, int position)> crossTotalsRowOrder;
  // Whether a column of the owner-drawn grid has a thick line: the teaching
  // teams window's team headers while it is open. The tutorships register
  // it; unregistered, no column is thick.
  std::function<bool(int column)> crossTotalsThickColumn;
  // The main window's menu and tool bar follow the data present (a work
  // window saw the units appear or go). The shell registers it;
  // unregistered, nothing is updated.
  std::function<void()> updateMainMenuState;
  // The unit at the cursor of the units window (0 when none). The units
  // window registers it; unregistered, there is no cursor unit.
  std::function<int()> cursorUnit;
  // The undo dialog of data changes ("Deshacer cambios..."): the age of the
  // snapshot it restored, negative when none. The shell registers it;
  // unregistered, the work windows' undo does nothing.
  std::function<int(platform::WindowHandle owner)> undoChanges;
  // Before a print of timetables: true when the centre name is set or the
  // user goes on without it. The shell registers it; unregistered, the
  // print goes on.
  std::function<bool()> confirmBlankCentreName;
  // The kind and element of the single-element data window: false when it
  // is not open. The data windows register it; unregistered, there is none.
  std::function<bool(int& kind, int& element)> singleElementCurrent;
};

UiNotifications& Notifications();

}  // namespace ui
