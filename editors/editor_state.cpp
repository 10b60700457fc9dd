/*
 * Keeps the editors' one shared state, created at first use, and hands out references to it, so a
 * write through either function is seen by all callers.
 */
#include "editors/editor_state.h"

#include "editors/editors.h"

namespace editors {

EditorState& Editors() {
  static EditorState state;
  return state;
}

int& ConsistencyMessageFlags() { return Editors().consistencyFlags; }

}  // namespace editors
