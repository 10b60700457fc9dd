// The free days of a teacher in each band of periods and the double days of
// the band pairs: all of them (ElijaFranjas) or one (Elija1FranjaSolo).
// Bytes 179-184 hold band Fr1-Fr6 in their low nibble (bits 0-2 the minimum
// free days, bit 3 "always"); the high nibbles of 179, 181 and 183 the most
// double days of the pairs Fr1X, Fr3X and Fr5X.
#include <algorithm>
#include <string>
#include <vector>

#include "editors/choice_dialogs.h"
#include "editors/choice_family.h"
#include "editors/dialog_controls.h"
#include "editors/field_helpers.h"
#include "editors/number_edits.h"
#include "editors/teacher_dialogs.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/hour_set_pages.h"
#include "ui/choice_ending.h"
#include "ui/element_list.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kBandElementLine = 99;
constexpr int kBandList = 201;
constexpr int kBandListRowNumber = 199;
constexpr int kBands = 6;
constexpr int kBandPairs = 3;
constexpr int kFirstBandByte = 179;
// Period p reads the byte at 8730 + p, so the value 0x14 (bits 2 and 4) puts that period in Fr1
// and Fr3.
constexpr int kBandPeriods = 8730;   // per period: bits 2-7 the bands Fr1-Fr6
// Words are numbered here by word and doubled when read: the respect of Fr1, word 112, is read at
// byte offset 224.
constexpr int kFirstBandRespectWord = 112;
constexpr int kFirstPairWord = 118;  // high byte the paired band, bits 0-2 the respect
constexpr int kFirstBandCode = 130;
constexpr int kFirstPairCode = 136;
// The control ids of the full dialog are a base plus the slot's position. Band Fr3, at position 2,
// uses edit 302, up-down 402, box 452 and selection box 502.
constexpr int kFirstBandEdit = 300;
constexpr int kFirstBandUpDown = 400;
constexpr int kFirstBandAlways = 450;
constexpr int kFirstBandToSelection = 500;
constexpr int kFirstPairLabel = 600;
constexpr int kFirstPairEdit = 700;
constexpr int kFirstPairUpDown = 800;
constexpr int kFirstPairAlways = 850;
constexpr int kFirstPairToSelection = 900;
constexpr int kStrRespectMinimum = 4131;
constexpr int kStrRespectDoubles = 4132;
constexpr int kStrRespectLetters = 785;  // "NoQuImSi"
constexpr int kBandHeadColumns = 16;
constexpr int kBandColumns = 6;
// A pair column is as wide as two band columns, so pair f falls beneath the columns of bands 2f
// and 2f + 1.
constexpr int kPairColumns = 12;
constexpr int kHelpBands = 31095;

struct BandDialog {
  int teacher = 0;
  int code = 0;  // the one field of Elija1FranjaSolo, 0 for all of them
  bool initialising = false;
};

// The dialog procedure receives only messages, so its handlers find the teacher and the code in
// this one static record. RunBands overwrites it before opening, so two band dialogs cannot be
// open at once.
BandDialog& OpenBands() {
  static BandDialog dialog;
  return dialog;
}

// Code 0 can mean "all of them" because the slot codes start at 130.
bool Single() { return OpenBands().code != 0; }

// A band (0..5) or a pair (6..8), as the codes 130..138 number them.
struct BandSlot {
  int byte;
  // 0 selects the low nibble of the byte, 4 the high one.
  int shift;
  int edit;
  int always;
  int toSelection;
  int neutral;
};

// Index 7 is pair 1: the high nibble of byte 181, edit 701, box 851 and selection box 901. The
// neutral number is the one that asks nothing: 0 for a band's minimum of free days, 7 for a pair's
// maximum of double days.
BandSlot SlotOf(int index) {
  if (index < kBands) {
    return {kFirstBandByte + index, 0, kFirstBandEdit + index, kFirstBandAlways + index, kFirstBandToSelection + index, 0};
  }
  const int f = index - kBands;
  return {kFirstBandByte + 2 * f, 4, kFirstPairEdit + f, kFirstPairAlways + f, kFirstPairToSelection + f, 7};
}

