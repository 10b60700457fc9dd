// OrdenarBloUni: the sort keys of the blocks or units list edited in place
// in a selection state: the priority of each key kind (a permutation of
// 1-8 on screen, 0-7 stored), its direction, the element that stands for a
// block or unit in the element keys, and "Valor de mixta".
#include "ui/list_sort_dialog.h"

#include <string>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kSortAccept = 1;
constexpr int kCancelButton = 2;
constexpr int kMixedValueBox = 99;
constexpr int kPlacementKeyLabel = 100;
constexpr int kFirstPriorityCombo = 256;
constexpr int kFirstDirectionButton = 512;  // + 2 x key: ascending, then descending
constexpr int kFirstElementChoice = 1000;   // + 4 x kind + choice
constexpr int kElementKinds = 4;
constexpr int kChoices = 4;
constexpr int kStrCommonDaysKey = 680;      // "Días comunes"
constexpr int kSortHelpContext = 31040;
constexpr int kSortPlacementKey = 6;
constexpr int kSortBlockListKind = 4;

// What the dialog procedure needs to know about its caller. The state pointer is borrowed from the
// caller, and is null while no dialog runs.
struct SortDialogContext {
  std::uint8_t* state = nullptr;
  int listKind = kSortBlockListKind;
  int titleId = 0;
};

// The dialog procedure receives only messages, so its data travels through this single shared
// context. One run of the dialog at a time can use it: a second, nested run would overwrite the
// first one's pointer.
SortDialogContext& OpenSortDialog() {
  static SortDialogContext context;
  return context;
}

// Points straight into the caller's state, so each edit takes effect there at once. Needs a
// context filled by EditListSortOrder.
std::uint8_t* KeyBytes() { return OpenSortDialog().state + model::kSortSpecKeysOffset; }

// The stored priority counts from 0, which is also the index of its entry in the combo: stored 0
// shows as "1".
int PriorityOf(int key) { return KeyBytes()[key] & model::kSortKeyPriorityBits; }

// Replaces only the priority bits, so the key's direction survives. The new priority is not masked
// and must already fit those bits.
void SetPriority(int key, int priority) {
  std::uint8_t& byte = KeyBytes()[key];
  byte = static_cast<std::uint8_t>((byte & ~model::kSortKeyPriorityBits) | priority);
}

// One 32-bit word holds both the four element choices and the mixed-value option, so callers read
// it, change their own bits and write the whole word back.
std::uint32_t Options() { return model::SortOptions(OpenSortDialog().state); }
void SetOptions(std::uint32_t options) { services::WriteU32(OpenSortDialog().state + model::kSortSpecOffset, options); }

void ShowPriority(WindowHandle dialog, int key) {
  platform::SetComboCurrent(platform::DialogItem(dialog, kFirstPriorityCombo + key), PriorityOf(key));
}

void OnOpenSortDialog(WindowHandle dialog) {
  const SortDialogContext& context = OpenSortDialog();
  services::CentreDialog(dialog);
  // The string is added to the caption the dialog already has, and does not replace it.
  platform::SetWindowTitle(dialog, platform::WindowTitle(dialog) + services::LoadResString(context.titleId));
  // Only the blocks list renames this key's label; another list kind keeps the text that the
  // dialog came with.
  if (context.listKind == kSortBlockListKind) {
    platform::SetItemText(dialog, kPlacementKeyLabel, services::LoadResString(kStrCommonDaysKey));
  }
  const std::uint32_t options = Options();
  platform::CheckItem(dialog, kMixedValueBox, (options & model::kSortMixedValueOption) != 0 ? platform::CheckState::Checked
                                                                                           : platform::CheckState::Unchecked);
  for (int key = 0; key < model::kSortKeyCount; ++key) {
    const WindowHandle combo = platform::DialogItem(dialog, kFirstPriorityCombo + key);
    // The entries must be in the combo before ShowPriority can select one of them.
    for (int n = 1; n <= model::kSortKeyCount; ++n) platform::ComboAddItem(combo, std::to_string(n));
    ShowPriority(dialog, key);
    const bool descending = (KeyBytes()[key] & model::kSortKeyDescending) != 0;
    // Key 3, for example, owns combo 259 and the direction buttons 518 (ascending) and 519
    // (descending).
    const int first = kFirstDirectionButton + 2 * key;
    platform::CheckRadioItem(dialog, first, first + 1, descending ? first + 1 : first);
  }
  for (int kind = 0; kind < kElementKinds; ++kind) {
    const int first = kFirstElementChoice + kChoices * kind;
    // Each element kind has two bits in the options, so kind 2 reads bits 4 and 5 and checks one
    // of buttons 1008 to 1011. The mask keeps the choice within 0 to 3, and so inside its own
    // group.
    platform::CheckRadioItem(dialog, first, first + kChoices - 1, first + static_cast<int>((options >> (2 * kind)) & 3));
  }
  services::ShellState().helpContextId = kSortHelpContext;
}

