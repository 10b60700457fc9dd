// "Exportar campos de datos": the dialog ExportaDatosAGA that chooses the
// fields, and the launcher that writes the file through the file layer.
#include <algorithm>
#include <string>
#include <vector>

#include "data/data_state.h"
#include "data/data_window.h"
#include "data/element_exports.h"
#include "data/field_choice.h"
#include "files/files.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/element_list.h"

namespace data {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kFieldExportList = 200;
constexpr int kSelectedCount = 101;
constexpr int kFieldExportCaret = 102;
constexpr int kFieldExportAlphabetical = 105;
constexpr int kFieldExportOem = 123;
constexpr int kFieldExportAll = 150;
constexpr int kExportAlphabeticalPreference = 188;  // bit k: this dialog's order of kind k
constexpr int kStrFormatNames = 4843;          // + format: "DBF", "SDF", "DEL"
constexpr int kSaveAs = 3;

// What the "all" button does next. The object is static and outlives the dialog, so
// OnCreateFieldExport resets it.
struct FieldDialogState {
  bool allToggle = false;
};
FieldDialogState& FieldState() {
  static FieldDialogState state;
  return state;
}

// ExportElementFields must set the kind before the dialog opens, because the list and the order
// preference both depend on it.
int FieldKind() { return ExportSettings().fieldKind; }
WindowHandle FieldList(WindowHandle dialog) { return platform::DialogItem(dialog, kFieldExportList); }
bool Alphabetical() { return services::pref::AnyBit(kExportAlphabeticalPreference, static_cast<std::uint8_t>(1 << FieldKind())); }

// Fills the list (field-list order or alphabetical), the item data being
// the field's position; the positions in `selected` are selected again.
void FillList(WindowHandle dialog, const std::vector<int>& selected, int caretPosition) {
  // Rows change place with the order option, so selection and caret are passed in and restored as
  // field positions, not as row numbers.
  const WindowHandle list = FieldList(dialog);
  platform::ListReset(list);
  std::vector<int> order(static_cast<std::size_t>(model::EditableFieldCount(FieldKind())));
  for (std::size_t p = 0; p < order.size(); ++p) order[p] = static_cast<int>(p);
  if (Alphabetical()) {
    // The stable sort keeps fields with equal captions in field-list order. The captions are
    // converted first because the comparison works on code page 1252 texts.
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
      return platform::CollateNoCase1252(platform::Cp1252FromUtf8(FieldCaptionName(FieldKind(), a)),
                                         platform::Cp1252FromUtf8(FieldCaptionName(FieldKind(), b))) < 0;
    });
  }
  for (int position : order) {
    const int row = platform::ListAddItem(list, FieldCaptionName(FieldKind(), position), position);
    if (std::find(selected.begin(), selected.end(), position) != selected.end()) platform::SetListSelected(list, row, true);
    if (position == caretPosition) platform::SetListCaret(list, row);
  }
}

// Returns field positions read from the item data; the row numbers would be wrong in alphabetical
// order.
std::vector<int> SelectedPositions(WindowHandle dialog) {
  std::vector<int> positions;
  for (int row : platform::ListSelectedItems(FieldList(dialog))) {
    positions.push_back(static_cast<int>(platform::ListItemData(FieldList(dialog), row)));
  }
  return positions;
}

void ShowFieldCounts(WindowHandle dialog) {
  const int selected = platform::ListSelectedCount(FieldList(dialog));
  platform::SetItemInt(dialog, kSelectedCount, selected);
  // The caret row is shown counting from 1, so a caret of -1 shows as 0.
  platform::SetItemInt(dialog, kFieldExportCaret, platform::ListCaret(FieldList(dialog)) + 1);
  // Button 1 accepts the dialog, and is enabled only while at least one field is selected.
  platform::EnableItem(dialog, 1, selected > 0);
}