// The dialog's slots: all nine, or the edited one in the single dialog's
// controls (edit 300, box 450).
std::vector<int> BandSlots() {
  // Code 137 gives slot 7. The code must lie in 130..138, since nothing below checks the index
  // again.
  if (Single()) return {OpenBands().code - kFirstBandCode};
  std::vector<int> all(kBands + kBandPairs);
  for (int i = 0; i < kBands + kBandPairs; ++i) all[static_cast<std::size_t>(i)] = i;
  return all;
}

// Redirects only the control ids. The byte, shift and neutral number stay those of the real slot,
// so a pair edited alone in edit 300 still reads and writes its high nibble.
BandSlot ControlsOf(int index) {
  BandSlot s = SlotOf(index);
  if (Single()) {
    s.edit = kFirstBandEdit;
    s.always = kFirstBandAlways;
    s.toSelection = 0;
  }
  return s;
}

NumberEdit BandEditOf(int index) {
  const BandSlot s = ControlsOf(index);
  const int upDown = Single() ? kFirstBandUpDown : index < kBands ? kFirstBandUpDown + index : kFirstPairUpDown + index - kBands;
  // The range 0..7 in one digit matches the three bits kept for the number.
  return {s.edit, upDown, 0, 7, 1, s.neutral};
}

// With byte 179 at 0x5A, slot 0 gives 0xA (2 days and "always") and slot 6 gives 5 (5 days without
// it).
int Nibble(int index) {
  const BandSlot s = SlotOf(index);
  return (model::TeacherRecord(OpenBands().teacher)[s.byte] >> s.shift) & 0x0F;
}

// The result counts bands from 1, unlike the slot indexes: a word of 0x0203 names band 2 and
// leaves 3 as the respect.
int PairedBand(int f) { return (model::ParameterWord(2 * (kFirstPairWord + f)) >> 8) & 0xFF; }

std::string SlotName(int index) {
  if (index < kBands) return "Fr" + std::to_string(index + 1);
  return "Fr" + std::to_string(2 * (index - kBands) + 1) + "X";
}

void ShowSingleBandCaption(WindowHandle dialog) {
  const int nameId = model::ConditionLongNameId(OpenBands().code);
  // A code without a long name leaves the name empty. The caption then goes straight from the
  // short name to the teacher, and the element line is blank.
  const std::string name = nameId > 0 ? services::LoadResString(nameId) : std::string();
  std::string caption = SlotName(OpenBands().code - kFirstBandCode);
  if (!name.empty()) caption += ": " + name;
  platform::SetDialogCaption(dialog, caption + " - " + ElementLineText(model::kTeachers, OpenBands().teacher));
  platform::SetItemText(dialog, kBandElementLine, name);
}

std::intptr_t OnCreateBands(WindowHandle dialog) {
  OpenBands().initialising = true;
  services::CentreDialog(dialog);
  const WindowHandle list = platform::DialogItem(dialog, kBandList);
  platform::SetControlFont(list, services::ShellState().fonts.listFont);
  // The row order is a contract with BandListRow: a header, one row per period, then the two
  // respect rows. With 6 periods these last are rows 7 and 8. What is seen is drawn by
  // BandListRow, not taken from the text added here.
  platform::ListAddItem(list, " ");
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    platform::ListAddItem(list, platform::Utf8From1252(std::string(1, static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + p]))));
  }
  platform::ListAddItem(list, "R");
  platform::ListAddItem(list, "R");
  if (Single()) {
    ShowSingleBandCaption(dialog);
  } else {
    platform::SetItemText(dialog, kBandElementLine, ElementLineText(model::kTeachers, OpenBands().teacher));
    // Without other selected teachers there is nobody to copy to, so all nine selection boxes are
    // disabled.
    const bool toSelection = OtherSelectedCount() > 0;
    for (int i = 0; i < kBands + kBandPairs; ++i) platform::EnableItem(dialog, SlotOf(i).toSelection, toSelection);
    for (int f = 0; f < kBandPairs; ++f) {
      platform::SetItemText(dialog, kFirstPairLabel + f,
                            std::to_string(2 * f + 1) + " y " + std::to_string(PairedBand(f)) + ": ");
    }
  }
  // BandSlots and ControlsOf hide the difference between the two dialogs, so this loop fills nine
  // slots or just one.
  for (int index : BandSlots()) {
    SetUpNumberEdit(dialog, BandEditOf(index), Nibble(index) & 7);
    services::SetItemChecked(dialog, ControlsOf(index).always, (Nibble(index) & 8) != 0);
  }
  platform::EnableItem(dialog, kCmdGoToOptions, OptionsButtonAllowed(model::kTeachers));
  OpenBands().initialising = false;
  return 1;
}

