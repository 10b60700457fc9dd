/*
 * Imports blocks, units or teacher classes, read from comma-separated text or gathered from the
 * department distribution, after the user picks the lines to add. Each route builds an ImportTable
 * and ends in RunImportChoice, which turns it into rows of cells, runs the modal list dialog and
 * adds the chosen rows to the model. The dialog's state is one static object, filled before the
 * dialog opens and cleared after the rows are added, so two such imports cannot overlap. Numbers
 * stay as read until ImportedElement turns them into elements by the numbering chosen in the
 * dialog.
 */
#include "ui/comma_import_dialog.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "files/comma_separated_import.h"
#include "files/files.h"
#include "files/file_primitives.h"
#include "files/notifications.h"
#include "model/lists/block_append.h"
#include "model/lists/teacher_class_additions.h"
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
#include "ui/element_selection.h"
#include "ui/owner_draw.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr const char* kRecordImportTemplate = "ElijaImportarBlUn";
constexpr const char* kClassImportTemplate = "ElijaImportarCl";
constexpr const char* kDistributionImportTemplate = "ElijaImportarClRep";
constexpr const char* kDataErrorTemplate = "MensajeDaerrcan";
constexpr int kRecordAccept = 1;
constexpr int kRecordCancel = 2;
constexpr int kRecordKindLabel = 100;
constexpr int kRecordCaretRow = 104;
constexpr int kRecordDescription = 110;
constexpr int kClassSubjectDescription = 111;
constexpr int kReplaceUnassignedClasses = 821;
constexpr int kAddToClasses = 820;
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
constexpr int kRecordCellCharacters = 6;       // 5.5 for the text and half before it
constexpr int kCellsPerPage = 5;
constexpr int kFixedRowStyle = 2;
constexpr int kRecordDescriptionLength = 200;
constexpr int kTaughtSubjectFlag = 0x2000;
constexpr int kClassCellCharacters = 11;
constexpr int kDistributionCellCharacters = 23;
constexpr int kCodeLevelBuffer = 16;
constexpr int kStrChooseTeachers = 765;     // "Elija profesores"
constexpr int kStrChooseSubjects = 764;     // "Elija asignaturas"
constexpr int kStrNoDistribution = 4916;    // "No hay profesores en Reparto por departamentos que importar"
constexpr int kFictitiousLevel = 62;
constexpr int kSubjectFlagsByte = 145;
constexpr int kNotOfferedSubjectBit = 0x04;

// One cell of a row: the kind and the number as written.
struct ImportCell {
  int kind = 0;
  int number = 0;
};

// The dialog's lines: the records of a block or unit file, or the
// (teacher, subject) classes of a class file or of the department
// distribution.
enum class ImportLines { Records, Classes, Distribution };

// The table pointer refers to the caller's table and is set only while RunImportChoice runs.
// Whether a row is valid depends on numbering, which follows the radio buttons.
struct RecordImport {
  const files::ImportTable* table = nullptr;
  ImportLines lines = ImportLines::Records;
  std::vector<std::vector<ImportCell>> rows;
  ImportNumbering numbering;
  // First cell drawn, common to the whole list, which scrolls sideways by whole cells.
  int firstCell = 0;
  int shownCells = 1;
  // State last applied by the select-all button, inverted at each press.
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
  // An entry is room, subject, teacher, groups and 0xFFFF; another 0xFFFF where an entry would
  // start ends the record. The words 5, 3, 2, 7, 0xFFFF, 0xFFFF give subject 3, teacher 2, room 5
  // and group 7. The size test stops at a tail too short for an entry.
  while (i + 2 < record.size() && record[i] != 0xFFFF) {
    cells.push_back({model::kSubjects, record[i + 1]});
    cells.push_back({model::kTeachers, record[i + 2]});
    cells.push_back({model::kRooms, record[i]});
    for (i += 3; i < record.size() && record[i] != 0xFFFF; ++i) cells.push_back({model::kGroups, record[i]});
    // Steps over the word that ended the groups.
    ++i;
  }
  return cells;
}

bool IsClassLines() { return Records().lines != ImportLines::Records; }

// A class names a teacher other than the no-teacher element.
bool CellIsValid(const ImportCell& c) {
  const int element = ImportedElement(c.kind, c.number, Records().numbering);
  return element >= 0 && !(IsClassLines() && c.kind == model::kTeachers && element == 0);
}

