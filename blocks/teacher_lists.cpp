/*
 * Runs two modal dialogs over teacher rows computed from the blocks. Each command hands its rows
 * to ShowTeacherList, which stores them in the shared TeacherReportList, runs the dialog and
 * clears them afterwards. The list control holds just row numbers: painting, selection and
 * printing find the data by using the list index as an index into that vector, so the two must
 * stay in step. A change of selection refreshes the texts below the list and, in the repeat
 * dialog, the grid showing the row's block. That dialog also reads the group choice left in the
 * element mark array, so the choice has to be made before it opens.
 */
#include "blocks/teacher_lists.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "blocks/teacher_report_list.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/element_selection.h"
#include "ui/record_grid.h"

namespace blocks {
namespace {

using platform::WindowHandle;

constexpr int kRowsList = 200;
constexpr int kRowPosition = 99;
constexpr int kFirstSubjectText = 100;
constexpr int kSecondSubjectText = 101;
constexpr int kBlockNumberText = 120;
constexpr int kSubjectText = 123;
constexpr int kPrintButton = 999;
constexpr int kBlocksRecordKind = 4;
constexpr int kStrGroupsShown = 18520;  // "Grupos que se muestran e imprimen"
// A purpose without options of its own in the element selection.
constexpr int kGroupChoicePurpose = 130;
constexpr int kAbbreviationChars = 5;
constexpr int kLevelChars = 5;
constexpr int kLevelOffsetChars = 7;
constexpr int kReportDescriptionBytes = 200;
// Positions in the list rows, in halves of the list's character width.
constexpr int kTeacherStart = 1;
// The teacher text has 48 characters, or 96 halves, so the 109 halves from kTeacherStart leave 13
// spare.
constexpr int kTeacherEnd = 110;
constexpr int kFirstSubjectStart = 112;
constexpr int kFirstSubjectEnd = 140;
constexpr int kSecondSubjectStart = 142;
constexpr int kSecondSubjectEnd = 170;
constexpr int kRepeatSubjectStart = 113;
constexpr int kGroupsStart = 141;
constexpr int kGroupCellHalves = 14;
// Two halves more than the cell, which leaves one character between groups: they start at 141,
// 157, 173 and so on.
constexpr int kGroupStepHalves = 16;

const unsigned kRowTextFormat = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// Null when nothing is selected or the index is outside the rows. The pointer leads into
// TeacherReportList, so it must not be kept across a change of that vector.
const TeacherReportRow* SelectedReportRow(WindowHandle dialog) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, kRowsList));
  const std::vector<TeacherReportRow>& rows = TeacherReportList();
  return row >= 0 && row < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(row)] : nullptr;
}

std::string ShortDescription(int kind, int element) {
  std::array<char, kReportDescriptionBytes> text{};
  model::DescribeElementShort(element, kind, text.data());
  return platform::Utf8From1252(text.data());
}

// One list row per report row, the first selected.
void FillRows(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  const WindowHandle list = platform::DialogItem(dialog, kRowsList);
  // The strings serve to create the items; what the user sees is drawn from TeacherReportList by
  // item index. Sorting or removing items in the control alone would pair rows with the wrong
  // data.
  for (std::size_t i = 0; i < TeacherReportList().size(); ++i) platform::ListAddItem(list, std::to_string(i + 1));
  // Both openers call their own Show function after FillRows, so the texts for this first row do
  // not depend on a selection message.
  if (!TeacherReportList().empty()) platform::SetListCurrent(list, 0);
}

// The position is counted from 1 and is blank without a selection.
void ShowRowPosition(WindowHandle dialog) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, kRowsList));
  platform::SetItemText(dialog, kRowPosition, row >= 0 ? std::to_string(row + 1) : std::string());
}

// ---- Painting of the rows.

struct RowPainter {
  platform::Canvas& canvas;
  platform::Rect rect;
  // Pixels per half character, at least 1; the column constants are multiplied by it.
  int halfChar;

