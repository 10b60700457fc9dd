// The fixed rooms (L) and the R mark ("Alt-Esc-Dis por asignaturas") given
// to or taken from the units of the list, and the R mark of the cursor
// unit's class.
#include "model/lists/unit_chain_edits.h"
#include "model/lists/unit_entry.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "units/dialogs/kind_criteria.h"
#include "units/links/r_mark_questions.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kCmdFixRooms = 1478;
constexpr int kCmdSetRMarks = 2605;
constexpr int kStrRoomsNotShown = 182;        // "Pulse Ctr+F2 para ver aulas o utilice..."
constexpr int kStrFixRooms = 106;         // "¿Fijar(L) el aula o aulas seleccionadas en unidades selec.?"
constexpr int kStrUnfixRooms = 107;       // "¿Desfijar(L) el aula o aulas seleccionadas en unidades selec.?"
constexpr int kStrSetRMarks = 5337;       // "¿Marcar las unidades de la selección, incompatibles y seguidas con R?"
constexpr int kStrClearRMarks = 5338;     // "¿Quitar marca R a las unidades de la selección, incompatibles y seguidas?"
constexpr int kUndoFixedRooms = 165;
constexpr int kRoomBits = 0xFF;
constexpr int kRMarkSet = 1;
constexpr int kRMarkClear = 0;
constexpr int kRMarkToggle = 2;

bool AskWithNoFirst(int id) {
  return services::AskYesNoById(id, services::kStyleQuestion | services::kStyleSecondDefault) == platform::kAnswerYes;
}

// The room's fixed bit (bit 13 of the entry's second word) set or cleared.
bool SetRoomFixed(EntryWords& entry, bool fixed) {
  const int subject = fixed ? entry.subject | model::kEntryRoomFixed : entry.subject & ~model::kEntryRoomFixed;
  if (subject == entry.subject) return false;
  entry.subject = subject;
  return true;
}

}  // namespace

void FixSelectionRooms(int id) {
  if (!HasCriterionOfKind(model::kRooms)) return;
  if (services::pref::AnyBit(pref::kHideRooms, 1)) {
    services::ShowErrorById(kStrRoomsNotShown);
    return;
  }
  const bool fix = id == kCmdFixRooms;
  if (!AskWithNoFirst(fix ? kStrFixRooms : kStrUnfixRooms)) return;
  ReshapeSelectedUnits(kUndoFixedRooms, [fix](int, UnitWords& words) {
    bool changed = false;
    for (EntryWords& entry : words.entries) {
      const int room = entry.room & kRoomBits;
      if (room != 0 && ElementMeetsKindCriterion(model::kRooms, room)) changed = SetRoomFixed(entry, fix) || changed;
    }
    return changed;
  });
  RepaintCursorRow();
}

void ToggleCursorRMark(int) {
  if (SetUnitRMarkAsking(CursorUnit(), kRMarkToggle)) RepaintUnitsPane();
  RepaintCursorRow();
}

void RMarksOfSelection(int id) {
  const bool set = id == kCmdSetRMarks;
  if (!AskWithNoFirst(set ? kStrSetRMarks : kStrClearRMarks)) return;
  for (int unit : SelectedUnits()) model::SetUnitRMark(unit, set ? kRMarkSet : kRMarkClear);
  RepaintUnitsPane();
  RepaintCursorRow();
}

}  // namespace units
