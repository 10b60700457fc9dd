// The kind of days of a teacher (ElijaTpDias) and its minimum occupied
// mornings and afternoons (ElijaMnMTOc), with the general setting of the
// latter for every teacher.
#include <algorithm>
#include <string>

#include "editors/choice_family.h"
#include "editors/dialog_controls.h"
#include "editors/field_helpers.h"
#include "editors/fixed_texts.h"
#include "editors/number_edits.h"
#include "editors/string_ids.h"
#include "editors/teacher_dialogs.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/choice_ending.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kKindList = 200;
constexpr int kStrFirstDayKind = 12723;
// Entry i belongs to kind i + 1, because kind 0 is the plain "No" row.
constexpr const char* kDayKindCodes[] = {"al", "se", "Al"};

constexpr int kAfternoonLabel = 201;
constexpr int kDayKindAlwaysBox = 500;
constexpr int kDayKindSubjectsCombo = 600;
constexpr int kDayKindRespectCombo = 601;
// The word holds the respect mode in bits 0-2 and the subjects setting in its high byte, written
// as bit 8.
constexpr int kOccupiedWord = 155;
constexpr int kAllSubjectsBit = 0x100;
constexpr int kDayKindAlwaysBit = 0x80;
constexpr int kCaptionLength = 11;
constexpr int kHelpOccupied = 20001;

// Both dialogs share this teacher. RunDayKind sets it before opening, because the creation
// parameter is taken up by the value being edited.
int g_dayKindTeacher = 0;

// ---- ElijaTpDias.

std::intptr_t OnCreateDayKind(WindowHandle dialog, int kind) {
  services::CentreDialog(dialog);
  platform::SetItemText(dialog, kElementLineLabel, ElementLineText(model::kTeachers, g_dayKindTeacher));
  const WindowHandle list = platform::DialogItem(dialog, kKindList);
  platform::ListAddItem(list, "No");
  // With "No" at row 0 and the three codes after it, the row number is the kind itself. It is
  // selected and returned without translation.
  for (int i = 0; i < 3; ++i) platform::ListAddItem(list, kDayKindCodes[i] + services::LoadResString(kStrFirstDayKind + i));
  // The mask keeps the selection within the four rows whatever the caller passes.
  platform::SetListCurrent(list, kind & 3);
  return 1;
}

std::intptr_t DayKindProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateDayKind(m.window, static_cast<int>(m.createParam));
    case platform::Msg::MeasureItem:
      m.measureItem->height = ui::ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem: ui::DrawListItem(*m.drawItem, kTextRowFlags, ui::kColourBySelection); return 1;
    case platform::Msg::Command: {
      const bool doubleClick = m.commandId == kKindList && m.notifyCode == platform::notify::kListDoubleClick;
      if (m.commandId == 1 || m.commandId == kAcceptButton || doubleClick) {
        const int chosen = platform::ListCurrent(platform::DialogItem(m.window, kKindList));
        // With no row selected the accept command does nothing and the dialog stays open. A double
        // click accepts too, and passes on the list's own id as the command.
        if (chosen >= 0) ui::EndChoice(m.window, m.commandId, chosen);
      } else if (m.commandId == 2) {
        ui::EndChoice(m.window, m.commandId, -1);
      } else {
        return 0;
      }
      return 1;
    }
    default: return 0;
  }
}

// ---- ElijaMnMTOc.

NumberEdit HalfEdit(int afternoons) {
  // Mornings (0) use edit 300 with up-down 400, afternoons (1) 301 with 401. No more halves can be
  // demanded than there are days, and 0 demands none.
  return {300 + afternoons, 400 + afternoons, 0, model::DayCount(), 1, 0};
}

bool OneShift() { return model::DayTables().dayHalfCount < 2; }

std::string OccupiedCaption(WindowHandle dialog) {
  char level[16] = {};
  model::FormatCodeSpaceLevel(model::kTeachers, g_dayKindTeacher, level);
  const std::string teacher = platform::Utf8From1252(level);
  // The teacher is appended to the caption the dialog already has, so this must run once per
  // opening; a second call would append it again. At most 11 bytes of the teacher's text are used.
  return platform::DialogCaption(dialog) + teacher.substr(0, std::min<std::size_t>(kCaptionLength, teacher.size()));
}

