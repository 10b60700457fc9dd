#pragma once
// A dialog of check boxes kept as the bits of one program-preference byte:
// box firstBox + i shows and sets bit i. "&Aceptar" (1) stores the ticked
// boxes and gives 1, "Cancelar" (2) gives -1, "Ay&uda" opens the help topic.
// The comparisons of the blocks and units windows ask their aspects so.
#include "platform/types.h"

namespace ui {

struct CheckBoxOptions {
  const char* templateName;
  int preference;
  int firstBox;
  int boxes;
  int helpTopic;
};

int AskCheckBoxOptions(platform::WindowHandle owner, const CheckBoxOptions& options);

}  // namespace ui
