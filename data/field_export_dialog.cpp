// "Exportar campos de datos": the dialog ExportaDatosAGA that chooses the
// fields, and the launcher that writes the file through the file layer.
#include <algorithm>
#include <string>
#include <vector>

#include "data/data_state.h"
#include "data/data_window.h"
#include "data/element_exports.h"
#include "files/files.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "ui/element_list.h"

namespace data {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kFieldList = 200;
constexpr int kSelectedCount = 101;
constexpr int kCaretNumber = 102;
constexpr int kAlphabetical = 105;
constexpr int kOem = 123;
constexpr int kAll = 150;
constexpr int kAlphabeticalPreference = 188;  // bit k: this dialog's order of kind k
constexpr int kStrFormatNames = 4843;          // + format: "DBF", "SDF", "DEL"
constexpr int kSaveAs = 3;

struct DialogState {
  bool allToggle = false;
};
DialogState& State() {
  static DialogState state;
  return state;
}

int Kind() { return ExportSettings().fieldKind; }
WindowHandle List(WindowHandle dialog) { return platform::DialogItem(dialog, kFieldList); }
bool Alphabetical() { return services::pref::AnyBit(kAlphabeticalPreference, static_cast<std::uint8_t>(1 << Kind())); }

// The field's name as the choosers show it: its caption without ":" and "&".
std::string FieldChoiceName(int position) {
  std::string name = services::LoadResString(model::FieldCaptionId(Kind(), position));
  name.erase(std::remove(name.begin(), name.end(), '&'), name.end());
  if (!name.empty() && name.back() == ':') name.pop_back();
  return name;
}

// Fills the list (field-list order or alphabetical), the item data being
// the field's position; the positions in `selected` are selected again.
void FillList(WindowHandle dialog, const std::vector<int>& selected, int caretPosition) {
  const WindowHandle list = List(dialog);
  platform::ListReset(list);
  std::vector<int> order(static_cast<std::size_t>(model::EditableFieldCount(Kind())));
  for (std::size_t p = 0; p < order.size(); ++p) order[p] = static_cast<int>(p);
  if (Alphabetical()) {
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
      return platform::CollateNoCase1252(platform::Cp1252FromUtf8(FieldChoiceName(a)),
                                         platform::Cp1252FromUtf8(FieldChoiceName(b))) < 0;
    });
  }
  for (int position : order) {
    const int row = platform::ListAddItem(list, FieldChoiceName(position), position);
    if (std::find(selected.begin(), selected.end(), position) != selected.end()) platform::SetListSelected(list, row, true);
    if (position == caretPosition) platform::SetListCaret(list, row);
  }
}

std::vector<int> SelectedPositions(WindowHandle dialog) {
  std::vector<int> positions;
  for (int row : platform::ListSelectedItems(List(dialog))) {
    positions.push_back(static_cast<int>(platform::ListItemData(List(dialog), row)));
  }
  return positions;
}

void ShowCounts(WindowHandle dialog) {
  const int selected = platform::ListSelectedCount(List(dialog));
  platform::SetItemInt(dialog, kSelectedCount, selected);
  platform::SetItemInt(dialog, kCaretNumber, platform::ListCaret(List(dialog)) + 1);
  platform::EnableItem(dialog, 1, selected > 0);
}

std::intptr_t OnCreate(WindowHandle dialog, int format) {
  services::CentreDialog(dialog);
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + services::LoadResString(kStrFormatNames + format));
  State() = DialogState();
  platform::CheckItem(dialog, kAlphabetical, Alphabetical() ? platform::CheckState::Checked : platform::CheckState::Unchecked);
  platform::CheckItem(dialog, kOem, platform::CheckState::Unchecked);
  FillList(dialog, {}, 0);
  ShowCounts(dialog);
  return 1;
}

void ToggleAll(WindowHandle dialog) {
  State().allToggle = !State().allToggle;
  const WindowHandle list = List(dialog);
  platform::SelectListRange(list, 0, platform::ListCount(list) - 1, State().allToggle);
  ShowCounts(dialog);
}

void ToggleAlphabetical(WindowHandle dialog) {
  const std::vector<int> selected = SelectedPositions(dialog);
  const int caret = platform::ListCaret(List(dialog));
  const int caretPosition = caret >= 0 ? static_cast<int>(platform::ListItemData(List(dialog), caret)) : 0;
  services::pref::ToggleBits(kAlphabeticalPreference, static_cast<std::uint8_t>(1 << Kind()));
  FillList(dialog, selected, caretPosition);
  ShowCounts(dialog);
}

void Accept(WindowHandle dialog) {
  const std::vector<int> positions = SelectedPositions(dialog);
  if (positions.empty()) return;
  ExportRunSettings& settings = ExportSettings();
  settings.chosenFields.assign(static_cast<std::size_t>(model::EditableFieldCount(Kind())), false);
  for (int p : positions) settings.chosenFields[static_cast<std::size_t>(p)] = true;
  settings.oem = platform::ItemCheck(dialog, kOem) == platform::CheckState::Checked;
  platform::EndDialog(dialog, static_cast<int>(positions.size()));
}

std::intptr_t ExportaDatosAGADlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreate(m.window, static_cast<int>(m.createParam));
    case platform::Msg::Command:
      switch (m.commandId) {
        case kFieldList:
          if (m.notifyCode == platform::notify::kListSelChange) {
            ui::ShiftSelectRange(m.window, platform::ListCaret(List(m.window)), kFieldList);
            ShowCounts(m.window);
          }
          return 1;
        case kAll: ToggleAll(m.window); return 1;
        case kAlphabetical: ToggleAlphabetical(m.window); return 1;
        case 1: Accept(m.window); return 1;
        case 2: platform::EndDialog(m.window, -1); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

}  // namespace

void ExportElementFields(WindowHandle owner, int format) {
  ExportRunSettings& settings = ExportSettings();
  settings.fieldKind = DataWindow().kind;
  settings.fieldFormat = format;
  ShowSelectionCount();
  const int fields = services::RunDialogInModalLevel("ExportaDatosAGA", owner, ExportaDatosAGADlgProc, format);
  if (fields <= 0) return;
  files::ChooseDataFile(owner, kFieldExportFirstKind + format, kSaveAs);
}

}  // namespace data
