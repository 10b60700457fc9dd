#pragma once
// The state the element editors share while one of them runs.
#include <cstdint>
#include <vector>

namespace editors {

struct EditorState {
  int elementDialogIndex = -1;     // the element of the open element dialog
  int conditionDialogKind = -1;    // the kind a condition dialog works on
  int conditionElementIndex = -1;  // the element the choice dialogs describe
  std::vector<std::uint8_t> tutorMarks;  // per teacher: bit 0 was tutor, bit 1 is
  bool busy = false;               // the offer to the selection is running
  bool editingBySelection = false; // the editing of fields for many elements runs
  int pendingFieldPosition = -1;   // the field the initial-condition command edits
  std::int32_t pendingInitialCondition = -1;  // element << 16 | code << 8 | mode
  int consistencyFlags = 0;        // warnings of the checks shown this run
  int closedField = 0;             // the field whose dialog just closed: its focus coming back opens nothing
};

EditorState& Editors();

}  // namespace editors
