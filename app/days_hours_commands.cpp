#include "app/days_hours_commands.h"

#include "app/app_state.h"
#include "app/command_table.h"
#include "app/data_guards.h"
#include "app/main_window.h"
#include "editors/days_hours.h"
#include "model/model.h"
#include "platform/menu.h"

namespace app {
namespace {

constexpr int kUndoDaysHoursSelection = 54;
constexpr int kUndoDifferentiatedCells = 77;
constexpr int kUndoNonSimultaneousSets = 78;
constexpr int kUndoStaggeredSets = 79;
constexpr int kGlobalLimits = 8;

// The window takes the place of the work window, which is re-opened (by the
// command that opened it) once the window is closed by one of its buttons.
void OpenOverWorkWindow(int mode, int undoAction, bool needsUnits) {
  const int reopen = AppState().reopenCommand;
  if (CloseWorkWindow() != platform::kNoWindow) return;
  if (needsUnits && !RequireUnits()) return;
  model::TakeUndoSnapshot(undoAction, 0);
  editors::OpenDaysHoursWindow(mode, reopen);
}

}  // namespace

void RegisterDaysHoursCommands() {
  RegisterCommandAction(kDaysHoursPlacingCommand, [](int) {
    OpenOverWorkWindow(editors::kDaysHoursPlacing, kUndoDaysHoursSelection, true);
  });
  RegisterCommandAction(kNonSimultaneousCellsCommand, [](int) {
    OpenOverWorkWindow(editors::kDaysHoursNonSimultaneous, kUndoNonSimultaneousSets, false);
  });
  RegisterCommandAction(kStaggeredCellsCommand, [](int) {
    OpenOverWorkWindow(editors::kDaysHoursStaggered, kUndoStaggeredSets, false);
  });
  for (int limit = 0; limit < kGlobalLimits; ++limit) {
    RegisterCommandAction(platform::CommandWithParameter(kGlobalLimitCellsCommand, limit), [](int id) {
      OpenOverWorkWindow(editors::kDaysHoursGlobalLimits + platform::CommandParameter(id), kUndoDifferentiatedCells, false);
    });
  }
}

}  // namespace app
