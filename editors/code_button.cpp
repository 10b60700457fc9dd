// The code button of the data window: while the kind has a pool of
// imported codes, its codes are handed out; otherwise, with administration
// codes, the element's code is chosen from the code set's tables in the
// active system's dialog. Either way element after element from the current
// one. On an element that takes no code (room 1, teacher 1) the button only
// makes the code field current.
#include <cstring>
#include <string>

#include "editors/editors.h"
#include "editors/data_window_host.h"
#include "editors/string_ids.h"
#include "files/admin_codes.h"
#include "interchange/interchange.h"
#include "model/model.h"
#include "services/message_boxes.h"

namespace editors {
namespace {

constexpr int kUndoCodes = 15;
constexpr int kCodeField = 6;
constexpr int kCodesChanged = 0x3FB;

// Stores the chosen pool code into the element when it differs.
void StorePoolCode(int kind, int element, int index) {
  const std::string code = files::CodePoolCode(kind, index);
  std::uint8_t* field = model::ElementRecordAt(kind, element) + model::kCodeOffset;
  if (code.size() != static_cast<std::size_t>(model::kCodeLength) || std::memcmp(field, code.data(), code.size()) == 0) return;
  std::memcpy(field, code.data(), code.size());
  model::Model().modifiedFlags |= kCodesChanged;
  DataWindow().RedisplayField(kCodeField);
}

// Gives a code to the current element and, while `codeOne` says so, to the
// next ones in display order; one undo step for all.
template <typename CodeOne>
void CodeElementAfterElement(CodeOne codeOne) {
  FieldEditTarget t = DataWindow().CurrentFieldEditTarget();
  model::TakeUndoSnapshot(kUndoCodes, t.element);
  for (;;) {
    DataWindow().MakeFieldCurrent(kCodeField);
    if (!codeOne(t)) break;
    const int next = model::OrderPositionOf(t.kind, t.element) + 1;
    if (next >= model::ElementCountOfKind(t.kind)) break;
    DataWindow().SetCurrentElement(model::ElementAtOrderPosition(t.kind, next));
    t = DataWindow().CurrentFieldEditTarget();
  }
  DataWindow().ReturnFocusToList();
}

bool CodeFromPool(platform::WindowHandle window, const FieldEditTarget& t) {
  const int chosen = interchange::RunCodePoolDialog(window, t.kind, t.element);
  if (files::CodePoolCount(t.kind) == 0) {
    DataWindow().UpdateCodeButton();
    return false;
  }
  if (chosen < 0 || !interchange::CodePoolElementEditable(t.kind, t.element)) return false;
  StorePoolCode(t.kind, t.element, chosen);
  return true;
}

// The code chosen in the active system's code dialog.
bool CodeFromAdministrationTables(platform::WindowHandle window, const FieldEditTarget& t) {
  const int result = interchange::RunElementCodeDialog(window, t.kind, t.element);
  DataWindow().RedisplayCurrentElement();
  DataWindow().RepaintDataWindow();
  return result == 1;
}

}  // namespace

void RunCodeButton(platform::WindowHandle window) {
  const FieldEditTarget t = DataWindow().CurrentFieldEditTarget();
  if (t.window != window) return;
  if (t.element < t.firstEditable) {
    DataWindow().MakeFieldCurrent(kCodeField);
    if (t.element == 0) services::ShowErrorById(kStrNotEditable);
    return;
  }
  if (files::CodePoolCount(t.kind) != 0) {
    CodeElementAfterElement([window](const FieldEditTarget& current) { return CodeFromPool(window, current); });
    return;
  }
  if (files::CodeSetNumber() == 0) return;
  CodeElementAfterElement([window](const FieldEditTarget& current) { return CodeFromAdministrationTables(window, current); });
  DataWindow().UpdateCodeButton();
}

}  // namespace editors
