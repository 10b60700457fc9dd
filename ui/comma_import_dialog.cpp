#include "ui/comma_import_dialog.h"

#include <algorithm>
#include <vector>

#include "files/files.h"
#include "files/file_primitives.h"
#include "files/notifications.h"
#include "model/lists/block_append.h"
#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/os.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "services/wait_cursor.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/owner_draw.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr const char* kRecordImportTemplate = "ElijaImportarBlUn";
constexpr const char* kDataErrorTemplate = "MensajeDaerrcan";
constexpr int kRecordAccept = 1;
constexpr int kRecordCancel = 2;
constexpr int kRecordKindLabel = 100;
constexpr int kRecordCaretRow = 104;
constexpr int kRecordDescription = 110;
constexpr int kRecordList = 200;
constexpr int kRecordScroll = 224;
constexpr int kRecordSelected = 301;
constexpr int kRecordAll = 150;
constexpr int kCurrentOrder = 800;
constexpr int kEntryOrder = 801;
constexpr int kFromZero = 810;
constexpr int kFromOne = 811;
constexpr int kDataErrorText = 100;
constexpr int kStrBlocksLabel = 536;     // "Bloques"
constexpr int kStrUnitsLabel = 537;      // "Unidades"
constexpr int kCellCharacters = 6;       // 5.5 for the text and half before it
constexpr int kCellsPerPage = 5;
constexpr int kFixedRowStyle = 2;
constexpr int kRecordDescriptionLength = 200;
constexpr int kTaughtSubjectFlag = 0x2000;

// One cell of a row: the kind and the number as written.
struct ImportCell {
  int kind = 0;
  int number = 0;
};

struct RecordImport {
  const files::ImportTable* table = nullptr;
  std::vector<std::vector<ImportCell>> rows;
  ImportNumbering numbering;
  int firstCell = 0;
  int shownCells = 1;
  bool allSelected = false;
};

RecordImport& Records() {
  static RecordImport state;
  return state;
}

// The cells of a record in the order of the file: subject, teacher, room,
// then the groups, entry after entry.
std::vector<ImportCell> CellsOfRecord(const std::vector<int>& record) {
  std::vector<ImportCell> cells;
  std::size_t i = 0;
  while (i + 2 < record.size() && record[i] != 0xFFFF) {
    cells.push_back({model::kSubjects, record[i + 1]});
    cells.push_back({model::kTeachers, record[i + 2]});
    cells.push_back({model::kRooms, record[i]});
    for (i += 3; i < record.size() && record[i] != 0xFFFF; ++i) cells.push_back({model::kGroups, record[i]});
    ++i;
  }
  return cells;
}

bool RowIsValid(int row) {
  const std::vector<ImportCell>& cells = Records().rows[static_cast<std::size_t>(row)];
  return !cells.empty() && std::all_of(cells.begin(), cells.end(), [](const ImportCell& c) {
    return ImportedElement(c.kind, c.number, Records().numbering) >= 0;
  });
}

WindowHandle RecordList(WindowHandle dialog) { return platform::DialogItem(dialog, kRecordList); }

// Keeps the invalid rows unselected, shows the count and enables "Aceptar".
void UpdateRecordSelection(WindowHandle dialog) {
  const WindowHandle list = RecordList(dialog);
  for (int row : platform::ListSelectedItems(list)) {
    if (!RowIsValid(row)) platform::SetListSelected(list, row, false);
  }
  const int selected = platform::ListSelectedCount(list);
  platform::SetItemText(dialog, kRecordSelected, std::to_string(selected));
  platform::EnableItem(dialog, kRecordAccept, selected > 0);
}

