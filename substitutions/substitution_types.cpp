// The substitution types: the names dialog "Tipos de sustituciones", the
// choice "Elija tipo de sustitución" and the page of the names.
#include "substitutions/substitution_types.h"

#include <algorithm>
#include <cstdio>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/print_service.h"
#include "substitutions/dialog_return.h"
#include "ui/element_list.h"
#include "ui/notifications.h"
#include "ui/owner_draw.h"

namespace substitutions {
namespace {

using platform::WindowHandle;

// Moves the names of the substitution types between the stored labels and three places: a dialog
// of edits, a list to choose from and a printed page. Each dialog procedure hands its messages to
// small handlers. Reading goes through SubstitutionTypeName, so edits, list and page show the same
// stored text, while writing goes through StoreSubstitutionTypeNames when the names dialog closes.
// The choice dialog takes its starting values from a shared request that must be filled before the
// dialog runs.
constexpr int kSubstitutionTypeLabelGroup = 4;
// SetLabel takes one running label number, while LabelAt takes a group and an index within it.
// Type 3 is therefore written as label 339 and read as LabelAt(4, 3).
constexpr int kFirstSubstitutionTypeLabel = kSubstitutionTypeLabelGroup * model::kLabelsPerKind;  // label 336 is type 0
constexpr int kFirstTypeNameEdit = 256;
constexpr int kTypeNameLimit = 50;
constexpr int kTypesPrintButton = 99;
constexpr int kTypesAcceptButton = 101;
constexpr int kTypeChoiceAcceptButton = 110;
constexpr int kTypeChoiceList = 200;
constexpr int kStrSubstitutionTypesTitle = 4244;     // "Tipos de sustituciones"
constexpr int kStrExcursionTypeLine = 4254;  // "Grupo de excursión"
constexpr int kTypeNamesStoreMode = 1;            // SetLabel: the first change marks the data modified
constexpr int kTypeNamesAskMode = 2;              // SetLabel: the first change asks "¿Abandonar los cambios?"
constexpr int kSubstitutionTypesReportKind = 0;
constexpr int kSubstitutionTypesCharsPerLine = 55;
constexpr int kSubstitutionTypesLineHeights = 33;    // 22 lines at 1.5 line spacing
constexpr unsigned kTypeChoiceRowFlags = ui::kRowOnePiece | ui::kRowNoRightMargin | ui::kRowNoElement;

// The focus is known only as a window handle, so it is compared with the handle of each name edit
// in turn.
bool IsTypeNameEdit(WindowHandle dialog, WindowHandle control) {
  for (int t = 0; t < model::kSubstitutionTypeCount; ++t) {
    if (platform::DialogItem(dialog, kFirstTypeNameEdit + t) == control) return true;
  }
  return false;
}

// The edits passed to SetLabel in the mode given: 1 when stored, -1 when the
// user chose to abandon the changes.
int StoreSubstitutionTypeNames(WindowHandle dialog, int mode) {
  // All the names share this one flag, passed by address, so what SetLabel leaves in it after one
  // name is seen with the next. That is how a first change can differ from later ones.
  int flag = mode;
  for (int t = 0; t < model::kSubstitutionTypeCount; ++t) {
    // Edits hold UTF-8, labels Windows-1252, so the name is converted before it is passed on.
    const std::string name = platform::Cp1252FromUtf8(platform::ItemText(dialog, kFirstTypeNameEdit + t));
    // A zero return ends the loop only while the flag still holds the ask mode. The names after
    // this one are then not passed to SetLabel at all.
    if (model::SetLabel(kFirstSubstitutionTypeLabel + t, name, &flag) == 0 && flag == kTypeNamesAskMode) return -1;
  }
  return 1;
}

std::intptr_t OnCreateSubstitutionTypesDialog(WindowHandle dialog) {
  services::CentreDialog(dialog);
  LetReturnMoveFocus(dialog);
  for (int t = 0; t < model::kSubstitutionTypeCount; ++t) {
    platform::SetEditLimit(platform::DialogItem(dialog, kFirstTypeNameEdit + t), kTypeNameLimit);
    platform::SetItemText(dialog, kFirstTypeNameEdit + t, SubstitutionTypeName(t));
  }
  return 1;
}

void PrintFromSubstitutionTypesDialog(WindowHandle dialog) {
  // The callback is optional: without one the page is printed at once, and with one a false answer
  // drops the printing.
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  if (confirm && !confirm()) return;
  // The page reads the stored labels, so text typed in the edits since the dialog opened is not on
  // it.
  PrintSubstitutionTypes(dialog);
}

std::intptr_t OnSubstitutionTypesCommand(WindowHandle dialog, const platform::Message& m) {
  if (m.commandId >= kFirstTypeNameEdit && m.commandId < kFirstTypeNameEdit + model::kSubstitutionTypeCount) {
    // The range 0 to -1 selects the whole text, so typing replaces the old name. Other
    // notifications of the edits are taken as handled and do nothing.
    if (m.notifyCode == platform::notify::kEditSetFocus) platform::SetEditSelection(platform::DialogItem(dialog, m.commandId), 0, -1);
    return 1;
  }
  switch (m.commandId) {
    // In a name edit this only moves the focus on. From any other control it falls through to
    // accepting, which stores the names and closes the dialog.
    case kReturnOnControl:
      if (IsTypeNameEdit(dialog, platform::FocusedWindow())) {
        MoveFocusToNextControl(dialog);
        return 1;
      }
      [[fallthrough]];
    case 1:
    case kTypesAcceptButton: platform::EndDialog(dialog, StoreSubstitutionTypeNames(dialog, kTypeNamesStoreMode)); return 1;
    // Cancelling passes the edits too, but in the ask mode, so the dialog still returns 1 when the
    // user keeps the changes.
    case 2: platform::EndDialog(dialog, StoreSubstitutionTypeNames(dialog, kTypeNamesAskMode)); return 1;
    case kTypesPrintButton: PrintFromSubstitutionTypesDialog(dialog); return 1;
    default: return 0;
  }
}

std::intptr_t TiposSustitucionesDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateSubstitutionTypesDialog(m.window);
    case platform::Msg::Command: return OnSubstitutionTypesCommand(m.window, m);
    default: return 0;
  }
}

