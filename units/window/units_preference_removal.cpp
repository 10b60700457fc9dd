// "Quitar preferencias profesores...": the marks chosen in
// PideQuitPrefUnidad taken out of the preferences of the teachers at the
// cells of the cursor unit or of the listed units.
#include <vector>

#include "model/model.h"
#include "model/undo/undo.h"
#include "units/dialogs/teacher_preference_removal.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kUndoRemovePreferences = 9;  // "Borrar preferencias"

}  // namespace

void RemoveTeacherPreferencesCommand(int) {
  const int mask = AskTeacherPreferencesToRemove(UnitsWindow().window);
  if (mask < 0) return;
  std::vector<int> concerned;
  if ((mask & kScopeSelection) != 0) {
    concerned = SelectedUnits();
  } else if ((mask & kScopeCursorUnit) != 0 && CursorUnit() > 0) {
    concerned.push_back(CursorUnit());
  }
  if (RemoveTeacherPreferencesAtUnits(mask, concerned, false) == 0) return;
  model::TakeUndoSnapshot(kUndoRemovePreferences, 0);
  RemoveTeacherPreferencesAtUnits(mask, concerned, true);
  model::MarkDataModified();
  RepaintUnitsPane();
}

}  // namespace units