// The test for an empty row is needed because all_of alone would accept one.
bool RowIsValid(int row) {
  const std::vector<ImportCell>& cells = Records().rows[static_cast<std::size_t>(row)];
  return !cells.empty() && std::all_of(cells.begin(), cells.end(), CellIsValid);
}

// A number without an element gives an empty text. The model writes its description in
// Windows-1252, so it is converted to UTF-8 before a control shows it.
std::string DescriptionOf(const ImportCell& c) {
  const int element = ImportedElement(c.kind, c.number, Records().numbering);
  if (element < 0) return std::string();
  char description[kRecordDescriptionLength] = {};
  model::DescribeElement(element, c.kind, description);
  return platform::Utf8From1252(description);
}

WindowHandle RecordList(WindowHandle dialog) { return platform::DialogItem(dialog, kRecordList); }

// Keeps the invalid rows unselected, shows the count and enables "Aceptar".
void UpdateRecordSelection(WindowHandle dialog) {
  const WindowHandle list = RecordList(dialog);
  // The selected rows are fetched once as a list of numbers, so unselecting some of them does not
  // disturb the loop.
  for (int row : platform::ListSelectedItems(list)) {
    // Lets select-all and range selection sweep over the whole list, while numbers without an
    // element are kept from reaching the model.
    if (!RowIsValid(row)) platform::SetListSelected(list, row, false);
  }
  const int selected = platform::ListSelectedCount(list);
  platform::SetItemText(dialog, kRecordSelected, std::to_string(selected));
  platform::EnableItem(dialog, kRecordAccept, selected > 0);
}

// A class row has exactly two cells, teacher and subject, described in separate fields. For a
// record only the first visible cell is described, and one that ends before that cell shows an
// empty text.
void ShowCaretRow(WindowHandle dialog) {
  const int row = platform::ListCaret(RecordList(dialog));
  if (row < 0 || row >= static_cast<int>(Records().rows.size())) return;
  platform::SetItemText(dialog, kRecordCaretRow, std::to_string(row + 1));
  const std::vector<ImportCell>& cells = Records().rows[static_cast<std::size_t>(row)];
  if (IsClassLines()) {
    platform::SetItemText(dialog, kRecordDescription, DescriptionOf(cells[0]));
    platform::SetItemText(dialog, kClassSubjectDescription, DescriptionOf(cells[1]));
    return;
  }
  const std::size_t first = static_cast<std::size_t>(Records().firstCell);
  platform::SetItemText(dialog, kRecordDescription, first < cells.size() ? DescriptionOf(cells[first]) : std::string());
}

// Runs at the opening and after each change of order or base, because a number may then mean
// another element. Rows can become valid or invalid, so the earlier selection is thrown away.
void RebuildRecordList(WindowHandle dialog) {
  RecordImport& r = Records();
  r.numbering.entryOrder = platform::ItemCheck(dialog, kEntryOrder) == platform::CheckState::Checked;
  r.numbering.fromOne = platform::ItemCheck(dialog, kFromOne) == platform::CheckState::Checked;
  const WindowHandle list = RecordList(dialog);
  platform::ListReset(list);
  // The rows are painted from Records, so the list items carry no text; only their count and order
  // matter.
  for (std::size_t row = 0; row < r.rows.size(); ++row) platform::ListAddItem(list, "");
  r.allSelected = false;
  UpdateRecordSelection(dialog);
}

void SetRecordScroll(WindowHandle dialog) {
  std::size_t longest = 0;
  for (const std::vector<ImportCell>& cells : Records().rows) longest = std::max(longest, cells.size());
  // The last position still shows the end of the longest record: 9 cells with 6 shown scroll from
  // 0 to 3. When the cells fit, the range is 0 to 0.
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
  // Only the lower bound is applied here; the position the control returns is the one kept as the
  // first cell.
  r.firstCell = platform::SetScrollControlPosition(platform::DialogItem(dialog, kRecordScroll), std::max(first, 0));
  platform::InvalidateWindow(RecordList(dialog));
  // A record's description follows the first visible cell, so it changes with the scroll.
  ShowCaretRow(dialog);
}