struct SubstitutionTypeChoice {
  int type = kNoTypeChosen;
  bool withExcursion = false;
};

// The dialog procedure gets only messages, so the caller's wishes reach the create handler through
// this single static object. It serves one choice dialog at a time.
SubstitutionTypeChoice& SubstitutionTypeChoiceRequest() {
  static SubstitutionTypeChoice choice;
  return choice;
}

std::intptr_t OnCreateSubstitutionTypeChoice(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const WindowHandle list = platform::DialogItem(dialog, kTypeChoiceList);
  // The row number is used as the type, both for the preselection and for the result, so the lines
  // must stay in type order with the excursion line last.
  for (int t = 0; t < model::kSubstitutionTypeCount; ++t) platform::ListAddItem(list, SubstitutionTypeLine(t));
  const SubstitutionTypeChoice& request = SubstitutionTypeChoiceRequest();
  if (request.withExcursion) platform::ListAddItem(list, services::LoadResString(kStrExcursionTypeLine));
  if (request.type >= 0 && request.type < platform::ListCount(list)) platform::SetListCurrent(list, request.type);
  return 1;
}

void AcceptSubstitutionTypeChoice(WindowHandle dialog) {
  const int line = platform::ListCurrent(platform::DialogItem(dialog, kTypeChoiceList));
  // Accepting with no line selected gives the same -1 as cancelling.
  platform::EndDialog(dialog, line >= 0 ? line : -1);
}

