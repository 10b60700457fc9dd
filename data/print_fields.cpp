// "Imprimir campos...": the dialog ImprimirDatosAGA that builds the ordered
// list of fields to print, and the print of the listing for the selected
// (or current) elements of the data window.
#include "data/print_fields.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/data.h"
#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_strings.h"
#include "data/data_window.h"
#include "data/field_choice.h"
#include "data/field_codes.h"
#include "editors/chosen_list_buttons.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "print/print.h"
#include "print/title_step.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "ui/owner_draw.h"

namespace data {
namespace {

using platform::Message;
using platform::WindowHandle;

// Runs the choice of fields and prints the listing made from it. The dialog keeps two things in
// step: the array from PrintFieldList, closed by kPrintFieldEnd, and the box of chosen rows, where
// row n shows the array's entry n. Adding and removing go through AddPrintField and RemoveChosen,
// which change both. Accepting ends the dialog with the number of chosen fields, and only a number
// above zero leads to PrintElementData. That function reads the array again, turns each selector
// into a column and passes columns and elements to the print code.
constexpr int kFieldPosition = 199;
constexpr int kPrintFieldsList = 200;
constexpr int kPrintFieldsAlphabetical = 105;
constexpr int kChosenPosition = 201;
constexpr int kChosenList = 202;
constexpr int kPrintFieldsAll = 98;
constexpr int kPrintFieldsAccept = 99;
constexpr int kPrintFieldsCancel = 2;
constexpr int kRemove = 203;
constexpr int kPrintFieldsHelp = 31069;
constexpr int kStrElementNumber = 495;  // "Número dato"
constexpr int kStrRecordNumber = 496;   // "Núm. registro"
constexpr int kStrTooMany = 172;        // "Demasiados elementos"
constexpr int kStrFirstListingTitle = 807;
constexpr int kStrFirstKindPlural = 529;
constexpr int kStrFirstExportNames = 865;
// The export names of a kind lie end to end in one string, five characters for each selector.
constexpr int kExportNameLength = 5;
constexpr int kReportBit = 16;
constexpr int kReportKind = 4;
// The set-up asks for 60 characters a line, yet a narrower page is still accepted. The comparisons
// with the limits below are strict, so a page passes from 51 characters and 21 lines, a preview
// from 21 and 11.
constexpr int kCharsPerLine = 60;
constexpr int kFewestChars = 50;
constexpr int kFewestLines = 20;
constexpr int kPreviewChars = 20;
constexpr int kPreviewLines = 10;
constexpr int kStrFieldsFontTooLarge = 221;

// The texts of the kind's printable fields, selector by selector.
std::vector<std::string> SelectorTexts(int kind) {
  // A text's index in the result is its selector, so the order of the pushes matters. With a
  // RecordNumberSelector of 4, index 0 is the element number, 1 to 3 are the fields at positions 0
  // to 2, and 4 is the record number.
  std::vector<std::string> texts{services::LoadResString(kStrElementNumber)};
  for (int p = 0; p + 1 < RecordNumberSelector(kind); ++p) texts.push_back(FieldCaptionName(kind, p));
  texts.push_back(services::LoadResString(kStrRecordNumber));
  return texts;
}

std::string ExportName(int kind, int selector) {
  const std::string names = services::LoadResString(kStrFirstExportNames + kind);
  // Selector 3 takes the five characters from offset 15. A selector past the end of the string
  // gives five blanks, and a short last piece is padded, so the result has five characters in
  // every case.
  const auto at = static_cast<std::size_t>(selector * kExportNameLength);
  std::string name = at < names.size() ? names.substr(at, kExportNameLength) : std::string();
  name.resize(kExportNameLength, ' ');
  return name;
}

// The number of entries before the first kPrintFieldEnd, which is also the index where the next
// one goes. AddPrintField stops at kMaxPrintFields and the array is two longer, so an end mark
// remains to be found.
int ChosenCount() {
  const auto& list = PrintFieldList();
  return static_cast<int>(std::find(list.begin(), list.end(), kPrintFieldEnd) - list.begin());
}

// Positions are shown from one: current index 4 appears as 5, and an index of -1 as 0.
void ShowPosition(WindowHandle dialog, int listId, int staticId) {
  platform::SetItemInt(dialog, staticId, platform::ListCurrent(platform::DialogItem(dialog, listId)) + 1);
}

// Appends the fields in the order the box shows them, so the alphabetical option also decides the
// print order here.
void AddAll(WindowHandle dialog) {
  const WindowHandle list = platform::DialogItem(dialog, kPrintFieldsList);
  const auto& chosen = PrintFieldList();
  for (int item = 0; item < platform::ListCount(list); ++item) {
    const int selector = PrintSelectorOfItem(list, item);
    // Fields already chosen are skipped, which keeps AddPrintField from asking about duplicates.
    // ChosenCount is taken again for each item because the list grows during the loop.
    if (std::find(chosen.begin(), chosen.begin() + ChosenCount(), selector) != chosen.begin() + ChosenCount()) continue;
    // With duplicates skipped, a refusal means the list is full; going on would repeat the error
    // message for each remaining field.
    if (AddPrintField(dialog, selector, item) == 0) return;
  }
}

void RemoveChosen(WindowHandle dialog) {
  const WindowHandle chosen = platform::DialogItem(dialog, kChosenList);
  const int row = platform::ListCurrent(chosen);
  if (row < 0) return;
  platform::ListDeleteItem(chosen, row);
  auto& list = PrintFieldList();
  // Closes the gap so that array and box rows keep the same indexes: removing row 1 from 3, 7, 9,
  // end leaves 3, 9, end.
  std::copy(list.begin() + row + 1, list.end(), list.begin() + row);
  list.back() = kPrintFieldEnd;
  editors::EnableListDialogButtons(dialog);
  platform::FocusItem(dialog, kChosenList);
}

// The kind's alphabetical option follows the box; the same field stays
// selected in the new order.
void SwitchOrder(WindowHandle dialog) {
  const int kind = Kind();
  const WindowHandle list = platform::DialogItem(dialog, kPrintFieldsList);
  // Read before the refill, which empties the box and with it the current row.
  const int selector = PrintSelectorOfItem(list, platform::ListCurrent(list));
  // Needed beside the selector, since PrintSelectorOfItem answers 0 both for no row and for the
  // element number.
  const bool had = platform::ListCurrent(list) >= 0;
  // The option must be stored before the refill, because FillPrintFieldList reads the order from
  // it and not from the check box.
  SetFieldListAlphabetical(kind, services::IsItemChecked(dialog, kPrintFieldsAlphabetical));
  FillPrintFieldList(list);
  if (!had) return;
  for (int item = 0; item < platform::ListCount(list); ++item) {
    if (PrintSelectorOfItem(list, item) == selector) platform::SetListCurrent(list, item);
  }
  ShowPosition(dialog, kPrintFieldsList, kFieldPosition);
}

std::intptr_t OnCreatePrintFields(WindowHandle dialog) {
  services::CentreDialog(dialog);
  for (const int id : {kPrintFieldsList, kChosenList}) {
    platform::SetControlFont(platform::DialogItem(dialog, id), services::ShellState().fonts.listFont);
  }
  // Each opening starts with no fields chosen, matching the still empty box of chosen rows.
  PrintFieldList().fill(kPrintFieldEnd);
  FillPrintFieldList(platform::DialogItem(dialog, kPrintFieldsList));
  editors::EnableListDialogButtons(dialog);
  services::ShellState().helpContextId = kPrintFieldsHelp;
  services::SetItemChecked(dialog, kPrintFieldsAlphabetical, FieldListAlphabetical(Kind()));
  return 1;
}

std::intptr_t OnCommandPrintFields(WindowHandle dialog, const Message& m) {
  const WindowHandle list = platform::DialogItem(dialog, kPrintFieldsList);
  switch (m.commandId) {
    case kPrintFieldsList:
      if (m.notifyCode == platform::notify::kListSelChange) ShowPosition(dialog, kPrintFieldsList, kFieldPosition);
      if (m.notifyCode == platform::notify::kListDoubleClick) {
        const int item = platform::ListCurrent(list);
        if (item >= 0) AddPrintField(dialog, PrintSelectorOfItem(list, item), item);
      }
      return 1;
    case kChosenList:
      if (m.notifyCode == platform::notify::kListSelChange) {
        ShowPosition(dialog, kChosenList, kChosenPosition);
        editors::EnableListDialogButtons(dialog);
      }
      return 1;
    case kPrintFieldsAlphabetical: SwitchOrder(dialog); return 1;
    case kPrintFieldsAll: AddAll(dialog); return 1;
    case kRemove: RemoveChosen(dialog); return 1;
    // Accepting with nothing chosen returns 0, which the caller treats like the -1 of cancelling:
    // nothing is printed.
    case kPrintFieldsAccept: platform::EndDialog(dialog, ChosenCount()); return 1;
    // Accepting has its own command number, 99, so Enter does not close the dialog, whichever
    // control has the focus.
    case 1:  // Enter in the field list adds the field
      if (platform::FocusedWindow() == list && platform::ListCurrent(list) >= 0) {
        AddPrintField(dialog, PrintSelectorOfItem(list, platform::ListCurrent(list)), platform::ListCurrent(list));
      }
      return 1;
    case kPrintFieldsCancel: platform::EndDialog(dialog, -1); return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    default: return 0;
  }
}

std::intptr_t ImprimirDatosAGADlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreatePrintFields(m.window);
    case platform::Msg::Command: return OnCommandPrintFields(m.window, m);
    case platform::Msg::DrawItem: ui::DrawListItem(*m.drawItem, kFieldRowFlags, ui::kColourBySelection); return 1;
    default: return 0;
  }
}