// `format` arrives as the dialog's creation parameter and picks the suffix of the title. The order
// box starts from the stored preference, while the OEM box starts unchecked each time.
std::intptr_t OnCreateFieldExport(WindowHandle dialog, int format) {
  services::CentreDialog(dialog);
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + services::LoadResString(kStrFormatNames + format));
  platform::SetControlFont(FieldList(dialog), services::ShellState().fonts.listFont);
  FieldState() = FieldDialogState();
  platform::CheckItem(dialog, kFieldExportAlphabetical, Alphabetical() ? platform::CheckState::Checked : platform::CheckState::Unchecked);
  platform::CheckItem(dialog, kFieldExportOem, platform::CheckState::Unchecked);
  // The list must be filled before the counts are shown, since they are read back from it.
  FillList(dialog, {}, 0);
  ShowFieldCounts(dialog);
  return 1;
}

// Goes by the toggle and not by what is selected: the first press selects all the rows, the second
// clears them, even if rows were picked by hand in between.
void ToggleAllFields(WindowHandle dialog) {
  FieldState().allToggle = !FieldState().allToggle;
  const WindowHandle list = FieldList(dialog);
  platform::SelectListRange(list, 0, platform::ListCount(list) - 1, FieldState().allToggle);
  ShowFieldCounts(dialog);
}

// The selection and the caret are read before the preference changes and the list is refilled,
// because FillList empties the list. A missing caret falls back to field position 0.
void ToggleAlphabetical(WindowHandle dialog) {
  const std::vector<int> selected = SelectedPositions(dialog);
  const int caret = platform::ListCaret(FieldList(dialog));
  const int caretPosition = caret >= 0 ? static_cast<int>(platform::ListItemData(FieldList(dialog), caret)) : 0;
  services::pref::ToggleBits(kExportAlphabeticalPreference, static_cast<std::uint8_t>(1 << FieldKind()));
  FillList(dialog, selected, caretPosition);
  ShowFieldCounts(dialog);
}

void AcceptFieldExport(WindowHandle dialog) {
  const std::vector<int> positions = SelectedPositions(dialog);
  // Nothing is stored and the dialog stays open when no field is selected.
  if (positions.empty()) return;
  ExportRunSettings& settings = ExportSettings();
  // One flag per editable field, indexed by position, which is how WriteFieldExport walks the
  // field list. Starting from all false drops the choices of an earlier export.
  settings.chosenFields.assign(static_cast<std::size_t>(model::EditableFieldCount(FieldKind())), false);
  for (int p : positions) settings.chosenFields[static_cast<std::size_t>(p)] = true;
  settings.oem = platform::ItemCheck(dialog, kFieldExportOem) == platform::CheckState::Checked;
  // The number of chosen fields is the dialog's result. It is above zero here, so the launcher can
  // tell it from the -1 of a cancel.
  platform::EndDialog(dialog, static_cast<int>(positions.size()));
}

std::intptr_t ExportaDatosAGADlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateFieldExport(m.window, static_cast<int>(m.createParam));
    case platform::Msg::Command:
      switch (m.commandId) {
        case kFieldExportList:
          if (m.notifyCode == platform::notify::kListSelChange) {
            // The range selection with Shift has to be finished before the counts are taken, or
            // they would show the state before it.
            ui::ShiftSelectRange(m.window, platform::ListCaret(FieldList(m.window)), kFieldExportList);
            ShowFieldCounts(m.window);
          }
          return 1;
        case kFieldExportAll: ToggleAllFields(m.window); return 1;
        case kFieldExportAlphabetical: ToggleAlphabetical(m.window); return 1;
        case 1: AcceptFieldExport(m.window); return 1;
        case 2: platform::EndDialog(m.window, -1); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

}  // namespace

// Runs the field choice first and then the file choice. Kind and format are stored in the shared
// settings beforehand, since the dialog reads the kind while it is being created.
void ExportElementFields(WindowHandle owner, int format) {
  ExportRunSettings& settings = ExportSettings();
  settings.fieldKind = DataWindow().kind;
  settings.fieldFormat = format;
  ShowSelectionCount();
  const int fields = services::RunDialogInModalLevel("ExportaDatosAGA", owner, ExportaDatosAGADlgProc, format);
  // A cancelled dialog ends here, before any file is asked for.
  if (fields <= 0) return;
  // The file kind encodes the format: the first field export kind plus 0, 1 or 2.
  files::ChooseDataFile(owner, kFieldExportFirstKind + format, kSaveAs);
}

}  // namespace data
