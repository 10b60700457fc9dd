// The dialogs of the words that say which teacher preferences the generator
// may remove or ignore: words 29, 31 with 135-145 and 156, 51 with the
// teacher-condition mask, 53, 55, 56 and 57.
#include <array>
#include <string>

#include "model/model.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/parameter_block.h"
#include "model/records/teacher_conditions.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/conditions_frame.h"
#include "setup/dialog_basics.h"
#include "setup/notifications.h"
#include "setup/parameter_access.h"
#include "setup/summary_buttons.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace setup {
namespace {

using platform::CheckState;
using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Edits packed parameter words through modal dialogs that unpack a word into controls on Create
// and pack it again on accept. The quick list and the nibble dialogs hand the new word back as the
// dialog result, while the removal maxima, the ignored marks and the question marks store their
// words themselves and end with 1. A cancel ends with -1 before any of these words is written.
// CountTeacherConditionUse scans the teacher records and feeds both the counts on the maxima
// buttons and the choice of rows to reset. NibblesProcedure serves two templates, so its Run
// functions must fill the static state before they open it.
constexpr int kQuickAccept = 110;

CheckState Check(bool on) { return on ? CheckState::Checked : CheckState::Unchecked; }
bool Checked(WindowHandle dialog, int id) { return platform::ItemCheck(dialog, id) == CheckState::Checked; }

// Enables or disables every control of the ids.
void EnableItems(WindowHandle dialog, std::initializer_list<int> ids, bool enabled) {
  for (int id : ids) platform::EnableItem(dialog, id, enabled);
}

// ---- ElijaQuitarRapidaPref (word 29).

constexpr int kQuickList = 200;
// Row r shows string 6300 + r and owns bit r of word 29, so the order of the strings, the bits and
// kQuickRowAfternoon must stay the same.
constexpr int kQuickRowText = 6300;
constexpr int kQuickRows = 10;
constexpr int kQuickSeparateCheck = 335;
constexpr int kQuickSeveralCheck = 336;
// Rows 1, 3, 7, 8 and 9 are drawn grey while OneDayHalf() holds. This changes only their look:
// their selection is still shown, read and returned.
constexpr bool kQuickRowAfternoon[kQuickRows] = {false, true, false, true, false, false, false, true, true, true};

// The new word 29 is the dialog result and is not stored here. Bits 0 to 9 are the selected rows,
// 0x400 and 0x800 the two check boxes. With rows 0 and 3 selected and the first box ticked, the
// result is 1 + 8 + 0x400 = 0x409.
std::intptr_t QuickRemovalProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case Msg::Create: {
      services::CentreDialog(dialog);
      const WindowHandle list = platform::DialogItem(dialog, kQuickList);
      for (int row = 0; row < kQuickRows; ++row) {
        platform::ListAddItem(list, services::LoadResString(kQuickRowText + row));
        platform::SetListSelected(list, row, ((Word(29) >> row) & 1) != 0);
      }
      platform::CheckItem(dialog, kQuickSeparateCheck, Check((Word(29) & 0x400) != 0));
      platform::CheckItem(dialog, kQuickSeveralCheck, Check((Word(29) & 0x800) != 0));
      return 1;
    }
    case Msg::DrawItem:
      // An owner-drawn list can ask for a drawing with item -1 when it has no rows, so the index
      // is checked before it reaches kQuickRowAfternoon.
      if (m.drawItem != nullptr && m.drawItem->item >= 0 && m.drawItem->item < kQuickRows) {
        const bool grey = OneDayHalf() && kQuickRowAfternoon[m.drawItem->item];
        ui::DrawListItem(*m.drawItem, ui::kRowNoElement, grey ? ui::kStyleGreyText : ui::kColourBySelection);
      }
      return 1;
    case Msg::Command:
      if (m.commandId == kQuickList && m.notifyCode == platform::notify::kListSelChange) {
        ui::ShiftSelectRange(dialog, platform::ListCurrent(m.control), kQuickList);
      } else if (m.commandId == kQuickAccept || m.commandId == kAccept) {
        const WindowHandle list = platform::DialogItem(dialog, kQuickList);
        // The word is built from zero, so a bit outside the ten rows and the two boxes does not
        // survive an accept.
        int word = 0;
        for (int row = 0; row < kQuickRows; ++row) {
          if (platform::ListSelected(list, row)) word |= 1 << row;
        }
        if (Checked(dialog, kQuickSeparateCheck)) word |= 0x400;
        if (Checked(dialog, kQuickSeveralCheck)) word |= 0x800;
        platform::EndDialog(dialog, word);
      } else if (m.commandId == kCancel) {
        // An empty choice gives 0, which is a valid word, so a cancel needs the negative value to
        // be told apart.
        platform::EndDialog(dialog, -1);
      }
      return 1;
    default: return 0;
  }
}