// The nibble typed for a slot; a pair of overlapping bands is warned of.
int TypedNibble(WindowHandle dialog, int index) {
  const int value = TypedNumber(dialog, BandEditOf(index));
  // A maximum that reaches the number of days cannot restrict anything, so it needs no warning:
  // with 5 days, 4 warns and 5 does not. Because of this side effect AcceptBands calls the method
  // once per slot and keeps the result.
  if (index >= kBands && value < model::DayCount()) setup::WarnBandDoubleDays(index - kBands);
  return value | (services::IsItemChecked(dialog, ControlsOf(index).always) ? 8 : 0);
}

// Clears and sets only the slot's own four bits, because a band and a pair may share the byte:
// 0x5A with nibble 0xC for slot 6 becomes 0xCA. The nibble must be 0..15, or it would spill into
// its neighbour.
void StoreNibble(int index, int nibble) {
  const BandSlot s = SlotOf(index);
  std::uint8_t& byte = model::TeacherRecord(OpenBands().teacher)[s.byte];
  byte = static_cast<std::uint8_t>((byte & ~(0x0F << s.shift)) | (nibble << s.shift));
}

// All bands: each changed nibble stored (modified), the result the slots
// given to the selection. One band: its byte, stored as it is.
int AcceptBands(WindowHandle dialog) {
  if (Single()) {
    const int index = OpenBands().code - kFirstBandCode;
    StoreNibble(index, TypedNibble(dialog, index));
    // The whole byte is returned, including the nibble of the slot that was not edited.
    // MarkModified is not called on this path.
    return model::TeacherRecord(OpenBands().teacher)[SlotOf(index).byte];
  }
  int result = 0;
  // The pairs go first, so their warnings precede the handling of the bands. The result bits
  // follow the slot index and not this order.
  for (int index : {6, 7, 8, 0, 1, 2, 3, 4, 5}) {
    const int nibble = TypedNibble(dialog, index);
    // The stored nibble is read again for each slot, so a pair stored earlier into the same byte
    // is not lost when its band follows.
    if (nibble != Nibble(index)) {
      StoreNibble(index, nibble);
      MarkModified();
    }
    // Fr2 and Fr1X checked give 2 + 64 = 66. With nothing checked the result is 0, which stays
    // distinct from the -1 of Cancel.
    if (OtherSelectedCount() > 0 && services::IsItemChecked(dialog, SlotOf(index).toSelection)) result |= 1 << index;
  }
  return result;
}

std::vector<InfoPiece> BandListRow(int row) {
  std::vector<InfoPiece> pieces;
  const int periods = model::PeriodsPerDay();
  const int edited = Single() ? OpenBands().code - kFirstBandCode : -1;
  // In the single dialog an edited band lights its own column and an edited pair lights both of
  // its bands. The paired band counts from 1, hence the subtraction.
  const auto lit = [edited](int band) {
    if (edited < 0) return false;
    if (edited < kBands) return band == edited;
    const int f = edited - kBands;
    return band == 2 * f || band == PairedBand(f) - 1;
  };
  if (row == periods + 1) {
    pieces.push_back({0, services::LoadResString(kStrRespectMinimum)});
    const std::string letters = services::LoadResString(kStrRespectLetters);
    for (int b = 0; b < kBands; ++b) {
      // Each respect mode takes two letters, so mode 2 starts at position 4 and gives "Im". The
      // length test yields an empty text when the resource is too short, where substr could throw.
      const auto at = static_cast<std::size_t>(2 * std::clamp(model::ParameterWord(2 * (kFirstBandRespectWord + b)), 0, 3));
      pieces.push_back({kBandHeadColumns + kBandColumns * b, at + 2 <= letters.size() ? letters.substr(at, 2) : "", lit(b)});
    }
    return pieces;
  }
  if (row == periods + 2) {
    pieces.push_back({0, services::LoadResString(kStrRespectDoubles)});
    const std::string letters = services::LoadResString(kStrRespectLetters);
    for (int f = 0; f < kBandPairs; ++f) {
      // The mask removes the paired band in the high byte. Without it any nonzero band would push
      // the value past 3 and the clamp would show the last mode.
      const auto at = static_cast<std::size_t>(2 * std::clamp(model::ParameterWord(2 * (kFirstPairWord + f)) & 7, 0, 3));
      pieces.push_back({21 + kPairColumns * f, at + 2 <= letters.size() ? letters.substr(at, 2) : ""});
    }
    return pieces;
  }
  if (row > 0) AddPeriodHead(row - 1, pieces);
  for (int b = 0; b < kBands; ++b) {
    const int column = kBandHeadColumns + kBandColumns * b;
    if (row == 0) {
      pieces.push_back({column, "Fr" + std::to_string(b + 1), lit(b)});
    } else if (((model::Parameters()[kBandPeriods + row - 1] >> (2 + b)) & 1) != 0) {
      pieces.push_back({column, "x", lit(b)});
    }
  }
  return pieces;
}

