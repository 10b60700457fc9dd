// "Elija el código a asignar": the codes of the kind's pool, offered while
// the timetable has no administration codes. The code after the one chosen
// last is selected, so consecutive elements take consecutive codes.
#include <array>
#include <string>

#include "files/admin_codes.h"
#include "interchange/code_dialog_state.h"
#include "interchange/interchange.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"

namespace interchange {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kSelectedNumber = 101;
constexpr int kPoolSize = 102;
constexpr int kPoolList = 200;
constexpr int kDeleteCode = 150;
constexpr int kDeleteAllCodes = 151;
constexpr int kAcceptCode = 300;
constexpr int kStrDeleteAllCodes = 326;  // "¿Desea borrar todos los códigos?"
constexpr int kCodesChanged = 0x3FB;

// Shared by the procedure, which gets no other context. RunCodePoolDialog fills kind and element
// before each run, while lastChosen outlives the run, with one zero-based index per kind. Its -1
// means nothing chosen yet, so the index after it is 0, the first code.
struct CodePoolDialogState {
  int kind = 0;
  int element = -1;
  std::array<int, model::kElementKindCount> lastChosen{-1, -1, -1, -1};
};
CodePoolDialogState& PoolDialog() {
  static CodePoolDialogState state;
  return state;
}

WindowHandle PoolList(WindowHandle dialog) { return platform::DialogItem(dialog, kPoolList); }

// The list is the source of truth for the selection, so this must run after whatever may change
// it: filling, a click or a deletion. A selected index of 4 is shown as 5. Accepting also needs an
// editable element, whereas deleting needs just a selection.
void UpdateCodePoolCounts(WindowHandle dialog) {
  const int selected = platform::ListCurrent(PoolList(dialog));
  platform::SetItemText(dialog, kPoolSize, std::to_string(files::CodePoolCount(PoolDialog().kind)));
  platform::SetItemText(dialog, kSelectedNumber, selected >= 0 ? std::to_string(selected + 1) : "");
  platform::EnableItem(dialog, kAcceptCode,
                       selected >= 0 && CodePoolElementEditable(PoolDialog().kind, PoolDialog().element));
  platform::EnableItem(dialog, kDeleteCode, selected >= 0);
}

std::intptr_t OnCreateCodePool(WindowHandle dialog) {
  services::PlaceAtRunPosition(dialog, CodeDialogPosition());
  const int kind = PoolDialog().kind;
  const WindowHandle list = PoolList(dialog);
  for (int i = 0; i < files::CodePoolCount(kind); ++i) {
    platform::ListAddItem(list, platform::Utf8From1252(files::CodePoolCode(kind, i)));
  }
  // If index 4 was chosen last for this kind, row 5 is selected now. After the last code of the
  // pool no row is selected here, rather than wrapping round to the first.
  const int next = PoolDialog().lastChosen[static_cast<std::size_t>(kind)] + 1;
  if (next < files::CodePoolCount(kind)) platform::SetListCurrent(list, next);
  UpdateCodePoolCounts(dialog);
  return 1;
}

void AcceptCode(WindowHandle dialog) {
  const int selected = platform::ListCurrent(PoolList(dialog));
  if (selected < 0) return;
  // The index is stored before the dialog ends, so the next run for this kind starts one row
  // further on. Cancelling leaves it as it was.
  PoolDialog().lastChosen[static_cast<std::size_t>(PoolDialog().kind)] = selected;
  services::RememberRunPosition(dialog, CodeDialogPosition());
  platform::EndDialog(dialog, selected);
}

void DeleteSelectedCode(WindowHandle dialog) {
  const int selected = platform::ListCurrent(PoolList(dialog));
  if (selected < 0) return;
  // Pool and list lose the same index together. A row number is used directly as a pool index, so
  // removing from one alone would make later choices and deletions hit the wrong code.
  files::RemoveCodePoolCode(PoolDialog().kind, selected);
  platform::ListDeleteItem(PoolList(dialog), selected);
  model::Model().modifiedFlags |= kCodesChanged;
  UpdateCodePoolCounts(dialog);
}

void DeleteAllCodes(WindowHandle dialog) {
  if (services::AskTwiceById(kStrDeleteAllCodes) != platform::kAnswerYes) return;
  files::ClearCodePool(PoolDialog().kind);
  model::Model().modifiedFlags |= kCodesChanged;
  // An emptied pool has nothing to choose, so the dialog closes with -1, the same result as a
  // cancel.
  platform::EndDialog(dialog, -1);
}

std::intptr_t OnCodePoolCommand(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case kPoolList:
      if (m.notifyCode == platform::notify::kListSelChange) UpdateCodePoolCounts(dialog);
      if (m.notifyCode == platform::notify::kListDoubleClick) AcceptCode(dialog);
      return 1;
    // 1 and 2 are the standard Windows ids for OK and Cancel, which the Enter and Escape keys
    // send.
    case 1:
    case kAcceptCode: AcceptCode(dialog); return 1;
    case kDeleteCode: DeleteSelectedCode(dialog); return 1;
    case kDeleteAllCodes: DeleteAllCodes(dialog); return 1;
    case 2: platform::EndDialog(dialog, -1); return 1;
    default: return 0;
  }
}

std::intptr_t CodePoolProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateCodePool(m.window);
    case platform::Msg::Command: return OnCodePoolCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace

// Element 0 is refused for rooms and teachers but accepted for the other kinds; a negative
// element, meaning none, is refused for every kind.
bool CodePoolElementEditable(int kind, int element) {
  return element >= 0 && !((kind == model::kRooms || kind == model::kTeachers) && element == 0);
}

int RunCodePoolDialog(WindowHandle owner, int kind, int element) {
  // The mask keeps the index into lastChosen within 0 to 3, so a kind of 5 becomes 1.
  PoolDialog().kind = kind & 3;
  PoolDialog().element = element;
  const int result = services::RunDialogInModalLevel("CodigoDatos", owner, CodePoolProcedure);
  // Callers get the zero-based pool index, or -1 alike for a cancel, a cleared pool and a dialog
  // that could not be opened.
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace interchange