  // With halfChar 4 and a row starting at 0, Cell(112, 140) spans 448 to 560. The right edge is
  // cut at the row's edge, while the left edge is not.
  platform::Rect Cell(int from, int to) const {
    return {rect.left + from * halfChar, rect.top, std::min<int>(rect.left + to * halfChar, rect.right), rect.bottom};
  }
  // A text in the colours of the element (system colours when it has none).
  void Text(int kind, int element, platform::Rect cell, const std::string& text) const {
    canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
    canvas.SetBackMode(platform::BackMode::Transparent);
    // Colours are looked up by display position, so the element number is converted first. A
    // result of 0 or more switches to opaque mode, as a background colour does not show behind
    // transparent text.
    if (ui::SetElementColours(canvas, kind, model::OrderPositionOf(kind, element), ui::kViewAlways) >= 0) {
      canvas.SetBackMode(platform::BackMode::Opaque);
    }
    canvas.DrawText(cell, platform::Utf8From1252(text), kRowTextFormat);
  }
  // A subject's abbreviation and, 7 characters further, its level.
  void Subject(int subject, int from, int to) const {
    std::array<char, 16> code{};
    model::FormatCodeLevel(model::kSubjects, subject, code.data());
    // The fixed length reaches two characters past the level, so taking the substring at
    // kAbbreviationLength below cannot start beyond the end, however short the code is.
    const std::string text(code.data(), model::kAbbreviationLength + kLevelChars + 2);
    Text(model::kSubjects, subject, Cell(from, to), text.substr(0, kAbbreviationChars));
    // Seven characters are 14 halves: a subject starting at 112 has its level at 126, and both
    // parts end at the same right limit.
    const int levelFrom = from + 2 * kLevelOffsetChars;
    Text(model::kSubjects, subject, Cell(levelFrom, to), text.substr(model::kAbbreviationLength, kLevelChars));
  }
};

// Clears the row, draws the teacher and hands the painter to the rest; the
// focus rectangle last.
template <typename Rest>
void PaintRow(const platform::DrawItemInfo& item, Rest rest) {
  // An owner-drawn list can ask for item -1 when it is empty, so the index is checked before it
  // reaches the vector.
  if (item.canvas == nullptr || item.item < 0 || item.item >= static_cast<int>(TeacherReportList().size())) return;
  // Integer halving turns a width of 7 into 3 pixels. The minimum of 1 keeps the cells from
  // collapsing when the width is 0 or 1.
  const RowPainter painter{*item.canvas, item.rect, std::max(ui::ElementLists().charWidth / 2, 1)};
  // Texts without element colours are drawn transparently, so the old row content has to be wiped
  // first.
  painter.canvas.FillRect(item.rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  const TeacherReportRow& row = TeacherReportList()[static_cast<std::size_t>(item.item)];
  painter.Text(model::kTeachers, row.teacher, painter.Cell(kTeacherStart, kTeacherEnd), TeacherRowText(row.teacher));
  rest(painter, row);
  if ((item.state & platform::itemstate::kFocus) != 0) painter.canvas.DrawFocusRect(item.rect);
}

// In this list `third` is the second subject. In the repeat list the same field is a block number,
// so a painter must be used with the rows of its own list.
void PaintWithoutRepeatRow(const platform::DrawItemInfo& item) {
  PaintRow(item, [](const RowPainter& p, const TeacherReportRow& row) {
    p.Subject(row.subject, kFirstSubjectStart, kFirstSubjectEnd);
    p.Subject(row.third, kSecondSubjectStart, kSecondSubjectEnd);
  });
}

void PaintRepeatRow(const platform::DrawItemInfo& item) {
  PaintRow(item, [](const RowPainter& p, const TeacherReportRow& row) {
    p.Subject(row.subject, kRepeatSubjectStart, kFirstSubjectEnd);
    int from = kGroupsStart;
    // The groups are worked out anew from the block and the marks at each paint, so the mark array
    // must keep the user's choice while the dialog is open.
    for (int group : ChosenGroupsOfRow(row)) {
      // The abbreviation is read as a fixed-width field of 5 bytes, not as a zero-terminated
      // string.
      const std::string abbreviation(reinterpret_cast<const char*>(model::Abbreviation(model::ElementRecordAt(model::kGroups, group))),
                                     kAbbreviationChars);
      p.Text(model::kGroups, group, p.Cell(from, from + kGroupCellHalves), abbreviation);
      from += kGroupStepHalves;
    }
  });
}

// ---- LisProNoRepe.

void ShowWithoutRepeatRow(WindowHandle dialog) {
  ShowRowPosition(dialog);
  const TeacherReportRow* row = SelectedReportRow(dialog);
  platform::SetItemText(dialog, kFirstSubjectText, row != nullptr ? ShortDescription(model::kSubjects, row->subject) : std::string());
  platform::SetItemText(dialog, kSecondSubjectText, row != nullptr ? ShortDescription(model::kSubjects, row->third) : std::string());
}

void OpenWithoutRepeat(WindowHandle dialog) {
  FillRows(dialog);
  ShowWithoutRepeatRow(dialog);
  for (const int description : {kFirstSubjectText, kSecondSubjectText}) {
    platform::SetControlFont(platform::DialogItem(dialog, description), services::ShellState().fonts.boldFont);
  }
  services::ShellState().helpContextId = kTeachersWithoutRepeatHelp;
}

// The buttons both dialogs share; false for other commands.
bool CommonCommand(WindowHandle dialog, int command, int helpTopic, void (*print)(WindowHandle)) {
  switch (command) {
    case kPrintButton:
      // With no rows the button does nothing, yet the command still counts as handled.
      if (!TeacherReportList().empty()) print(dialog);
      return true;
    case services::kHelpCommand: services::OpenHelpTopic(helpTopic); return true;
    // 1 and 2 are the standard OK and Cancel ids. The dialog changes nothing that would need
    // confirming, so both end it with the same result.
    case 1:
    case 2: platform::EndDialog(dialog, 0); return true;
    default: return false;
  }
}

std::intptr_t LisProNoRepeDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: OpenWithoutRepeat(m.window); return 1;
    case platform::Msg::MeasureItem:
      // The row height comes from the shared list metrics, not from the rows, so it does not
      // matter whether the list is filled yet.
      if (m.measureItem != nullptr) m.measureItem->height = ui::ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->controlId == kRowsList) PaintWithoutRepeatRow(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      if (m.commandId == kRowsList && m.notifyCode == platform::notify::kListSelChange) {
        ShowWithoutRepeatRow(m.window);
      } else {
        // The returned flag is dropped because the message is reported as handled either way.
        CommonCommand(m.window, m.commandId, kTeachersWithoutRepeatHelp, PrintTeachersWithoutRepeat);
      }
      return 1;
    default: return 0;
  }
}

