/*
 * Shows the alternation review in a modal dialog where the user can edit a subject's alternation
 * and staggering, toggle a unit's R mark or take groups off the list. One static AltEscDialog
 * holds the state for all callbacks and is reset at each call of ShowAlternationStaggeringErrors.
 * A refresh turns the check boxes into a choice, rebuilds the review and copies its lines to the
 * list, row for row. Painting the selected row determines the selected subject and enables the
 * edit commands. On leaving, the data are compared with the undo snapshot to decide whether to ask
 * about abandoning changes.
 */
#include "units/dialogs/alternation_errors_dialog.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "editors/choice_dialogs.h"
#include "editors/choice_family.h"
#include "model/lists/unit_descriptions.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/dialog_list_scroll.h"
#include "ui/element_list.h"
#include "ui/list_drawing.h"
#include "units/dialogs/alternation_errors.h"
#include "units/dialogs/unit_cell_list.h"
#include "units/dialogs/unit_columns.h"
#include "units/links/r_mark_questions.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kErrorList = 200;
constexpr int kAltEscLineNumber = 199;
constexpr int kAltEscCellText = 123;
constexpr int kSubjectsBox = 399;
constexpr int kFirstTypeBox = 400;
constexpr int kLastTypeBox = 402;
constexpr int kRefreshErrors = 403;
constexpr int kAllBox = 405;
constexpr int kEditAlternation = 410;
constexpr int kEditStaggering = 411;
constexpr int kRMarkButton = 412;
constexpr int kRemoveUnits = 420;
constexpr int kAltEscSizeButton = 11000;
constexpr int kAltEscSizeKey = 31122;
constexpr int kAltEscListLayout = 158;
constexpr int kAltEscHelp = 31178;
constexpr int kAltEscLayoutByte = 401;
constexpr std::uint8_t kAltEscLayoutBit = 0x01;
constexpr int kStrContinueButton = 4834;
constexpr int kAltEscStrAbandon = 6;
constexpr int kStrAlternationBecomesAl = 212;
constexpr int kUndoAlternationErrors = 91;
constexpr int kCellsFromChars = 30;
constexpr int kSpareChars = 34;
constexpr int kAlwaysAlternate = 3;
constexpr int kMostAlternateSessions = 3;
constexpr int kAlternationBits = 0x23;
constexpr int kStaggeringKindBits = 0xFF;
constexpr unsigned kLeftText = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// `groupFirst` and `groupLast` are inclusive rows, both -1 when no group is current.
// `selectedSubject` is set while the selected row is painted and is -1 when the selected cell is
// not a subject. `reopen` tells the closing loop that the dialog ended only to change its layout.
struct AltEscDialog {
  int mode = kAltEscReview;
  AlternationReview review;
  WindowHandle dialog = platform::kNoWindow;
  ColumnCursor columns{kCellsFromChars, 0, 1};
  int groupFirst = -1;
  int groupLast = -1;
  int selectedSubject = -1;
  bool reopen = false;
};
AltEscDialog& AltEsc() {
  static AltEscDialog state;
  return state;
}

WindowHandle ErrorList() { return platform::DialogItem(AltEsc().dialog, kErrorList); }
int AltEscCw() { return ui::ListCharWidth(); }
bool BoxChecked(WindowHandle dialog, int id) { return platform::ItemCheck(dialog, id) == platform::CheckState::Checked; }

// Null for a row outside the lines, which lets callers probe the row after the last one, or -1 for
// no selection, without a test of their own.
const ErrorLine* LineAt(int row) {
  const std::vector<ErrorLine>& lines = AltEsc().review.lines;
  return row >= 0 && row < static_cast<int>(lines.size()) ? &lines[static_cast<std::size_t>(row)] : nullptr;
}

// ---- The list and its groups.

