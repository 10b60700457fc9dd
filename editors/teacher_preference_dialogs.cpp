// The most preferences a teacher may give up (ElijaMxPref) and the days of
// its maximum modules per day (ElijaDiasMxMD).
#include <algorithm>
#include <cstdint>
#include <string>

#include "editors/choice_family.h"
#include "editors/dialog_controls.h"
#include "editors/number_edits.h"
#include "editors/string_ids.h"
#include "editors/teacher_dialogs.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/byte_fields.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/incompatibility_dialogs.h"
#include "ui/choice_ending.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

// RunPreference sets this before it opens either dialog, since the dialog's one creation parameter
// carries the value and not the teacher.
int g_preferenceTeacher = 0;

// ---- ElijaMxPref: row 0 the "?" marks (0..15, bits 0-3 of the word at
// 212), rows 1..9 three bits each above them, row 10 bits 0-2 of byte 211.
constexpr int kPreferenceRows = 11;
constexpr int kCountsWord = 212;
constexpr int kClassDaysByte = 211;
// Rows whose controls are greyed when the day has fewer than two halves.
constexpr int kMorningOnlyRows[] = {1, 3, 7, 8, 9};  // DiCo, Tlib, ExDoT, PlibT, UlibT
constexpr int kHelpPreferences = 31054;

// The upper limits follow the storage: 15 fills the four bits of row 0, 7 the three bits of
// another row. The edit's number is 200 + row, which PreferencesProcedure relies on to get from a
// control back to its row.
NumberEdit PreferenceEdit(int row) {
  return row == 0 ? NumberEdit{200, 300, 0, 15, 2, 15} : NumberEdit{200 + row, 300 + row, 0, 7, 1, 7};
}

// Undoes the packing of AcceptPreferences. Row 1 starts at bit 4 and row 9 at bit 28, so the ten
// counts end at bit 30 and the last row needs a byte of its own. With a word of 389, row 0 gives 5
// and row 2 gives (389 >> 7) & 7 = 3.
int StoredCount(model::ConstRecord r, int row) {
  const std::uint32_t word = services::ReadU32(r + kCountsWord);
  if (row == 0) return static_cast<int>(word & 15);
  if (row < kPreferenceRows - 1) return static_cast<int>((word >> (4 + 3 * (row - 1))) & 7);
  return r[kClassDaysByte] & 7;
}

std::intptr_t OnCreatePreferences(WindowHandle dialog) {
  services::CentreDialog(dialog);
  platform::SetItemText(dialog, kElementLineLabel, ElementLineText(model::kTeachers, g_preferenceTeacher));
  const model::Record r = model::TeacherRecord(g_preferenceTeacher);
  for (int row = 0; row < kPreferenceRows; ++row) SetUpNumberEdit(dialog, PreferenceEdit(row), StoredCount(r, row));
  // The greyed rows are still filled from the record above and still read on accepting, so
  // disabling them does not by itself drop their counts.
  if (model::DayTables().dayHalfCount < 2) {
    for (int row : kMorningOnlyRows) {
      for (int id : {100 + row, 200 + row, 300 + row}) platform::EnableItem(dialog, id, false);
    }
  }
  return 1;
}

// 1 when the packed counts differ from the record's (both stored), else 0.
int AcceptPreferences(WindowHandle dialog) {
  // The word is built from zero and not from the stored one. Each number must fit its field,
  // because nothing masks it: 5 in row 0 and 3 in row 2 give 5 + (3 << 7) = 389, while an 8 in row
  // 2 would spill into row 3.
  std::uint32_t word = static_cast<std::uint32_t>(TypedNumber(dialog, PreferenceEdit(0)));
  for (int row = 1; row < kPreferenceRows - 1; ++row) {
    word |= static_cast<std::uint32_t>(TypedNumber(dialog, PreferenceEdit(row))) << (4 + 3 * (row - 1));
  }
  const model::Record r = model::TeacherRecord(g_preferenceTeacher);
  // Bits 3-7 of this byte are not part of the dialog and are carried over, so the comparison and
  // the store below leave them alone.
  const int classDays = (r[kClassDaysByte] & ~7) | TypedNumber(dialog, PreferenceEdit(kPreferenceRows - 1));
  // Both parts are compared before either is written, so an unchanged dialog leaves the record
  // untouched and returns 0.
  if (word == services::ReadU32(r + kCountsWord) && classDays == r[kClassDaysByte]) return 0;
  services::WriteU32(r + kCountsWord, word);
  r[kClassDaysByte] = static_cast<std::uint8_t>(classDays);
  return 1;
}

