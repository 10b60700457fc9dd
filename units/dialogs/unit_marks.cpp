/*
 * Writes the mark bits of units and runs the dialogs that ask which mark to use. The two halves do
 * not call each other: SetUnitMarkBit changes the model, while the dialogs only edit a choice byte
 * owned by the caller. That byte is copied into a static for the dialog procedure and copied back
 * only when the dialog is accepted. The mark and invert dialogs share one procedure and keep their
 * choices in separate bits, so accepting one leaves the other's choice as it was.
 */
#include "units/dialogs/unit_marks.h"

#include <string_view>
#include <vector>

#include "model/model.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kFirstChoiceButton = 100;  // 100-103 the list, 104-107 the cursor's unit
constexpr int kLastChoiceButton = 107;
constexpr int kLastInvertButton = 103;
constexpr int kMarkLinkedBox = 110;
constexpr int kUnmarkAllBox = 111;

int HeaderOf(int unit) { return model::WordAt(model::UnitEntryListAt(unit), 0); }

// The header word holds other data besides the marks, so just the given bit is changed.
void WriteMark(int unit, int bit, bool on) {
  const model::Words header = model::UnitEntryListAt(unit);
  const int word = model::WordAt(header, 0);
  model::SetWordAt(header, 0, on ? (word | bit) : (word & ~bit));
}

// Every unit of a cluster that holds a marked unit takes the mark of the
// first marked unit of that cluster.
void SpreadMarkOverClusters(const std::vector<int>& marked, int bit) {
  const std::vector<std::int16_t> clusters = model::ComputeUnitClusters();
  // Indexed by cluster number. Entry 0 stays 0, so units with cluster 0 are skipped in the second
  // loop.
  std::vector<int> giver(clusters.size() + 1, 0);
  for (int unit : marked) {
    const int cluster = clusters[static_cast<std::size_t>(unit)];
    // The first marked unit wins. If units 5 and 9 share a cluster and an inversion sets 5 but
    // clears 9, 5 is the giver and 9 ends up set too.
    if (cluster > 0 && giver[static_cast<std::size_t>(cluster)] == 0) giver[static_cast<std::size_t>(cluster)] = unit;
  }
  for (int unit = 1; unit < static_cast<int>(clusters.size()); ++unit) {
    const int from = giver[static_cast<std::size_t>(clusters[static_cast<std::size_t>(unit)])];
    // The giver itself is skipped, so the bit being copied stays the same throughout the loop.
    if (from != 0 && from != unit) WriteMark(unit, bit, (HeaderOf(from) & bit) != 0);
  }
}

// ---- The mark and unmark dialogs.

std::uint8_t& DialogState() {
  static std::uint8_t state = 0;
  return state;
}

bool HasItem(WindowHandle dialog, int id) { return platform::DialogItem(dialog, id) != platform::kNoWindow; }

// Falls back to the first button when none is checked, so the result can be turned into a choice
// number without a further test.
int CheckedButton(WindowHandle dialog, int last) {
  for (int id = kFirstChoiceButton; id <= last; ++id) {
    if (services::IsItemChecked(dialog, id)) return id;
  }
  return kFirstChoiceButton;
}

bool ChoosesMarkZero(int button) { return button == kFirstChoiceButton || button == kFirstChoiceButton + kFirstCursorChoice; }

// Choosing mark 0 ticks the linked box; going on to another mark leaves the box as it is. Not
// every template need have the box, hence the test.
void SelectChoice(WindowHandle dialog, int button, int last) {
  platform::CheckRadioItem(dialog, kFirstChoiceButton, last, button);
  if (ChoosesMarkZero(button) && HasItem(dialog, kMarkLinkedBox)) services::SetItemChecked(dialog, kMarkLinkedBox, true);
}

// Mark 0 always spreads: the box stays ticked while it is chosen.
void ToggleLinkedBox(WindowHandle dialog, int last) {
  const bool on = services::IsItemChecked(dialog, kMarkLinkedBox);
  // The box is switched by hand: an empty box gets ticked, and a ticked one is emptied unless mark
  // 0 is chosen.
  services::SetItemChecked(dialog, kMarkLinkedBox, !on || ChoosesMarkZero(CheckedButton(dialog, last)));
}

// Without the box this is false even for mark 0, which SetUnitMarkBit spreads whatever the linked
// flag says.
bool LinkedChosen(WindowHandle dialog, int button) {
  return HasItem(dialog, kMarkLinkedBox) && (ChoosesMarkZero(button) || services::IsItemChecked(dialog, kMarkLinkedBox));
}

