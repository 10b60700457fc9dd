// "Importar abreviatura...", "Importar nombre...", "Importar
// abr-nom-cód...", "Importar abr-nom-fto-cód...": the source chosen (the
// clipboard or a file), the dialog ElijaImportar that picks its records,
// and the elements created or renamed from them, or the codes collected.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/element_import.h"
#include "data/element_exports.h"
#include "editors/field_packers.h"
#include "files/element_files.h"
#include "files/element_text_import.h"
#include "files/files.h"
#include "files/session_map_layout.h"
#include "model/model.h"
#include "model/records/element_append.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/os.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace data {
namespace {

using platform::Message;
using platform::WindowHandle;

// Imports abbreviations, names, formats and codes from the clipboard or a file into the data
// window's kind. ImportCommand fixes the mode, takes the undo snapshot and reaches
// ImportElementTexts either directly with the clipboard's text or through the importer registered
// with the file layer. That function reads the source into the shared state behind Import() and
// runs the modal dialog, whose procedure and helpers read the records from there. Accepting the
// dialog runs ImportCodes or ImportElements while its controls can still be read. A result of 1
// travels back to ImportCommand, which then reopens the window.
constexpr int kHeadings[] = {100, 101, 102, 103};
constexpr int kImportList = 200;
constexpr int kImportCaret = 104;
constexpr int kCodesOnly = 124;
constexpr int kImportReplace = 125;
constexpr int kSelectedText = 301;
constexpr int kMaximumText = 303;
constexpr int kImportOem = 123;
constexpr int kImportAll = 150;
constexpr int kStrKindName = 529;           // + kind
constexpr int kStrFromClipboard = 4867;     // "¿Importar del Portapapeles?"
constexpr int kStrClipboardError = 4868;    // "Error al abrir el Portapapeles"
constexpr int kStrDataError = 164;
constexpr int kUndoImport = 27;             // "Importar datos"
constexpr int kFirstImportCommand = 1184;
constexpr int kOpen = 0;
constexpr int kCodesActiveWord = 0;         // of the administration codes state
constexpr int kCodeSize = 16;

// The import in progress (one at a time).
struct ImportState {
  int kind = 0;
  int mode = 0;
  ImportSource source;
  // What the last press of the select-all button did: true after selecting, false after clearing.
  bool allToggle = false;
  bool choosingFile = false;  // the command's file dialog is open
};
ImportState& Import() {
  static ImportState state;
  return state;
}

WindowHandle ImportList(WindowHandle dialog) { return platform::DialogItem(dialog, kImportList); }

// The codes lie end to end without separators, kCodeSize bytes each, so their number is the
// vector's size divided by 16.
std::vector<std::uint8_t>& KindCodes() { return files::TimetableFile().codeRecords[static_cast<std::size_t>(Import().kind)]; }

// The abbreviation or name as the elements take it: from the OEM code page
// when "Caracteres OEM" is checked.
std::string Converted(const std::string& text, bool oem) {
  if (!oem) return text;
  std::string converted = platform::Cp1252From850(text);
  // The result is cut or padded with blanks to the source's length, so a field keeps its width
  // whatever the conversion returns.
  converted.resize(text.size(), ' ');
  return converted;
}

// The record's abbreviation, name, format and code as the list shows them,
// without the blanks that pad them.
std::array<std::string, 4> ImportFields(const ImportRecord& r, bool oem) {
  const ImportSource& s = Import().source;
  std::array<std::string, 4> fields{s.hasAbbreviation ? Converted(r.abbreviation, oem) : "",
                                    s.hasName ? Converted(r.name, oem) : "", r.format, r.code};
  // For a field of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // field is erased.
  for (std::string& field : fields) field.erase(field.find_last_not_of(' ') + 1);
  return fields;
}

std::string ImportRowText(const ImportRecord& r, bool oem) {
  std::string line;
  // An empty field still adds its blank: "MAT", "", "" and "12" give "MAT   12" once the last
  // blank is cut.
  for (const std::string& field : ImportFields(r, oem)) line += field + ' ';
  line.erase(line.find_last_not_of(' ') + 1);
  return platform::Utf8From1252(line);
}

// Each field from the place of its heading on, whatever the widths of its
// letters and the list's font: the template sets the headings 6, 42 and 50
// average characters of the dialog's font after the first.
void DrawImportRow(const platform::DrawItemInfo& item) {
  const std::vector<ImportRecord>& records = Import().source.records;
  // The item number indexes the records directly, so a number outside them, such as -1, must stop
  // here.
  if (item.canvas == nullptr || item.item < 0 || item.item >= static_cast<int>(records.size())) return;
  platform::Canvas& canvas = *item.canvas;
  services::SetSystemColours(canvas, (item.state & platform::itemstate::kSelected) != 0 ? 1 : 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  canvas.SetBackMode(platform::BackMode::Transparent);
  const WindowHandle dialog = platform::ParentOf(item.control);
  const int listLeft = platform::ToScreen(item.control, platform::Point{0, 0}).x;
  // Heading positions are screen coordinates, so the list's own left edge is taken off: a heading
  // at 300 over a list at 120 puts its column 180 to the right of the row's left edge. Index 4,
  // one past the last heading, gives the row's right edge and so closes the fourth column.
  const auto headingLeft = [&](std::size_t i) {
    return i < std::size(kHeadings) ? item.rect.left + platform::WindowRect(platform::DialogItem(dialog, kHeadings[i])).left - listLeft
                                    : item.rect.right;
  };
  const std::array<std::string, 4> fields = ImportFields(records[static_cast<std::size_t>(item.item)], ExportSettings().oem);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    platform::Rect column{headingLeft(i), item.rect.top, headingLeft(i + 1), item.rect.bottom};
    canvas.DrawText(column, platform::Utf8From1252(fields[i]), platform::kTextSingleLine | platform::kTextNoPrefix);
  }
  // Comes last, because the background fill and the texts would otherwise paint over the frame.
  if ((item.state & platform::itemstate::kFocus) != 0) ui::DrawSelectionFrame(canvas, item.rect, item.state);
}

void FillRows(WindowHandle dialog) {
  const WindowHandle list = ImportList(dialog);
  // Selection and caret are saved before the reset empties the list. They can be restored by
  // number because the records, and so the rows, stay the same; only their texts depend on the OEM
  // box.
  const std::vector<int> selected = platform::ListSelectedItems(list);
  const int caret = platform::ListCaret(list);
  platform::ListReset(list);
  const bool oem = services::IsItemChecked(dialog, kImportOem);
  // Row n must stay record n: drawing and both imports use the list's row numbers as indices into
  // the records.
  for (const ImportRecord& r : Import().source.records) platform::ListAddItem(list, ImportRowText(r, oem));
  for (int row : selected) platform::SetListSelected(list, row, true);
  if (caret >= 0) platform::SetListCaret(list, caret);
}

// The position of the data window's current element where replacing starts.
int ReplaceStart() {
  // For rooms and teachers position 0 is never replaced. The maximum also turns a negative cursor
  // into the first allowed position.
  const int firstMovable = Import().kind == model::kRooms || Import().kind == model::kTeachers ? 1 : 0;
  return std::max(ListCursor(Import().kind), firstMovable);
}

// How many records may still be taken. When replacing, both the overwritten and the added elements
// count: with a limit of 100, 40 elements and a start at 10, the result is 90, that is 30 replaced
// and 60 added. Without replacing it is 60.
int Maximum(WindowHandle dialog) {
  const int kind = Import().kind;
  if (services::IsItemChecked(dialog, kCodesOnly)) return model::kMaxCodeRecords - static_cast<int>(KindCodes().size() / kCodeSize);
  if (services::IsItemChecked(dialog, kImportReplace)) return model::kElementMaxima[kind] - ReplaceStart();
  return model::kElementMaxima[kind] - model::ElementCountOfKind(kind);
}

void ShowImportCounts(WindowHandle dialog) {
  const int selected = platform::ListSelectedCount(ImportList(dialog));
  const int maximum = Maximum(dialog);
  platform::SetItemText(dialog, kSelectedText, "Seleccionados: " + std::to_string(selected));
  platform::SetItemText(dialog, kMaximumText, "Máximo a importar: " + std::to_string(maximum));
  // The caret counts from 0 and is shown from 1; with no caret, -1, the field shows 0.
  platform::SetItemInt(dialog, kImportCaret, platform::ListCaret(ImportList(dialog)) + 1);
  platform::EnableItem(dialog, 1, selected >= 1 && selected <= maximum);
}

std::intptr_t OnCreateImport(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const ImportSource& s = Import().source;
  platform::SetDialogCaption(dialog, services::LoadResString(kStrKindName + Import().kind) + ": " +
                                         platform::DialogCaption(dialog));
  const bool present[] = {s.hasAbbreviation, s.hasName, s.hasFormat, s.hasCode};
  for (int i = 0; i < 4; ++i) {
    if (!present[i]) platform::SetItemText(dialog, kHeadings[i], "");
  }
  // The mode decides which one of the two boxes is offered. Both are unchecked below, so the
  // hidden one starts without effect on Maximum and on the choice of import.
  platform::ShowItem(dialog, kCodesOnly, s.mode >= kImportWithCodes);
  platform::ShowItem(dialog, kImportReplace, s.mode < kImportWithCodes);
  for (int box : {kCodesOnly, kImportReplace, kImportOem}) platform::CheckItem(dialog, box, platform::CheckState::Unchecked);
  // Drawing reads this setting, while FillRows and ImportElements read the box, so the two must
  // agree before the first rows are filled.
  ExportSettings().oem = false;
  Import().allToggle = false;
  FillRows(dialog);
  ShowImportCounts(dialog);
  return 1;
}

std::vector<int> SelectedRecords(WindowHandle dialog) { return platform::ListSelectedItems(ImportList(dialog)); }

int ImportCodes(WindowHandle dialog) {
  const std::vector<int> rows = SelectedRecords(dialog);
  if (!Import().source.hasCode) return 1;
  for (int row : rows) {
    std::string code = Import().source.records[static_cast<std::size_t>(row)].code;
    // Exactly 16 bytes are copied below, so a shorter code is padded with blanks and a longer one
    // is cut.
    code.resize(kCodeSize, ' ');
    std::array<std::uint8_t, kCodeSize> text;
    std::memcpy(text.data(), code.data(), kCodeSize);
    // The count is taken anew for each row because the insertion can make the vector grow; once
    // the limit is reached the remaining rows are left out.
    if (static_cast<int>(KindCodes().size() / kCodeSize) >= model::kMaxCodeRecords) break;
    files::InsertUniqueText16(KindCodes(), text);
  }
  UpdateCodeButton();
  return 1;
}

// The format of the record when its first d characters (d the days of the
// week) are hexadecimal digits no greater than the periods of the day.
bool StoreFormat(model::Record r, const std::string& format) {
  const int days = model::DayCount();
  if (static_cast<int>(format.size()) < days) return false;
  // All the days are checked before anything is packed, so a refused format leaves the record as
  // it was. With 5 days and 6 periods, "33264" passes, "33274" fails because 7 exceeds 6, and
  // "3326412" is stored as "33264". Lower-case digits are refused.
  for (int d = 0; d < days; ++d) {
    const char c = format[static_cast<std::size_t>(d)];
    const int value = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (value < 0 || value > model::PeriodsPerDay()) return false;
  }
  editors::PackHexMaskText(r, format.substr(0, static_cast<std::size_t>(days)));
  return true;
}

// Returns the new element's number, or -1 with no element added. A group also needs its rows in
// the session map; if they can't be inserted, the record just appended is taken off again so that
// the two stay in step.
int NewElement(int kind) {
  const int number = model::AppendElementRecord(kind);
  if (number < 0) return -1;
  if (kind == model::kGroups && files::InsertSessionMapGroupRows(number, 1) == 0) {
    model::RemoveLastElementRecord(kind);
    return -1;
  }
  model::Record r = model::ElementRecordAt(kind, number);
  files::SetNewElementFields(kind, r, number);
  // These bytes are written after SetNewElementFields, so they prevail over whatever it puts
  // there.
  if (kind == model::kSubjects) r[162] = 64;
  if (kind == model::kSubjects || kind == model::kGroups) services::WriteU16(r + 166, 0xFFFF);
  model::BlockInvalidCells(kind, number);
  return number;
}

// Record texts have a fixed width and no terminator: the field is blanked first, so a short text
// leaves no remains of the old one, and a long text is cut at the width.
void PutText(model::Record r, int offset, int width, const std::string& text) {
  std::memset(r + offset, ' ', static_cast<std::size_t>(width));
  std::memcpy(r + offset, text.data(), std::min<std::size_t>(text.size(), static_cast<std::size_t>(width)));
}

int ImportElements(WindowHandle dialog) {
  const int kind = Import().kind;
  const ImportSource& s = Import().source;
  const bool oem = services::IsItemChecked(dialog, kImportOem);
  const std::vector<int> rows = SelectedRecords(dialog);
  const int oldCount = model::ElementCountOfKind(kind);
  int p = services::IsItemChecked(dialog, kImportReplace) ? ReplaceStart() : oldCount;
  for (int row : rows) {
    const ImportRecord& record = s.records[static_cast<std::size_t>(row)];
    // oldCount stays fixed while elements are added, so p tells replaced from new ones. With 40
    // elements and a start at 38, five rows overwrite positions 38 and 39 and append three
    // elements. Positions follow the display order, hence the translation to an element number.
    const int element = p < oldCount ? model::ElementAtOrderPosition(kind, p) : NewElement(kind);
    if (element < 0) return 1;
    model::Record r = model::ElementRecordAt(kind, element);
    if (s.hasAbbreviation) PutText(r, model::kAbbreviationOffset, model::kAbbreviationLength, Converted(record.abbreviation, oem));
    if (s.hasName) PutText(r, model::kNameOffset, model::kNameLength, Converted(record.name, oem));
    // StoreFormat's answer is not needed: on a refused text the subject keeps the format it has.
    if (s.hasFormat && kind == model::kSubjects) StoreFormat(r, record.format);
    if (s.hasCode) std::memcpy(r + model::kCodeOffset, record.code.data(), std::min<std::size_t>(record.code.size(), model::kCodeLength));
    ++p;
  }
  // The range begins at oldCount, so only elements added by this import are handed over.
  if (s.mode >= kImportWithCodes) files::FillBlankNamesFromAbbreviation(kind, oldCount, model::ElementCountOfKind(kind));
  return 1;
}

void ToggleAllRows(WindowHandle dialog) {
  // The button alternates by its own flag and not by the rows selected at the time: the first
  // press selects all, the next clears all, even if rows were clicked in between.
  Import().allToggle = !Import().allToggle;
  platform::SelectListRange(ImportList(dialog), 0, platform::ListCount(ImportList(dialog)) - 1, Import().allToggle);
  ShowImportCounts(dialog);
}

std::intptr_t ElijaImportarDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateImport(m.window);
    case platform::Msg::DrawItem:
      if (m.drawItem->controlId != kImportList) return 0;
      DrawImportRow(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kImportList:
          if (m.notifyCode == platform::notify::kListSelChange) {
            ui::ShiftSelectRange(m.window, platform::ListCaret(ImportList(m.window)), kImportList);
            // The counts follow ShiftSelectRange so that they show the selection as it stands
            // after that call.
            ShowImportCounts(m.window);
          }
          return 1;
        case kCodesOnly:
        case kImportReplace: ShowImportCounts(m.window); return 1;
        case kImportOem:
          // The setting has to change along with the box, since the rows are drawn by the setting.
          ExportSettings().oem = services::IsItemChecked(m.window, kImportOem);
          FillRows(m.window);
          return 1;
        case kImportAll: ToggleAllRows(m.window); return 1;
        case 1: {
          const int selected = platform::ListSelectedCount(ImportList(m.window));
          // The same range that enables the button in ShowImportCounts; outside it the dialog
          // stays open and nothing is imported.
          if (selected < 1 || selected > Maximum(m.window)) return 1;
          platform::EndDialog(m.window, services::IsItemChecked(m.window, kCodesOnly) ? ImportCodes(m.window) : ImportElements(m.window));
          return 1;
        }
        case 2: platform::EndDialog(m.window, -1); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

bool IsDbaseName(const std::string& path) {
  if (path.size() < 4) return false;
  std::string extension = path.substr(path.size() - 4);
  // The lambda takes an unsigned char because tolower is undefined for negative values, which
  // letters above 127 would give as plain char.
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  return extension == ".dbf";
}

}  // namespace

int ImportElementTexts(WindowHandle owner, std::span<const std::uint8_t> source, bool dbase, int mode) {
  ImportState& state = Import();
  state.kind = DataWindow().kind;
  state.mode = mode;
  // A nonzero result is itself the number of the message to show.
  if (const int fault = files::ReadImportSource(source, dbase, mode, state.source); fault != 0) {
    services::ShowErrorById(fault);
    return 0;
  }
  // A format or a code alone is not enough: the source must bring an abbreviation or a name.
  if (!state.source.hasName && !state.source.hasAbbreviation) {
    services::ShowErrorById(kStrDataError);
    return 0;
  }
  const int result = services::RunDialogInModalLevel("ElijaImportar", owner, ElijaImportarDlgProc);
  // Frees the records once the dialog is gone; the kind and the mode stay in the state.
  state.source = ImportSource();
  // Cancelling ends the dialog with -1, so it counts as nothing imported and the data is not
  // marked as modified.
  if (result <= 0) return 0;
  model::MarkDataModified();
  return 1;
}

void RegisterElementImporter() {
  for (int kind : {kFieldExportFirstKind, kFieldExportFirstKind + 1}) {
    files::RegisterDataKindImporter(kind, [](files::FileHandle, const std::string& path, int) {
      // Only the data window's import knows the kind and the fields to take.
      if (!Import().choosingFile) {
        services::ShowErrorById(files::kMsgKindNotServed);
        return 0;
      }
      const std::optional<std::vector<std::uint8_t>> bytes = files::ReadWholeFile(path);
      return bytes ? ImportElementTexts(DataWindow().window, *bytes, IsDbaseName(path), Import().mode) : 0;
    });
  }
}

void ImportCommand(int id) {
  const int modes[] = {kImportAbbreviations, kImportNames, kImportWithFormats, kImportWithCodes};
  // The command number is the index into the table, so id must lie between 1184 and 1187; 1186,
  // for example, gives kImportWithFormats.
  const int mode = modes[id - kFirstImportCommand];
  const int kind = DataWindow().kind;
  if (mode == kImportWithFormats && kind != model::kSubjects) return;
  const std::string clipboard = platform::ClipboardText();
  // With an empty clipboard nothing is asked, and this initial No leads straight to the file
  // dialog.
  int answer = platform::kAnswerNo;
  if (!clipboard.empty()) {
    answer = services::AskYesNoCancelById(kStrFromClipboard, services::kStyleQuestion);
    if (answer == platform::kAnswerCancel) return;
  }
  // Set before the file dialog opens, because the registered importer gets no mode argument and
  // reads it from here.
  Import().mode = mode;
  model::TakeUndoSnapshot(kUndoImport, DataWindow().currentElement);
  int imported = 0;
  if (answer == platform::kAnswerYes) {
    const std::string text = platform::Cp1252FromUtf8(clipboard);
    if (text.empty()) {
      services::ShowErrorById(kStrClipboardError);
      return;
    }
    imported = ImportElementTexts(DataWindow().window, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                  false, mode);
  } else {
    // Raised just for the duration of the call, so that the importer accepts a file chosen here
    // and turns down one opened by another route.
    Import().choosingFile = true;
    imported = files::ChooseDataFile(DataWindow().window,
                                     mode <= kImportAbbreviations ? kFieldExportFirstKind + 1 : kFieldExportFirstKind, kOpen);
    Import().choosingFile = false;
  }
  if (imported == 0) return;
  services::WriteU16(files::TimetableFile().adminCodes.data() + kCodesActiveWord, 0);
  SetSortFlags(kind, SortFlags(kind) | kHandOrderBit);
  ReopenDataWindow();
}

}  // namespace data
