/*
 * Turns the low twelve bits of a block's header word into dialog controls and back, and draws the
 * box for their two-letter code. AskBlockCommonDays passes the header in as the create parameter;
 * opening spreads its bits over the controls, and accepting collects the result from those
 * controls again, so the dialog keeps no separate copy of the choices. Changes to the common
 * incompatibility choice or the split number go through UpdateSplitControls, which keeps the
 * dependent controls consistent.
 */
#include "blocks/common_days_dialog.h"

#include <algorithm>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "units/units.h"

namespace blocks {
namespace {

using platform::WindowHandle;

constexpr int kCommonDaysEdit = 31;
constexpr int kCommonDaysUpDown = 32;
constexpr int kWithAll = 700;       // "T - Con todos"
constexpr int kSameSubject = 701;   // "A - Con la misma asignatura"
constexpr int kNotIncompatible = 702;  // "N - No"
constexpr int kSplitLabel = 705;
constexpr int kSplitButton = 706;
constexpr int kDoubleSplit = 707;
constexpr int kOwnWithAll = 800;
constexpr int kOwnSameSubject = 801;
constexpr int kAcceptCommonDays = 1;
constexpr int kCancelCommonDays = 2;
constexpr int kCommonDaysHelp = 31060;
// In the result the days take bits 0-4, these three flags bits 5-7 and the split choice bits 8-11.
// The highest day count, 16, is 0x10 and so stays below the flags.
constexpr int kCommonSameSubjectBit = 0x20;
constexpr int kOwnSameSubjectBit = 0x40;
constexpr int kNotIncompatibleBit = 0x80;
constexpr int kSplitShift = 8;
// Split numbers end at 4, so adding 8 sets a bit of its own: a double split 3 is stored as 11.
constexpr int kDoubleSplitChoice = 8;  // added to the split number by the check box
constexpr int kMaxSplit = 4;

bool Checked(WindowHandle dialog, int id) { return platform::ItemCheck(dialog, id) == platform::CheckState::Checked; }

// The split number button shows its digit, blank for none.
int SplitShown(WindowHandle dialog) {
  // The button's caption is where the dialog keeps the split number. Anything but a single digit
  // from 1 to 4 counts as no split.
  const std::string text = platform::ItemText(dialog, kSplitButton);
  return text.size() == 1 && text[0] >= '1' && text[0] <= '0' + kMaxSplit ? text[0] - '0' : 0;
}

// Splits only go with "N - No"; the double split only with a split number.
void UpdateSplitControls(WindowHandle dialog) {
  const bool split = Checked(dialog, kNotIncompatible);
  platform::EnableItem(dialog, kSplitLabel, split);
  platform::EnableItem(dialog, kSplitButton, split);
  // Blanked before SplitShown reads the caption, so leaving "N - No" also disables and unchecks
  // the double split in the same pass.
  if (!split) platform::SetItemText(dialog, kSplitButton, "");
  const bool number = SplitShown(dialog) != 0;
  platform::EnableItem(dialog, kDoubleSplit, number);
  if (!number) platform::CheckItem(dialog, kDoubleSplit, platform::CheckState::Unchecked);
}

int ReadSplitChoice(WindowHandle dialog) {
  return SplitShown(dialog) + (Checked(dialog, kDoubleSplit) ? kDoubleSplitChoice : 0);
}

void ChooseSplitNumber(WindowHandle dialog) {
  const int option = units::AskSplitDaysOption(dialog, SplitShown(dialog));
  // Option 0 blanks the caption, 1 to 4 show their digit, and any other value leaves the split as
  // it was.
  if (option >= 0 && option <= kMaxSplit) platform::SetItemText(dialog, kSplitButton, option == 0 ? "" : std::string(1, static_cast<char>('0' + option)));
  UpdateSplitControls(dialog);
}

void OnOpenCommonDays(WindowHandle dialog, int header) {
  services::CentreDialog(dialog);
  const int kinds = model::BlockIncompatibilityKinds(header);
  const bool notIncompatible = (header & kNotIncompatibleBit) != 0;
  // The not-incompatible flag wins over the kinds from the model. Without it, bit 0 of the kinds
  // selects the same-subject choice, and otherwise "with all" is selected.
  platform::CheckRadioItem(dialog, kWithAll, kNotIncompatible,
                           notIncompatible ? kNotIncompatible : (kinds & 1) != 0 ? kSameSubject : kWithAll);
  platform::CheckRadioItem(dialog, kOwnWithAll, kOwnSameSubject, (header & kOwnSameSubjectBit) != 0 ? kOwnSameSubject : kOwnWithAll);
  const int split = model::BlockSplitNumber(header);
  if (notIncompatible && split != 0) {
    platform::SetItemText(dialog, kSplitButton, std::string(1, static_cast<char>('0' + split)));
    platform::CheckItem(dialog, kDoubleSplit, model::BlockDoubleSplit(header) ? platform::CheckState::Checked : platform::CheckState::Unchecked);
  }
  platform::SetEditLimit(platform::DialogItem(dialog, kCommonDaysEdit), kCommonDaysDigits);
  const WindowHandle upDown = platform::DialogItem(dialog, kCommonDaysUpDown);
  platform::SetUpDownRange(upDown, 0, kMaxCommonDays);
  platform::SetUpDownPosition(upDown, model::BlockCommonDays(header));
  platform::SetItemInt(dialog, kCommonDaysEdit, model::BlockCommonDays(header));
  services::ShellState().helpContextId = kCommonDaysHelp;
  // Comes after the radio buttons and the caption are set, because it reads both to decide what is
  // enabled.
  UpdateSplitControls(dialog);
}

int Result(WindowHandle dialog) {
  // The word is built up from the days alone, not from the header the dialog was opened with.
  // Three days with "N - No" and a double split 2 give 3 | 0x80 | (10 << 8) = 0xA83. The result is
  // never negative, so it cannot be taken for the -1 of a cancel.
  int header = ClampedCommonDays(dialog, kCommonDaysEdit);
  if (Checked(dialog, kNotIncompatible)) {
    header |= kNotIncompatibleBit | (ReadSplitChoice(dialog) << kSplitShift);
  } else if (Checked(dialog, kSameSubject)) {
    header |= kCommonSameSubjectBit;
  }
  if (Checked(dialog, kOwnSameSubject)) header |= kOwnSameSubjectBit;
  return header;
}

std::intptr_t PideDiasComunesDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: OnOpenCommonDays(m.window, static_cast<int>(m.createParam)); return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kWithAll:
        case kSameSubject:
        case kNotIncompatible: UpdateSplitControls(m.window); break;
        case kSplitButton: ChooseSplitNumber(m.window); break;
        case kAcceptCommonDays: platform::EndDialog(m.window, Result(m.window)); break;
        case kCancelCommonDays: platform::EndDialog(m.window, -1); break;
        case services::kHelpCommand: services::ShowContextHelp(m.window); break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

int AskBlockCommonDays(WindowHandle owner, int header) {
  const int result = services::RunDialogInModalLevel("PideDiasComunes", owner, PideDiasComunesDlgProc, header);
  // Bits above 11 are not part of the answer, so a caller that needs them must keep them from its
  // own header.
  return result >= 0 ? result & kHeaderChoiceBits : -1;
}

std::string BlockCommonDaysCode(int header) {
  char letters[2];
  model::BlockIncompatibilityLetters(header, letters);
  // The array has no terminating zero, so its length is passed explicitly.
  return std::string(letters, 2);
}

int ClampedCommonDays(WindowHandle dialog, int edit) {
  const std::string typed = platform::ItemText(dialog, edit);
  int days = 0;
  for (char c : typed) {
    // Characters other than digits are skipped, and an empty text gives 0. Capping at 100 after
    // each digit keeps a long number from overflowing: 999 goes 9, 99, 100 and is then clamped to
    // 16.
    if (c >= '0' && c <= '9') days = std::min(days * 10 + (c - '0'), 100);
  }
  return std::clamp(days, 0, kMaxCommonDays);
}

void DrawCommonDaysCodeBox(const platform::DrawItemInfo& item, const std::string& text) {
  if (item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  const platform::Rect& r = item.rect;
  canvas.FillRect(r, platform::SolidBrush(platform::SystemColour(platform::SysColour::ButtonFace)));
  canvas.SelectPen(platform::SolidPen(platform::SystemColour(platform::SysColour::ButtonShadow)));
  // The shadow pen draws the left and top edges and the light pen goes on from the top right
  // corner along the right and bottom ones, which makes the box look sunken. The - 1 keeps the
  // lines inside the rectangle.
  canvas.MoveTo({r.left, r.bottom - 1});
  canvas.LineTo({r.left, r.top});
  canvas.LineTo({r.right - 1, r.top});
  canvas.SelectPen(platform::SolidPen(platform::SystemColour(platform::SysColour::Light3D)));
  canvas.LineTo({r.right - 1, r.bottom - 1});
  canvas.LineTo({r.left, r.bottom - 1});
  canvas.SetBackMode(platform::BackMode::Transparent);
  canvas.SetTextColour(platform::SystemColour(platform::SysColour::ButtonText));
  platform::Rect box = r;
  canvas.DrawText(box, text, platform::kTextSingleLine | platform::kTextVCentre | platform::kTextCentre | platform::kTextNoPrefix);
  if ((item.state & platform::itemstate::kFocus) != 0) {
    canvas.DrawFocusRect({r.left + 2, r.top + 2, r.right - 2, r.bottom - 2});
  }
}

}  // namespace blocks
