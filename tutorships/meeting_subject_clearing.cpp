// The fictitious subjects that the meeting cells (and the trial placement)
// gave to units: their marks cleared, or their entries taken out of the
// units ("PideBorrarAsiProbar").
#include <string>
#include <vector>

#include "files/files.h"
#include "model/model.h"
#include "platform/dialog.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "tutorships/meeting_cells.h"
#include "tutorships/tutorships.h"

namespace tutorships {
namespace {

constexpr int kClearMarksButton = 100;
constexpr int kDeleteButton = 101;
constexpr int kCancelButton = 2;
constexpr int kClearMarks = 0;
constexpr int kDeleteEntries = 1;
constexpr int kStrOfSelection = 4964;  // " selección"
constexpr int kStrOfCursor = 4965;     // " cursor"
constexpr int kStrGoOn = 4834;         // "Continuar"
constexpr int kUndoFictitiousSubjects = 109;

void OnCreateSubjectClearing(platform::WindowHandle dialog, int scope) {
  services::CentreDialog(dialog);
  if (scope > 1) {
    platform::SetItemText(dialog, kCancelButton, services::LoadResString(kStrGoOn));
    return;
  }
  const std::string word = services::LoadResString(scope == 0 ? kStrOfSelection : kStrOfCursor);
  for (int id : {kClearMarksButton, kDeleteButton}) platform::SetItemText(dialog, id, platform::ItemText(dialog, id) + word);
}

std::intptr_t PideBorrarAsiProbarDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: OnCreateSubjectClearing(m.window, static_cast<int>(m.createParam)); return 1;
    case platform::Msg::Command:
      if (m.commandId == kClearMarksButton) platform::EndDialog(m.window, kClearMarks);
      if (m.commandId == kDeleteButton) platform::EndDialog(m.window, kDeleteEntries);
      if (m.commandId == kCancelButton) platform::EndDialog(m.window, -1);
      return 1;
    default: return 0;
  }
}

// The units of the units list, or every unit when the list is empty or all
// are asked for.
std::vector<int> UnitsToTreat(bool all) {
  std::vector<int> units;
  if (!all) {
    const model::SelectionList& list = model::UnitSelectionList();
    for (int i = 0; i < list.count && i < static_cast<int>(list.items.size()); ++i) units.push_back(list.items[i]);
  }
  if (units.empty()) {
    for (int u = 1; u <= model::UnitCount(); ++u) units.push_back(u);
  }
  return units;
}

// What to do with the subjects: asked for the units of the list, after
// which the timetable can be saved first and an undo snapshot is taken;
// -1 when cancelled.
int ChooseSubjectTreatment(platform::WindowHandle owner, bool all) {
  if (all) return kClearMarks;
  const int treatment = platform::RunModalDialog("PideBorrarAsiProbar", owner, PideBorrarAsiProbarDlgProc, 0);
  if (treatment < 0) return -1;
  files::SaveTimetableFileAs(owner);
  model::ParkUnitSelectionState();
  model::TakeUndoSnapshot(kUndoFictitiousSubjects, 0);
  return treatment;
}

}  // namespace

int RunPideBorrarAsiProbar(platform::WindowHandle owner, bool all) {
  int result = -1;
  int treatment = kClearMarks;
  for (int unit : UnitsToTreat(all)) {
    if (FindFictitiousMeetingSubject(unit) < 0) continue;
    if (result < 0) {
      treatment = ChooseSubjectTreatment(owner, all);
      if (treatment < 0) return 0;
    }
    if (treatment == kDeleteEntries) {
      RemoveFictitiousEntry(unit);
    } else {
      ClearFictitiousSubjectMarks(unit);
    }
    result = 1;
  }
  if (result == 1) model::Model().modifiedFlags |= model::kDataEditFlags;
  return result;
}

}  // namespace tutorships