void ShowCaretRow(WindowHandle dialog) {
  const int row = platform::ListCaret(RecordList(dialog));
  if (row < 0 || row >= static_cast<int>(Records().rows.size())) return;
  platform::SetItemText(dialog, kRecordCaretRow, std::to_string(row + 1));
  const std::vector<ImportCell>& cells = Records().rows[static_cast<std::size_t>(row)];
  std::string text;
  if (Records().firstCell < static_cast<int>(cells.size())) {
    const ImportCell& c = cells[static_cast<std::size_t>(Records().firstCell)];
    const int element = ImportedElement(c.kind, c.number, Records().numbering);
    if (element >= 0) {
      char description[kRecordDescriptionLength] = {};
      model::DescribeElement(element, c.kind, description);
      text = platform::Utf8From1252(description);
    }
  }
  platform::SetItemText(dialog, kRecordDescription, text);
}

void RebuildRecordList(WindowHandle dialog) {
  RecordImport& r = Records();
  r.numbering.entryOrder = platform::ItemCheck(dialog, kEntryOrder) == platform::CheckState::Checked;
  r.numbering.fromOne = platform::ItemCheck(dialog, kFromOne) == platform::CheckState::Checked;
  const WindowHandle list = RecordList(dialog);
  platform::ListReset(list);
  for (std::size_t row = 0; row < r.rows.size(); ++row) platform::ListAddItem(list, "");
  r.allSelected = false;
  UpdateRecordSelection(dialog);
}

void SetRecordScroll(WindowHandle dialog) {
  std::size_t longest = 0;
  for (const std::vector<ImportCell>& cells : Records().rows) longest = std::max(longest, cells.size());
  const int last = std::max(static_cast<int>(longest) - Records().shownCells, 0);
  platform::SetScrollControl(platform::DialogItem(dialog, kRecordScroll), 0, last, 1, Records().firstCell);
}

void ScrollRecords(WindowHandle dialog, platform::ScrollCode code, int position) {
  RecordImport& r = Records();
  int first = r.firstCell;
  switch (code) {
    case platform::ScrollCode::LineUp: --first; break;
    case platform::ScrollCode::LineDown: ++first; break;
    case platform::ScrollCode::PageUp: first -= kCellsPerPage; break;
    case platform::ScrollCode::PageDown: first += kCellsPerPage; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: first = position; break;
    default: return;
  }
  r.firstCell = platform::SetScrollControlPosition(platform::DialogItem(dialog, kRecordScroll), std::max(first, 0));
  platform::InvalidateWindow(RecordList(dialog));
  ShowCaretRow(dialog);
}

std::intptr_t OnCreateRecordImport(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  RecordImport& r = Records();
  platform::SetItemText(dialog, kRecordKindLabel,
                        services::LoadResString(r.table->kind == files::kKindBlocksText ? kStrBlocksLabel : kStrUnitsLabel));
  platform::CheckRadioItem(dialog, kCurrentOrder, kEntryOrder, kCurrentOrder);
  platform::CheckRadioItem(dialog, kFromZero, kFromOne, kFromZero);
  const WindowHandle list = RecordList(dialog);
  platform::SetListItemHeight(list, ElementLists().textHeight + 2);
  const int cellWidth = kCellCharacters * std::max(ElementLists().charWidth, 1);
  r.shownCells = std::max((platform::ClientRect(list).right - 1) / cellWidth, 1);
  r.firstCell = 0;
  SetRecordScroll(dialog);
  RebuildRecordList(dialog);
  return 0;
}

void ToggleAllRecords(WindowHandle dialog) {
  RecordImport& r = Records();
  r.allSelected = !r.allSelected;
  platform::SetListSelected(RecordList(dialog), -1, r.allSelected);
  UpdateRecordSelection(dialog);
}