void AcceptMarkChoice(WindowHandle dialog) {
  const int button = CheckedButton(dialog, kLastChoiceButton);
  std::uint8_t& state = DialogState();
  // Replaces the low four bits and keeps those of the invert dialog. Button 105 with the linked
  // box ticked gives 5 | 8 = 0x0D.
  state = static_cast<std::uint8_t>((state & ~(kMarkChoiceBits | kMarkLinkedBit)) | (button - kFirstChoiceButton));
  if (LinkedChosen(dialog, button)) state |= kMarkLinkedBit;
  platform::EndDialog(dialog, HasItem(dialog, kUnmarkAllBox) && services::IsItemChecked(dialog, kUnmarkAllBox) ? 1 : 0);
}

void AcceptInvertChoice(WindowHandle dialog) {
  const int button = CheckedButton(dialog, kLastInvertButton);
  std::uint8_t& state = DialogState();
  // Replaces bits 4, 5 and 7 only. Button 102 with the linked box ticked gives 0x20 | 0x80 = 0xA0.
  state = static_cast<std::uint8_t>((state & ~((3 << kInvertMarkShift) | kInvertLinkedBit)) |
                                    ((button - kFirstChoiceButton) << kInvertMarkShift));
  if (LinkedChosen(dialog, button)) state |= kInvertLinkedBit;
  platform::EndDialog(dialog, 0);
}

// One procedure for both dialog families: the invert dialogs have the
// buttons of the list only.
std::intptr_t MarkDialogProc(const platform::Message& m, bool invert) {
  const int last = invert ? kLastInvertButton : kLastChoiceButton;
  switch (m.id) {
    case platform::Msg::Create: {
      services::CentreDialog(m.window);
      const int state = DialogState();
      const int choice = invert ? (state >> kInvertMarkShift) & 3 : state & kMarkChoiceBits;
      SelectChoice(m.window, kFirstChoiceButton + choice, last);
      return 1;
    }
    case platform::Msg::Command: {
      const int id = m.commandId;
      // The upper limit depends on the dialog family, so the invert dialogs react to 100-103 only.
      if (id >= kFirstChoiceButton && id <= last) {
        SelectChoice(m.window, id, last);
      } else if (id == kMarkLinkedBox) {
        ToggleLinkedBox(m.window, last);
      } else if (id == 1) {
        if (invert) {
          AcceptInvertChoice(m.window);
        } else {
          AcceptMarkChoice(m.window);
        }
      } else if (id == 2) {
        platform::EndDialog(m.window, -1);
      }
      return 1;
    }
    default: return 0;
  }
}

std::intptr_t PideTipoMarcarDlgProc(const platform::Message& m) { return MarkDialogProc(m, false); }
std::intptr_t PideNumeroInvMarcarDlgProc(const platform::Message& m) { return MarkDialogProc(m, true); }

// The static is loaded before the dialog opens, because Create reads the earlier choice from it.
// After a cancel or a failure the caller's byte is left untouched.
int RunMarkDialog(WindowHandle owner, std::string_view templateName, std::uint8_t& state, platform::DialogProcedure procedure) {
  DialogState() = state;
  const int result = services::RunDialogInModalLevel(templateName, owner, procedure);
  if (result == platform::kDialogFailed || result < 0) return -1;
  state = DialogState();
  return result;
}

}  // namespace

void SetUnitMarkBit(int unit, int mode, int mark, bool linked) {
  if (mark < 0 || mark > 3) return;
  const int bit = UnitMarkBit(mark);
  std::vector<int> marked;
  if (unit >= 1) {
    if (unit > model::UnitCount()) return;
    WriteMark(unit, bit, mode == kMarkSet);
    marked.push_back(unit);
  } else {
    const model::SelectionList& list = model::UnitSelectionList();
    for (int p = 0; p < list.count; ++p) {
      const int u = model::SelectedItemAt(p);
      // An inversion reads the present bit before writing: a clear bit is set, a set one cleared.
      WriteMark(u, bit, mode == kMarkSet || (mode == kMarkInvert && (HeaderOf(u) & bit) == 0));
      marked.push_back(u);
    }
  }
  // Spreading waits until the whole list is written, so that the first unit of each cluster passes
  // on its new mark, not its old one.
  if (mark == 0 || linked) SpreadMarkOverClusters(marked, bit);
  model::MarkDataModified();
}

int AskMarkChoice(WindowHandle owner, const char* templateName, std::uint8_t& state) {
  return RunMarkDialog(owner, templateName, state, PideTipoMarcarDlgProc);
}

int AskInvertMarkChoice(WindowHandle owner, const char* templateName, std::uint8_t& state) {
  return RunMarkDialog(owner, templateName, state, PideNumeroInvMarcarDlgProc);
}

}  // namespace units
