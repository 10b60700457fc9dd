#include "editors/editor_state.h"

namespace editors {

EditorState& Editors() {
  static EditorState state;
  return state;
}

}  // namespace editors