// ---- PermitirQuitarDialogo (words 31, 135-145 and 156).

struct RemovalRow {
  int word;
  int fieldCode;
  bool afternoon;
};
// The order is shared with two other places: index k is bit k of word 31 and also entry k of
// CountTeacherConditionUse. Moving or inserting a row means changing the count order as well, or
// buttons and defaults would use the count of another row.
constexpr std::array<RemovalRow, 12> kRemovalRows = {{{135, 1, false},
                                                      {136, 1, false},
                                                      {137, 87, true},
                                                      {138, 89, false},
                                                      {139, 91, true},
                                                      {140, 94, false},
                                                      {141, 93, false},
                                                      {142, 95, false},
                                                      {143, 98, true},
                                                      {144, 97, true},
                                                      {145, 99, true},
                                                      {156, 82, false}}};
constexpr int kRemovalHelp = 31142;
constexpr int kRemovalDefaults = 108;
constexpr int kAllToDefaultRadio = 600;
constexpr int kAllToDefault = 0;
constexpr int kUnaffectedToDefault = 1;

// Words 135 and 136 accept 0 to 15 and the others 0 to 7. The final 0 is the plain value that
// SetRemovalDefaults puts back.
PackedField RemovalField(const RemovalRow& row) { return {row.word, 0, row.word <= 136 ? 15 : 7, 0}; }
int RemovalButton(const RemovalRow& row) { return row.word == 156 ? 3056 : row.word + 2900; }
// Only the rows of words 135 and 136 have the check box at +200, stored as bit 0x200. The other
// rows must not touch that id.
bool HasThirdOption(const RemovalRow& row) { return row.word <= 136; }

std::string CountText(int count, WindowHandle dialog, int button) {
  return count == 0 ? platform::ItemText(dialog, button) : std::to_string(count);
}

// Takes the counts from the model afresh, so it is called on Create and again after a row's button
// has edited the teachers.
void ShowRemovalCounts(WindowHandle dialog) {
  const std::array<int, 12> counts = CountTeacherConditionUse();
  for (std::size_t k = 0; k < kRemovalRows.size(); ++k) {
    const int button = RemovalButton(kRemovalRows[k]);
    platform::SetItemText(dialog, button, CountText(counts[k], dialog, button));
  }
}

// CIPonerADefecto: 0 every row to its default, 1 only the rows that no
// teacher is affected by, -1 cancelled.
std::intptr_t DefaultsChoiceProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case Msg::Create:
      services::CentreDialog(dialog);
      platform::CheckItem(dialog, kAllToDefaultRadio, CheckState::Checked);
      return 1;
    case Msg::Command:
      if (m.commandId == kAccept) {
        // Any state other than a ticked first radio button counts as the choice of the unaffected
        // rows, so the second button's id is not needed.
        platform::EndDialog(dialog, Checked(dialog, kAllToDefaultRadio) ? kAllToDefault : kUnaffectedToDefault);
      } else if (m.commandId == kCancel) {
        platform::EndDialog(dialog, -1);
      }
      return 1;
    default: return 0;
  }
}

// "Defecto": the rows chosen in CIPonerADefecto go back to no removal and no
// option; nothing is stored before "Aceptar".
void SetRemovalDefaults(WindowHandle dialog) {
  const int choice = services::RunDialogInModalLevel("CIPonerADefecto", dialog, DefaultsChoiceProcedure);
  // This covers the cancel value -1 and any other unexpected result, so the rows are reset only on
  // one of the two known choices.
  if (choice != kAllToDefault && choice != kUnaffectedToDefault) return;
  const std::array<int, 12> counts = CountTeacherConditionUse();
  for (std::size_t k = 0; k < kRemovalRows.size(); ++k) {
    // Here a row stays as it is as soon as one use of its condition is counted. With counts 0, 4,
    // 0, ... the first and third rows are reset and the second is kept.
    if (choice == kUnaffectedToDefault && counts[k] != 0) continue;
    const RemovalRow& row = kRemovalRows[k];
    platform::SetItemInt(dialog, row.word, RemovalField(row).plain);
    platform::CheckItem(dialog, row.word + 300, CheckState::Unchecked);
    platform::CheckItem(dialog, row.word + 400, CheckState::Unchecked);
    if (HasThirdOption(row)) platform::CheckItem(dialog, row.word + 200, CheckState::Unchecked);
  }
}

