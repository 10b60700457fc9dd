/*
 * Runs the five modal option dialogs of the editor's searches and group views. The Ask functions
 * hand a resource name and a dialog procedure to Run, which opens the dialog on the editor's
 * frame. On Create a procedure unpacks preference bytes into its controls; on OK it packs the
 * controls back into the same bytes and ends with 1, while cancelling ends with -1. The answer
 * itself travels through the preferences, so a caller reads them after a result of 1. Two of the
 * procedures also read the editor state, for the current kind or the current subject.
 */
#include "views/search_dialogs.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/modal_state.h"
#include "services/number_dialogs.h"
#include "services/program_preferences.h"
#include "ui/search_cell_counts.h"
#include "views/editor_state.h"
#include "views/half_day_runs.h"
#include "views/position_searches.h"

namespace views {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kSearchHelpButton = 9;
constexpr int kNumberEdit = 31;

// PideNumClaHue.
constexpr int kMostGaps = 252;
// Adjacent ids, because CheckRadioItem is given this pair as a first-to-last range.
constexpr int kByTeacherLimit = 49;
constexpr int kByNumber = 50;
constexpr int kFirstGapDay = 106;  // 106-108
// The gap preference packs two choices in one byte: this bit selects the number comparison and the
// two low bits hold the gap radio's index. For example 0x82 means the third radio, 108, with
// comparison by number.
constexpr int kCompareNumber = 0x80;
constexpr int kGapDayMask = 0x03;

// PideNumClaSeg.
constexpr int kCurrentSubject = 800;
constexpr int kComplementaryRadio = 801;
constexpr int kMostRun = 48;
// The low six bits hold the run length; they reach 63, so the maximum of 48 fits.
constexpr int kRunMask = 0x3F;

// PideTipoPos.
constexpr int kFirstPositionBox = 200;
// The first five of the eight boxes, 200-204, apply to teachers and the other three, 205-207, to
// groups.
constexpr int kTeacherBoxes = 5;

// PideTipoVerGrupos.
constexpr int kFirstSubjectRadio = 100;
constexpr int kMostSubjectsRadio = 101;
constexpr int kNumberBox = 200;
constexpr int kMinimumBox = 201;
constexpr int kFirstSubjectBox = 202;
constexpr int kFirstTeacherBox = 203;

// BusquedaRestringida.
constexpr int kRestrictedNumber = 400;
constexpr int kRestrictedUpDown = 401;
// First id of each group of three consecutive radios. A group's index here is also its byte offset
// from kPrefRestrictedSearch.
constexpr int kRadioGroups[] = {100, 200, 300};
constexpr int kRestrictedHelp = 31079;

int Pref(int offset) { return services::pref::Byte(offset); }
// A preference is one byte and the cast drops anything higher, so values must stay within 0-255;
// this is why the 252 limit fits.
void SetPref(int offset, int value) { services::pref::SetByte(offset, static_cast<std::uint8_t>(value)); }

// Typing outside the range puts the clamped number back at once.
void KeepInRange(const Message& m, int low, int high) {
  if (m.notifyCode == platform::notify::kEditChange || m.notifyCode == platform::notify::kEditKillFocus) {
    bool ok = false;
    const int typed = platform::ItemInt(m.window, m.commandId, &ok);
    // A field that does not parse as a number, such as an empty one, is left alone so the user can
    // go on typing. With a range of 0 to 252, typing 300 puts back 252. The write happens only
    // outside the range, so a further change notification caused by it finds a valid number and
    // stops there.
    if (ok && (typed < low || typed > high)) platform::SetItemInt(m.window, m.commandId, std::clamp(typed, low, high));
  }
}

// ---- PideNumClaHue ("Pedir número de clases más huecos").

void EnableGapNumber(WindowHandle d) {
  // Reads the radio's state, so it has to run after the radios have been set.
  const bool number = services::IsItemChecked(d, kByNumber);
  platform::EnableItem(d, kNumberEdit, number);
  platform::EnableItem(d, services::kNumberUpDown, number);
}

std::intptr_t PideNumClaHueDlgProc(const Message& m) {
  const WindowHandle d = m.window;
  switch (m.id) {
    case platform::Msg::Create: {
      services::CentreDialog(d);
      services::SetUpNumberField(d, kNumberEdit, 0, kMostGaps, Pref(kPrefClassesPlusGapsNumber), 3);
      int setting = Pref(kPrefClassesPlusGaps);
      // With a single half-day only the first gap radio stays available. The mask drops the stored
      // index but keeps the comparison bit, so 0x82 becomes 0x80. The reduced value is stored at
      // once and therefore remains even if the dialog is cancelled.
      if (model::DayTables().dayHalfCount == 1) {
        setting &= kCompareNumber;
        SetPref(kPrefClassesPlusGaps, setting);
        platform::EnableItem(d, kFirstGapDay + 1, false);
        platform::EnableItem(d, kFirstGapDay + 2, false);
      }
      // Two bits can hold 3 but there are only three radios, so the index is capped at 2.
      platform::CheckRadioItem(d, kFirstGapDay, kFirstGapDay + 2, kFirstGapDay + std::min(setting & kGapDayMask, 2));
      platform::CheckRadioItem(d, kByTeacherLimit, kByNumber, (setting & kCompareNumber) ? kByNumber : kByTeacherLimit);
      EnableGapNumber(d);
      return 1;
    }
    case platform::Msg::Command:
      switch (m.commandId) {
        case kOk: {
          // The byte is rebuilt from zero; if no gap radio is checked the index stays 0, the first
          // one.
          int setting = 0;
          for (int i = 0; i < 3; ++i) {
            if (services::IsItemChecked(d, kFirstGapDay + i)) {
              setting = i;
              break;
            }
          }
          if (services::IsItemChecked(d, kByNumber)) setting |= kCompareNumber;
          SetPref(kPrefClassesPlusGaps, setting);
          // The number is stored whichever comparison is chosen, so it is shown again the next
          // time the dialog opens.
          SetPref(kPrefClassesPlusGapsNumber, services::ClampedNumberField(d, kNumberEdit, 0, kMostGaps, false));
          platform::EndDialog(d, 1);
          break;
        }
        case kCancel: platform::EndDialog(d, -1); break;
        case kByNumber: case kByTeacherLimit: EnableGapNumber(d); break;
        case kNumberEdit: KeepInRange(m, 0, kMostGaps); break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

// ---- PideNumClaSeg ("Pedir número de clases seguidas").

std::intptr_t PideNumClaSegDlgProc(const Message& m) {
  const WindowHandle d = m.window;
  switch (m.id) {
    case platform::Msg::Create: {
      services::CentreDialog(d);
      const int setting = Pref(kPrefConsecutiveClasses);
      // Slot 0 of the search results is used as a subject index. It is checked against the current
      // subject count before being described; outside that range the text stays empty and the
      // caption is unchanged.
      const int subject = Editor().searchResultElement[0];
      char text[256] = {};
      if (subject >= 0 && subject < model::ElementCountOfKind(model::kSubjects)) model::DescribeElement(subject, model::kSubjects, text);
      // The subject is appended to the caption already in the control, after conversion from code
      // page 1252 to UTF-8.
      platform::SetItemText(d, kCurrentSubject, platform::ItemText(d, kCurrentSubject) + platform::Utf8From1252(text));
      // The mask removes the bits above the run length, and the clamp covers stored values outside
      // the range: 0 is shown as 1 and 63 as 48.
      services::SetUpNumberField(d, kNumberEdit, 1, kMostRun, std::clamp(setting & kRunMask, 1, kMostRun), 2);
      platform::CheckRadioItem(d, kCurrentSubject, kComplementaryRadio, (setting & kComplementaryRuns) ? kComplementaryRadio : kCurrentSubject);
      return 1;
    }
    case platform::Msg::Command:
      switch (m.commandId) {
        case kOk: {
          int setting = services::ClampedNumberField(d, kNumberEdit, 1, kMostRun, false);
          if (services::IsItemChecked(d, kComplementaryRadio)) setting |= kComplementaryRuns;
          SetPref(kPrefConsecutiveClasses, setting);
          platform::EndDialog(d, 1);
          break;
        }
        case kCancel: platform::EndDialog(d, -1); break;
        case kNumberEdit: KeepInRange(m, 1, kMostRun); break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

// ---- PideTipoPos ("Pedir tipo posición").

std::intptr_t PideTipoPosDlgProc(const Message& m) {
  const WindowHandle d = m.window;
  switch (m.id) {
    case platform::Msg::Create: {
      services::CentreDialog(d);
      const int options = Pref(kPrefPositionTypes);
      const int kind = Editor().currentKind;
      for (int i = 0; i < 8; ++i) {
        // Bit i of the preference belongs to box 200 + i, so 0x21 checks boxes 200 and 205.
        services::SetItemChecked(d, kFirstPositionBox + i, (options >> i) & 1);
        // Only the boxes of the current kind can be changed, and for kinds other than teachers and
        // groups all eight are disabled. The disabled ones still show their stored bits.
        platform::EnableItem(d, kFirstPositionBox + i, i < kTeacherBoxes ? kind == model::kTeachers : kind == model::kGroups);
      }
      return 1;
    }
    case platform::Msg::Command:
      if (m.commandId == kOk) {
        int options = 0;
        // All eight boxes are read, including disabled ones, so saving for teachers does not
        // discard the choices made for groups.
        for (int i = 0; i < 8; ++i) {
          if (services::IsItemChecked(d, kFirstPositionBox + i)) options |= 1 << i;
        }
        SetPref(kPrefPositionTypes, options);
        platform::EndDialog(d, 1);
      } else if (m.commandId == kCancel) {
        platform::EndDialog(d, -1);
      }
      return 1;
    default: return 0;
  }
}

// ---- PideTipoVerGrupos ("Elija tipo de visión de grupos").

void OnGroupViewBox(WindowHandle d, int id) {
  // First subject and first teacher exclude each other: checking one unchecks the other, while
  // unchecking one leaves the other as it is.
  if ((id == kFirstSubjectBox || id == kFirstTeacherBox) && services::IsItemChecked(d, id)) {
    services::SetItemChecked(d, id == kFirstSubjectBox ? kFirstTeacherBox : kFirstSubjectBox, false);
  }
  if (id == kMinimumBox || id == kFirstSubjectBox || id == kFirstTeacherBox) {
    bool any = false;
    // Relies on the four boxes having consecutive ids, 200 to 203. When none is left checked, the
    // number box is checked so that a group still shows something.
    for (int box = kNumberBox; box <= kFirstTeacherBox; ++box) any = any || services::IsItemChecked(d, box);
    if (!any) services::SetItemChecked(d, kNumberBox, true);
  }
}

std::intptr_t PideTipoVerGruposDlgProc(const Message& m) {
  const WindowHandle d = m.window;
  switch (m.id) {
    case platform::Msg::Create: {
      services::CentreDialog(d);
      const int options = Pref(kPrefGroupView);
      platform::CheckRadioItem(d, kFirstSubjectRadio, kMostSubjectsRadio,
                               (options & kGroupViewMostSubjects) ? kMostSubjectsRadio : kFirstSubjectRadio);
      services::SetItemChecked(d, kNumberBox, options & kGroupViewNumber);
      services::SetItemChecked(d, kMinimumBox, options & kGroupViewMinimum);
      services::SetItemChecked(d, kFirstSubjectBox, options & kGroupViewFirstSubject);
      services::SetItemChecked(d, kFirstTeacherBox, options & kGroupViewFirstTeacher);
      return 1;
    }
    case platform::Msg::Command:
      switch (m.commandId) {
        case kOk: {
          // Clears just the five bits this dialog edits and keeps the rest of the byte. A stored
          // 0x05 accepted with only the minimum and first teacher boxes checked, and the first
          // subject radio, becomes 0x29.
          int options = Pref(kPrefGroupView) & ~(kGroupViewMostSubjects | kGroupViewNumber | kGroupViewMinimum |
                                                  kGroupViewFirstSubject | kGroupViewFirstTeacher);
          if (services::IsItemChecked(d, kMostSubjectsRadio)) options |= kGroupViewMostSubjects;
          if (services::IsItemChecked(d, kNumberBox)) options |= kGroupViewNumber;
          if (services::IsItemChecked(d, kMinimumBox)) options |= kGroupViewMinimum;
          if (services::IsItemChecked(d, kFirstSubjectBox)) {
            options |= kGroupViewFirstSubject;
          } else if (services::IsItemChecked(d, kFirstTeacherBox)) {
            options |= kGroupViewFirstTeacher;
          }
          // Repeats the at-least-one rule on saving, since OnGroupViewBox does not act when the
          // number box itself is unchecked.
          if ((options & (kGroupViewNumber | kGroupViewMinimum | kGroupViewFirstSubject | kGroupViewFirstTeacher)) == 0) {
            options |= kGroupViewNumber;
          }
          SetPref(kPrefGroupView, options);
          platform::EndDialog(d, 1);
          break;
        }
        case kCancel: platform::EndDialog(d, -1); break;
        default: OnGroupViewBox(d, m.commandId); break;
      }
      return 1;
    default: return 0;
  }
}

// ---- BusquedaRestringida ("Búsqueda restringida").

std::intptr_t BusquedaRestringidaDlgProc(const Message& m) {
  const WindowHandle d = m.window;
  switch (m.id) {
    case platform::Msg::Create: {
      services::CentreDialog(d);
      services::SetUpNumberField(d, kRestrictedNumber, 0, kMostGaps, Pref(kPrefRestrictedSearch + 3), 3);
      // This dialog has its own up-down control, so it is tied to the edit field here, with the
      // same range and starting value as the field.
      const WindowHandle upDown = platform::DialogItem(d, kRestrictedUpDown);
      platform::SetUpDownBuddy(upDown, platform::DialogItem(d, kRestrictedNumber));
      platform::SetUpDownRange(upDown, 0, kMostGaps);
      platform::SetUpDownPosition(upDown, std::min<int>(Pref(kPrefRestrictedSearch + 3), kMostGaps));
      ui::ShowSearchCellCounts(d);
      for (int g = 0; g < 3; ++g) {
        const int first = kRadioGroups[g];
        // A stored byte above 2 selects the third radio, so the checked id never leaves its group.
        platform::CheckRadioItem(d, first, first + 2, first + std::min(Pref(kPrefRestrictedSearch + g), 2));
      }
      return 1;
    }
    case platform::Msg::Command:
      switch (m.commandId) {
        case kOk:
          for (int g = 0; g < 3; ++g) {
            for (int i = 0; i < 3; ++i) {
              // A group with no radio checked writes nothing and keeps its stored byte.
              if (services::IsItemChecked(d, kRadioGroups[g] + i)) SetPref(kPrefRestrictedSearch + g, i);
            }
          }
          SetPref(kPrefRestrictedSearch + 3, services::ClampedNumberField(d, kRestrictedNumber, 0, kMostGaps, false));
          platform::EndDialog(d, 1);
          break;
        case kCancel: platform::EndDialog(d, -1); break;
        case kSearchHelpButton: services::OpenHelpTopic(kRestrictedHelp); break;
        case kRestrictedNumber:
          // The number is clamped only when the field loses the focus, not at each change as
          // KeepInRange does.
          if (m.notifyCode == platform::notify::kEditKillFocus) services::ClampNumberField(d, kRestrictedNumber, 0, kMostGaps, false);
          break;
        default:
          for (int first : kRadioGroups) {
            // The radio is checked within its own group of three, so clicking 201 clears 200 and
            // 202 without touching the other two groups.
            if (m.commandId >= first && m.commandId <= first + 2) platform::CheckRadioItem(d, first, first + 2, m.commandId);
          }
          break;
      }
      return 1;
    default: return 0;
  }
}

int Run(const char* name, platform::DialogProcedure procedure) {
  const int result = services::RunDialogInModalLevel(name, Editor().frame, procedure);
  // A dialog that could not be opened is reported as -1, so callers handle it like a cancel.
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace

int AskClassesPlusGapsSetting() { return Run("PideNumClaHue", PideNumClaHueDlgProc); }

int AskConsecutiveClassesSetting() {
  // Returns before any dialog opens, leaving the stored setting untouched.
  if (Editor().currentKind == model::kSubjects) return 0;
  return Run("PideNumClaSeg", PideNumClaSegDlgProc);
}

int AskPositionTypes() { return Run("PideTipoPos", PideTipoPosDlgProc); }
int AskGroupViewTypes() { return Run("PideTipoVerGrupos", PideTipoVerGruposDlgProc); }
int AskRestrictedSearch() { return Run("BusquedaRestringida", BusquedaRestringidaDlgProc); }

}  // namespace views
