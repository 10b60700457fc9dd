// The code button of the data window: while the timetable has no
// administration codes, the codes of the kind's pool are handed out element
// after element from the current one.
#include <cstring>
#include <string>

#include "data/data.h"
#include "editors/editors.h"
#include "files/admin_codes.h"
#include "interchange/interchange.h"
#include "model/model.h"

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
  data::RedisplayField(kCodeField);
}

}  // namespace

void RunCodeButton(platform::WindowHandle window) {
  data::FieldEditTarget t = data::CurrentFieldEditTarget();
  if (t.window != window || t.element < 0 || files::CodeSetNumber() != 0) return;
  if (files::CodePoolCount(t.kind) == 0) return;
  model::TakeUndoSnapshot(kUndoCodes, t.element);
  for (;;) {
    data::MakeFieldCurrent(kCodeField);
    const int chosen = interchange::RunCodePoolDialog(window, t.kind, t.element);
    if (files::CodePoolCount(t.kind) == 0) {
      data::UpdateCodeButton();
      break;
    }
    if (chosen < 0 || !interchange::CodePoolElementEditable(t.kind, t.element)) break;
    StorePoolCode(t.kind, t.element, chosen);
    const int next = model::OrderPositionOf(t.kind, t.element) + 1;
    if (next >= model::ElementCountOfKind(t.kind)) break;
    data::SetCurrentElement(model::ElementAtOrderPosition(t.kind, next));
    t = data::CurrentFieldEditTarget();
  }
  data::ReturnFocusToList();
}

}  // namespace editors