// ---- LisProRepe.

// The grid cell of the row's class: the header is cell 0, an entry takes
// its subject, teacher and room cells and one per group; -1 when the block
// has no entry with the teacher and subject.
int ClassCellOfRow(const TeacherReportRow& row) {
  const std::vector<ui::RecordCell> cells = ui::RecordCells(model::BlockRecordAt(row.third));
  // An entry with two groups takes cells 1 to 5 (subject, teacher, room, two groups), so the next
  // subject is in cell 6. The loop ends one cell early because it reads i + 1. The first match
  // wins if the block repeats the teacher and subject.
  for (std::size_t i = 1; i + 1 < cells.size(); ++i) {
    if (cells[i].kind == model::kSubjects && cells[i].element == row.subject && cells[i + 1].kind == model::kTeachers &&
        cells[i + 1].element == row.teacher) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void ShowRepeatRow(WindowHandle dialog) {
  ShowRowPosition(dialog);
  const TeacherReportRow* row = SelectedReportRow(dialog);
  platform::SetItemText(dialog, kSubjectText, row != nullptr ? ShortDescription(model::kSubjects, row->subject) : std::string());
  platform::SetItemText(dialog, kBlockNumberText, row != nullptr ? std::to_string(row->third) : std::string());
  ui::RecordGridState& grid = ui::RecordGrid();
  // The order matters: the row is tested for null, then the block number for its range, and only
  // then is the block looked up. ClassCellOfRow reads the block record without checks of its own
  // and relies on this.
  const bool valid = row != nullptr && row->third >= 1 && row->third <= model::BlockCount() && model::IsValidBlock(row->third) != 0;
  // 0 stands for no block, and the draw handler then passes a null record to the grid.
  grid.recordShown = valid ? row->third : 0;
  grid.selectedCell = valid ? ClassCellOfRow(*row) : -1;
  // The grid scrolls only if the selected cell is out of view, so moving between rows does not
  // shift it needlessly.
  if (grid.selectedCell >= 0 && (grid.selectedCell < grid.firstCell || grid.selectedCell >= grid.firstCell + grid.visibleCells)) {
    // Rounds down to the start of a grid row: with 6 columns, cell 20 gives 20 / 6 * 6 = 18. The
    // minimum of 1 avoids dividing by zero when there are no columns.
    grid.firstCell = grid.selectedCell / std::max(grid.columns, 1) * std::max(grid.columns, 1);
  } else if (!valid) {
    grid.firstCell = 0;
  }
  platform::InvalidateWindow(platform::DialogItem(dialog, ui::kRecordGridControl));
}

void OpenRepeat(WindowHandle dialog) {
  FillRows(dialog);
  services::ShellState().helpContextId = kTeachersWithRepeatHelp;
  model::Model().currentListKind = kBlocksRecordKind;
  ui::ScrollDialogList(dialog);
  // Comes after FillRows, whose selection of the first row it reads.
  ShowRepeatRow(dialog);
}

std::intptr_t LisProRepeDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: OpenRepeat(m.window); return 1;
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ui::ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr) return 1;
      if (m.drawItem->controlId == kRowsList) {
        PaintRepeatRow(*m.drawItem);
      } else if (m.drawItem->controlId == ui::kRecordGridControl) {
        // recordShown is set by ShowRepeatRow; 0 must not be used to fetch a record.
        const int block = ui::RecordGrid().recordShown;
        ui::PaintDialogGrid(m.window, *m.drawItem, block != 0 ? model::BlockRecordAt(block) : nullptr);
      }
      return 1;
    case platform::Msg::VScroll:
    case platform::Msg::HScroll: ui::ScrollDialogGrid(m.window, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command:
      if (m.commandId == kRowsList && m.notifyCode == platform::notify::kListSelChange) {
        ShowRepeatRow(m.window);
      } else if (m.commandId == ui::kRecordGridControl) {
        ui::DialogGridClick(m.window);
      } else {
        CommonCommand(m.window, m.commandId, kTeachersWithRepeatHelp, PrintTeachersWithRepeat);
      }
      return 1;
    default: return 0;
  }
}

