/*
 * Clears the subjects' element marks, then goes through the valid units for meetings without a
 * teacher; a silenced warning leaves the marks untouched.
 */
#include "setup/meeting_warnings.h"

#include <algorithm>

#include "model/lists/meeting_entries.h"
#include "model/model.h"
#include "ui/data_warnings.h"

namespace setup {

int FindMeetingsWithoutTeacher() {
  if (ui::DataWarningSilenced(ui::kWarnMeetingsWithoutTeacher)) return 0;
  std::fill_n(model::ElementMarkArray(), model::ElementCountOfKind(model::kSubjects), std::uint8_t{0});
  bool found = false;
  for (int u = 1; u <= model::UnitCount(); ++u) {
    // No early stop: counting also marks the subjects of each later unit.
    if (model::IsUnitInvalid(u) == 0 && model::CountMeetingEntries(u, model::kMarkMeetingsWithoutTeacher) > 0) {
      found = true;
    }
  }
  return found ? 1 : 0;
}

}  // namespace setup
