// "Notas al horario elemento cursor..." and "Editar notas": the notes of the
// element under the cursor, or of every element of a kind.
#include "model/model.h"
#include "units/dialogs/timetable_notes.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kKindShift = 12;

}  // namespace

void EditCursorElementNotes(int) {
  const CursorItem item = ItemAtCursor();
  if (item.kind < model::kItemSubject || item.kind > model::kItemTeacher) return;
  EditTimetableNotes(UnitsWindowHandle(), item.kind, item.value, CursorUnit());
  ShowCursorPosition();
}

void EditKindNotes(int id) {
  EditTimetableNotes(UnitsWindowHandle(), id >> kKindShift, -1, CursorUnit());
  ShowCursorPosition();
}

}  // namespace units