std::intptr_t OnRecordImportCommand(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kRecordList:
      if (m.notifyCode == platform::notify::kListSelChange) {
        UpdateRecordSelection(dialog);
        ShowCaretRow(dialog);
      }
      break;
    case kCurrentOrder:
    case kEntryOrder:
    case kFromZero:
    case kFromOne: RebuildRecordList(dialog); break;
    case kRecordAll: ToggleAllRecords(dialog); break;
    case kRecordAccept:
      if (platform::ListSelectedCount(RecordList(dialog)) > 0) platform::EndDialog(dialog, 1);
      break;
    case kRecordCancel: platform::EndDialog(dialog, -1); break;
    default: break;
  }
  return 1;
}

// A row: its elements in cells from the first one shown, "E" and the number
// for an invalid one, "»" when the record goes on past the last cell.
void DrawRecordRow(const platform::DrawItemInfo& item) {
  const RecordImport& r = Records();
  if (item.canvas == nullptr || item.item < 0 || item.item >= static_cast<int>(r.rows.size())) return;
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const bool valid = RowIsValid(item.item);
  canvas.SelectFont(services::ShellState().fonts.listFont);
  services::SetSystemColours(canvas, selected ? 1 : valid ? 0 : kFixedRowStyle);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  canvas.SetBackMode(platform::BackMode::Transparent);
  const int cw = std::max(ElementLists().charWidth, 1);
  const int cellWidth = kCellCharacters * cw;
  const std::vector<ImportCell>& cells = r.rows[static_cast<std::size_t>(item.item)];
  constexpr unsigned kFlags = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
  int x = item.rect.left;
  for (int c = r.firstCell; c < static_cast<int>(cells.size()); ++c) {
    if (c - r.firstCell >= r.shownCells) {
      platform::Rect more{x, item.rect.top, item.rect.right, item.rect.bottom};
      canvas.DrawText(more, "»", kFlags);
      break;
    }
    const ImportCell& cell = cells[static_cast<std::size_t>(c)];
    const int element = ImportedElement(cell.kind, cell.number, r.numbering);
    platform::Rect box{x, item.rect.top, x + cellWidth, item.rect.bottom};
    std::string text = "E" + std::to_string(cell.number - (r.numbering.fromOne ? 1 : 0));
    if (element >= 0) {
      text = platform::Utf8From1252(ElementAbbreviation(cell.kind, element));
      if (!selected && SetElementColours(canvas, cell.kind, model::OrderPositionOf(cell.kind, element), kViewDialogs) >= 0 &&
          HasCurrentColourBrush()) {
        canvas.FillRect(box, CurrentColourBrush());
      }
    }
    platform::Rect textBox{x + cw / 2, item.rect.top, x + cellWidth, item.rect.bottom};
    canvas.DrawText(textBox, text, kFlags);
    services::SetSystemColours(canvas, selected ? 1 : valid ? 0 : kFixedRowStyle);
    canvas.SetBackMode(platform::BackMode::Transparent);
    x += cellWidth;
  }
  services::SetSystemColours(canvas, 0);
}

std::intptr_t RecordImportProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateRecordImport(m.window);
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->controlId == kRecordList) DrawRecordRow(*m.drawItem);
      return 1;
    case platform::Msg::HScroll: ScrollRecords(m.window, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command: return OnRecordImportCommand(m.window, m);
    default: return 0;
  }
}

std::intptr_t DataErrorProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(m.window);
      platform::SetItemText(m.window, kDataErrorText, reinterpret_cast<const char*>(m.createParam));
      return 0;
    case platform::Msg::Command:
      if (m.commandId == kRecordAccept) platform::EndDialog(m.window, 0);
      if (m.commandId == kRecordCancel) platform::EndDialog(m.window, 1);
      return 1;
    default: return 0;
  }
}

