// The sessions a teacher must have occupied (PideSesionesOcupadas) and a
// teacher's minimum or maximum classes per day (PideMncdMxcd).
#include <string>

#include "editors/choice_family.h"
#include "editors/dialog_controls.h"
#include "editors/model_counts.h"
#include "editors/number_edits.h"
#include "editors/teacher_dialogs.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/choice_ending.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

// ---- PideSesionesOcupadas: three rows of one box per day; row k holds bits
// 8k..8k+6.
constexpr int kFirstDayLabel = 100;
// The hundreds give the row and the rest the day, which OnSessionBox and IsSessionBox rely on to
// decode a control number.
constexpr int kRowBoxes[] = {200, 300, 400};
// Entry 0 is a placeholder; the labels of rows 1 and 2 are the ones greyed without two shifts.
constexpr int kRowLabels[] = {0, 299, 399};
constexpr int kMinimumBox = 800;
// The bit just above the last row, whose days end at bit 22.
constexpr int kMinimumBit = 1 << 23;
constexpr int kWholeDays = 2;
constexpr int kHelpSessions = 31096;

// With one shift row 0 stands alone; the other rows are greyed, shown unchecked and not read back.
int SessionRows() { return TwoShifts() ? 3 : 1; }

// Set by both runners before their dialog opens, as the creation parameter has no room for it.
int g_sessionTeacher = 0;

std::intptr_t OnCreateSessions(WindowHandle dialog, int value) {
  services::CentreDialog(dialog);
  platform::SetItemText(dialog, kElementLineLabel, ElementLineText(model::kTeachers, g_sessionTeacher));
  // Goes over every day box of the dialog, not just the days in use, so that the surplus ones are
  // greyed.
  for (int day = 0; day < model::kMaxDays; ++day) {
    const bool exists = day < model::DayCount();
    platform::EnableItem(dialog, kFirstDayLabel + day, exists);
    for (int row = 0; row < 3; ++row) {
      const int box = kRowBoxes[row] + day;
      platform::EnableItem(dialog, box, exists && row < SessionRows());
      // Bit 9 is row 1, day 1, and checks box 301. Bits of rows not in use are not shown.
      services::SetItemChecked(dialog, box, row < SessionRows() && ((value >> (8 * row + day)) & 1) != 0);
    }
  }
  if (!TwoShifts()) {
    platform::EnableItem(dialog, kRowLabels[1], false);
    platform::EnableItem(dialog, kRowLabels[2], false);
  }
  services::SetItemChecked(dialog, kMinimumBox, (value & kMinimumBit) != 0);
  return 1;
}

// A half day and the whole day exclude each other.
void OnSessionBox(WindowHandle dialog, int id) {
  // Clearing a box needs no follow-up, and with one shift there is no other row to conflict with.
  if (!TwoShifts() || !services::IsItemChecked(dialog, id)) return;
  // Box 301 gives row 1 and day 1, so whole-day box 401 is cleared; checking 401 clears 201 and
  // 301. The two half days do not clear each other.
  const int row = (id - kRowBoxes[0]) / 100;
  const int day = id % 100;
  if (row == kWholeDays) {
    services::SetItemChecked(dialog, kRowBoxes[0] + day, false);
    services::SetItemChecked(dialog, kRowBoxes[1] + day, false);
  } else {
    services::SetItemChecked(dialog, kRowBoxes[kWholeDays] + day, false);
  }
}

// Rows and days outside the current timetable are left out, so their stored bits are not carried
// into the result. Boxes 200 and 301 give 1 + 512 = 513.
int ChosenSessions(WindowHandle dialog) {
  int bits = 0;
  for (int row = 0; row < SessionRows(); ++row) {
    for (int day = 0; day < model::DayCount(); ++day) {
      if (services::IsItemChecked(dialog, kRowBoxes[row] + day)) bits |= 1 << (8 * row + day);
    }
  }
  // The minimum mark is dropped when no session is chosen, so an empty choice returns exactly 0.
  if (bits != 0 && services::IsItemChecked(dialog, kMinimumBox)) bits |= kMinimumBit;
  return bits;
}

bool IsSessionBox(int id) {
  const int row = (id - kRowBoxes[0]) / 100;
  // The lower limit needs its own test: 150 also divides to row 0, as the division rounds toward
  // zero. The day test keeps out the labels 299 and 399, and the row test keeps out box 800.
  return id >= kRowBoxes[0] && row < 3 && id % 100 < model::kMaxDays;
}