std::intptr_t OnCreateRecordImport(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  RecordImport& r = Records();
  if (!IsClassLines()) {
    platform::SetItemText(dialog, kRecordKindLabel,
                          services::LoadResString(r.table->kind == files::kKindBlocksText ? kStrBlocksLabel : kStrUnitsLabel));
  }
  // Distribution lines already hold zero-based positions in the current order, so no numbering is
  // preset for them.
  if (r.lines != ImportLines::Distribution) {
    platform::CheckRadioItem(dialog, kCurrentOrder, kEntryOrder, kCurrentOrder);
    platform::CheckRadioItem(dialog, kFromZero, kFromOne, kFromZero);
  }
  platform::CheckRadioItem(dialog, kAddToClasses, kReplaceUnassignedClasses, kAddToClasses);
  const WindowHandle list = RecordList(dialog);
  platform::SetListItemHeight(list, ElementLists().textHeight + 2);
  // The two lower bounds of 1 guard against a division by zero and a list too narrow for a cell.
  // With a character width of 8 a cell is 48 wide, and a client right edge of 301 gives 300 / 48 =
  // 6 shown cells.
  const int cellWidth = kRecordCellCharacters * std::max(ElementLists().charWidth, 1);
  r.shownCells = std::max((platform::ClientRect(list).right - 1) / cellWidth, 1);
  r.firstCell = 0;
  // Needs the shown and first cell set just above to work out its range.
  SetRecordScroll(dialog);
  // Comes after the radio buttons are set, since it reads the numbering from them.
  RebuildRecordList(dialog);
  return 0;
}

void ToggleAllRecords(WindowHandle dialog) {
  RecordImport& r = Records();
  r.allSelected = !r.allSelected;
  // Selects the invalid rows as well; UpdateRecordSelection then takes them out again and corrects
  // the count.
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
      // Checked here as well as by disabling the button, so an empty selection cannot end the
      // dialog with 1.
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
  // An empty owner-drawn list can ask for item -1, which must not be used as an index.
  if (item.canvas == nullptr || item.item < 0 || item.item >= static_cast<int>(r.rows.size())) return;
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const bool valid = RowIsValid(item.item);
  canvas.SelectFont(services::ShellState().fonts.listFont);
  // The row style tells selected, invalid and valid rows apart, and selection takes precedence.
  services::SetSystemColours(canvas, selected ? 1 : valid ? 0 : kFixedRowStyle);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  canvas.SetBackMode(platform::BackMode::Transparent);
  const int cw = std::max(ElementLists().charWidth, 1);
  const int cellWidth = kRecordCellCharacters * cw;
  const std::vector<ImportCell>& cells = r.rows[static_cast<std::size_t>(item.item)];
  constexpr unsigned kFlags = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
  int x = item.rect.left;
  for (int c = r.firstCell; c < static_cast<int>(cells.size()); ++c) {
    // Cells past the shown ones are left out: with 6 shown from cell 2, the mark stands in place
    // of cell 8.
    if (c - r.firstCell >= r.shownCells) {
      platform::Rect more{x, item.rect.top, item.rect.right, item.rect.bottom};
      canvas.DrawText(more, "»", kFlags);
      break;
    }
    const ImportCell& cell = cells[static_cast<std::size_t>(c)];
    const int element = ImportedElement(cell.kind, cell.number, r.numbering);
    platform::Rect box{x, item.rect.top, x + cellWidth, item.rect.bottom};
    // The number shown is the position that was looked up, so 40 counted from one appears as E39.
    std::string text = "E" + std::to_string(cell.number - (r.numbering.fromOne ? 1 : 0));
    if (element >= 0) {
      text = platform::Utf8From1252(ElementAbbreviation(cell.kind, element));
      // Unselected cells take the element's own colours. The element is turned back into its order
      // position because SetElementColours expects one, and the brush it leaves fills the cell.
      if (!selected && SetElementColours(canvas, cell.kind, model::OrderPositionOf(cell.kind, element), kViewDialogs) >= 0 &&
          HasCurrentColourBrush()) {
        canvas.FillRect(box, CurrentColourBrush());
      }
    }
    // The text starts half a character inside the cell, while the coloured box covers its full
    // width.
    platform::Rect textBox{x + cw / 2, item.rect.top, x + cellWidth, item.rect.bottom};
    canvas.DrawText(textBox, text, kFlags);
    // SetElementColours may have changed the canvas colours for this cell; without the reset the
    // next one would inherit them.
    services::SetSystemColours(canvas, selected ? 1 : valid ? 0 : kFixedRowStyle);
    canvas.SetBackMode(platform::BackMode::Transparent);
    x += cellWidth;
  }
  services::SetSystemColours(canvas, 0);
}

// The abbreviation and level of a class's element, or "E:" and the number
// as read.
std::string ClassCellText(const ImportCell& cell) {
  const int element = ImportedElement(cell.kind, cell.number, Records().numbering);
  if (element < 0) return "E:" + std::to_string(cell.number - (Records().numbering.fromOne ? 1 : 0));
  char text[kCodeLevelBuffer] = {};
  model::FormatCodeLevel(cell.kind, element, text);
  return platform::Utf8From1252(text);
}

