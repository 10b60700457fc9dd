/*
 * Asks how many copies of a block or unit to make and returns the number, or 0 for none.
 * AskDuplicateCount unpacks its parameter into a static state, which the creation and command
 * handlers read to set up the controls and choose the preference bits. The count comes back as the
 * dialog's result, whereas the two options are stored in a preference byte as soon as they are
 * clicked, to be read with DuplicationOptions.
 */
#include "ui/duplicate_count_dialog.h"

#include <algorithm>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr const char* kDuplicateTemplate = "PideDupBloUni";
constexpr int kCountEdit = 31;
constexpr int kCountSpin = 131;
constexpr int kCountLabel = 100;
constexpr int kAtEndBox = 106;
constexpr int kWithTeachersBox = 107;
constexpr int kDuplicateAccept = 1;
constexpr int kDuplicateCancel = 2;
constexpr int kMostCopies = 99;
constexpr int kSimpleRecordBytes = 14;
constexpr int kStrDuplicateBlock = 100;  // "Duplicar bloque del cursor"
constexpr int kStrDuplicateUnit = 46;    // "¿Duplicar unidad del cursor?"
constexpr int kDuplicationPreference = 405;
// Both list kinds share one preference byte, so each option has its own bit per kind, indexed by
// ListSlot: blocks use 0x01 and 0x20, units 0x02 and 0x40.
constexpr int kAtEndBits[] = {0x01, 0x02};         // blocks, units
constexpr int kWithTeachersBits[] = {0x20, 0x40};

// A kind other than blocks counts as units.
int ListSlot(int listKind) { return listKind == kDuplicateListBlocks ? 0 : 1; }

// Brings the typed number into 1 to 99, so 0 becomes 1.
int ClampedCount(WindowHandle dialog) {
  return std::clamp(static_cast<int>(platform::ItemInt(dialog, kCountEdit)), 1, kMostCopies);
}

struct DuplicateDialog {
  int size = 0;
  int listKind = 0;
};
DuplicateDialog& Duplicate() {
  static DuplicateDialog state;
  return state;
}

std::intptr_t OnCreateDuplicate(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const DuplicateDialog& d = Duplicate();
  const WindowHandle spin = platform::DialogItem(dialog, kCountSpin);
  platform::SetUpDownBuddy(spin, platform::DialogItem(dialog, kCountEdit));
  platform::SetUpDownRange(spin, 1, kMostCopies);
  platform::SetUpDownPosition(spin, 1);
  platform::SetEditLimit(platform::DialogItem(dialog, kCountEdit), 2);
  platform::SetItemInt(dialog, kCountEdit, 1);
  // A record larger than 14 bytes can be copied only once: the count is disabled and keeps the 1
  // written above, which is what accepting returns.
  const bool single = d.size > kSimpleRecordBytes;
  for (int id : {kCountEdit, kCountLabel, kCountSpin}) platform::EnableItem(dialog, id, !single);
  platform::SetDialogCaption(dialog, services::LoadResString(d.listKind == kDuplicateListBlocks ? kStrDuplicateBlock : kStrDuplicateUnit));
  const DuplicateOptions options = DuplicationOptions(d.listKind);
  services::SetItemChecked(dialog, kAtEndBox, options.atEnd);
  services::SetItemChecked(dialog, kWithTeachersBox, options.withTeachers);
  return 0;
}

// Changes one bit and writes the rest of the byte back as it was: clearing 0x01 in 0x21 leaves
// 0x20. Since this happens at the click, cancelling the dialog does not undo it.
void StoreOption(WindowHandle dialog, int box, int bit) {
  std::uint8_t value = services::pref::Byte(kDuplicationPreference);
  value = static_cast<std::uint8_t>(services::IsItemChecked(dialog, box) ? value | bit : value & ~bit);
  services::pref::SetByte(kDuplicationPreference, value);
}

std::intptr_t OnDuplicateCommand(WindowHandle dialog, const platform::Message& m) {
  const int slot = ListSlot(Duplicate().listKind);
  switch (m.commandId) {
    case kCountEdit:
      // The correction waits until the edit loses the focus, so it does not disturb the typing,
      // and the text is rewritten only when it differs.
      if (m.notifyCode == platform::notify::kEditKillFocus && ClampedCount(dialog) != platform::ItemInt(dialog, kCountEdit)) {
        platform::SetItemInt(dialog, kCountEdit, ClampedCount(dialog));
      }
      break;
    case kAtEndBox: StoreOption(dialog, kAtEndBox, kAtEndBits[slot]); break;
    case kWithTeachersBox: StoreOption(dialog, kWithTeachersBox, kWithTeachersBits[slot]); break;
    // Clamped again, so the result is in range even if the edit was not corrected before.
    case kDuplicateAccept: platform::EndDialog(dialog, ClampedCount(dialog)); break;
    case kDuplicateCancel: platform::EndDialog(dialog, 0); break;
    default: break;
  }
  return 1;
}

std::intptr_t DuplicateProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateDuplicate(m.window);
    case platform::Msg::Command: return OnDuplicateCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace

DuplicateOptions DuplicationOptions(int listKind) {
  const int slot = ListSlot(listKind);
  const std::uint8_t value = services::pref::Byte(kDuplicationPreference);
  return {(value & kAtEndBits[slot]) != 0, (value & kWithTeachersBits[slot]) != 0};
}

int AskDuplicateCount(WindowHandle owner, int parameter) {
  // The low 16 bits are the record size and the next 16 the list kind: 0x00010014 gives size 20
  // and kind 1.
  Duplicate() = {parameter & 0xFFFF, (parameter >> 16) & 0xFFFF};
  const int result = services::RunDialogInModalLevel(kDuplicateTemplate, owner, DuplicateProcedure);
  // Cancelling gives 0 and a negative result is turned into 0 too, so a positive value means
  // copies to make.
  return result > 0 ? result : 0;
}

}  // namespace ui