// Unpacks the byte that AcceptOccupied packs again. The value 0xA3 shows 3 mornings, 2 afternoons
// and "always" checked.
std::intptr_t OnCreateOccupied(WindowHandle dialog, int value) {
  services::CentreDialog(dialog);
  platform::SetDialogCaption(dialog, OccupiedCaption(dialog));
  services::SetItemChecked(dialog, kDayKindAlwaysBox, (value & kDayKindAlwaysBit) != 0);
  SetUpNumberEdit(dialog, HalfEdit(0), value & 7);
  SetUpNumberEdit(dialog, HalfEdit(1), (value >> 4) & 7);
  if (OneShift()) {
    // A timetable with a single half per day has no afternoons to demand. The afternoon number is
    // filled in before this and AcceptOccupied still reads it, so disabling the edit is not meant
    // to clear the stored number.
    for (int id : {kAfternoonLabel, HalfEdit(1).edit, HalfEdit(1).upDown}) platform::EnableItem(dialog, id, false);
  }
  const int word = model::ParameterWord(2 * kOccupiedWord);
  const WindowHandle subjects = platform::DialogItem(dialog, kDayKindSubjectsCombo);
  platform::ComboAddItem(subjects, services::LoadResString(kStrNotComplementary));
  platform::ComboAddItem(subjects, services::LoadResString(kStrAll));
  // Any nonzero high byte selects "all", although only bit 8 is written back.
  platform::SetComboCurrent(subjects, (word >> 8) != 0 ? 1 : 0);
  const WindowHandle respect = platform::DialogItem(dialog, kDayKindRespectCombo);
  for (const char* mode : kFourRespectModes) platform::ComboAddItem(respect, mode);
  // Three bits can hold up to 7 but the list is used up to row 3, so higher modes show as that
  // row.
  platform::SetComboCurrent(respect, std::min(word & 7, 3));
  return 1;
}

// The general setting into word 155; the teacher's new byte 208.
int AcceptOccupied(WindowHandle dialog) {
  // A combo without a selection answers with a negative row, which counts as mode 0.
  const int respect = std::max(platform::ComboCurrent(platform::DialogItem(dialog, kDayKindRespectCombo)), 0);
  const int word = respect + (platform::ComboCurrent(platform::DialogItem(dialog, kDayKindSubjectsCombo)) > 0 ? kAllSubjectsBit : 0);
  // The word applies to every teacher, so the dialog stores it itself and marks the data modified
  // only on a real change. The teacher's byte is only returned, and storing it is left to the
  // caller.
  if (word != model::ParameterWord(2 * kOccupiedWord)) {
    model::SetParameterWord(2 * kOccupiedWord, word);
    MarkModified();
  }
  // 3 mornings, 2 afternoons and "always" give 3 + 32 + 128 = 163. Each number has to fit in three
  // bits, or it would run into the next field.
  return TypedNumber(dialog, HalfEdit(0)) + 16 * TypedNumber(dialog, HalfEdit(1)) +
         (services::IsItemChecked(dialog, kDayKindAlwaysBox) ? kDayKindAlwaysBit : 0);
}

std::intptr_t OccupiedProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateOccupied(m.window, static_cast<int>(m.createParam));
    case platform::Msg::ControlColour: {
      const platform::ControlColourInfo* info = m.controlColour;
      if (info == nullptr) return 0;
      return PaintNumberEdit(m.window, HalfEdit(info->controlId == HalfEdit(1).edit ? 1 : 0), m.controlColour);
    }
    case platform::Msg::Command:
      if (m.commandId == 1 || m.commandId == kAcceptButton) {
        ui::EndChoice(m.window, m.commandId, AcceptOccupied(m.window));
      } else if (m.commandId == 2) {
        ui::EndChoice(m.window, m.commandId, -1);
      } else if ((m.commandId == HalfEdit(0).edit || m.commandId == HalfEdit(1).edit) &&
                 m.notifyCode == platform::notify::kEditChange) {
        // The colours depend on the number typed, so each change asks for a repaint.
        platform::InvalidateWindow(m.control);
      } else {
        return 0;
      }
      return 1;
    default: return 0;
  }
}

// Opens either dialog: the teacher goes through the shared variable, the value through the
// creation parameter. A failed opening returns -1 like Cancel, which no valid kind or byte can
// equal.
int RunDayKind(const char* name, WindowHandle owner, platform::DialogProcedure procedure, int teacher, int value,
               int help) {
  g_dayKindTeacher = teacher;
  const int result = services::RunDialogWithHelp(name, owner, procedure, help, value);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace

int RunElijaTpDias(WindowHandle owner, int teacher, int kind) {
  return RunDayKind("ElijaTpDias", owner, DayKindProcedure, teacher, kind, 0);
}

int RunElijaMnMTOc(WindowHandle owner, int teacher, int value) {
  return RunDayKind("ElijaMnMTOc", owner, OccupiedProcedure, teacher, value, kHelpOccupied);
}

}  // namespace editors
