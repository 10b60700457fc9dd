#pragma once
// The value of one field painted into its owner-drawn control in the data
// window (id offset 0) and in the element add and edit dialog (id offset
// 400, companions at code + 2000).
#include <string>

#include "platform/message.h"
#include "platform/types.h"

namespace ui {

// How the painted value is coloured.
enum class FieldColour { kNone, kSet, kElement, kKind };

struct FieldControlText {
  std::string text;
  FieldColour colour = FieldColour::kNone;
  int colourKind = 0;     // kElement, kKind: the kind
  int colourElement = 0;  // kElement: the element
  int companionId = 0;    // a companion text control, 0 none
  std::string companion;
};

// The text and colour of the field's control for an element.
FieldControlText FieldControlTextOf(int kind, int element, int code);
// Paints the field (code = control id - id offset); element < 0 clears it
// and its companions.
void DrawFieldValue(platform::WindowHandle window, int controlId, const platform::DrawItemInfo& item, int idOffset,
                    int kind, int element);

}  // namespace ui
