// "Ir a..." in the substitutions list: a record number, or a list position,
// with the selection widened to every record when the number is not listed
// and the option asks for it. A record gone to marks the view changed.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "services/message_boxes.h"
#include "services/number_dialogs.h"
#include "services/program_preferences.h"
#include "substitutions/substitution_commands.h"
#include "substitutions/substitution_list.h"
#include "substitutions/substitutions_window.h"
#include "ui/list_number_dialog.h"

namespace substitutions {
namespace {

constexpr int kStrNotARecord = 306;    // "No corresponde a un bloque el número:"
constexpr int kStrNotListed = 308;     // "No está seleccionado el número:"

int ListedPosition(int record) {
  for (int i = 0; i < SubstitutionListLength(); ++i) {
    if (SubstitutionAt(i) == record) return i;
  }
  return -1;
}

void ListEveryRecord() {
  model::Model().modifiedFlags |= kViewChanged;
  ResetSubstitutionSelection();
  RepaintSubstitutionList();
}

// The list position the number leads to; -1 when none.
int PositionOfNumber(int number, int options) {
  const bool selectAll = (options & ui::kGoToSelectAll) != 0;
  if ((options & ui::kGoToByNumber) != 0) {
    int position = ListedPosition(number);
    if (position < 0 && selectAll) {
      ListEveryRecord();
      position = ListedPosition(number);
    }
    return position;
  }
  if (number - 1 < SubstitutionListLength()) return number - 1;
  if (!selectAll) return -1;
  ListEveryRecord();
  return number - 1 < SubstitutionListLength() ? number - 1 : -1;
}

}  // namespace

void GoToSubstitution(int) {
  const int count = model::SubstitutionCount();
  services::NumberDialogBounds() = {0, count};
  const int number = ui::AskBlockOrUnitNumber(SubstitutionsWindow().window, services::pref::kSubstitutionGoTo);
  if (number < 0) return;
  if (number == 0 || number > count) {
    services::ShowErrorByIdWithText(kStrNotARecord, std::to_string(number), ' ');
    return;
  }
  const int position = PositionOfNumber(number, services::pref::Byte(services::pref::kSubstitutionGoTo));
  if (position < 0) {
    services::ShowErrorByIdWithText(kStrNotListed, std::to_string(number), ' ');
    return;
  }
  // The current record is part of the window's stored state.
  model::Model().modifiedFlags |= kViewChanged;
  const ui::ListViewState& v = SubstitutionsWindow().view;
  PutSubstitutionCursor(position, v.firstColumn + std::max(v.cursorColumn, 0));
}

}  // namespace substitutions