// The printer and the font until a page holds 50 characters and 20 lines (a
// preview 20 characters and 10 lines); false when the user gives up.
bool SetUpFieldTablePrinter(WindowHandle owner) {
  services::PrintJob& job = services::PrintEngine();
  for (;;) {
    // Set again on each pass, before SetUpPrinter is called.
    job.requiredCharsPerLine = kCharsPerLine;
    if (services::SetUpPrinter(owner, kReportKind, 1) == 0) return false;
    // Keeps two lines of the body out of the count, and they stay out of the job that is then
    // printed. With a body of 1000, a line height of 20 and a line position of 100, (960 - 100) /
    // 20 gives 43 lines.
    job.bodyHeight -= 2 * job.lineHeight;
    const int lines = (job.bodyHeight - job.linePosition) / std::max(job.lineHeight, 1);
    const bool fits = job.preview != 0 ? job.charsPerLine > kPreviewChars && lines > kPreviewLines
                                       : job.charsPerLine > kFewestChars && lines > kFewestLines;
    if (fits) return true;
    services::ShowErrorById(kStrFieldsFontTooLarge);
    // The rejected printer is released before the loop asks for another; a successful set-up stays
    // open until PrintElementData releases it.
    services::ReleasePrinterForAnotherSetUp();
  }
}

}  // namespace