std::intptr_t ElijaTipoSustDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateSubstitutionTypeChoice(m.window);
    case platform::Msg::MeasureItem:
      m.measureItem->height = ui::ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem: ui::DrawListItem(*m.drawItem, kTypeChoiceRowFlags, ui::kColourBySelection); return 1;
    case platform::Msg::Command:
      if (m.commandId == 1 || m.commandId == kTypeChoiceAcceptButton ||
          (m.commandId == kTypeChoiceList && m.notifyCode == platform::notify::kListDoubleClick)) {
        AcceptSubstitutionTypeChoice(m.window);
      } else if (m.commandId == 2) {
        platform::EndDialog(m.window, -1);
      }
      return 1;
    default: return 0;
  }
}

// The twenty list lines, one line high, 1.5 lines apart, under the header.
bool PrintSubstitutionTypeLines() {
  const services::PrintJob& job = services::PrintEngine();
  int y = job.headerHeight + job.linePosition;
  for (int t = 0; t < model::kSubstitutionTypeCount; ++t) {
    services::DrawPrintText(SubstitutionTypeLine(t), {job.leftMargin, y, job.pageWidth, y + job.lineHeight},
                            platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
    // Multiplying before dividing keeps the half line: a line height of 25 gives a step of 37.
    // Twenty lines take 19 steps and one line, 29.5 line heights, within the 33 asked of the
    // printer set-up.
    y += job.lineHeight * 3 / 2;
  }
  return true;
}

}  // namespace

std::string SubstitutionTypeName(int type) {
  const std::uint8_t* label = model::LabelAt(kSubstitutionTypeLabelGroup, type);
  // A label is a length byte followed by its characters, so the length is passed explicitly and no
  // terminator is needed. A length of 0 gives an empty name.
  return platform::Utf8From1252(std::string(reinterpret_cast<const char*>(label + 1), label[0]));
}

std::string SubstitutionTypeLine(int type) {
  char number[16];
  // Type 0 gives "  1 - " and type 11 gives " 12 - ". Sixteen bytes hold even the longest 32-bit
  // number with its blank, dash and terminator.
  std::snprintf(number, sizeof number, " %2d - ", type + 1);
  return number + SubstitutionTypeName(type);
}

int EditSubstitutionTypes(WindowHandle owner) {
  const int result = services::RunDialogInModalLevel("TiposSustituciones", owner, TiposSustitucionesDlgProc);
  return result == platform::kDialogFailed ? -1 : result;
}

int ChooseSubstitutionType(WindowHandle owner, int type, bool withExcursion) {
  // Must come before the dialog runs, because the create handler reads the request during that
  // call. Afterwards it goes back to the defaults.
  SubstitutionTypeChoiceRequest() = {type, withExcursion};
  const int result = services::RunDialogInModalLevel("ElijaTipoSust", owner, ElijaTipoSustDlgProc);
  SubstitutionTypeChoiceRequest() = {};
  return result == platform::kDialogFailed ? -1 : result;
}

void PrintSubstitutionTypes(WindowHandle owner) {
  services::PrintJob& job = services::PrintEngine();
  // The print job is one shared object, so this bit is cleared here in case an earlier use left it
  // set.
  job.requestFlags = static_cast<std::uint8_t>(job.requestFlags & ~services::kRequestDefaults);
  if (services::RunPrintTitleDialog(owner, kStrSubstitutionTypesTitle, 1) == 0) return;
  // ReleasePrinter belongs to a successful set-up only, so both early returns leave without it.
  if (!services::SetUpPrinterFor(owner, kSubstitutionTypesReportKind, kSubstitutionTypesCharsPerLine, kSubstitutionTypesLineHeights)) return;
  services::PrintPageRun(owner, services::LoadResString(kStrSubstitutionTypesTitle), 0, PrintSubstitutionTypeLines);
  services::ReleasePrinter();
}

}  // namespace substitutions