// Each row word holds its number in the low four bits and its options in 0x100, 0x200 and 0x400.
// Accept rewrites the twelve row words and then word 31, which summarises which of them have a
// number above zero.
std::intptr_t RemovalMaximaProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case Msg::Create:
      services::CentreDialog(dialog);
      // RunRemovalMaximaDialog saves the previous help context before opening the dialog and puts
      // it back afterwards.
      services::ShellState().helpContextId = kRemovalHelp;
      for (const RemovalRow& row : kRemovalRows) {
        const PackedField field = RemovalField(row);
        const int value = Word(row.word);
        // The low four bits can hold up to 15 while most rows end at 7, so the value is limited
        // first: a stored 9 in word 137 is shown as 7.
        InitPackedField(dialog, field, row.word <= 136 ? 2 : 1, std::min(value & 0xF, field.maximum));
        platform::CheckItem(dialog, row.word + 300, Check((value & 0x100) != 0));
        platform::CheckItem(dialog, row.word + 400, Check((value & 0x400) != 0));
        if (HasThirdOption(row)) platform::CheckItem(dialog, row.word + 200, Check((value & 0x200) != 0));
        // Disabling leaves the stored number and options in the controls, and accept reads them
        // from there. The box at +200 is not in the list because no afternoon row has one.
        if (row.afternoon && OneDayHalf()) {
          EnableItems(dialog, {row.word - 100, row.word, row.word + 100, row.word + 300, row.word + 400, RemovalButton(row)},
                      false);
        }
      }
      ShowRemovalCounts(dialog);
      return 1;
    case Msg::ControlColour:
      for (const RemovalRow& row : kRemovalRows) {
        // The first field that returns a colour answers the message; zero means that the control
        // does not belong to that field.
        if (const std::intptr_t r = PackedFieldColour(dialog, m, RemovalField(row), CurrentConditionsPage())) return r;
      }
      return 0;
    case Msg::Command:
      for (const RemovalRow& row : kRemovalRows) {
        // The number field gets the command first, and once it has handled it no later row or
        // button is tried.
        if (PackedFieldCommand(dialog, m, RemovalField(row))) return 1;
        // The options at +300 and +400 exclude each other: ticking one clears the other, while
        // clearing one leaves the other alone. The same pair is encoded as 0x100 or 0x400 on
        // accept, never both.
        if (m.commandId == row.word + 300 && Checked(dialog, row.word + 300)) {
          platform::CheckItem(dialog, row.word + 400, CheckState::Unchecked);
        }
        if (m.commandId == row.word + 400 && Checked(dialog, row.word + 400)) {
          platform::CheckItem(dialog, row.word + 300, CheckState::Unchecked);
        }
        // The row's button edits its teacher field for every teacher.
        if (m.commandId == RemovalButton(row)) {
          // The handler is optional; without one the button only refreshes the counts.
          if (const auto& edit = Notifications().editTeacherFieldForAll) edit(dialog, row.fieldCode);
          ShowRemovalCounts(dialog);
          return 1;
        }
      }
      if (m.commandId == kRemovalDefaults) {
        SetRemovalDefaults(dialog);
        return 1;
      }
      if (m.commandId == kAccept) {
        int word31 = 0;
        for (std::size_t k = 0; k < kRemovalRows.size(); ++k) {
          const RemovalRow& row = kRemovalRows[k];
          int value = PackedFieldValue(dialog, RemovalField(row));
          // The bit depends on the number alone, so it is set before the option bits are added. A
          // row with 0 and a ticked option keeps the option in its own word but leaves its bit in
          // word 31 clear. A 3 in word 137 sets bit 2, which is 4.
          if (value != 0) word31 |= 1 << k;
          // For a row with number 3, the box at +300 gives 0x103 and the box at +400 gives 0x403.
          if (Checked(dialog, row.word + 300)) {
            value |= 0x100;
          } else if (Checked(dialog, row.word + 400)) {
            value |= 0x400;
          }
          if (HasThirdOption(row) && Checked(dialog, row.word + 200)) value |= 0x200;
          SetWord(row.word, value);
        }
        SetWord(31, word31);
        platform::EndDialog(dialog, 1);
      } else if (m.commandId == kCancel) {
        platform::EndDialog(dialog, -1);
      }
      return 1;
    default: return 0;
  }
}