// Every group offered and chosen, then the choice: false when cancelled.
bool ChooseShownGroups(WindowHandle owner) {
  std::uint8_t* marks = model::ElementMarkArray();
  // The array is shared by other selections and kinds, so it is cleared whole before the groups
  // are marked by element number.
  std::fill(marks, marks + model::kElementMarkArraySize, 0);
  std::fill(marks, marks + model::ElementCountOfKind(model::kGroups), static_cast<std::uint8_t>(ui::kMarkOffered | ui::kMarkChosen));
  services::ShellState().dialogPurposeCode = kGroupChoicePurpose;
  return ui::RunHazSelImpresion(owner, services::LoadResString(kStrGroupsShown), ui::kKeepMarks, model::kGroups) >= 0;
}

void ShowTeacherList(WindowHandle owner, std::vector<TeacherReportRow> rows, const char* dialog, platform::DialogProcedure procedure) {
  TeacherReportList() = std::move(rows);
  services::RunDialogInModalLevel(dialog, owner, procedure, static_cast<std::intptr_t>(TeacherReportList().size()));
  // The rows must live until the dialog has closed, since painting and printing read them from
  // inside it.
  TeacherReportList().clear();
}

}  // namespace

void ListTeachersWithoutRepeat(WindowHandle owner) {
  // No group choice is needed here, because these rows show just subjects.
  ShowTeacherList(owner, TeachersWithoutRepeat(), "LisProNoRepe", LisProNoRepeDlgProc);
}

void ListTeachersWithRepeat(WindowHandle owner) {
  // Computed before the choice, so the chosen groups affect which groups are shown in a row, not
  // which classes are listed.
  std::vector<TeacherReportRow> rows = TeachersWithRepeat();
  if (ChooseShownGroups(owner)) ShowTeacherList(owner, std::move(rows), "LisProRepe", LisProRepeDlgProc);
}

}  // namespace blocks