// The row takes the priority chosen; the key that had it takes the row's
// old one, so that the priorities stay a permutation.
void ApplyChosenPriority(WindowHandle dialog, int key) {
  const int chosen = platform::ComboCurrent(platform::DialogItem(dialog, kFirstPriorityCombo + key));
  const int old = PriorityOf(key);
  // A negative index means that nothing is selected. An unchanged choice stops here too, so a
  // second notice for the same choice does no harm.
  if (chosen < 0 || chosen == old) return;
  // The holder is looked up before either key is written; afterwards two keys could match the
  // chosen priority. If key 2 has priority 5 and the user picks 1, held by key 4, then key 4 gets
  // 5 and key 2 gets 1. Only the other key's combo is refreshed, since this row's combo already
  // shows the choice.
  const int other = model::KeyAtPriority(KeyBytes(), chosen);
  SetPriority(other, old);
  ShowPriority(dialog, other);
  SetPriority(key, chosen);
}

// An even offset from the first button means ascending, an odd one descending: button 517 has
// offset 5, which is key 2, descending. The priority bits of the byte stay as they are.
void SetDirection(int button) {
  const int key = (button - kFirstDirectionButton) / 2;
  std::uint8_t& byte = KeyBytes()[key];
  const bool descending = (button - kFirstDirectionButton) % 2 == 1;
  byte = static_cast<std::uint8_t>(descending ? (byte | model::kSortKeyDescending) : (byte & ~model::kSortKeyDescending));
}

// Button 1009 has offset 9, which gives kind 2 and choice 1: bits 4 and 5 are cleared, then set to
// 1. The other kinds and the mixed-value option keep their bits.
void SetElementChoice(int button) {
  const int kind = (button - kFirstElementChoice) / kChoices;
  const auto choice = static_cast<std::uint32_t>((button - kFirstElementChoice) % kChoices);
  SetOptions((Options() & ~(3u << (2 * kind))) | (choice << (2 * kind)));
}

// Enter walks through the dialog; "Aceptar" ends it only from itself.
void OnAcceptSortDialog(WindowHandle dialog) {
  const WindowHandle accept = platform::DialogItem(dialog, kSortAccept);
  if (platform::FocusedWindow() == accept) {
    platform::EndDialog(dialog, 1);
    return;
  }
  const WindowHandle next = platform::NextTabItem(dialog, platform::FocusedWindow());
  // With no further tab stop the focus lands on the accept button, so the next Enter ends the
  // dialog.
  platform::GiveFocus(next != platform::kNoWindow ? next : accept);
}

void OnSortDialogCommand(WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  if (id >= kFirstPriorityCombo && id < kFirstPriorityCombo + model::kSortKeyCount) {
    // The swap waits until the list closes or the combo loses the focus, because applying each
    // entry passed on the way would shuffle the other keys. Focus lost while a message box is up
    // does not count as a choice.
    const bool closed = m.notifyCode == platform::notify::kComboCloseUp ||
                        (m.notifyCode == platform::notify::kComboKillFocus && !services::ShellState().messageBoxUp);
    if (closed) ApplyChosenPriority(dialog, id - kFirstPriorityCombo);
    return;
  }
  if (id >= kFirstDirectionButton && id < kFirstDirectionButton + 2 * model::kSortKeyCount) {
    SetDirection(id);
  } else if (id >= kFirstElementChoice && id < kFirstElementChoice + kChoices * kElementKinds) {
    SetElementChoice(id);
  } else if (id == kMixedValueBox) {
    // The option is set from the state of the box itself, not by flipping the stored bit, so the
    // two agree after each click.
    const bool on = platform::ItemCheck(dialog, kMixedValueBox) == platform::CheckState::Checked;
    SetOptions(on ? (Options() | model::kSortMixedValueOption) : (Options() & ~model::kSortMixedValueOption));
  } else if (id == kSortAccept) {
    OnAcceptSortDialog(dialog);
  } else if (id == kCancelButton) {
    platform::EndDialog(dialog, -1);
  } else if (id == services::kHelpCommand) {
    services::ShowContextHelp(dialog);
  }
}

std::intptr_t OrdenarBloUniDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: OnOpenSortDialog(m.window); return 1;
    case platform::Msg::Command: OnSortDialogCommand(m.window, m); return 1;
    default: return 0;
  }
}

}  // namespace

int EditListSortOrder(WindowHandle owner, int titleId, int listKind, std::uint8_t* state) {
  // The context must be filled before the dialog runs, because the Create message already reads
  // it. The order follows the struct, list kind before title, not the parameter list; both are
  // ints, so a mix-up would compile.
  OpenSortDialog() = {state, listKind, titleId};
  const int result = services::RunDialogInModalLevel("OrdenarBloUni", owner, OrdenarBloUniDlgProc);
  // Drops the borrowed pointer, so that it does not outlive the call.
  OpenSortDialog() = SortDialogContext();
  // Any result other than 1 counts as cancelled. The edits made so far are not undone here.
  return result == 1 ? 1 : -1;
}

}  // namespace ui
