/*
 * Stores one 32-bit display position per kind in the header and translates it to an element
 * through the display order.
 */
#include "model/records/list_cursors.h"

#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "services/byte_fields.h"

namespace model {

int ListCursorOf(int kind) { return services::ReadI32(Model().header.data() + kCursorsOffset + 4 * kind); }

void SetListCursorOf(int kind, int position) {
  services::WriteI32(Model().header.data() + kCursorsOffset + 4 * kind, position);
}

int ElementAtListCursor(int kind) {
  const int position = ListCursorOf(kind);
  // The setter checks nothing, so the range is tested here; a new timetable's cursor of -1 for
  // subjects gives 0.
  return position >= 0 && position < ElementCountOfKind(kind) ? ElementAtOrderPosition(kind, position) : 0;
}

}  // namespace model
