// The reviews of the units window: the subjects of split units, the splits
// that share a subject, the blocks modified after generating units, the
// units sharing a teacher and a group that are not incompatible, and the
// lists of fixed, invalid and unplaced units.
#include "model/model.h"
#include "units/dialogs/modified_blocks_dialog.h"
#include "units/dialogs/same_subject_splits.h"
#include "units/dialogs/same_teacher_group_dialog.h"
#include "units/dialogs/split_subjects.h"
#include "units/dialogs/unit_warning_list.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kCmdRenameBySubject = 1847;
constexpr int kCmdFirstUnitWarningList = 2775;  // + the list's mode
constexpr int kWarningListInformation = 0;

}  // namespace

void RenameSplitSubjectsCommand(int id) {
  if (CursorUnit() == 0) return;
  const int created = id == kCmdRenameBySubject ? RenameSplitsBySubject() : RenameSplitsBySubgroup();
  if (created == 1) ReopenUnitsWindow();
}

void ListSameSubjectSplitsCommand(int) { OpenSameSubjectSplits(UnitsWindowHandle(), SameSubjectSplitMap(1), 1); }

void ShowModifiedBlocksCommand(int) { OpenBloqueModconUnidades(UnitsWindowHandle()); }

void ReviewSameTeacherGroupPairsCommand(int) {
  if (OpenSeleccionUnidades0(kPairsModify) < 0) model::RestoreUndoSnapshot(0);
  ReapplyUnitSelection();
}

void ShowUnitWarningListCommand(int id) {
  OpenUnitWarningList(UnitsWindowHandle(), id - kCmdFirstUnitWarningList, kWarningListInformation);
}

}  // namespace units
