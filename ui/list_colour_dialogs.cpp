// The colours of the room choice lists (ColoresAulas) and of the cells'
// possibilities (ColoresPosibilidades): a few colours kept in the settings
// file with their defaults behind them.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "files/settings_file.h"
#include "platform/canvas.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/colour_dialog_buttons.h"
#include "ui/colour_dialogs.h"
#include "ui/colour_values.h"
#include "ui/owner_draw.h"
#include "ui/string_ids.h"

namespace ui {
namespace {

using platform::WindowHandle;

// One index n ties a colour's controls to its stored value: sample 100 + n, button 200 + n, box
// 400 + n.
constexpr int kFirstColourButton = 200;
constexpr int kFirstBox = 400;
constexpr int kFirstListSample = 100;
constexpr int kDefaultsButton = 900;
constexpr int kMaxColours = 6;
constexpr int kStrSample = 512;  // "Asignatura"
constexpr int kUseBits = 0x1F;
constexpr int kStrFirstColourHelp = 12530;
constexpr int kStrDefaultsHelp = 12536;
constexpr int kStrRoomChoiceHelp = 12504;

// The colours being edited and their defaults, as the settings file keeps them.
struct ListColourDialog {
  // Decides what a box means. When true, box n says that value n has a top byte, so nothing else
  // is stored for it; when false, box n is bit n of useBits and independent of the colour.
  bool roomChoice = true;
  int count = 0;
  // Holds count current values of four bytes each, followed directly by their count defaults. The
  // split follows count, not kMaxColours: with 5 colours the defaults start at byte 20, with 6 at
  // byte 24.
  std::array<std::uint8_t, 8 * kMaxColours> bytes{};
  std::uint8_t useBits = 0;  // possibilities: the "Utilizar" boxes
};

// Both dialogs share this one instance, since the dialog procedure receives nothing but the
// message. The entry points must set roomChoice and count before RunListColours, and the two
// dialogs cannot be open together.
ListColourDialog& Edited() {
  static ListColourDialog d;
  return d;
}

// The index is not checked: callers keep n below count, because count + n would already be the
// default of colour n.
std::uint32_t StoredValue(int n) { return services::ReadU32(&Edited().bytes[4 * static_cast<std::size_t>(n)]); }
void SetStoredValue(int n, std::uint32_t value) { services::WriteU32(&Edited().bytes[4 * static_cast<std::size_t>(n)], value); }

// A value with a top byte stands for the system's text colour.
platform::ColourRef ShownListColour(int n) {
  const std::uint32_t value = StoredValue(n);
  return (value >> 24) != 0 ? platform::SystemColour(platform::SysColour::WindowText) : value;
}

void ShowBoxes(WindowHandle dialog) {
  for (int n = 0; n < Edited().count; ++n) {
    const bool on = Edited().roomChoice ? (StoredValue(n) >> 24) != 0 : ((Edited().useBits >> n) & 1) != 0;
    services::SetItemChecked(dialog, kFirstBox + n, on);
  }
}

void ChooseColour(WindowHandle dialog, int n) {
  // The chooser starts from the colour as shown, so a value standing for the system's text colour
  // is resolved first. A result of 0 leaves the stored value untouched.
  std::array<std::uint32_t, 1> one = {ShownListColour(n)};
  if (ChooseColourForSlot(0, dialog, one) == 0) return;
  SetStoredValue(n, one[0]);
  // A picked colour replaces the system one, so the box is cleared to agree with the value. In the
  // possibilities the box is a separate choice and stays as it is.
  if (Edited().roomChoice) services::SetItemChecked(dialog, kFirstBox + n, false);
  platform::InvalidateWindow(dialog);
}

void ClickBox(WindowHandle dialog, int n) {
  const bool on = services::IsItemChecked(dialog, kFirstBox + n);
  if (Edited().roomChoice) {
    // Ticking overwrites the stored colour, so unticking cannot bring it back: it stores the
    // system's text colour of that moment as a fixed value.
    SetStoredValue(n, on ? kWindowsColour : ShownListColour(n));
    platform::InvalidateWindow(dialog);
  } else {
    // Only bit n changes: with useBits 0x01, ticking box 2 gives 0x05 and unticking it gives 0x01
    // again. The samples do not depend on these bits, so nothing is repainted.
    Edited().useBits = static_cast<std::uint8_t>(on ? (Edited().useBits | (1 << n)) : (Edited().useBits & ~(1 << n)));
  }
}

void RestoreDefaults(WindowHandle dialog) {
  auto& bytes = Edited().bytes;
  const std::size_t size = 4 * static_cast<std::size_t>(Edited().count);
  // Copies the second half over the first: bytes 24 to 47 onto 0 to 23 for six colours. The halves
  // never overlap, and the file is not touched until the dialog ends.
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(size), size, bytes.begin());
  // The settings file has no default for the boxes; only the first is left ticked. This must come
  // before ShowBoxes, which reads the bits.
  if (!Edited().roomChoice) Edited().useBits = 1;
  ShowBoxes(dialog);
  platform::InvalidateWindow(dialog);
}

void DrawItem(const platform::DrawItemInfo& item) {
  platform::Canvas& canvas = *item.canvas;
  const int id = item.controlId;
  if (id >= kFirstColourButton && id < kFirstColourButton + Edited().count) {
    canvas.FillRect(item.rect, platform::SolidBrush(ShownListColour(id - kFirstColourButton)));
    canvas.FrameRect(item.rect, platform::SolidBrush(0));
    return;
  }
  // Ids outside both ranges are left undrawn; the ranges follow count, so a sixth control would be
  // ignored with five colours.
  if (id < kFirstListSample || id >= kFirstListSample + Edited().count) return;
  canvas.FillRect(item.rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  canvas.SetTextColour(ShownListColour(id - kFirstListSample));
  canvas.SetBackMode(platform::BackMode::Transparent);
  platform::Rect r = item.rect;
  canvas.DrawText(r, services::LoadResString(kStrSample),
                  platform::kTextLeft | platform::kTextVCentre | platform::kTextSingleLine);
}

// The room choice colours explain the control that has the focus.
void ListColourControlFocused(WindowHandle dialog, int id) {
  if (!Edited().roomChoice) return;
  int help = kStrRoomChoiceHelp;
  // The help texts run parallel to the buttons: button 203 gives 12533, and the sixth ends at
  // 12535, just before the defaults' text.
  if (id >= kFirstColourButton && id < kFirstColourButton + Edited().count) help = kStrFirstColourHelp + id - kFirstColourButton;
  if (id == kDefaultsButton) help = kStrDefaultsHelp;
  ShowColourHelpLine(dialog, help);
}

std::intptr_t OnCommandListColours(WindowHandle dialog, int id, int notifyCode) {
  const int count = Edited().count;
  // Tested before the ids, because focus notifications carry the same ids as clicks: otherwise
  // merely tabbing to a colour button would open the chooser.
  if (notifyCode == platform::notify::kButtonSetFocus) {
    ListColourControlFocused(dialog, id);
  } else if (id >= kFirstColourButton && id < kFirstColourButton + count) {
    ChooseColour(dialog, id - kFirstColourButton);
  } else if (id >= kFirstBox && id < kFirstBox + count) {
    ClickBox(dialog, id - kFirstBox);
  } else if (id == kDefaultsButton) {
    RestoreDefaults(dialog);
  } else {
    HandleColourDialogButton(dialog, id);
  }
  return 1;
}

std::intptr_t ListColoursDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(m.window);
      services::ShellState().helpContextId = static_cast<int>(m.createParam);
      // Relies on RunListColours having loaded the values before it opens the dialog.
      ShowBoxes(m.window);
      return 1;
    case platform::Msg::DrawItem: DrawItem(*m.drawItem); return 1;
    case platform::Msg::Command: return OnCommandListColours(m.window, m.commandId, m.notifyCode);
    default: return 0;
  }
}

