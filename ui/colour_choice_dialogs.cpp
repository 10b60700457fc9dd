// The small choosers of a colour table and of the way elements take their
// colours, run by the views and reports.
#include <algorithm>
#include <cstdint>

#include "platform/dialog.h"
#include "platform/window.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "ui/colour_dialog_buttons.h"
#include "ui/colour_dialogs.h"
#include "ui/element_list.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kFirstChoiceTableRadio = 600;
constexpr int kNoTable = 4;
constexpr int kFirstAssociationRadio = 700;
constexpr int kIncompatibilitiesRadio = 800;
constexpr int kHourTypesRadio = 801;
constexpr int kCursorBackgroundBox = 900;
constexpr int kTeacherMarksBox = 901;
constexpr int kChoiceKindName = 200;
// The same id as the first table radio; the two belong to different dialog templates.
constexpr int kFirstModeRadio = 600;
constexpr int kHighlightBox = 710;
constexpr int kStrForegroundCursor = 4225;
constexpr int kStrFirstKindName = 529;

constexpr std::uint32_t kTableBits = 0x7;
constexpr std::uint32_t kHourTypesBit = 0x8;
constexpr std::uint32_t kAssociationBits = 0x30;
constexpr std::uint32_t kTeacherMarksBit = 0x40;
constexpr std::uint32_t kCursorBit = 0x80;
constexpr std::uint32_t kHideCursorBoxBit = 0x100;
constexpr std::uint32_t kModeBits = 0x3;
constexpr std::uint32_t kDataTableBits = 0xC;
constexpr std::uint32_t kHighlightBit = 0x80;
// The same bit as kHideCursorBoxBit with the opposite sense: here the box is hidden unless the bit
// is set. The bits of one chooser must not be passed to the other.
constexpr std::uint32_t kShowHighlightBit = 0x100;

// What the open chooser started from.
struct ChoiceDialog {
  // The caller's starting bits. They are not changed while the dialog is open; the bit choosers
  // read them again on acceptance to carry over the bits that have no control.
  std::uint32_t bits = 0;
  bool foregroundCursor = false;
  int kind = 0;
};

// Shared by the three choosers. Each Run function fills it before its dialog starts, because the
// show function reads it during creation.
ChoiceDialog& Choice() {
  static ChoiceDialog d;
  return d;
}

// The radio button checked among first..first + count - 1, as 0-based; 0 when none.
int CheckedRadio(WindowHandle dialog, int first, int count) {
  for (int i = 0; i < count; ++i) {
    if (services::IsItemChecked(dialog, first + i)) return i;
  }
  return 0;
}

std::uint32_t WithBit(std::uint32_t bits, std::uint32_t bit, bool on) { return on ? (bits | bit) : (bits & ~bit); }

// A dialog that could not be opened gives -1, the same result as a cancelled one, so callers have
// a single value to test. Zero is a valid choice.
int RunChooser(std::string_view templateName, WindowHandle owner, const platform::DialogProcedure& procedure) {
  const int result = services::RunDialogInModalLevel(templateName, owner, procedure);
  return result == platform::kDialogFailed ? -1 : result;
}

// A chooser of bits: shown from Choice() as it opens, and on "Aceptar" it
// ends with the bits its controls give.
platform::DialogProcedure BitsChooser(void (*show)(WindowHandle), std::uint32_t (*chosen)(WindowHandle)) {
  // The two function pointers are captured by value, so the procedure does not depend on the
  // parameters of BitsChooser after it returns.
  return [show, chosen](const platform::Message& m) -> std::intptr_t {
    switch (m.id) {
      case platform::Msg::Create:
        services::CentreDialog(m.window);
        show(m.window);
        return 1;
      case platform::Msg::Command:
        // Accept has to be caught here: HandleColourDialogButton would end the dialog with 1
        // instead of the chosen bits.
        if (m.commandId == 1) {
          platform::EndDialog(m.window, static_cast<int>(chosen(m.window)));
        } else {
          HandleColourDialogButton(m.window, m.commandId);
        }
        return 1;
      default: return 0;
    }
  };
}

// Here the bits are the plain table number, already limited to 0 to 4 by RunElijaTablaFondo.
void ShowTable(WindowHandle dialog) {
  platform::CheckRadioItem(dialog, kFirstChoiceTableRadio, kFirstChoiceTableRadio + kNoTable,
                           kFirstChoiceTableRadio + std::min<int>(Choice().bits, kNoTable));
}

std::uint32_t ChosenTable(WindowHandle dialog) {
  return static_cast<std::uint32_t>(CheckedRadio(dialog, kFirstChoiceTableRadio, kNoTable + 1));
}