// ---- NoConsiderarProf (word 51 and the teacher-condition mask).

constexpr int kMarkRows = 3;
// Condition i is check box 104 + i and bit i of the mask, so the 37 boxes have ids 104 to 140. The
// box at 103 is only a switch for them and is not stored.
constexpr int kFirstConditionCheck = 104;
constexpr int kConditionChecks = 37;
constexpr int kAllConditionsCheck = 103;
constexpr int kBorderedNoCheck = 203;
constexpr int kTeacherMaskOffset = 669;
// The 37 conditions reach only byte 4 of the mask, yet accept clears all seven bytes before
// setting bits.
constexpr int kTeacherMaskBytes = 7;
// These are control ids, not bit numbers: 105 is condition 1 and 127 is condition 23.
constexpr int kAfternoonConditionChecks[] = {105, 127, 129, 131, 135, 136, 137, 138, 139};

// Bits are numbered from the lowest of each byte: condition 10 is bit 2 of the second mask byte.
// Accept writes them in the same order.
bool MaskBit(int i) { return (model::Model().header[kTeacherMaskOffset + i / 8] >> (i % 8)) & 1; }

// In word 51, bits 0 to 2 are the three rows, bits 4 to 6 and 8 to 10 their two exclusive options,
// and bit 7 the extra box of the last row. Bit 3 is not shown by a control: it says that at least
// one condition is set in the header mask.
std::intptr_t IgnoredMarksProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  const int word = Word(51);
  switch (m.id) {
    case Msg::Create:
      services::CentreDialog(dialog);
      for (int i = 0; i < kMarkRows; ++i) {
        platform::CheckItem(dialog, 100 + i, Check(((word >> i) & 1) != 0));
        platform::CheckItem(dialog, 200 + i, Check(((word >> (4 + i)) & 1) != 0));
        platform::CheckItem(dialog, 300 + i, Check(((word >> (8 + i)) & 1) != 0));
      }
      platform::CheckItem(dialog, kBorderedNoCheck, Check((word & 0x80) != 0));
      for (int i = 0; i < kConditionChecks; ++i) platform::CheckItem(dialog, kFirstConditionCheck + i, Check(MaskBit(i)));
      if (OneDayHalf()) {
        for (int id : kAfternoonConditionChecks) platform::EnableItem(dialog, id, false);
      }
      return 1;
    case Msg::Command:
      if (m.commandId == kAllConditionsCheck) {
        const CheckState all = platform::ItemCheck(dialog, kAllConditionsCheck);
        for (int i = 0; i < kConditionChecks; ++i) {
          // Disabled boxes are passed over, so the switch does not alter afternoon conditions that
          // the user cannot reach in this dialog.
          if (platform::ItemEnabled(dialog, kFirstConditionCheck + i)) platform::CheckItem(dialog, kFirstConditionCheck + i, all);
        }
      } else if (m.commandId >= 200 && m.commandId < 200 + kMarkRows && Checked(dialog, m.commandId)) {
        platform::CheckItem(dialog, m.commandId + 100, CheckState::Unchecked);
      } else if (m.commandId >= 300 && m.commandId < 300 + kMarkRows && Checked(dialog, m.commandId)) {
        platform::CheckItem(dialog, m.commandId - 100, CheckState::Unchecked);
      } else if (m.commandId == kAccept) {
        int value = 0;
        for (int i = 0; i < kMarkRows; ++i) {
          // An option has no effect without its row, so the options of an unticked row are
          // dropped. Row 1 with its first option gives 2 + 0x20 = 0x22.
          if (!Checked(dialog, 100 + i)) continue;
          value |= 1 << i;
          if (Checked(dialog, 200 + i)) value |= 1 << (4 + i);
          if (Checked(dialog, 300 + i)) value |= 1 << (8 + i);
          if (i == 2 && Checked(dialog, kBorderedNoCheck)) value |= 0x80;
        }
        std::uint8_t* mask = model::Model().header.data() + kTeacherMaskOffset;
        // The mask lives in the model header and is changed in place. It has to be cleared first,
        // because the loop only adds bits and would otherwise keep conditions that were unticked.
        std::fill_n(mask, kTeacherMaskBytes, 0);
        for (int i = 0; i < kConditionChecks; ++i) {
          if (!Checked(dialog, kFirstConditionCheck + i)) continue;
          mask[i / 8] = static_cast<std::uint8_t>(mask[i / 8] | (1 << (i % 8)));
          // Bit 3 is worked out anew from the boxes at each accept, which keeps word 51 in step
          // with the mask.
          value |= 8;
        }
        SetWord(51, value);
        platform::EndDialog(dialog, 1);
      } else if (m.commandId == kCancel) {
        platform::EndDialog(dialog, -1);
      }
      return 1;
    default: return 0;
  }
}