// Runs the dialog over the colours at offset (count colours, then their
// defaults); they are written back when accepted, or when cancelled after
// changes that the user does not abandon. True when they were written.
bool RunListColours(std::string_view templateName, WindowHandle owner, std::int64_t offset, int helpContext) {
  ListColourDialog& d = Edited();
  const std::span<std::uint8_t> bytes(d.bytes.data(), 8 * static_cast<std::size_t>(d.count));
  if (!files::ReadSettings(offset, bytes)) return false;
  // The copy serves both to detect changes and to undo them, so useBits must be set before this
  // function is called.
  const ListColourDialog before = d;
  const int result = services::RunDialogInModalLevel(templateName, owner, ListColoursDlgProc, helpContext);
  const bool changed = d.bytes != before.bytes || d.useBits != before.useBits;
  // Result 1 stores without asking. Any other result asks only if something changed, and there
  // "yes" means abandon, so every other answer stores.
  const bool store = result == 1 || (changed && services::AskYesNoById(kStrAbandonChanges, services::kStyleExclamation |
                                                                                            services::kStyleSecondDefault) !=
                                                     platform::kAnswerYes);
  if (!store) {
    d = before;
    return false;
  }
  // Only the current colours go back, 24 of the 48 bytes for six colours; the defaults in the file
  // stay as they were.
  return files::WriteSettings(offset, bytes.first(4 * static_cast<std::size_t>(d.count)));
}

}  // namespace

void EditRoomChoiceColours(WindowHandle owner) {
  Edited().roomChoice = true;
  Edited().count = 6;
  RunListColours("ColoresAulas", owner, files::kRoomChoiceColoursOffset, 31066);
}

void EditPossibilityColours(WindowHandle owner) {
  Edited().roomChoice = false;
  Edited().count = 5;
  const std::uint8_t options = services::pref::Byte(services::pref::kPossibilitiesOptions);
  Edited().useBits = options & kUseBits;
  // The bits are saved only once the colours were written. The upper three bits are kept: options
  // 0xE1 with useBits 0x03 gives 0xE3.
  if (RunListColours("ColoresPosibilidades", owner, files::kPossibilitiesColoursOffset, 31144)) {
    services::pref::SetByte(services::pref::kPossibilitiesOptions,
                            static_cast<std::uint8_t>((options & ~kUseBits) | Edited().useBits));
  }
}

}  // namespace ui
