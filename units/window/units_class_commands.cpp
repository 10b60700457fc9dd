// The commands of the units window on a class as a whole: the split days
// of a split unit and the format of a class.
#include "model/model.h"
#include "units/units.h"
#include "units/window/units_command_table.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kCmdFormatByDragging = 1558;
constexpr int kCmdFormatOfPlainClasses = 2628;
constexpr int kUnitsOwnSplitDays = -1;

// Goes on with another format command when it is built.
void ContinueWith(int id) {
  const UnitsCommand* command = FindUnitsCommand(id);
  if (command != nullptr && command->action != nullptr) command->action(id);
}

}  // namespace

void EditSplitDays(int) {
  const int unit = ValidCursorUnit();
  if (unit == 0 || model::GetUnitRelationKind(unit, 0) == 0) return;
  AskSplitDays(unit, kUnitsOwnSplitDays);
  RepaintUnitsPane();
}

void ChangeCursorFormat(int) {
  const int unit = ValidCursorUnit();
  if (unit == 0) return;
  const int result = ChangeUnitFormat(unit);
  if (result >= 0) {
    RepaintUnitsPane();
  } else {
    ContinueWith(result == kFormatNotChanged ? kCmdFormatByDragging : kCmdFormatOfPlainClasses);
  }
}

}  // namespace units
