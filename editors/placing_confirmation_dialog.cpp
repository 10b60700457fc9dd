// The elements to place and whether to ask before placing them
// (PedirPonerDiComLibTLib): complete days, free mornings, free afternoons.
#include "editors/data_window_dialogs.h"
#include "platform/dialog.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "services/shell_state.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

// The boxes have consecutive identifiers, 700 to 702, and box i gives bit i of the result. Adding
// a box means extending the command cases as well as kBoxes.
constexpr int kFirstBox = 700;  // "Días completos", "Mañanas libres", "Tardes libres"
constexpr int kBoxes = 3;
constexpr int kPlacingYes = 1;
constexpr int kPlacingNo = 7;
// Lies above the box bits, which reach 7 at most, so both fit in one result: the first and third
// boxes give 5 with No and 133 with Yes.
constexpr int kAnsweredYes = 128;

int TickedBits(WindowHandle dialog) {
  int bits = 0;
  for (int i = 0; i < kBoxes; ++i) {
    if (platform::ItemCheck(dialog, kFirstBox + i) == platform::CheckState::Checked) bits |= 1 << i;
  }
  return bits;
}

// Neither answer is available while no box is ticked. Called at creation and after every click on
// a box to keep that true.
void EnableAnswers(WindowHandle dialog) {
  const bool some = TickedBits(dialog) != 0;
  platform::EnableItem(dialog, kPlacingYes, some);
  platform::EnableItem(dialog, kPlacingNo, some);
}

std::intptr_t PlacingConfirmationProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(dialog);
      services::ShellState().activeDialog = dialog;
      for (int i = 0; i < kBoxes; ++i) platform::CheckItem(dialog, kFirstBox + i, platform::CheckState::Checked);
      EnableAnswers(dialog);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kFirstBox:
        case kFirstBox + 1:
        case kFirstBox + 2: EnableAnswers(dialog); return 1;
        case kPlacingYes:
        case kPlacingNo:
          // Checked again here, so that an answer arriving by another way than an enabled button
          // cannot end the dialog with no box chosen.
          if (TickedBits(dialog) == 0) return 1;
          platform::EndDialog(dialog, TickedBits(dialog) | (m.commandId == kPlacingYes ? kAnsweredYes : 0));
          return 1;
        case 2: platform::EndDialog(dialog, -1); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

}  // namespace

// A cancelled dialog and one that could not be run both give -1; any other result has at least one
// box bit set.
int RunPedirPonerDiComLibTLib(WindowHandle owner) {
  const int result = services::RunDialogInModalLevel("PedirPonerDiComLibTLib", owner, PlacingConfirmationProcedure);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace editors