// A class row: the teacher (blank under a row of the same teacher) and the
// subject, each in a column of cells.
void DrawClassRow(const platform::DrawItemInfo& item) {
  const RecordImport& r = Records();
  if (item.canvas == nullptr || item.item < 0 || item.item >= static_cast<int>(r.rows.size())) return;
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  services::SetSystemColours(canvas, selected ? 1 : RowIsValid(item.item) ? 0 : kFixedRowStyle);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  canvas.SetBackMode(platform::BackMode::Transparent);
  const int cw = std::max(ElementLists().charWidth, 1);
  const int column = (r.lines == ImportLines::Distribution ? kDistributionCellCharacters : kClassCellCharacters) * cw;
  const std::vector<ImportCell>& cells = r.rows[static_cast<std::size_t>(item.item)];
  // Compares the numbers as read, so a teacher appears once per run of equal rows. Row 0 has none
  // above it and shows its teacher.
  const bool sameTeacher = item.item > 0 && r.rows[static_cast<std::size_t>(item.item) - 1][0].number == cells[0].number;
  constexpr unsigned kFlags = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
  // With a character width of 8 a class column is 88 wide: the teacher's text runs from 4 to 88
  // and the subject's from 92 to 176, measured from the left edge of the row.
  platform::Rect teacherBox{item.rect.left + cw / 2, item.rect.top, item.rect.left + column, item.rect.bottom};
  platform::Rect subjectBox{item.rect.left + column + cw / 2, item.rect.top, item.rect.left + 2 * column, item.rect.bottom};
  if (!sameTeacher) canvas.DrawText(teacherBox, ClassCellText(cells[0]), kFlags);
  canvas.DrawText(subjectBox, ClassCellText(cells[1]), kFlags);
  services::SetSystemColours(canvas, 0);
}

std::intptr_t RecordImportProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateRecordImport(m.window);
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->controlId == kRecordList) {
        if (IsClassLines()) {
          DrawClassRow(*m.drawItem);
        } else {
          DrawRecordRow(*m.drawItem);
        }
      }
      return 1;
    case platform::Msg::HScroll: ScrollRecords(m.window, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command: return OnRecordImportCommand(m.window, m);
    default: return 0;
  }
}

// The text arrives as a plain pointer in the create parameter and is used only during creation.
// Button 1 ends the dialog with 0 and button 2 with 1, unlike the import dialog, where 1 means
// accepted.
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
  // Walks the record as CellsOfRecord does. The rows come from the dialog's selection, which keeps
  // out numbers without an element, so a -1 from ImportedElement is not handled here.
  while (i + 2 < record.size() && record[i] != 0xFFFF) {
    const int teacher = ImportedElement(model::kTeachers, record[i + 2], numbering);
    const int subject = ImportedElement(model::kSubjects, record[i + 1], numbering);
    const bool block = kind == files::kKindBlocksText;
    // The header is written once, before the first entry: a block takes the session count of its
    // first subject, a unit starts as not placed.
    if (words.empty()) words.push_back(block ? model::CountFormatSessions(subject) : model::kNotPlaced);
    words.push_back(ImportedElement(model::kRooms, record[i], numbering));
    // In a block the flag goes on a subject whose entry has a teacher other than element 0:
    // subject 3 becomes 0x2003. Units keep the plain number.
    words.push_back(subject | (block && teacher != 0 ? kTaughtSubjectFlag : 0));
    words.push_back(teacher);
    for (i += 3; i < record.size() && record[i] != 0xFFFF; ++i) words.push_back(ImportedElement(model::kGroups, record[i], numbering));
    words.push_back(0xFFFF);
    ++i;
  }
  // Follows directly on the end word of the last entry, so the finished list closes with two
  // 0xFFFF words.
  words.push_back(0xFFFF);
  return words;
}

// Adds the chosen rows as new last blocks or units.
void AddChosenRecords(const std::vector<int>& rows, const files::ImportTable& table, const ImportNumbering& numbering) {
  for (int row : rows) {
    const std::vector<int> words = ImportedWords(table.records[static_cast<std::size_t>(row)], table.kind, numbering);
    const int added = table.kind == files::kKindBlocksText ? model::AppendBlockRecord(words) : model::AppendUnit(words);
    // Stops at the first row the model does not take; those appended before it stay.
    if (added == 0) break;
  }
  model::Model().modifiedFlags |= 0x3FB;
}

