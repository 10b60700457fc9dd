// The options dialogs of the exports to the administration systems
// (PideTipoExpSeneca, PideTipoExpSaga, PideTipoExpSice, PideTipoExpItaca)
// and the choice for units whose subject and group are of different
// courses (ELIGECURSOEXPORTA).
#include <string>

#include "files/admin_codes.h"
#include "interchange/general_export_link.h"
#include "interchange/regional_exports.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"

namespace interchange {
namespace {

// Runs the modal dialogs that ask for an export's options and returns the choice as one int:
// option bits, or for the course question 1 or 0, with -1 for a cancel. Each Run function first
// puts what its dialog needs in a shared static state, which the procedure reads when the dialog
// is created and again when it is accepted. Day codes and letters do not fit in the result, so
// they go out by the side, into the caller's array for SAGA and into DayLetters() for SICE.
constexpr int kRelatedOnlyBox = 100;
constexpr int kCarryRoomBox = 106;
constexpr int kCarryTeacherBox = 107;
// Its meaning changes with the dialog: one group for Séneca, uncoded rooms as none for SAGA and
// ITACA, subjects without group for SICE.
constexpr int kFirstOptionBox = 108;   // the system's own box
constexpr int kSecondOptionBox = 109;  // Séneca's "Exportar clases sin aula..."
constexpr int kFirstDayName = 210;
constexpr int kFirstDayEdit = 220;
constexpr int kStrRayuelaCaption = 10196;
constexpr int kStrDelphosCaption = 10289;
constexpr int kTakeGroupCourseRadio = 501;
constexpr int kSkipUnitsRadio = 500;

// What the running options dialog is for: its parameter, its system's own
// boxes and values, and the day fields it shows.
struct OptionsDialogState {
  // The value 1 disables the box of the related elements.
  int parameter = 0;
  int system = files::kSeneca;
  // Borrowed from the caller of RunPideTipoExpSaga, and written through only when that dialog is
  // accepted.
  std::array<std::string, kWeekdays>* sagaDayCodes = nullptr;
};

// The dialog procedures are plain functions that receive just a message, so what they need to know
// about the run reaches them through this one instance. It keeps its values between runs, and so
// each Run function must set the fields its dialog reads.
OptionsDialogState& OptionsState() {
  static OptionsDialogState state;
  return state;
}

// The options of the boxes every dialog has: carry the room, carry the
// teacher, only the related elements.
int CommonOptions(platform::WindowHandle dialog) {
  // Each box gives its own bit or 0, so the results can be joined with | and the caller can test
  // them one by one.
  return (services::IsItemChecked(dialog, kCarryRoomBox) ? kExportCarryRoom : 0) |
         (services::IsItemChecked(dialog, kCarryTeacherBox) ? kExportCarryTeacher : 0) |
         (services::IsItemChecked(dialog, kRelatedOnlyBox) ? kExportRelatedOnly : 0);
}

int BoxValue(platform::WindowHandle dialog, int box, int value) { return services::IsItemChecked(dialog, box) ? value : 0; }

void OpenOptionsDialog(platform::WindowHandle dialog) {
  services::CentreDialog(dialog);
  platform::EnableItem(dialog, kRelatedOnlyBox, OptionsState().parameter != 1);
}

// The day fields of SAGA and SICE: limited to the length, filled, and those
// of the days beyond the timetable's disabled.
void FillDayFields(platform::WindowHandle dialog, int limit, const std::array<std::string, kWeekdays>& texts) {
  for (int day = 0; day < kWeekdays; ++day) {
    platform::SetEditLimit(platform::DialogItem(dialog, kFirstDayEdit + day), limit);
    platform::SetItemText(dialog, kFirstDayEdit + day, platform::Utf8From1252(texts[static_cast<std::size_t>(day)]));
    // With 5 days in the timetable, fields 220 to 224 stay enabled and any from 225 on are
    // disabled. The disabled ones are filled all the same, and are read back with the rest on
    // accepting.
    const bool used = day < model::DayCount();
    platform::EnableItem(dialog, kFirstDayEdit + day, used);
    platform::EnableItem(dialog, kFirstDayName + day, used);
  }
}

std::string DayFieldText(platform::WindowHandle dialog, int day) {
  return platform::Cp1252FromUtf8(platform::ItemText(dialog, kFirstDayEdit + day));
}

// The procedure of the four dialogs: the opening and the result of
// "Aceptar" differ by dialog.
template <typename Open, typename Accept>
std::intptr_t OptionsProcedure(const platform::Message& m, Open open, Accept accept) {
  // Both callables receive the dialog: open runs after the common set-up, so it can rely on the
  // dialog being centred, and accept returns the option bits.
  const platform::WindowHandle dialog = m.window;
  if (m.id == platform::Msg::Create) {
    OpenOptionsDialog(dialog);
    open(dialog);
    return 1;
  }
  if (m.id != platform::Msg::Command) return 0;
  switch (m.commandId) {
    // accept is evaluated before EndDialog is called, so it still finds the controls with the
    // user's choices.
    case 1: platform::EndDialog(dialog, accept(dialog)); return 1;
    // Not 0, which is a valid answer: accepted with no box ticked.
    case 2: platform::EndDialog(dialog, -1); return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    default: return 0;
  }
}

std::intptr_t PideTipoExpSenecaDlgProc(const platform::Message& m) {
  return OptionsProcedure(
      m,
      [](platform::WindowHandle dialog) {
        // Séneca has no caption set here and keeps the one of the dialog itself.
        if (OptionsState().system == files::kDelphos) platform::SetDialogCaption(dialog, services::LoadResString(kStrDelphosCaption));
        if (OptionsState().system == files::kRayuela) platform::SetDialogCaption(dialog, services::LoadResString(kStrRayuelaCaption));
        services::SetItemChecked(dialog, kSecondOptionBox, true);
      },
      [](platform::WindowHandle dialog) {
        return CommonOptions(dialog) | BoxValue(dialog, kFirstOptionBox, kExportOneGroup) |
               BoxValue(dialog, kSecondOptionBox, kExportUncodedRoomAsNone);
      });
}

std::intptr_t PideTipoExpSagaDlgProc(const platform::Message& m) {
  return OptionsProcedure(
      m,
      [](platform::WindowHandle dialog) {
        std::array<std::string, kWeekdays> numbers;
        // The codes offered are the day numbers from 1: day 0 gets "1", day 4 gets "5".
        for (int day = 0; day < kWeekdays; ++day) numbers[static_cast<std::size_t>(day)] = std::to_string(day + 1);
        FillDayFields(dialog, static_cast<int>(kSagaDayCodeChars), numbers);
        services::SetItemChecked(dialog, kFirstOptionBox, true);
      },
      [](platform::WindowHandle dialog) {
        // Copies every day's field, disabled ones included, cut to the length the fields were
        // limited to. After a cancel the caller's array is as it was.
        for (int day = 0; day < kWeekdays; ++day) {
          (*OptionsState().sagaDayCodes)[static_cast<std::size_t>(day)] = DayFieldText(dialog, day).substr(0, kSagaDayCodeChars);
        }
        return CommonOptions(dialog) | BoxValue(dialog, kFirstOptionBox, kExportUncodedRoomAsNone);
      });
}

std::intptr_t PideTipoExpSiceDlgProc(const platform::Message& m) {
  return OptionsProcedure(
      m,
      [](platform::WindowHandle dialog) {
        std::array<std::string, kWeekdays> letters;
        // The letters come from DayLetters(), so the dialog opens with those last accepted.
        for (int day = 0; day < kWeekdays; ++day) letters[static_cast<std::size_t>(day)] = std::string(1, DayLetters()[static_cast<std::size_t>(day)]);
        FillDayFields(dialog, 1, letters);
      },
      [](platform::WindowHandle dialog) {
        for (int day = 0; day < kWeekdays; ++day) {
          const std::string text = DayFieldText(dialog, day);
          // An emptied field becomes a blank, since each day must hold exactly one character.
          DayLetters()[static_cast<std::size_t>(day)] = text.empty() ? ' ' : text[0];
        }
        return CommonOptions(dialog) | BoxValue(dialog, kFirstOptionBox, kExportSubjectsWithoutGroup);
      });
}

std::intptr_t PideTipoExpItacaDlgProc(const platform::Message& m) {
  return OptionsProcedure(
      m, [](platform::WindowHandle dialog) { services::SetItemChecked(dialog, kFirstOptionBox, true); },
      [](platform::WindowHandle dialog) { return CommonOptions(dialog) | BoxValue(dialog, kFirstOptionBox, kExportUncodedRoomAsNone); });
}

std::intptr_t EligeCursoExportaDlgProc(const platform::Message& m) {
  const platform::WindowHandle dialog = m.window;
  if (m.id == platform::Msg::Create) {
    services::CentreDialog(dialog);
    // The first two ids bound the radio group and the third is the one selected, so taking the
    // group's course is the default.
    platform::CheckRadioItem(dialog, kSkipUnitsRadio, kTakeGroupCourseRadio, kTakeGroupCourseRadio);
    return 1;
  }
  if (m.id != platform::Msg::Command) return 0;
  switch (m.commandId) {
    // 1 takes the group's course and 0 skips the units, so 0 is an answer here and not a cancel.
    case 1: platform::EndDialog(dialog, services::IsItemChecked(dialog, kTakeGroupCourseRadio) ? 1 : 0); return 1;
    case 2: platform::EndDialog(dialog, -1); return 1;
    default: return 0;
  }
}

// The parameter is stored before the dialog runs because OpenOptionsDialog reads it on creation.
int RunOptions(std::string_view name, platform::WindowHandle owner, int parameter, platform::DialogProcedure procedure) {
  OptionsState().parameter = parameter;
  const int result = services::RunDialogInModalLevel(name, owner, procedure);
  // Any negative result counts as a cancel, so callers need only test for less than 0.
  return result < 0 ? -1 : result;
}

}  // namespace

// Serves Séneca, Rayuela and Delphos with one dialog; the system is stored first, as the opening
// picks the caption by it.
int RunPideTipoExpSeneca(platform::WindowHandle owner, int system, int parameter) {
  OptionsState().system = system;
  return RunOptions("PideTipoExpSeneca", owner, parameter, PideTipoExpSenecaDlgProc);
}

// dayCodes must outlive the call, which it does as the dialog is modal: the procedure writes to it
// through the stored pointer before this returns.
int RunPideTipoExpSaga(platform::WindowHandle owner, int parameter, std::array<std::string, kWeekdays>& dayCodes) {
  OptionsState().sagaDayCodes = &dayCodes;
  return RunOptions("PideTipoExpSaga", owner, parameter, PideTipoExpSagaDlgProc);
}

// The accepted letters are left in DayLetters(), where the caller fetches them after this returns.
int RunPideTipoExpSice(platform::WindowHandle owner, int parameter) {
  return RunOptions("PideTipoExpSice", owner, parameter, PideTipoExpSiceDlgProc);
}

int RunPideTipoExpItaca(platform::WindowHandle owner, int parameter) {
  return RunOptions("PideTipoExpItaca", owner, parameter, PideTipoExpItacaDlgProc);
}

int RunEligeCursoExporta(platform::WindowHandle owner) {
  const int result = services::RunDialogInModalLevel("ELIGECURSOEXPORTA", owner, EligeCursoExportaDlgProc);
  return result < 0 ? -1 : result;
}

}  // namespace interchange