void DisableErrorLineCommands(WindowHandle dialog) {
  for (int id : {kEditAlternation, kEditStaggering, kRMarkButton, kRemoveUnits}) platform::EnableItem(dialog, id, false);
  AltEsc().groupFirst = AltEsc().groupLast = -1;
}

void UpdateErrorLineGroup(WindowHandle dialog) {
  AltEscDialog& s = AltEsc();
  const int row = platform::ListCurrent(ErrorList());
  platform::SetItemText(dialog, kAltEscLineNumber, row >= 0 ? std::to_string(row + 1) : "");
  if (row < 0) {
    s.groupFirst = s.groupLast = -1;
    return;
  }
  // Walks up to the nearest head line and down to the row before the next head. With heads in rows
  // 0, 3 and 7, row 5 gives the group 3 to 6. Row 0 and the end of the list stop the search even
  // without a head.
  int first = row;
  while (first > 0 && !IsHeadLine(s.review, *LineAt(first))) --first;
  int last = row;
  while (LineAt(last + 1) != nullptr && !IsHeadLine(s.review, *LineAt(last + 1))) ++last;
  s.groupFirst = first;
  s.groupLast = last;
}

void FillAlternationErrorList(WindowHandle dialog) {
  AltEscDialog& s = AltEsc();
  AlternationChoice choice;
  choice.subjects = BoxChecked(dialog, kSubjectsBox);
  // The three type boxes have consecutive ids, so id 400 sets types[0] and id 402 sets types[2].
  for (int id = kFirstTypeBox; id <= kLastTypeBox; ++id) choice.types[id - kFirstTypeBox] = BoxChecked(dialog, id);
  choice.all = BoxChecked(dialog, kAllBox);
  FillAlternationReview(s.review, choice);
  const WindowHandle list = ErrorList();
  platform::ListReset(list);
  // Only the head units are measured for the horizontal scroll range; the scroll bar is disabled
  // when that range is 0.
  std::vector<int> heads;
  for (const ErrorLine& line : s.review.lines) {
    platform::ListAddItem(list, line.text);
    if (IsHeadLine(s.review, line)) heads.push_back(line.unit);
  }
  ui::DialogListOffset().maximum = WidestEntryWords(heads);
  ui::ResetDialogScroll(dialog);
  platform::EnableItem(dialog, ui::kDialogScrollBar, ui::DialogListOffset().maximum > 0);
}

// Refills the list and puts the selection on its first line.
void RefreshErrorList(WindowHandle dialog) {
  FillAlternationErrorList(dialog);
  if (platform::ListCount(ErrorList()) == 0) {
    DisableErrorLineCommands(dialog);
  } else {
    // Only the remove button is enabled here. The edit and R mark buttons depend on the selected
    // cell and are set when DrawErrorLine paints the selected row.
    platform::EnableItem(dialog, kRemoveUnits, true);
    platform::SetListCurrent(ErrorList(), 0);
    UpdateErrorLineGroup(dialog);
  }
  platform::InvalidateWindow(ErrorList());
}

void RemoveErrorGroup(WindowHandle dialog) {
  AltEscDialog& s = AltEsc();
  const int row = platform::ListCurrent(ErrorList());
  // The group must still contain the selected row; otherwise the stored range is out of date and
  // nothing is removed.
  if (row < 0 || row < s.groupFirst || row > s.groupLast) return;
  // Has to be asked before the lines are erased, since the row after the group is another one
  // afterwards.
  const bool wasLast = LineAt(s.groupLast + 1) == nullptr;
  // Deletes from the bottom up so that the remaining rows of the group keep their indexes. The
  // same range then leaves `review.lines`, which must match the list row for row because LineAt
  // uses the row as an index. The units themselves stay in the data, and a refresh can list them
  // again.
  for (int r = s.groupLast; r >= s.groupFirst; --r) platform::ListDeleteItem(ErrorList(), r);
  s.review.lines.erase(s.review.lines.begin() + s.groupFirst, s.review.lines.begin() + s.groupLast + 1);
  if (s.review.lines.empty()) {
    DisableErrorLineCommands(dialog);
  } else {
    // The next group has moved up to `groupFirst`. If there was none, the selection goes to the
    // last line of the group before: removing rows 3 to 6 of 7 selects row 2.
    platform::SetListCurrent(ErrorList(), wasLast ? s.groupFirst - 1 : s.groupFirst);
  }
  UpdateErrorLineGroup(dialog);
  platform::InvalidateWindow(ErrorList());
}

