/*
 * Asks for a first and last number of units or blocks, in a dialog that may also offer to go
 * without a range. The callers differ only in template, count and that choice; all go through
 * RunRangeDialog, which stores the count for the dialog procedure. The result is -1 when
 * cancelled, 0 for going without, and otherwise both numbers packed into one integer.
 */
#include "ui/number_range_dialogs.h"

#include <algorithm>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kWithout = 600;
constexpr int kWithRange = 601;
constexpr int kFirstEdit = 31;
constexpr int kLastEdit = 32;
constexpr int kFirstSpin = 131;
constexpr int kLastSpin = 132;
// Everything that is greyed while the choice without a range is set.
constexpr int kRangeControls[] = {100, 101, kFirstEdit, kLastEdit, kFirstSpin, kLastSpin, 198, 199};
constexpr int kEditDigits = 5;

// Set by RunRangeDialog before each opening; there is one instance, so one range dialog at a time.
struct RangeDialog {
  int count = 0;          // the numbered kind's count: the range's top
  bool hasWithout = false;
};

RangeDialog& OpenRangeDialog() {
  static RangeDialog d;
  return d;
}

int FirstNumber(WindowHandle dialog) {
  return std::clamp(platform::ItemInt(dialog, kFirstEdit), 0, OpenRangeDialog().count);
}
// The lower bound is the first number as clamped, so the range never runs backwards. With a count
// of 40 and a first number of 12, a typed 5 gives 12 and a typed 99 gives 40.
int LastNumber(WindowHandle dialog) {
  const int first = FirstNumber(dialog);
  return std::clamp(platform::ItemInt(dialog, kLastEdit), first, std::max(first, OpenRangeDialog().count));
}

void EnableRange(WindowHandle dialog) {
  const bool on = services::IsItemChecked(dialog, kWithRange);
  for (int id : kRangeControls) platform::EnableItem(dialog, id, on);
}

// An edit that lost the focus shows its number clamped (rewritten only
// when the clamp changed it).
void ClampEdit(WindowHandle dialog, int id) {
  const int value = id == kFirstEdit ? FirstNumber(dialog) : LastNumber(dialog);
  if (platform::ItemInt(dialog, id) != value) platform::SetItemInt(dialog, id, value);
}

std::intptr_t OnCreateRange(WindowHandle dialog) {
  services::CentreDialog(dialog);
  // Without the choice EnableRange is not called: it reads the kWithRange button and would grey
  // the edits if that is not checked.
  if (OpenRangeDialog().hasWithout) {
    platform::CheckRadioItem(dialog, kWithout, kWithRange, kWithout);
    EnableRange(dialog);
  }
  for (auto [edit, spin] : {std::pair{kFirstEdit, kFirstSpin}, std::pair{kLastEdit, kLastSpin}}) {
    const WindowHandle upDown = platform::DialogItem(dialog, spin);
    platform::SetEditLimit(platform::DialogItem(dialog, edit), kEditDigits);
    platform::SetUpDownBuddy(upDown, platform::DialogItem(dialog, edit));
    platform::SetUpDownRange(upDown, 1, OpenRangeDialog().count);
  }
  platform::SetUpDownPosition(platform::DialogItem(dialog, kFirstSpin), 1);
  platform::SetUpDownPosition(platform::DialogItem(dialog, kLastSpin), OpenRangeDialog().count);
  // An empty kind shows 0 here instead of 1. The edits are written after the spin positions, so
  // these values are the ones that stand.
  platform::SetItemInt(dialog, kFirstEdit, std::min(1, OpenRangeDialog().count));
  platform::SetItemInt(dialog, kLastEdit, OpenRangeDialog().count);
  return 1;
}

void AcceptRange(WindowHandle dialog) {
  if (OpenRangeDialog().hasWithout && services::IsItemChecked(dialog, kWithout)) {
    platform::EndDialog(dialog, 0);
    return;
  }
  // The first number takes the low 16 bits and the last the high ones: 3 to 12 gives 3 + 12 *
  // 65536 = 786435. Both are read through the clamps again, so the range holds even if an edit
  // never lost the focus.
  platform::EndDialog(dialog, FirstNumber(dialog) + LastNumber(dialog) * 65536);
}

std::intptr_t RangeProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateRange(m.window);
    case platform::Msg::Command:
      switch (m.commandId) {
        case kWithout:
        case kWithRange: EnableRange(m.window); break;
        case kFirstEdit:
        case kLastEdit:
          // Clamping waits until the focus leaves, as doing it at each key would alter a number
          // still being typed.
          if (m.notifyCode == platform::notify::kEditKillFocus) ClampEdit(m.window, m.commandId);
          break;
        case 1: AcceptRange(m.window); break;
        case 2: platform::EndDialog(m.window, -1); break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

int RunRangeDialog(const char* templateName, WindowHandle owner, int count, bool hasWithout) {
  OpenRangeDialog() = {count, hasWithout};
  const int result = services::RunDialogInModalLevel(templateName, owner, RangeProcedure);
  // A dialog that could not open looks to the caller like a cancelled one.
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace

int AskGeneratedUnitsRange(WindowHandle owner) {
  return RunRangeDialog("PideNumeroUnidadesDesdeHasta", owner, model::UnitCount(), true);
}

int AskGeneratingBlocksRange(WindowHandle owner) {
  return RunRangeDialog("PideNumeroBloqueDesdeHasta", owner, model::BlockCount(), true);
}

// Offers no choice without a range, so the user either gives one or cancels.
int AskUnitNumberRange(WindowHandle owner) { return RunRangeDialog("PideSeleccionDesdeHasta", owner, model::UnitCount(), false); }

}  // namespace ui
