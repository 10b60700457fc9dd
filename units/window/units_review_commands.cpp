// The reviews of the units window: the subjects of split units, the splits
// that share a subject, the blocks modified after generating units, the
// units sharing a teacher and a group that are not incompatible, the lists
// of fixed, invalid and unplaced units, and the room reviews (the rooms of
// the teachers, the rooms of no group or teacher, the rooms free during
// meetings and the use of the rooms at a cell).
#include "model/model.h"
#include "setup/setup.h"
#include "units/dialogs/meeting_free_rooms_dialog.h"
#include "units/dialogs/modified_blocks_dialog.h"
#include "units/dialogs/same_subject_splits.h"
#include "units/dialogs/same_teacher_group_dialog.h"
#include "units/dialogs/class_room_dialog.h"
#include "units/dialogs/class_room_table.h"
#include "units/dialogs/room_distribution_dialog.h"
#include "units/dialogs/room_owner_dialog.h"
#include "units/dialogs/room_owner_review.h"
#include "units/dialogs/split_subjects.h"
#include "units/dialogs/teacher_rooms.h"
#include "units/dialogs/teacher_rooms_dialog.h"
#include "units/dialogs/unit_warning_list.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kCmdRenameBySubject = 1847;
constexpr int kCmdFirstUnitWarningList = 2775;  // + the list's mode
constexpr int kWarningListInformation = 0;
constexpr int kUndoAssignRoom = 128;
constexpr int kReviewHideFixControls = 0x100;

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

// One snapshot before the dialog opens, so that undo takes back every room
// given or taken there.
void FreeRoomsDuringMeetingsCommand(int) {
  model::TakeUndoSnapshot(kUndoAssignRoom, 0);
  if (OpenFreeRoomsDuringMeetings(UnitsWindowHandle()) == 1) ReapplyUnitSelection();
}

void ShowTeacherRoomsCommand(int) { OpenAulasProfesores(kTeacherRoomsOfUnits); }

void ReviewRoomOwnersCommand(int) {
  OpenAulasNogrupoNoprofe(UnitsWindowHandle(), kRoomReviewOfUnits);
  ReapplyUnitSelection();
}

// The cell of the unit at the cursor; for a unit not placed, the cell the
// user chooses.
void ShowRoomDistributionCommand(int) {
  const int unit = CursorUnit();
  if (unit == 0) return;
  const int placement = model::PlacementOfHeader(model::GetUnitPlacementWord(unit));
  int cell = (model::DayOfPlacement(placement) << 8) | model::PeriodOfPlacement(placement);
  if (!model::IsPlacedHeader(placement)) {
    const int chosen = setup::OpenElijaDiaHoraCuadro(UnitsWindowHandle(), model::kNotPlaced | kReviewHideFixControls);
    if (chosen < 0 || (chosen & 0xFFFF) == model::kNotPlaced) return;
    cell = chosen & 0xFFFF;
  }
  OpenDistribucionAulas(UnitsWindowHandle(), cell);
}

// The classes of the units of the selection by teacher, then group and
// subject.
void AssignRoomsByClassCommand(int) {
  if (OpenClassRoomAssignment(UnitsWindowHandle(), kClassTableOfUnits, {model::kTeachers, model::kGroups, model::kSubjects}) == 1) {
    ReapplyUnitSelection();
  }
}

void ShowUnitWarningListCommand(int id) {
  OpenUnitWarningList(UnitsWindowHandle(), id - kCmdFirstUnitWarningList, kWarningListInformation);
}

}  // namespace units