// ---- PermitirInterrogaciones (word 53).

constexpr PackedField kQuestionField = {138, 0, 15, 0};
constexpr int kSeparateQuestionsCheck = 335;
constexpr int kAskFirstCheck = 200;

std::intptr_t QuestionMarksProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case Msg::Create:
      services::CentreDialog(dialog);
      InitPackedField(dialog, kQuestionField, 2, Word(53) & 0xF);
      platform::CheckItem(dialog, kSeparateQuestionsCheck, Check((Word(53) & 0x40) != 0));
      platform::CheckItem(dialog, kAskFirstCheck, Check((Word(53) & 0x80) != 0));
      return 1;
    case Msg::ControlColour: return PackedFieldColour(dialog, m, kQuestionField, CurrentConditionsPage());
    case Msg::Command:
      if (PackedFieldCommand(dialog, m, kQuestionField)) return 1;
      if (m.commandId == kAccept) {
        int value = PackedFieldValue(dialog, kQuestionField);
        // The two options are stored only with a number above zero. A 5 with the first box ticked
        // gives 0x45, while a 0 with both boxes ticked stores plain 0.
        if (value != 0) {
          if (Checked(dialog, kSeparateQuestionsCheck)) value |= 0x40;
          if (Checked(dialog, kAskFirstCheck)) value |= 0x80;
        }
        SetWord(53, value);
        platform::EndDialog(dialog, 1);
      } else if (m.commandId == kCancel) {
        platform::EndDialog(dialog, -1);
      }
      return 1;
    default: return 0;
  }
}

// ---- PermitirQuitarMTlib (word 55) and PermitirQuitarExDoPlibUlib (56, 57).

constexpr std::array<PackedField, 3> kNibbleFields = {{{138, 0, 7, 0}, {139, 0, 7, 0}, {140, 0, 7, 0}}};
constexpr int kStrFirstExtremesLabel = 3945;

// Tells the shared procedure which word it edits and how that word is divided. The word number
// decides only the labels and the disabled fields, since the value itself arrives as the create
// parameter.
struct NibbleDialog {
  int word = 55;
  int fields = 2;
  int shift = 4;  // bits between two fields
};

// There is a single instance for the process, so two of these dialogs cannot be open together with
// different settings.
NibbleDialog& Nibbles() {
  static NibbleDialog state;
  return state;
}

