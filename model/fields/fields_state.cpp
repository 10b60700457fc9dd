/*
 * Holds the single FieldsState, created on first use, and records the data window's kind.
 */
#include "model/fields/fields_state.h"

namespace model {

FieldsState& Fields() {
  static FieldsState state;
  return state;
}

void SetDataWindowKind(int kind, bool open) {
  FieldsState& f = Fields();
  f.currentKind = kind & 3;
  f.dataWindowOpen = open;
}

}  // namespace model
