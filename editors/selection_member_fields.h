#pragma once
// The teacher fields that editing by selection opens one at a time: one
// member of a limit family (88, 104, 110, 111, 105..108, 116..119) or one
// band (130..138), stored by its dialog, and the kind of days (83), stored
// here. The change is then
// offered to the selection as field `code` with `value`.
#include "platform/types.h"

namespace editors {

struct MemberFieldChoice {
  int result = -1;  // the dialog's: below 0 cancelled, kGoToOptions nothing stored
  int code = 0;
  int value = 0;
};
bool IsSelectionMemberField(int kind, int code);
MemberFieldChoice ChooseSelectionMemberField(platform::WindowHandle owner, int teacher, int code);

}  // namespace editors