// Unpacks one small number from every four bits and packs them back on accept. With three fields,
// 0x152 shows 2, 5 and 1. The new word is returned, not stored, and the caller must keep -1 apart
// from a valid 0.
std::intptr_t NibblesProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  const NibbleDialog& n = Nibbles();
  switch (m.id) {
    case Msg::Create: {
      services::CentreDialog(dialog);
      const int value = static_cast<int>(m.createParam);
      for (int i = 0; i < n.fields; ++i) InitPackedField(dialog, kNibbleFields[static_cast<std::size_t>(i)], 1, (value >> (n.shift * i)) & 7);
      if (n.word != 55) {
        // Word 56 takes labels 3945 to 3947 and word 57 takes 3948 to 3950, placed in controls 38
        // to 40. The template for word 55 keeps its own texts.
        const int first = kStrFirstExtremesLabel + (n.word == 57 ? 3 : 0);
        for (int i = 0; i < n.fields; ++i) platform::SetItemText(dialog, 38 + i, services::LoadResString(first + i) + ": ");
      }
      if (OneDayHalf()) {
        // Ids go in threes around each number field, 100 below and 100 above. Word 55 loses only
        // its second number and word 57 all three; the disabled numbers are still packed into the
        // result.
        if (n.word == 55) EnableItems(dialog, {39, 139, 239}, false);
        if (n.word == 57) EnableItems(dialog, {38, 39, 40, 138, 139, 140, 238, 239, 240}, false);
      }
      return 1;
    }
    case Msg::ControlColour:
      for (int i = 0; i < n.fields; ++i) {
        if (const std::intptr_t r = PackedFieldColour(dialog, m, kNibbleFields[static_cast<std::size_t>(i)], CurrentConditionsPage())) return r;
      }
      return 0;
    case Msg::Command:
      for (int i = 0; i < n.fields; ++i) {
        if (PackedFieldCommand(dialog, m, kNibbleFields[static_cast<std::size_t>(i)])) return 1;
      }
      if (m.commandId == kAccept) {
        int value = 0;
        for (int i = 0; i < n.fields; ++i) value |= PackedFieldValue(dialog, kNibbleFields[static_cast<std::size_t>(i)]) << (n.shift * i);
        platform::EndDialog(dialog, value);
      } else if (m.commandId == kCancel) {
        platform::EndDialog(dialog, -1);
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

// The result follows the order of kRemovalRows. The first two entries count grid cells carrying
// mark 1 or 2, so one teacher may add many; the other ten add at most one per teacher.
std::array<int, 12> CountTeacherConditionUse() {
  std::array<int, 12> counts{};
  // Entry i belongs to counts[2 + i] and must match the field code of row 2 + i in kRemovalRows.
  constexpr int kCodes[] = {87, 89, 91, 94, 93, 95, 98, 97, 99, 82};
  const int days = model::DayCount();
  const int periods = model::PeriodsPerDay();
  // The loop starts at 1, so record 0 is not counted as a teacher.
  for (int teacher = 1; teacher < model::ElementCountOfKind(model::kTeachers); ++teacher) {
    model::Record r = model::ElementRecordAt(model::kTeachers, teacher);
    const std::uint8_t* grid = model::AvailabilityGrid(r);
    for (int d = 0; d < days; ++d) {
      for (int p = 0; p < periods; ++p) {
        const int mark = model::GetGridMark(grid, d, p);
        if (mark == 1) ++counts[0];
        if (mark == 2) ++counts[1];
      }
    }
    for (int i = 0; i < 10; ++i) {
      const int code = kCodes[i];
      const int value = model::ConditionValueByLetter(r, code, -1);
      const bool byDays = code == 87 || code == 94 || code == 98 || code == 82;
      // Codes 87, 94, 98 and 82 count from 0 up to one less than the number of days: with five
      // days 0 to 4 count and 5 does not. For the other codes 0 does not count and any positive
      // value does.
      if (byDays ? (value >= 0 && value < days) : value > 0) ++counts[static_cast<std::size_t>(2 + i)];
    }
  }
  return counts;
}

int RunQuickRemovalDialog(WindowHandle owner) {
  return services::RunDialogInModalLevel("ElijaQuitarRapidaPref", owner, QuickRemovalProcedure);
}

int RunRemovalMaximaDialog(WindowHandle owner) {
  services::ShellStateData& shell = services::ShellState();
  const int help = shell.helpContextId;
  // The editing context is switched only while the dialog runs. Afterwards it is set to
  // kEditingConditions, whatever it was before, whereas the help context returns to its saved
  // value.
  shell.editingContext = kEditingRemovalPermissions;
  const int result = services::RunDialogInModalLevel("PermitirQuitarDialogo", owner, RemovalMaximaProcedure);
  shell.editingContext = kEditingConditions;
  shell.helpContextId = help;
  return result;
}

int RunIgnoredTeacherMarksDialog(WindowHandle owner) {
  return services::RunDialogInModalLevel("NoConsiderarProf", owner, IgnoredMarksProcedure);
}

int RunQuestionMarksDialog(WindowHandle owner) {
  return services::RunDialogInModalLevel("PermitirInterrogaciones", owner, QuestionMarksProcedure);
}

int RunFreeHalfDaysDialog(WindowHandle owner, int word) {
  // The state must be filled before the dialog starts, because Create already reads the number of
  // fields and the shift from it.
  Nibbles() = {word, 2, 4};
  return services::RunDialogInModalLevel("PermitirQuitarMTlib", owner, NibblesProcedure, Word(word));
}

int RunExtremesDialog(WindowHandle owner, int word) {
  Nibbles() = {word, 3, 4};
  return services::RunDialogInModalLevel("PermitirQuitarExDoPlibUlib", owner, NibblesProcedure, Word(word));
}

}  // namespace setup