// Filled with end marks on first use rather than left at zero, because 0 is a valid selector and
// would count as a chosen field. The caller gets the one shared array, so changes are seen by
// dialog and print alike.
std::array<std::uint8_t, kMaxPrintFields + 2>& PrintFieldList() {
  static std::array<std::uint8_t, kMaxPrintFields + 2> list = [] {
    std::array<std::uint8_t, kMaxPrintFields + 2> l{};
    l.fill(kPrintFieldEnd);
    return l;
  }();
  return list;
}

// One more than the field's index, since selector 0 is taken by the element number: index 12 gives
// selector 13.
int RecordNumberSelector(int kind) { return model::FieldCodeIndex(kRecordNumberCode, kind) + 1; }

void FillPrintFieldList(WindowHandle list) {
  platform::ListReset(list);
  const int kind = Kind();
  const bool alphabetical = FieldListAlphabetical(kind);
  const std::vector<std::string> texts = SelectorTexts(kind);
  // The selector rides with the row: two fields may share a label.
  for (std::size_t selector = 0; selector < texts.size(); ++selector) {
    AddFieldChoiceItem(list, texts[selector], static_cast<std::intptr_t>(selector), alphabetical);
  }
}

int PrintSelectorOfItem(WindowHandle list, int item) {
  if (item < 0 || item >= platform::ListCount(list)) return 0;
  return static_cast<int>(platform::ListItemData(list, item));
}

