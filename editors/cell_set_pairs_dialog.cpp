// PideBloquesCasillas: the two pairs of non-simultaneous cell sets of an
// element (sets 1 to 8, a mode of respect each), beside the week showing
// which sets hold each cell.
#include <algorithm>
#include <string>
#include <vector>

#include "editors/choice_dialogs.h"
#include "editors/choice_family.h"
#include "editors/dialog_controls.h"
#include "editors/editor_state.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/choice_ending.h"
#include "ui/element_list.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

// Edits two pairs packed in one 16-bit number, a byte per pair, without touching the element's
// record: the number comes in as the creation parameter, is unpacked into edits and combos, and is
// packed again as the dialog's result on accept. The shared state holds only the kind and element
// for the caption, and must be set before the window is created. The week list is drawn from the
// stored cell sets and does not depend on the numbers typed.
constexpr int kPairsInfoList = 201;
constexpr int kPairsInfoRowNumber = 199;
constexpr int kPairsFirstEdit = 300;    // 300, 301 pair 1; 302, 303 pair 2
constexpr int kPairsFirstUpDown = 400;
constexpr int kFirstMode = 500;    // 500 pair 1, 501 pair 2
constexpr int kPairCount = 2;
constexpr int kCellSetCount = 8;
constexpr int kCellSetsOffset = 9690;
// The index is the two-bit mode stored in the pair's byte, so the order must not change.
constexpr const char* kModes[] = {"No", "Quit. huecos", "Impresc.", "Siempre"};

struct PairsDialog {
  int kind = 0;
  int element = 0;
};

PairsDialog& OpenPairs() {
  static PairsDialog dialog;
  return dialog;
}

int PairByte(int pairs, int pair) { return (pairs >> (8 * pair)) & 0xFF; }

void ShowPairs(WindowHandle dialog, int pairs) {
  for (int pair = 0; pair < kPairCount; ++pair) {
    const int byte = PairByte(pairs, pair);
    // Bits 0-2 and 3-5 hold the two set numbers less one, bits 6-7 the mode. Byte 161 shows sets 2
    // and 5 with mode 2, "Impresc."; byte 0 shows 1 and 1, which ChosenPairs turns back into 0.
    const int sets[] = {(byte & 7) + 1, ((byte >> 3) & 7) + 1};
    for (int side = 0; side < 2; ++side) {
      const int id = kPairsFirstEdit + 2 * pair + side;
      platform::SetEditLimit(platform::DialogItem(dialog, id), 1);
      const WindowHandle upDown = platform::DialogItem(dialog, kPairsFirstUpDown + 2 * pair + side);
      platform::SetUpDownBuddy(upDown, platform::DialogItem(dialog, id));
      platform::SetUpDownRange(upDown, 1, kCellSetCount);
      platform::SetUpDownPosition(upDown, sets[side]);
      platform::SetItemInt(dialog, id, sets[side]);
    }
    const WindowHandle combo = platform::DialogItem(dialog, kFirstMode + pair);
    for (const char* mode : kModes) platform::ComboAddItem(combo, mode);
    // No mask is needed, since PairByte leaves just 8 bits.
    platform::SetComboCurrent(combo, byte >> 6);
  }
}

// An empty or unreadable edit counts as 1, 0 becomes 1 and 9 becomes 8, so the value less one fits
// in three bits.
int TypedSet(WindowHandle dialog, int id) {
  bool ok = false;
  const int value = platform::ItemInt(dialog, id, &ok);
  return std::clamp(ok ? value : 1, 1, kCellSetCount);
}

// Each number clamped to 1..8; a pair of two equal sets is no pair.
int ChosenPairs(WindowHandle dialog) {
  int pairs = 0;
  for (int pair = 0; pair < kPairCount; ++pair) {
    const int first = TypedSet(dialog, kPairsFirstEdit + 2 * pair);
    const int second = TypedSet(dialog, kPairsFirstEdit + 2 * pair + 1);
    // The pair's byte stays 0 and its mode is dropped; the other pair keeps its own byte and does
    // not move up.
    if (first == second) continue;
    // A combo without a selection gives a negative index, which would set every higher bit of the
    // result.
    const int mode = std::max(platform::ComboCurrent(platform::DialogItem(dialog, kFirstMode + pair)), 0);
    // Sets 2 and 5 with mode 2 give 1 | 32 | 128 = 161; as the second pair that is 161 * 256 =
    // 41216. Two bytes at most, so the result cannot be confused with the -1 of Cancel.
    pairs |= ((first - 1) | ((second - 1) << 3) | (mode << 6)) << (8 * pair);
  }
  return pairs;
}

void DrawPairsInfo(const platform::DrawItemInfo& item) {
  if (item.item < 0) return;
  std::vector<InfoPiece> pieces;
  AddCellSetRow(item.item, kCellSetsOffset, CellSetNames::Digits, 0, pieces);
  DrawInfoRow(item, pieces);
}

std::intptr_t OnCreatePairs(WindowHandle dialog, int pairs) {
  services::CentreDialog(dialog);
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + ElementLineText(OpenPairs().kind, OpenPairs().element));
  const WindowHandle info = platform::DialogItem(dialog, kPairsInfoList);
  for (int row = 0; row <= model::PeriodsPerDay(); ++row) platform::ListAddItem(info, "");
  ShowPairs(dialog, pairs);
  platform::EnableItem(dialog, kCmdGoToOptions, OptionsButtonAllowed(model::kTeachers));
  return 1;
}

std::intptr_t OnCommandPairs(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case 1:
    case kAcceptButton: ui::EndChoice(dialog, m.commandId, ChosenPairs(dialog)); break;
    case 2: ui::EndChoice(dialog, m.commandId, -1); break;
    // Leaves without reading the controls, so the numbers typed are dropped.
    case kCmdGoToOptions: ui::EndChoice(dialog, m.commandId, kGoToOptions); break;
    case services::kHelpCommand: services::ShowContextHelp(dialog); break;
    case kPairsInfoList:
      if (m.notifyCode == platform::notify::kListSelChange) {
        platform::SetItemInt(dialog, kPairsInfoRowNumber, platform::ListCurrent(platform::DialogItem(dialog, kPairsInfoList)));
      }
      break;
    default: return 0;
  }
  return 1;
}

std::intptr_t PairsProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreatePairs(m.window, static_cast<int>(m.createParam));
    case platform::Msg::MeasureItem:
      m.measureItem->height = ui::ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem: DrawPairsInfo(*m.drawItem); return 1;
    case platform::Msg::Command: return OnCommandPairs(m.window, m);
    default: return 0;
  }
}

}  // namespace

int RunPideBloquesCasillas(WindowHandle owner, int kind, int element, int pairs) {
  OpenPairs() = {kind, element};
  // The mask keeps the two pair bytes and clears whatever the caller's value holds above them.
  const int result = services::RunDialogWithHelp("PideBloquesCasillas", owner, PairsProcedure, 31118, pairs & 0xFFFF);
  // A dialog that could not be opened is reported as a cancelled one.
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace editors
