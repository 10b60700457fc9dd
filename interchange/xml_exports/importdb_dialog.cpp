#include "interchange/xml_exports/importdb_dialog.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "files/print_settings.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/os.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "print/output_options.h"
#include "print/title_step.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/date_dialog.h"
#include "ui/dialog_list_scroll.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace interchange {
namespace {

constexpr int kTermList = 200;
constexpr int kPeriodEdit = 2000;
constexpr int kPeriodEditLimit = 92;
constexpr int kToteduAcceptButton = 110;
constexpr int kFromStepBar = 900;
constexpr int kToStepBar = 920;
constexpr ui::DateFieldIds kFromDate{100, 101, 102, 99};
constexpr ui::DateFieldIds kToDate{120, 121, 122, 119};
constexpr int kStrSchoolYear = 12639;  // "Curso: "
constexpr int kAccepted = 10;
constexpr int kFirstSchoolMonth = 9;   // the school year begins in September
constexpr int kLastSchoolMonth = 6;    // and its period ends on 30 June
constexpr int kLastSchoolDay = 30;

// Aceptar while a term is selected and both dates are valid.
bool UpdateTermDialogAccept(platform::WindowHandle dialog) {
  const bool ready = platform::ListCurrent(platform::DialogItem(dialog, kTermList)) >= 0 &&
                     ui::ShowFieldsWeekday(dialog, kFromDate) != 0 && ui::ShowFieldsWeekday(dialog, kToDate) != 0;
  platform::EnableItem(dialog, kToteduAcceptButton, ready);
  return ready;
}

void OnCreatePideTipoHorTotedu(platform::WindowHandle dialog) {
  services::CentreDialog(dialog);
  const platform::WindowHandle list = platform::DialogItem(dialog, kTermList);
  for (int i = 0; i < print::kTermKinds; ++i) platform::ListAddItem(list, services::LoadResString(print::kStrFirstTermKind + i));
  const bool fixed = print::TermFixedBySubjects();
  platform::SetListCurrent(list, files::PrintTerm() < print::kTermKinds ? files::PrintTerm() : 0);
  platform::EnableItem(dialog, kTermList, !fixed);
  print::EnableLevel63Controls(dialog);
  const platform::LocalTime now = platform::LocalNow();
  const int firstYear = now.month < kFirstSchoolMonth ? now.year - 1 : now.year;
  platform::SetEditLimit(platform::DialogItem(dialog, kPeriodEdit), kPeriodEditLimit);
  platform::SetItemText(dialog, kPeriodEdit, SchoolYearText(now.year, now.month));
  for (const ui::DateFieldIds& ids : {kFromDate, kToDate}) ui::LimitDateFields(dialog, ids);
  ui::WriteDateFields(dialog, kFromDate, 1, kFirstSchoolMonth, firstYear);
  ui::WriteDateFields(dialog, kToDate, kLastSchoolDay, kLastSchoolMonth, firstYear + 1);
  UpdateTermDialogAccept(dialog);
}

std::string DateText(std::uint32_t date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>((date >> 16) & 0xFFF), static_cast<int>((date >> 8) & 0xFF) + 1,
                static_cast<int>(date & 0xFF) + 1);
  return text;
}

void AcceptPideTipoHorTotedu(platform::WindowHandle dialog) {
  if (!UpdateTermDialogAccept(dialog)) return;
  files::SetPrintTerm(platform::ListCurrent(platform::DialogItem(dialog, kTermList)));
  ExportPeriodTexts& texts = ExportPeriod();
  texts.fromDate = DateText(ui::ShowFieldsWeekday(dialog, kFromDate));
  texts.toDate = DateText(ui::ShowFieldsWeekday(dialog, kToDate));
  texts.description = platform::Cp1252FromUtf8(platform::ItemText(dialog, kPeriodEdit));
  platform::EndDialog(dialog, kAccepted);
}

void OnPideTipoHorToteduCommand(const platform::Message& m) {
  const platform::WindowHandle dialog = m.window;
  switch (m.commandId) {
    case kTermList:
      if (m.notifyCode == platform::notify::kListSelChange) UpdateTermDialogAccept(dialog);
      break;
    case kToteduAcceptButton:
    case 1: AcceptPideTipoHorTotedu(dialog); break;
    case 2: platform::EndDialog(dialog, -1); break;
    case print::kExportLevel63Button:
      print::RunPonerNivel63(dialog, print::CurrentLevel63Kinds());
      services::ShellState().activeDialog = dialog;
      platform::InvalidateWindow(platform::DialogItem(dialog, print::kExportLevel63Button));
      break;
    default:
      if (m.notifyCode == platform::notify::kEditChange && m.commandId != kPeriodEdit) UpdateTermDialogAccept(dialog);
      break;
  }
}

void OnPideTipoHorToteduScroll(const platform::Message& m) {
  const platform::WindowHandle dialog = m.window;
  const int direction = ui::ScrollStepDirection(m.scrollCode);
  if (direction == 0) return;
  if (m.control == platform::DialogItem(dialog, kFromStepBar)) ui::StepDateFields(dialog, kFromDate, direction);
  if (m.control == platform::DialogItem(dialog, kToStepBar)) ui::StepDateFields(dialog, kToDate, direction);
  UpdateTermDialogAccept(dialog);
}

std::intptr_t PideTipoHorToteduDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: OnCreatePideTipoHorTotedu(m.window); return 1;
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ui::ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr) return 1;
      if (m.drawItem->controlId == print::kExportLevel63Button) {
        print::DrawLevel63Button(*m.drawItem, print::CurrentLevel63Kinds());
      } else {
        ui::DrawListItem(*m.drawItem, ui::kRowOnePiece, ui::kColourBySelection);
      }
      return 1;
    case platform::Msg::Command: OnPideTipoHorToteduCommand(m); return 1;
    case platform::Msg::VScroll:
    case platform::Msg::HScroll: OnPideTipoHorToteduScroll(m); return 1;
    default: return 0;
  }
}

}  // namespace

ExportPeriodTexts& ExportPeriod() {
  static ExportPeriodTexts texts;
  return texts;
}

std::string SchoolYearText(int year, int month) {
  const int firstYear = month < kFirstSchoolMonth ? year - 1 : year;
  return services::LoadResString(kStrSchoolYear) + std::to_string(firstYear) + "-" + std::to_string((firstYear + 1) % 100);
}

int RunPideTipoHorTotedu() {
  const int result = services::RunDialogInModalLevel("PideTipoHorTotedu", services::ShellState().mainWindow, PideTipoHorToteduDlgProc);
  return result == kAccepted ? kAccepted : -1;
}

}  // namespace interchange