// The selector is what gets stored; the item serves only to fetch the label for the new row. Array
// and box must grow together, because RemoveChosen uses the box row as array index.
int AddPrintField(WindowHandle dialog, int selector, int item) {
  const int count = ChosenCount();
  if (count >= kMaxPrintFields) {
    services::ShowErrorById(kStrTooMany);
    return 0;
  }
  auto& list = PrintFieldList();
  // A field may be chosen twice, but only after the user answers yes.
  if (std::find(list.begin(), list.begin() + count, selector) != list.begin() + count &&
      services::AskContinueById(kStrChosenAlready, '\n') != platform::kAnswerYes) {
    return 0;
  }
  // This overwrites the end mark. The slot after it already holds another, from the initial fill
  // or from the shift in RemoveChosen.
  list[static_cast<std::size_t>(count)] = static_cast<std::uint8_t>(selector);
  const std::string text = platform::ListItemText(platform::DialogItem(dialog, kPrintFieldsList), item);
  platform::ListAddItem(platform::DialogItem(dialog, kChosenList), ExportName(Kind(), selector) + "-" + text);
  editors::EnableListDialogButtons(dialog);
  return 1;
}

void PrintChosenFieldsCommand(WindowHandle window) {
  if (!ConfirmNoSelection()) return;
  const int chosen = services::RunDialogInModalLevel("ImprimirDatosAGA", window, ImprimirDatosAGADlgProc);
  if (chosen > 0) PrintElementData(window);
}

void PrintElementData(WindowHandle owner) {
  const int kind = Kind();
  // Title first, then printer: giving up at either step returns before any column is built.
  if (print::RunTitleStep(owner, kStrFirstListingTitle + kind, kReportBit) == 0) return;
  if (!SetUpFieldTablePrinter(owner)) return;
  const std::vector<std::string> legends = SelectorTexts(kind);
  std::vector<print::FieldTableColumn> columns;
  for (auto it = PrintFieldList().begin(); it != PrintFieldList().begin() + ChosenCount(); ++it) {
    const int selector = *it;
    const auto fields = model::ElementFieldList(kind);
    // Selector 3 reads the field at index 2. Selector 0 has no field behind it and gets code 0, as
    // does one beyond the kind's field list.
    const int code = selector > 0 && selector <= static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(selector - 1)] : 0;
    const std::size_t legend = std::min<std::size_t>(static_cast<std::size_t>(selector), legends.size() - 1);
    columns.push_back({code, platform::Cp1252FromUtf8(ExportName(kind, selector)), legends[legend]});
  }
  std::vector<int> elements;
  // Walking by order position prints the elements in the order of the kind's list, not by record
  // number. The current element is included even when it is not selected.
  for (int position = 0; position < ElementCount(); ++position) {
    const int element = model::ElementAtOrderPosition(kind, position);
    if (IsElementSelected(element) || element == DataWindow().currentElement) elements.push_back(element);
  }
  services::PrintEngine().documentName = services::LoadResString(kStrFirstKindPlural + kind);
  print::PrintElementFieldTable(owner, kind, columns, elements);
  services::ReleasePrinter();
}

}  // namespace data