std::intptr_t SessionsProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateSessions(m.window, static_cast<int>(m.createParam));
    case platform::Msg::Command:
      if (m.commandId == 1 || m.commandId == kAcceptButton) {
        ui::EndChoice(m.window, m.commandId, ChosenSessions(m.window));
      } else if (m.commandId == 2) {
        ui::EndChoice(m.window, m.commandId, -1);
      } else if (IsSessionBox(m.commandId)) {
        OnSessionBox(m.window, m.commandId);
      } else {
        return 0;
      }
      return 1;
    default: return 0;
  }
}

// ---- PideMncdMxcd.
constexpr int kFieldName = 99;
constexpr int kCodeLabel = 100;
constexpr int kSessionAlwaysBox = 108;
constexpr int kSessionRespectLabel = 2000;
constexpr int kSessionRespectCombo = 2001;
constexpr int kStrFirstRespectLabel = 6000;
constexpr int kStrFirstFieldName = 13028;
constexpr int kMinimumCode = 84;
constexpr int kSessionAlwaysBit = 0x80;

// Set before the dialog opens, because the limits, the labels and the respect word below are all
// derived from it. Any code other than kMinimumCode is handled as the maximum.
int g_code = kMinimumCode;

// Numbers both the respect setting and its label: 32 takes string 6032, 33 takes 6033.
int SessionRespectWord() { return g_code == kMinimumCode ? 32 : 33; }
// Built anew at each call, since the upper limit depends on the code. Both limits stay below 128,
// which leaves bit 7 free for the box.
NumberEdit ClassesEdit() { return {31, 131, 0, g_code == kMinimumCode ? 31 : 96, 2, -1}; }

std::intptr_t OnCreateClasses(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const std::string label = g_code == kMinimumCode ? "MnCD:" : "MxCD:";
  platform::SetItemText(dialog, kCodeLabel, label);
  platform::SetDialogCaption(dialog, "Introduzca " + label);
  const int position = model::FieldCodeIndex(g_code, model::kTeachers);
  // A code with no position among the teacher fields leaves the name label as the dialog has it.
  if (position >= 0) platform::SetItemText(dialog, kFieldName, services::LoadResString(kStrFirstFieldName + position));
  const int stored = model::ConditionValueByLetter(model::TeacherRecord(g_sessionTeacher), g_code, -1);
  // The stored value is split into bits 0-6 for the number and bit 7 for the box; 132 shows 4 with
  // the box checked.
  SetUpNumberEdit(dialog, ClassesEdit(), stored & 0x7F);
  services::SetItemChecked(dialog, kSessionAlwaysBox, (stored & kSessionAlwaysBit) != 0);
  platform::SetItemText(dialog, kSessionRespectLabel, services::LoadResString(kStrFirstRespectLabel + SessionRespectWord()));
  FillRespectCombo(platform::DialogItem(dialog, kSessionRespectCombo), SessionRespectWord(), g_code != kMinimumCode);
  return 1;
}

std::intptr_t ClassesProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateClasses(m.window);
    case platform::Msg::Command:
      if (m.commandId == 1 || m.commandId == kAcceptButton) {
        // The respect setting is not part of the result, so it is stored here on accepting; a
        // cancelled dialog does not reach this line.
        StoreRespectCombo(platform::DialogItem(m.window, kSessionRespectCombo), SessionRespectWord());
        const int always = services::IsItemChecked(m.window, kSessionAlwaysBox) ? kSessionAlwaysBit : 0;
        // The reverse of the split in OnCreateClasses: 4 with the box checked returns 4 + 128 =
        // 132.
        ui::EndChoice(m.window, m.commandId, TypedNumber(m.window, ClassesEdit()) + always);
      } else if (m.commandId == 2) {
        ui::EndChoice(m.window, m.commandId, -1);
      } else if (m.commandId == ClassesEdit().edit && m.notifyCode == platform::notify::kEditKillFocus) {
        ClampTypedNumber(m.window, ClassesEdit());
      } else {
        return 0;
      }
      return 1;
    default: return 0;
  }
}

int RunSession(const char* name, WindowHandle owner, platform::DialogProcedure procedure, int value, int help) {
  const int result = services::RunDialogWithHelp(name, owner, procedure, help, value);
  // Failure to open is folded into the -1 of cancelling; accepted results are zero or more, so the
  // two cannot be confused.
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace

int RunPideSesionesOcupadas(WindowHandle owner, int teacher, int value) {
  g_sessionTeacher = teacher;
  return RunSession("PideSesionesOcupadas", owner, SessionsProcedure, value, kHelpSessions);
}

int RunPideMncdMxcd(WindowHandle owner, int teacher, int code) {
  g_sessionTeacher = teacher;
  g_code = code;
  // The code is passed as the creation value too, but OnCreateClasses takes no parameter and works
  // from g_code and the record.
  return RunSession("PideMncdMxcd", owner, ClassesProcedure, code, 0);
}

}  // namespace editors