std::intptr_t PreferencesProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreatePreferences(m.window);
    case platform::Msg::ControlColour: {
      // A missing colour record gives -1, which the range test rejects together with controls
      // outside the eleven edits.
      const int row = m.controlColour == nullptr ? -1 : m.controlColour->controlId - 200;
      if (row < 0 || row >= kPreferenceRows) return 0;
      return PaintNumberEdit(m.window, PreferenceEdit(row), m.controlColour);
    }
    case platform::Msg::Command: {
      const int row = m.commandId - 200;
      if (m.commandId == 1 || m.commandId == kAcceptButton) {
        // The record is written here, before the dialog ends. The result tells the caller whether
        // it changed, and stays apart from the -1 of a cancelled dialog.
        ui::EndChoice(m.window, m.commandId, AcceptPreferences(m.window));
      } else if (m.commandId == 2) {
        ui::EndChoice(m.window, m.commandId, -1);
      } else if (m.commandId == services::kHelpCommand) {
        services::ShowContextHelp(m.window);
      } else if (row >= 0 && row < kPreferenceRows && m.notifyCode == platform::notify::kEditKillFocus) {
        // The number is brought into its limits when the focus leaves the edit, not while it is
        // being typed.
        ClampTypedNumber(m.window, PreferenceEdit(row));
      } else if (row >= 0 && row < kPreferenceRows && m.notifyCode == platform::notify::kEditChange) {
        // Repainting the whole edit makes it ask for its colours again, so PaintNumberEdit judges
        // the new text.
        platform::InvalidateWindow(m.control);
      } else {
        return 0;
      }
      return 1;
    }
    default: return 0;
  }
}

// ---- ElijaDiasMxMD: the days in bits 0-6, the subjects that count in
// bits 16-17 (0 all, 1 those that count for the maxima, 2 chosen ones).
constexpr int kDayList = 200;
constexpr int kPreferenceSubjectsCombo = 210;
// The order matters: the position in the combo is the number stored in bits 16-17.
constexpr int kSubjectChoices[] = {610, 608, 612};
constexpr int kCustomSubjects = 2;
constexpr int kMaxModulesSet = 3;

std::intptr_t OnCreateDays(WindowHandle dialog, int value) {
  services::CentreDialog(dialog);
  platform::SetItemText(dialog, kElementLineLabel, ElementLineText(model::kTeachers, g_preferenceTeacher));
  const WindowHandle list = platform::DialogItem(dialog, kDayList);
  for (int day = 0; day < model::DayCount(); ++day) platform::ListAddItem(list, services::LoadResString(kStrFirstDay + day));
  SelectRowBits(list, model::DayCount(), value & 0x7F);
  // No anchor yet for a Shift selection; the count is taken after the stored days have been
  // selected, so that ShiftSelectRange starts from the real state.
  ui::ElementLists().shift = {-1, platform::ListSelectedCount(list)};
  const WindowHandle combo = platform::DialogItem(dialog, kPreferenceSubjectsCombo);
  for (int id : kSubjectChoices) platform::ComboAddItem(combo, services::LoadResString(id));
  // Two bits can hold 3, but the combo has three rows, so 3 is shown as row 2. A value of 0x20005
  // selects days 0 and 2 and the chosen subjects.
  platform::SetComboCurrent(combo, std::min((value >> 16) & 3, kCustomSubjects));
  return 1;
}

std::intptr_t DaysProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateDays(m.window, static_cast<int>(m.createParam));
    case platform::Msg::MeasureItem:
      m.measureItem->height = ui::ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem: ui::DrawListItem(*m.drawItem, kTextRowFlags, ui::kColourBySelection); return 1;
    case platform::Msg::Command: {
      const WindowHandle list = platform::DialogItem(m.window, kDayList);
      if (m.commandId == 1 || m.commandId == kAcceptButton) {
        // A combo without a selection reports a negative row; it counts as 0, since a negative
        // factor would spoil the packed result.
        const int combo = std::max(platform::ComboCurrent(platform::DialogItem(m.window, kPreferenceSubjectsCombo)), 0);
        // Days 0 and 2 with combo row 1 give 5 + 65536 = 65541. The value is handed back to the
        // caller; the teacher's record is not written here.
        ui::EndChoice(m.window, m.commandId, SelectedRowBits(list, model::DayCount()) + combo * 0x10000);
      } else if (m.commandId == 2) {
        ui::EndChoice(m.window, m.commandId, -1);
      } else if (m.commandId == kDayList && m.notifyCode == platform::notify::kListSelChange) {
        ui::ShiftSelectRange(m.window, platform::ListCaret(list), kDayList);
      } else if (m.commandId == kPreferenceSubjectsCombo && m.notifyCode == platform::notify::kComboSelChange &&
                 platform::ComboCurrent(platform::DialogItem(m.window, kPreferenceSubjectsCombo)) == kCustomSubjects) {
        // The subjects are chosen as soon as this row is picked. The result of this dialog carries
        // just the row number, not the subjects.
        setup::ChooseSubjectsToIgnore(m.window, kMaxModulesSet);
      } else {
        return 0;
      }
      return 1;
    }
    default: return 0;
  }
}

// The value reaches the procedure as the creation parameter. A dialog that could not be opened is
// reported as -1, like a cancelled one, so a caller need test for one value.
int RunPreference(const char* name, WindowHandle owner, platform::DialogProcedure procedure, int teacher, int value,
                  int help) {
  g_preferenceTeacher = teacher;
  const int result = services::RunDialogWithHelp(name, owner, procedure, help, value);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace

// The value passed is 0 because OnCreatePreferences reads the counts from the record itself.
int RunElijaMxPref(WindowHandle owner, int teacher) {
  return RunPreference("ElijaMxPref", owner, PreferencesProcedure, teacher, 0, kHelpPreferences);
}

// Unlike RunElijaMxPref, this takes the current value from the caller and returns the new one for
// the caller to store.
int RunElijaDiasMxMD(WindowHandle owner, int teacher, int value) {
  return RunPreference("ElijaDiasMxMD", owner, DaysProcedure, teacher, value, 0);
}

}  // namespace editors
