/*
 * Recognises, greys and runs three commands on teachers' conditioning groups. One id table decides
 * which commands belong here, and the greying test relies on it, while running goes through a
 * separate switch. The run step does not repeat the greying conditions, so callers must check them
 * first.
 */
#include "data/conditioning_commands.h"

#include <algorithm>
#include <iterator>

#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "editors/conditioning_group.h"
#include "editors/days_hours.h"
#include "model/model.h"
#include "model/relations/conditioning_groups.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"

namespace data {
namespace {

constexpr int kAddConditioningGroups = 1175;
constexpr int kSubjectWithPreferences = 2637;
constexpr int kMultipleConditioningGroup = 2640;
constexpr int kStrAddConditioningGroups = 4172;  // "¿Añadir (si no hay) grupo condicionante ...?"

// A new command needs an entry here as well as a case in RunConditioningCommand; without the entry
// it is never reported as greyed.
constexpr int kBuiltConditioningCommands[] = {kAddConditioningGroups, kSubjectWithPreferences, kMultipleConditioningGroup};

// Every selected teacher and the current one, from the first real teacher,
// gets a conditioning group unless it has one; the first failure ends it.
void AddConditioningGroups() {
  if (services::AskYesNoById(kStrAddConditioningGroups, services::kStyleQuestion) != platform::kAnswerYes) return;
  for (int t = W().firstMovable; t < ElementCount(); ++t) {
    // The current teacher counts even beside a selection: with 3 and 5 selected and 7 current, all
    // three are tried.
    if (!IsElementSelected(t) && t != W().currentElement) continue;
    if (model::FindConditioningGroup(t) >= 0) continue;
    // Groups added before the failure stay, and the list cursor is still synchronised.
    if (editors::AddConditioningGroup(t) < 0) break;
  }
  SyncListCursor();
}

}  // namespace

bool ConditioningCommandBuilt(int id) { return std::find(std::begin(kBuiltConditioningCommands), std::end(kBuiltConditioningCommands), id) != std::end(kBuiltConditioningCommands); }

bool ConditioningCommandGreyed(int id, bool moving) {
  // Foreign ids give false even while moving; element 0 or a negative current element greys these
  // commands.
  return ConditioningCommandBuilt(id) && (moving || W().kind != model::kTeachers || W().currentElement < 1);
}

void RunConditioningCommand(int id) {
  switch (id) {
    case kAddConditioningGroups: AddConditioningGroups(); return;
    case kSubjectWithPreferences: editors::OpenDaysHoursWindow(editors::kDaysHoursSubjectPreferences, 0); return;
    case kMultipleConditioningGroup: editors::OpenDaysHoursWindow(editors::kDaysHoursMultipleConditioning, 0); return;
    default: return;
  }
}

}  // namespace data
