#pragma once
// The calls from the window kit up to the window folders above it. They
// register them at start-up; an unregistered notification does what its
// comment says (most do nothing).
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
  // True while the hover information window of the work windows is visible;
  // no hover tip is shown then. The data windows register it; unregistered,
  // tips are shown.
  std::function<bool()> hoverInfoVisible;
  // The timetable editor's cell painter (editors, not built yet): one cell
  // of an element's timetable, for the timetable pane of the week grid.
  // Unregistered: such cells show nothing.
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
  // The cross-totals window: the element of a row of its lists (list ids 111
  // to 114), and whether a column of its grid has a thick line. The reports
  // register them; unregistered, rows follow the display order and no column
  // is thick.
  std::function<int(int listId, int position)> crossTotalsRowOrder;
  std::function<bool(int column)> crossTotalsThickColumn;
  // The main window's menu and tool bar follow the data present (a work
  // window saw the units appear or go). The shell registers it;
  // unregistered, nothing is updated.
  std::function<void()> updateMainMenuState;
  // The unit at the cursor of the units window (0 when none). The units
  // window registers it; unregistered, there is no cursor unit.
  std::function<int()> cursorUnit;
  // Shows or hides the notes editor (F12 in the choosers). The shell
  // registers it; unregistered, F12 does nothing there.
  std::function<void()> toggleNotesEditor;
  // The undo dialog of data changes ("Deshacer cambios..."): the age of the
  // snapshot it restored, negative when none. The shell registers it;
  // unregistered, the work windows' undo does nothing.
  std::function<int(platform::WindowHandle owner)> undoChanges;
  // Stores the marks of the element mark array as saved selection `slot` of
  // the kind. The data windows register it; unregistered, "Guardar en
  // selección 0" stores nothing.
  std::function<void(int kind, int slot)> storeListSelectionMark;
  // The subgroup check of a group: non-zero when its subgroups explain its
  // gaps, so the gap warning leaves it out. The data windows register it;
  // unregistered, every group with a gap is listed.
  std::function<int(int group)> checkSubgroupsOfGroup;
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