// ---- Painting.

std::string ChainUnitsText(int unit) {
  std::string text;
  std::vector<int> units;
  ListChainUnits(unit, text, units);
  return platform::Utf8From1252(text);
}

void DrawLineText(platform::Canvas& canvas, const platform::Rect& row, double fromChars, double toChars, const std::string& text) {
  platform::Rect r{row.left + static_cast<int>(fromChars * AltEscCw()), row.top, row.left + static_cast<int>(toChars * AltEscCw()), row.bottom};
  canvas.DrawText(r, text, kLeftText);
}

void DrawLineHead(platform::Canvas& canvas, const platform::Rect& row, const ErrorLine& line, bool head) {
  // A unit beyond the code table is shown with code 0; the table has one entry per unit plus the
  // unused entry 0.
  const int code = line.unit < static_cast<int>(AltEsc().review.codes.size()) ? AltEsc().review.codes[static_cast<std::size_t>(line.unit)] : 0;
  // Three kinds of line have text in the left part: the head of a unit group, and the first two
  // lines of a subject group, which share the subject's details between them. The remaining lines
  // show only their columns.
  if (line.digit < 0 && head) {
    DrawLineText(canvas, row, 0, 3, std::to_string(code) + ")");
    if (IsUnitRMarked(line.unit) != 0) {
      DrawLineText(canvas, row, 3, 5, "R");
    } else {
      model::UnitDescription d;
      model::DescribeUnitFlags(line.unit, &d);
      DrawLineText(canvas, row, 5, 11, AlternationText(d.spreadFlags & 3));
      DrawLineText(canvas, row, 11, 22, "E:" + StaggeringNumbers(d.subjectFlags));
    }
    DrawLineText(canvas, row, 22, 29, ChainUnitsText(line.unit));
  } else if (line.digit == 0) {
    DrawLineText(canvas, row, 0, 3, "0)");
    platform::Rect cell{row.left + 5 * AltEscCw(), row.top, row.left + 10 * AltEscCw(), row.bottom};
    ui::SetElementColours(canvas, model::kSubjects, model::OrderPositionOf(model::kSubjects, line.subject), 0);
    canvas.FillRect(cell, platform::SolidBrush(canvas.BackColour()));
    // Five bytes are copied into a zeroed buffer of eight, so the abbreviation is always
    // terminated.
    char abbreviation[8] = {};
    std::memcpy(abbreviation, model::SubjectRecord(line.subject), 5);
    canvas.DrawText(cell, platform::Utf8From1252(abbreviation), kLeftText);
    services::SetSystemColours(canvas, ui::kStyleWindow);
    // Takes the text from the last padding space on: "12    05" gives " 05", the digit and the
    // position. The start is limited to the text's length because `substr` throws when it begins
    // beyond the end.
    DrawLineText(canvas, row, 10.5, 16, line.text.substr(std::min<std::size_t>(5, line.text.size()), 5));
  } else if (line.digit == 1) {
    // The first five characters are the label and the mode, such as "Al:No"; the staggering part
    // is cut off.
    DrawLineText(canvas, row, 5, 11, FormatSubjectAltEsc(line.subject).substr(0, 5));
    DrawLineText(canvas, row, 11, 22, line.text.substr(std::min<std::size_t>(6, line.text.size())));
    DrawLineText(canvas, row, 22, 29, ChainUnitsText(line.unit));
  }
}

