#pragma once
// "Días comunes bloque": the common days of a block and how its classes are
// incompatible on them, with the split number and the double split; and the
// box that shows the two-letter code of those choices in the add-block
// dialogs.
#include <string>

#include "platform/message.h"
#include "platform/types.h"

namespace blocks {

constexpr int kMaxCommonDays = 16;
constexpr int kCommonDaysDigits = 2;  // what the common-days edits take
constexpr int kHeaderChoiceBits = 0x0FFF;  // what the dialog sets; the marks stay

// The new bits 0-11 of the header word (common days, incompatibility
// kinds, split number and double split), -1 on "Cancelar".
int AskBlockCommonDays(platform::WindowHandle owner, int header);
// The code of the header's incompatibility kinds, two blanks for none.
std::string BlockCommonDaysCode(int header);
// The number typed for the common days, within 0 to 16.
int ClampedCommonDays(platform::WindowHandle dialog, int edit);
// The code box: a sunken box with its text centred, framed when focused.
void DrawCommonDaysCodeBox(const platform::DrawItemInfo& item, const std::string& text);

}  // namespace blocks