// Adds the chosen rows to the teachers' class lists.
void AddChosenClasses(const std::vector<int>& rows, const ImportNumbering& numbering, bool replaceUnassigned) {
  std::vector<std::pair<int, int>> classes;
  for (int row : rows) {
    // The cells are read from Records, so this must run before RunImportChoice clears the state.
    const std::vector<ImportCell>& cells = Records().rows[static_cast<std::size_t>(row)];
    classes.emplace_back(ImportedElement(model::kTeachers, cells[0].number, numbering), ImportedElement(model::kSubjects, cells[1].number, numbering));
  }
  // The model is marked as changed only when the addition reports success.
  if (model::AddTeacherClasses(classes, replaceUnassigned)) model::Model().modifiedFlags |= 0x3FB;
}

// Runs the dialog of the lines over the table: 1 when lines were added.
int RunImportChoice(WindowHandle owner, const files::ImportTable& table, ImportLines lines) {
  RecordImport& r = Records();
  // A fresh state keeps rows, scroll position and numbering of an earlier run out of this one.
  r = RecordImport{};
  r.table = &table;
  r.lines = lines;
  if (lines == ImportLines::Records) {
    for (const std::vector<int>& record : table.records) r.rows.push_back(CellsOfRecord(record));
  } else {
    for (const auto& pair : table.pairs) r.rows.push_back({{model::kTeachers, pair[0]}, {model::kSubjects, pair[1]}});
  }
  std::vector<int> chosen;
  bool replaceUnassigned = false;
  const char* name = lines == ImportLines::Records ? kRecordImportTemplate : lines == ImportLines::Classes ? kClassImportTemplate : kDistributionImportTemplate;
  const int result = services::RunDialogInModalLevel(name, owner, [&](const platform::Message& m) {
    if (m.id == platform::Msg::Command && m.commandId == kRecordAccept) {
      // Selection and check box are read before RecordImportProcedure ends the dialog, because its
      // controls cannot be asked afterwards.
      chosen = platform::ListSelectedItems(RecordList(m.window));
      replaceUnassigned = platform::ItemCheck(m.window, kReplaceUnassignedClasses) == platform::CheckState::Checked;
    }
    return RecordImportProcedure(m);
  });
  const ImportNumbering numbering = r.numbering;
  if (result == 1) {
    if (lines == ImportLines::Records) {
      AddChosenRecords(chosen, table, numbering);
    } else {
      AddChosenClasses(chosen, numbering, replaceUnassigned);
    }
  }
  // Drops the rows and the pointer to the caller's table, which need not outlive this call. It
  // must come after the additions, since AddChosenClasses still reads the rows.
  r = RecordImport{};
  return result == 1 ? 1 : -1;
}

// The teachers, then the subjects, chosen in the element selection dialog
// (fictitious and non-offered subjects start unchosen); false when
// cancelled.
bool ChooseDistributionElements(WindowHandle owner, std::vector<bool>& teachers) {
  // Both selection dialogs share this mark array, so the teachers are copied out before it is
  // cleared for the subjects. The subject marks stay in it for the caller to read.
  std::uint8_t* marks = model::ElementMarkArray();
  if (RunHazSelImpresion(owner, services::LoadResString(kStrChooseTeachers), kOfferAll, model::kTeachers) < 0) return false;
  teachers.assign(static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers)), false);
  for (std::size_t t = 0; t < teachers.size(); ++t) teachers[t] = (marks[t] & kMarkChosen) != 0;
  std::fill(marks, marks + model::kElementMarkArraySize, 0);
  for (int s = 0; s < model::ElementCountOfKind(model::kSubjects); ++s) {
    const model::ConstRecord record = model::ElementRecordAt(model::kSubjects, s);
    // Subjects of level 62 or with the flag bit set lose only the chosen mark; they are still
    // marked as offered, so the user can add them.
    const bool offered = model::Level(record) != kFictitiousLevel && (record[kSubjectFlagsByte] & kNotOfferedSubjectBit) == 0;
    marks[s] = static_cast<std::uint8_t>(kMarkOffered | (offered ? kMarkChosen : 0));
  }
  return RunHazSelImpresion(owner, services::LoadResString(kStrChooseSubjects), kKeepMarks, model::kSubjects) >= 0;
}