void ShowTableChoice(WindowHandle dialog) {
  const ChoiceDialog& c = Choice();
  // Three bits can hold 5 to 7, but the last radio is 4, so larger values select that one, and
  // accepting then stores 4.
  const int table = std::min<int>(c.bits & kTableBits, kNoTable);
  platform::CheckRadioItem(dialog, kFirstChoiceTableRadio, kFirstChoiceTableRadio + kNoTable, kFirstChoiceTableRadio + table);
  platform::CheckRadioItem(dialog, kIncompatibilitiesRadio, kHourTypesRadio,
                           (c.bits & kHourTypesBit) != 0 ? kHourTypesRadio : kIncompatibilitiesRadio);
  // The two-bit field can hold 3 while there are only three radios; 3 is shown as the last one, 2.
  const int association = std::min<int>((c.bits & kAssociationBits) >> 4, 2);
  platform::CheckRadioItem(dialog, kFirstAssociationRadio, kFirstAssociationRadio + 2,
                           kFirstAssociationRadio + association);
  services::SetItemChecked(dialog, kTeacherMarksBox, (c.bits & kTeacherMarksBit) != 0);
  services::SetItemChecked(dialog, kCursorBackgroundBox, (c.bits & kCursorBit) != 0);
  if (c.foregroundCursor) platform::SetItemText(dialog, kCursorBackgroundBox, services::LoadResString(kStrForegroundCursor));
  // Hiding the box does not clear it. Its tick was set above from the cursor bit, and
  // ChosenTableBits still reads it, so the bit survives the dialog.
  platform::ShowItem(dialog, kCursorBackgroundBox, (c.bits & kHideCursorBoxBit) == 0);
}

std::uint32_t ChosenTableBits(WindowHandle dialog) {
  // Clears just the fields that the controls supply, which is needed because the radio numbers are
  // ORed in below. Other bits, such as the one hiding the cursor box, pass through to the result.
  // Starting from 0x100, table 2, hour types, association 1 and a ticked cursor box give 0x100 +
  // 0x02 + 0x08 + 0x10 + 0x80 = 0x19A.
  std::uint32_t bits = Choice().bits & ~(kTableBits | kHourTypesBit | kAssociationBits | kTeacherMarksBit | kCursorBit);
  bits |= static_cast<std::uint32_t>(CheckedRadio(dialog, kFirstChoiceTableRadio, kNoTable + 1));
  bits = WithBit(bits, kHourTypesBit, services::IsItemChecked(dialog, kHourTypesRadio));
  bits |= static_cast<std::uint32_t>(CheckedRadio(dialog, kFirstAssociationRadio, 3)) << 4;
  bits = WithBit(bits, kTeacherMarksBit, services::IsItemChecked(dialog, kTeacherMarksBox));
  return WithBit(bits, kCursorBit, services::IsItemChecked(dialog, kCursorBackgroundBox));
}

// Splits the bits into two groups of four radios and a box. For 0x186 the mode is 2 (radio 602),
// the table field is 1 (radio 701), and the highlight box is both ticked and visible.
void ShowDataColouring(WindowHandle dialog) {
  const ChoiceDialog& c = Choice();
  platform::SetItemText(dialog, kChoiceKindName, services::LoadResString(kStrFirstKindName + c.kind));
  platform::CheckRadioItem(dialog, kFirstModeRadio, kFirstModeRadio + 3, kFirstModeRadio + static_cast<int>(c.bits & kModeBits));
  // The association radio ids serve here for the data table, which fills all four values of its
  // two bits, so no limit is needed.
  platform::CheckRadioItem(dialog, kFirstAssociationRadio, kFirstAssociationRadio + 3,
                           kFirstAssociationRadio + static_cast<int>((c.bits & kDataTableBits) >> 2));
  services::SetItemChecked(dialog, kHighlightBox, (c.bits & kHighlightBit) != 0);
  platform::ShowItem(dialog, kHighlightBox, (c.bits & kShowHighlightBit) != 0);
}

std::uint32_t ChosenDataBits(WindowHandle dialog) {
  // The reverse of ShowDataColouring. The bit that shows the highlight box is kept, and a hidden
  // box still gives back the tick it was opened with.
  std::uint32_t bits = Choice().bits & ~(kModeBits | kDataTableBits | kHighlightBit);
  bits |= static_cast<std::uint32_t>(CheckedRadio(dialog, kFirstModeRadio, 4));
  bits |= static_cast<std::uint32_t>(CheckedRadio(dialog, kFirstAssociationRadio, 4)) << 2;
  return WithBit(bits, kHighlightBit, services::IsItemChecked(dialog, kHighlightBox));
}

}  // namespace

int RunElijaTablaFondo(WindowHandle owner, int table) {
  // An out-of-range table is brought to the nearest end before the conversion to unsigned; a
  // negative one would otherwise become a huge number.
  Choice() = {static_cast<std::uint32_t>(std::clamp(table, 0, kNoTable)), false, 0};
  return RunChooser("ElijaTablaFondo", owner, BitsChooser(ShowTable, ChosenTable));
}

int RunElijaTablaFondo1(WindowHandle owner, int bits, bool foregroundCursor) {
  Choice() = {static_cast<std::uint32_t>(bits), foregroundCursor, 0};
  return RunChooser("ElijaTablaFondo1", owner, BitsChooser(ShowTableChoice, ChosenTableBits));
}

int RunElijaColorDatos(WindowHandle owner, int kind, int bits) {
  // The kind is added to a string number to find the name shown, so the limit keeps the lookup
  // within four consecutive strings, 529 to 532.
  Choice() = {static_cast<std::uint32_t>(bits), false, std::clamp(kind, 0, 3)};
  return RunChooser("ElijaColorDatos", owner, BitsChooser(ShowDataColouring, ChosenDataBits));
}

}  // namespace ui
