#pragma once
// What the other windows ask of the timetable editor, which opens later by
// its own command: the element or the cell it opens on, the unit it goes to,
// and the unit its cursor last stood on. The timetable views register the
// editor's side at start-up; unregistered, a request is dropped and there is
// no last unit.
#include <functional>

namespace ui {

struct EditorRequests {
  std::function<void(int kind, int element)> openOn;
  std::function<void(int day, int period)> openOnCell;
  std::function<void(int unit, int kind)> goToUnit;
  std::function<int()> lastUnit;
  std::function<void(int unit)> setLastUnit;
};
EditorRequests& TimetableEditorRequests();

// The next opening of the editor shows the kind (1..3) with the element as
// its current element.
void SetEditorOpening(int kind, int element);
// The next opening of the editor shows every period with the cursor on the
// cell of the day and period.
void SetEditorOpeningCell(int day, int period);
// The next opening of the editor goes to the unit on the kind (0..3; any
// other value: teachers): its element, its cell, and for a unit not placed
// the unit list on it. A negative unit is one the units window hands over.
void SetEditorUnitToShow(int unit, int kind);
// The unit the editor's cursor last stood on; negative while the editor
// asks the units window to show it ("Ir a Unidades"). 0 unregistered.
int EditorLastUnit();
void SetEditorLastUnit(int unit);

}  // namespace ui