// The importer of data kinds 94, 110 and 126: the file read whole, its
// table and the choice dialog.
int ImportCommaSeparatedFile(files::FileHandle file, const std::string& path, int kind) {
  std::optional<std::vector<std::uint8_t>> read;
  {
    // The inner scope ends the wait cursor with the reading, before a message or the choice dialog
    // appears.
    const services::WaitCursor wait;
    read = files::ReadOpenFileWhole(file, files::LargestCommaSeparatedText(kind), path);
  }
  // The result 0 covers a file that could not be read, an empty one, a text that gives no table
  // and a cancelled choice alike.
  if (!read || read->empty()) return 0;
  const std::vector<std::uint8_t>& text = *read;
  const WindowHandle owner = services::ShellState().workWindow;
  // The reader reports data errors through this callback and gets the user's answer back: 1 for
  // cancel, otherwise 0.
  const std::optional<files::ImportTable> table = files::ReadCommaSeparatedText(
      text, kind, [owner](const std::string& message) { return ShowDataErrorMessage(owner, message); });
  if (!table) return 0;
  return RunRecordImportDialog(owner, *table) > 0 ? 1 : 0;
}

}  // namespace

// The text's pointer stays valid throughout because the dialog is modal and the string belongs to
// the caller. A result other than 1 counts as 0.
int ShowDataErrorMessage(WindowHandle owner, const std::string& text) {
  const int answer = services::RunDialogInModalLevel(kDataErrorTemplate, owner, DataErrorProcedure,
                                                     reinterpret_cast<std::intptr_t>(text.c_str()));
  return answer == 1 ? 1 : 0;
}

// Turns a number of the source into an element. Counted from one, number 1 is position 0 and
// number 0 falls to -1, refused like a position past the last element. In entry order the position
// is itself the element; otherwise it is looked up in the current order.
int ImportedElement(int kind, int number, const ImportNumbering& numbering) {
  const int position = number - (numbering.fromOne ? 1 : 0);
  if (position < 0 || position >= model::ElementCountOfKind(kind)) return -1;
  return numbering.entryOrder ? position : model::ElementAtOrderPosition(kind, position);
}

// A class file fills the table's pairs and the other kinds its records, so the kind decides which
// of the two RunImportChoice reads.
int RunRecordImportDialog(WindowHandle owner, const files::ImportTable& table) {
  return RunImportChoice(owner, table, table.kind == files::kKindTeacherClassesText ? ImportLines::Classes : ImportLines::Records);
}

// Builds the table in memory and hands it to the same choice as a class file. Walking the teachers
// by order position keeps the classes of each one together, which lets DrawClassRow leave repeated
// names blank.
int ImportClassesFromDistribution(WindowHandle owner) {
  std::vector<bool> teachers;
  if (!ChooseDistributionElements(owner, teachers)) return 0;
  const std::uint8_t* marks = model::ElementMarkArray();
  // The bounds test also turns away a negative subject before it is used as an index.
  const auto subjectChosen = [marks](int s) { return s >= 0 && s < model::kElementMarkArraySize && (marks[s] & kMarkChosen) != 0; };
  files::ImportTable table;
  table.kind = files::kKindTeacherClassesText;
  // Starts at 1, so the element at position 0 is left out.
  for (int position = 1; position < model::ElementCountOfKind(model::kTeachers); ++position) {
    const int teacher = model::ElementAtOrderPosition(model::kTeachers, position);
    if (!teachers[static_cast<std::size_t>(teacher)]) continue;
    for (const auto& [pairTeacher, subject] : model::DistributionPairs()) {
      if (pairTeacher != teacher || !subjectChosen(subject)) continue;
      // Stores order positions, not elements: teacher 9 standing at position 4 is stored as 4, and
      // ImportedElement finds 9 again when it counts from zero in the current order.
      table.pairs.push_back({position, model::OrderPositionOf(model::kSubjects, subject)});
    }
  }
  // Tells the user why there is nothing to choose instead of opening an empty list.
  if (table.pairs.empty()) {
    services::ShowErrorById(kStrNoDistribution);
    return 0;
  }
  return RunImportChoice(owner, table, ImportLines::Distribution) > 0 ? 1 : 0;
}

// One function serves the three kinds; the kind handed to it sets the size limit, the parsing and
// the lines shown. It has to run before a file of these kinds can reach the importer.
void RegisterCommaSeparatedImporters() {
  for (int kind : {files::kKindBlocksText, files::kKindUnitsText, files::kKindTeacherClassesText}) {
    files::RegisterDataKindImporter(kind, [](files::FileHandle file, const std::string& path, int k) {
      return ImportCommaSeparatedFile(file, path, k);
    });
  }
}

}  // namespace ui