void ShowSelectedCell(WindowHandle dialog, const DrawnColumns& drawn) {
  AltEscDialog& s = AltEsc();
  // A blank cell or the unit number clears the text and the subject. If the selected column was
  // not drawn at all, neither branch applies and both keep their last values.
  if (drawn.selectedBlank) {
    platform::SetItemText(dialog, kAltEscCellText, "");
    s.selectedSubject = -1;
  } else if (drawn.selectedDrawn && drawn.selectedColumn.kind >= 0) {
    const UnitColumn& c = drawn.selectedColumn;
    char text[256] = {};
    model::DescribeElement(c.element, c.kind, text);
    std::string shown = platform::Utf8From1252(text);
    if (c.kind == model::kSubjects) shown = platform::Utf8From1252(FormatSubjectAltEsc(c.element)) + " - " + shown;
    platform::SetItemText(dialog, kAltEscCellText, shown);
    s.selectedSubject = c.kind == model::kSubjects ? c.element : -1;
  } else if (drawn.selectedDrawn && drawn.selectedColumn.header < 0) {
    platform::SetItemText(dialog, kAltEscCellText, "");  // the unit number
    s.selectedSubject = -1;
  }
}

void DrawErrorLine(const platform::DrawItemInfo& item) {
  AltEscDialog& s = AltEsc();
  const ErrorLine* line = LineAt(item.item);
  if (line == nullptr || item.canvas == nullptr) return;
  // A change of focus alone alters nothing in the row, so it is not painted again.
  if (item.action == platform::itemaction::kFocus) return;
  platform::Canvas& canvas = *item.canvas;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  services::SetSystemColours(canvas, ui::kStyleWindow);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  DrawLineHead(canvas, item.rect, *line, IsHeadLine(s.review, *line));
  const int current = platform::ListCurrent(ErrorList());
  const ErrorLine* selectedLine = LineAt(current);
  const bool inGroup = item.item >= s.groupFirst && item.item <= s.groupLast;
  // Within the current group, each line of another unit shows the letter of its relation to the
  // selected unit. These marks depend on the selection, so a selection change has to repaint the
  // whole list and not just two rows.
  const std::string mark = inGroup && selectedLine != nullptr && selectedLine->unit != line->unit ? PairRelationLetter(line->unit, selectedLine->unit) : "";
  // The unit number is put before the unit's own columns with kind -1, so column 0 is the number
  // and never selects an element.
  std::vector<UnitColumn> columns{{-1, 0, std::to_string(line->unit), -1, {}}};
  for (UnitColumn& c : UnitColumns(line->unit, mark)) columns.push_back(std::move(c));
  const bool selected = item.item == current;
  const DrawnColumns drawn = DrawUnitColumns(canvas, item.rect, s.columns, columns, selected);
  // Only the selected row goes on to update the cell text and the buttons. The edit commands
  // therefore work on the subject found by the latest painting, and a change of column must
  // invalidate the list to reach them.
  if (!selected) return;
  ShowSelectedCell(s.dialog, drawn);
  platform::EnableItem(s.dialog, kEditAlternation, s.selectedSubject >= 0);
  platform::EnableItem(s.dialog, kEditStaggering, s.selectedSubject >= 0);
  platform::EnableItem(s.dialog, kRMarkButton, line->digit < 0);
}

// ---- Keys and mouse of the list.

bool ErrorListSubclassProc(const platform::Message& m) {
  AltEscDialog& s = AltEsc();
  if (m.id == platform::Msg::LeftButtonDown) {
    const int row = platform::ListItemFromPoint(ErrorList(), m.point);
    const int column = ColumnAtX(s.columns, m.point.x);
    if (row >= 0 && row < platform::ListCount(ErrorList()) && column >= 0) s.columns.selected = column;
    // The click is passed on after the column is noted, so that the list still selects the row
    // itself.
    return false;
  }
  if (m.id != platform::Msg::KeyDown || (m.key != platform::key::kLeft && m.key != platform::key::kRight)) return false;
  StepColumn(s.columns, s.dialog, m.key == platform::key::kLeft ? -1 : 1);
  platform::InvalidateWindow(ErrorList());
  // Left and right are used up here; otherwise the list would also take them as its own keys to
  // move the selection.
  return true;
}

