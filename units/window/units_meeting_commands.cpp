// "Unidades reuniones prof..." (Ctrl+R): meetings added in AnadeReunion.
#include <algorithm>

#include "model/model.h"
#include "units/dialogs/meeting_dialog.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kUndoMeetings = 112;

}  // namespace

void AddMeetings(int) {
  std::uint8_t* marks = model::ElementMarkArray();
  // Teacher marks left by an earlier use would otherwise still be set when the dialog opens.
  std::fill(marks, marks + model::ElementCountOfKind(model::kTeachers), 0);
  // Taken before the dialog runs, so the snapshot holds the data without its meetings.
  model::TakeUndoSnapshot(kUndoMeetings, 0);
  RunMeetingDialog(UnitsWindow().window, -1);
  // Runs whatever the dialog's outcome, as its result is not looked at.
  ReapplyUnitSelection();
}

}  // namespace units