std::intptr_t OnCommandBands(WindowHandle dialog, const Message& m) {
  const int id = m.commandId;
  if (id == 1 || id == kAcceptButton) {
    // AcceptBands stores into the record before the dialog ends, so its result reports what was
    // done already.
    ui::EndChoice(dialog, id, AcceptBands(dialog));
    return 1;
  }
  if (id == 2 || id == kCmdGoToOptions) {
    // Both ways out skip AcceptBands and leave the record untouched.
    ui::EndChoice(dialog, id, id == 2 ? -1 : kGoToOptions);
    return 1;
  }
  if (id == services::kHelpCommand) {
    services::ShowContextHelp(dialog);
    return 1;
  }
  if (id == kBandList && m.notifyCode == platform::notify::kListSelChange) {
    platform::SetItemInt(dialog, kBandListRowNumber, platform::ListCurrent(platform::DialogItem(dialog, kBandList)));
    return 1;
  }
  for (int index : BandSlots()) {
    if (BandEditOf(index).edit != id) continue;
    // The number is brought into range only when the edit loses the focus, so typing is not
    // disturbed. Each change repaints the edit, because its colours depend on the number.
    if (m.notifyCode == platform::notify::kEditKillFocus) ClampTypedNumber(dialog, BandEditOf(index));
    if (m.notifyCode == platform::notify::kEditChange) platform::InvalidateWindow(m.control);
    return 1;
  }
  return 0;
}

std::intptr_t OnControlColourBands(WindowHandle dialog, platform::ControlColourInfo* info) {
  if (info == nullptr) return 0;
  for (int index : BandSlots()) {
    // Controls that are not number edits of this dialog fall through to 0 and keep their default
    // colours.
    if (BandEditOf(index).edit == info->controlId) return PaintNumberEdit(dialog, BandEditOf(index), info);
  }
  return 0;
}

std::intptr_t BandProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateBands(m.window);
    case platform::Msg::ControlColour: return OnControlColourBands(m.window, m.controlColour);
    case platform::Msg::MeasureItem:
      m.measureItem->height = ui::ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem:
      // An owner-drawn list can ask for item -1 when it is empty, and that has no row to build.
      if (m.drawItem->item >= 0) DrawInfoRow(*m.drawItem, BandListRow(m.drawItem->item));
      return 1;
    case platform::Msg::Command: return OnCommandBands(m.window, m);
    default: return 0;
  }
}

int RunBands(const char* name, WindowHandle owner, int teacher, int code, int help) {
  // The state must be set before the dialog runs, since OnCreateBands reads it during creation.
  OpenBands() = {teacher, code, false};
  const int result = services::RunDialogWithHelp(name, owner, BandProcedure, help);
  // A dialog that could not be opened is reported like Cancel, so callers have a single negative
  // result to test.
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace

int RunElijaFranjas(WindowHandle owner, int teacher) {
  return RunBands("ElijaFranjas", owner, teacher, 0, kHelpBands);
}

int RunElija1FranjaSolo(WindowHandle owner, int teacher, int code) {
  return RunBands("Elija1FranjaSolo", owner, teacher, code, 0);
}

}  // namespace editors