// ---- Commands.

void EditAlternation(WindowHandle dialog) {
  const int subject = AltEsc().selectedSubject;
  if (subject < 0) return;
  const model::Record r = model::SubjectRecord(subject);
  const int result = editors::RunElijaAltSeg(dialog, subject, r[145]);
  // A negative result or the jump to the options leaves the subject unchanged.
  if (result < 0 || result == editors::kGoToOptions) return;
  if ((result & kAlternationBits) != (r[145] & kAlternationBits)) {
    model::Model().modifiedFlags |= model::kDataEditFlags;
    // Replaces bits 0, 1 and 5 and keeps the rest: 0x41 with result 0x02 becomes 0x42. The data
    // are flagged as modified only when one of those bits differs.
    r[145] = static_cast<std::uint8_t>((r[145] & ~kAlternationBits) | (result & kAlternationBits));
  }
  // Mode 3 for a subject with four or more format sessions also brings up a message; the byte has
  // been stored by then.
  if ((result & 3) == kAlwaysAlternate && model::CountFormatSessions(subject) > kMostAlternateSessions) {
    services::ShowErrorById(kStrAlternationBecomesAl);
  }
  platform::InvalidateWindow(ErrorList());
}

void EditStaggering(WindowHandle dialog) {
  const int subject = AltEsc().selectedSubject;
  if (subject < 0) return;
  const int result = editors::RunElijaEscalonamiento(dialog, subject);
  if (result < 0 || result == editors::kGoToOptions) return;
  const model::Record r = model::SubjectRecord(subject);
  const int kinds = result & kStaggeringKindBits;
  // The choice can remove kinds, add them or replace the whole set. From 0x05, removing 0x04 gives
  // 0x01, adding 0x02 gives 0x07, and 0x02 without either flag gives 0x02. Remove is tested first
  // and wins if both flags are set.
  if ((result & editors::kChoiceRemove) != 0) {
    r[146] = static_cast<std::uint8_t>(r[146] & ~kinds);
  } else if ((result & editors::kChoiceAdd) != 0) {
    r[146] = static_cast<std::uint8_t>(r[146] | kinds);
  } else {
    r[146] = static_cast<std::uint8_t>(kinds);
  }
  model::Model().modifiedFlags |= model::kDataEditFlags;
  platform::InvalidateWindow(ErrorList());
}

void ToggleLineRMark() {
  const ErrorLine* line = LineAt(platform::ListCurrent(ErrorList()));
  // The R mark belongs to a unit, so subject lines, whose digit is 0 or more, are left out.
  if (line == nullptr || line->digit >= 0) return;
  SetUnitRMarkAsking(line->unit, 2);
  // Makes this dialog the active one again after the call, which may have shown questions of its
  // own.
  services::ShellState().activeDialog = AltEsc().dialog;
  platform::InvalidateWindow(ErrorList());
}

void SwitchAltEscLayout(WindowHandle dialog) {
  // The preference is switched before the dialog ends, because the loop in
  // ShowAlternationStaggeringErrors reads it to pick the template. With `reopen` set, the result 0
  // given here is not used.
  services::pref::ToggleBits(kAltEscLayoutByte, kAltEscLayoutBit);
  AltEsc().reopen = true;
  platform::EndDialog(dialog, 0);
}

void EndAltEsc(WindowHandle dialog, int result) {
  if (services::pref::AnyBit(kAltEscLayoutByte, kAltEscLayoutBit)) services::RememberDialogPosition(dialog);
  platform::EndDialog(dialog, result);
}

