// The timetable of an element cell by cell outside the editor's grids (the
// timetable pane of the element's data window): the text of the unit placed
// in a cell as the editor writes it, else the cell's mark.
#include <string>

#include "model/model.h"
#include "ui/notifications.h"
#include "views/editor_grid_paint.h"
#include "views/views.h"

namespace views {
namespace {

void PaintTimetableCell(platform::Canvas& canvas, const platform::Rect& rect, int kind, int element, int day,
                        int period) {
  const int value = ElementCellValue(kind, element, day, period);
  if (value > 0) {
    char text[6] = {};
    if (UnitCellText(value, kind, element, text) >= 0) DrawCentred(canvas, rect, text);
    return;
  }
  const int mark = -value;
  if (mark > 0 && mark <= 4) DrawCentred(canvas, rect, std::string(1, kEditorMarkCharacters[mark]));
}

}  // namespace

void RegisterTimetableCellPainter() { ui::Notifications().paintTimetableCell = PaintTimetableCell; }

}  // namespace views