// The record's words with its numbers read through the numbering: a unit
// list (header, entries, end word) or a block record.
std::vector<int> ImportedWords(const std::vector<int>& record, int kind, const ImportNumbering& numbering) {
  std::vector<int> words;
  std::size_t i = 0;
  while (i + 2 < record.size() && record[i] != 0xFFFF) {
    const int teacher = ImportedElement(model::kTeachers, record[i + 2], numbering);
    const int subject = ImportedElement(model::kSubjects, record[i + 1], numbering);
    const bool block = kind == files::kKindBlocksText;
    if (words.empty()) words.push_back(block ? model::CountFormatSessions(subject) : model::kNotPlaced);
    words.push_back(ImportedElement(model::kRooms, record[i], numbering));
    words.push_back(subject | (block && teacher != 0 ? kTaughtSubjectFlag : 0));
    words.push_back(teacher);
    for (i += 3; i < record.size() && record[i] != 0xFFFF; ++i) words.push_back(ImportedElement(model::kGroups, record[i], numbering));
    words.push_back(0xFFFF);
    ++i;
  }
  words.push_back(0xFFFF);
  return words;
}

// Adds the chosen rows as new last blocks or units.
void AddChosenRecords(const std::vector<int>& rows, const files::ImportTable& table, const ImportNumbering& numbering) {
  for (int row : rows) {
    const std::vector<int> words = ImportedWords(table.records[static_cast<std::size_t>(row)], table.kind, numbering);
    const int added = table.kind == files::kKindBlocksText ? model::AppendBlockRecord(words) : model::AppendUnit(words);
    if (added == 0) break;
  }
  model::Model().modifiedFlags |= 0x3FB;
}

// The importer of data kinds 110 and 126: the file read whole, its table
// and the choice dialog.
int ImportCommaSeparatedFile(files::FileHandle file, int kind) {
  std::vector<std::uint8_t> text;
  {
    const services::WaitCursor wait;
    const std::int64_t size = platform::FileSize(file);
    if (size <= 0) return 0;
    text.resize(static_cast<std::size_t>(size));
    if (files::ReadFileAt(file, 0, text) != size) return 0;
  }
  const WindowHandle owner = services::ShellState().workWindow;
  const std::optional<files::ImportTable> table = files::ReadCommaSeparatedText(
      text, kind, [owner](const std::string& message) { return ShowDataErrorMessage(owner, message); });
  if (!table) return 0;
  return RunRecordImportDialog(owner, *table) > 0 ? 1 : 0;
}

}  // namespace

int ShowDataErrorMessage(WindowHandle owner, const std::string& text) {
  const int answer = services::RunDialogInModalLevel(kDataErrorTemplate, owner, DataErrorProcedure,
                                                     reinterpret_cast<std::intptr_t>(text.c_str()));
  return answer == 1 ? 1 : 0;
}

int ImportedElement(int kind, int number, const ImportNumbering& numbering) {
  const int position = number - (numbering.fromOne ? 1 : 0);
  if (position < 0 || position >= model::ElementCountOfKind(kind)) return -1;
  return numbering.entryOrder ? position : model::ElementAtOrderPosition(kind, position);
}

int RunRecordImportDialog(WindowHandle owner, const files::ImportTable& table) {
  RecordImport& r = Records();
  r = RecordImport{};
  r.table = &table;
  for (const std::vector<int>& record : table.records) r.rows.push_back(CellsOfRecord(record));
  std::vector<int> chosen;
  const int result = services::RunDialogInModalLevel(kRecordImportTemplate, owner, [&chosen](const platform::Message& m) {
    if (m.id == platform::Msg::Command && m.commandId == kRecordAccept) chosen = platform::ListSelectedItems(RecordList(m.window));
    return RecordImportProcedure(m);
  });
  const ImportNumbering numbering = r.numbering;
  r = RecordImport{};
  if (result != 1) return -1;
  AddChosenRecords(chosen, table, numbering);
  return 1;
}

void RegisterCommaSeparatedImporters() {
  for (int kind : {files::kKindBlocksText, files::kKindUnitsText}) {
    files::RegisterDataKindImporter(kind, [](files::FileHandle file, const std::string&, int k) {
      return ImportCommaSeparatedFile(file, k);
    });
  }
}

}  // namespace ui