void AltEscOnCommand(const platform::Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.commandId) {
    case kSubjectsBox:
    case kFirstTypeBox:
    case kFirstTypeBox + 1:
    case kLastTypeBox:
    case kAllBox:
    // Each check box refills the list at once, just like the refresh button, so groups removed by
    // hand come back if they still match.
    case kRefreshErrors: RefreshErrorList(dialog); return;
    case kErrorList:
      if (m.notifyCode == platform::notify::kListSelChange) {
        UpdateErrorLineGroup(dialog);
        platform::InvalidateWindow(ErrorList());
      }
      return;
    case kRemoveUnits: RemoveErrorGroup(dialog); return;
    case kEditAlternation: EditAlternation(dialog); return;
    case kEditStaggering: EditStaggering(dialog); return;
    case kRMarkButton: ToggleLineRMark(); return;
    case kAltEscSizeButton:
    case kAltEscSizeKey: SwitchAltEscLayout(dialog); return;
    case ui::kCmdTaller:
    case ui::kCmdLower:
      ui::HandleListLayoutCommand(dialog, m.commandId, kAltEscListLayout, false);
      // The new row height is handed to the list explicitly, and the repaint then shows every row
      // at that height.
      platform::SetListItemHeight(ErrorList(), ui::ListRowHeight(kAltEscListLayout));
      platform::InvalidateWindow(ErrorList());
      return;
    // The two ways out must stay distinct: 1 accepts or continues, -1 leaves, and
    // ShowAlternationStaggeringErrors decides by that value.
    case 1: EndAltEsc(dialog, 1); return;
    case 2: EndAltEsc(dialog, -1); return;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return;
    default: return;
  }
}

std::intptr_t AltEscOnCreate(WindowHandle dialog) {
  AltEscDialog& s = AltEsc();
  // Stored first, because ErrorList finds the list through it and nearly everything below uses
  // that list.
  s.dialog = dialog;
  if (services::pref::AnyBit(kAltEscLayoutByte, kAltEscLayoutBit)) {
    services::PlaceDialogNearOwner(dialog);
  } else {
    services::CentreDialog(dialog);
  }
  services::ShellState().activeDialog = dialog;
  if (s.mode == kAltEscContinue) platform::SetItemText(dialog, 1, services::LoadResString(kStrContinueButton));
  // Checks ids 399 to 402 before the first refresh, which reads them. The box kAllBox, 405, lies
  // outside the range and keeps the state its template gives it.
  for (int id = kSubjectsBox; id <= kLastTypeBox; ++id) platform::CheckItem(dialog, id, platform::CheckState::Checked);
  const WindowHandle list = ErrorList();
  platform::SetControlFont(list, services::ShellState().fonts.listFont);
  platform::SetListItemHeight(list, ui::ListRowHeight(kAltEscListLayout));
  s.columns.selected = 0;
  s.selectedSubject = -1;
  RefreshErrorList(dialog);
  MeasureColumns(s.columns, list, kSpareChars);
  // Mouse and key messages go through the same handler, which tells them apart by message id.
  platform::SetControlMouseFilter(list, ErrorListSubclassProc);
  platform::SetControlKeyFilter(list, [](platform::Message& m) { return ErrorListSubclassProc(m); });
  platform::GiveFocus(list);
  services::ShellState().helpContextId = kAltEscHelp;
  return 1;
}

std::intptr_t SelErrUniAltEscDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return AltEscOnCreate(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ui::ListRowHeight(kAltEscListLayout);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawErrorLine(*m.drawItem);
      return 1;
    case platform::Msg::HScroll: ui::HandleDialogScroll(m.window, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command: AltEscOnCommand(m); return 1;
    default: return 0;
  }
}

