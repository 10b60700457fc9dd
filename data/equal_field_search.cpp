// "Siguiente campo igual", "Anterior campo igual" and "Seleccionar igual
// valor actual...": the elements whose field shows what the current
// element's does, going round the list from the cursor.
#include "data/data_state.h"
#include "data/data_window.h"
#include "model/fields/equal_fields.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"

namespace data {
namespace {

constexpr int kStrExclusiveEquality = 418;  // "¿Igualdad en modo exclusivo?"
constexpr int kFieldCodeBits = 0xFF;

bool IsBitSetField(int code) { return code == 5 || code == 22 || code == 34; }

}  // namespace

int FindEqualFieldElement(int step, bool markAll, int argument) {
  DataWindowState& w = DataWindow();
  const int kind = w.kind;
  const int count = ElementCount();
  const int cursor = ListCursor(kind);
  const int code = argument & kFieldCodeBits;
  model::FieldEquality how;
  how.cellSet = (argument >> kCellSetShift) & 3;
  how.wholeControl = !markAll;
  if (markAll) {
    w.equalMarks.assign(static_cast<std::size_t>(count), 0);
    if (IsBitSetField(code)) {
      const int answer = services::AskYesNoCancelById(kStrExclusiveEquality, 0);
      if (answer == platform::kAnswerCancel) return -1;
      how.inclusive = answer == platform::kAnswerNo;
    }
  }
  const int current = w.currentElement;
  if (current < 0 || cursor < 0 || cursor >= count) return cursor;
  if (markAll) w.equalMarks[static_cast<std::size_t>(current)] |= kEqualFieldMark;
  int position = cursor;
  for (int visited = 1; visited < count; ++visited) {
    position = ((position + step) % count + count) % count;
    const int element = model::ElementAtOrderPosition(kind, position);
    if (!model::FieldValuesEqual(kind, current, element, code, how)) continue;
    if (!markAll) return position;
    if (element >= 0 && element < count) w.equalMarks[static_cast<std::size_t>(element)] |= kEqualFieldMark;
  }
  return cursor;
}

}  // namespace data
