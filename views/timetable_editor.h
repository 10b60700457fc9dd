#pragma once
// The timetable editor window (ProgHorEdiHor); views.h opens it.

namespace views {

bool RegisterEditorWindowClasses();
// The pen of the grid lines from the line style of the preferences.
void CreateGridLinePen();

}  // namespace views