bool DiffersFromNewestSnapshot(int section, const std::vector<std::uint8_t>& now) {
  // Sizes are compared first, both as a quick answer and because `std::equal` with three iterators
  // would otherwise read past the end of a shorter `now`.
  const std::span<const std::uint8_t> saved = model::UndoSnapshotSection(0, section);
  return saved.size() != now.size() || !std::equal(saved.begin(), saved.end(), now.begin());
}

// The relation records of the units one after another, as a snapshot keeps
// them.
std::vector<std::uint8_t> RelationRecordBytes() {
  std::vector<std::uint8_t> bytes;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    const std::uint8_t* record = model::UnitRelationRecordAt(unit);
    // Record lengths vary: the first byte counts the words beyond the fixed ones, at two bytes
    // each. A count of 3 adds 6 bytes to the fixed part. The layout has to match the snapshot's
    // byte for byte, or every comparison would report a change.
    bytes.insert(bytes.end(), record, record + 2 * record[0] + 2 * model::kUnitRelationFixedWords);
  }
  return bytes;
}

// Without the snapshot of the start there is nothing to go back to.
bool ChangedInDialog() {
  // An empty section counts as a missing snapshot only when there are units. With none, an empty
  // section is a valid state and the comparison goes on to the subjects.
  if (model::UndoSnapshotSection(0, model::kUndoSectionRelations).empty() && model::UnitCount() > 0) return false;
  if (DiffersFromNewestSnapshot(model::kUndoSectionRelations, RelationRecordBytes())) return true;
  const std::uint8_t* subjects = model::TableData(model::kSubjects);
  const std::size_t bytes = static_cast<std::size_t>(model::ElementCountOfKind(model::kSubjects) * model::RecordSize(model::kSubjects));
  // The whole subject table is compared, since the alternation and staggering edits write straight
  // into its records.
  return DiffersFromNewestSnapshot(model::kUndoSectionSubjects, std::vector<std::uint8_t>(subjects, subjects + bytes));
}

WindowHandle AltEscOwner() {
  const WindowHandle work = services::ShellState().workWindow;
  return work != platform::kNoWindow ? work : services::ShellState().mainWindow;
}

}  // namespace

int ShowAlternationStaggeringErrors(int mode, std::vector<std::uint8_t>* unitErrorCodes) {
  AltEscDialog& s = AltEsc();
  // Clears lines, codes and selection of an earlier run. It is done once, outside the loop, so a
  // change of layout keeps the mode.
  s = AltEscDialog{};
  s.mode = mode;
  // Taken before the dialog opens, as this is the state ChangedInDialog compares with at the end.
  // The other mode takes none and returns before that comparison.
  if (mode == kAltEscReview) model::TakeUndoSnapshot(kUndoAlternationErrors, 0);
  ui::ElementLists().context = {kAltEscListLayout, kErrorList, 0};
  int result = 0;
  do {
    s.reopen = false;
    const char* name = services::pref::AnyBit(kAltEscLayoutByte, kAltEscLayoutBit) ? "SelErrUniAltEsc1" : "SelErrUniAltEsc";
    result = services::RunDialogInModalLevel(name, AltEscOwner(), SelErrUniAltEscDlgProc, mode);
  } while (s.reopen);
  // Copied before any return, so the caller gets the codes of the last refresh however the dialog
  // was left.
  if (unitErrorCodes != nullptr) *unitErrorCodes = s.review.codes;
  if (mode == kAltEscContinue) return result == 1 ? 1 : -1;
  // Only leaving with -1 after a real change leads to the question; in all other cases the review
  // returns 0.
  if (result != -1 || !ChangedInDialog()) return 0;
  const int answer = services::AskYesNoById(kAltEscStrAbandon, services::kStyleQuestion | services::kStyleSecondDefault);
  // A -1 tells the caller that the user chose to abandon the changes; nothing is restored here.
  // The second button is the default, so a hasty Enter does not give them up.
  return answer == platform::kAnswerYes ? -1 : 0;
}

}  // namespace units
