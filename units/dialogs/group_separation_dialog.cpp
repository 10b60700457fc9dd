/*
 * Lists the units handed over by the caller and offers two ways to keep the selected ones apart:
 * linking them as incompatible with an R mark, or giving them a newly made group with its own
 * separation. The state lives in one static record that the opener resets and fills before the
 * dialog runs, and a row's index is also its index in that record's units. Clicks and arrow keys
 * move a column cursor, and painting the caret row then updates the text that describes the cell.
 * Both edits ask their questions first, take the undo snapshot next and change the model last.
 */
#include "units/dialogs/group_separation_dialog.h"

#include <algorithm>
#include <array>
#include <string>

#include "editors/choice_dialogs.h"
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
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/dialog_list_scroll.h"
#include "ui/element_list.h"
#include "ui/list_drawing.h"
#include "ui/owner_draw.h"
#include "units/dialogs/separated_groups.h"
#include "units/dialogs/unit_columns.h"
#include "units/links/class_links.h"
#include "units/links/r_mark_questions.h"
#include "units/links/unit_links.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kSepList = 200;
constexpr int kSepCellText = 123;
constexpr int kGroupText = 197;
constexpr int kSepTeacherText = 199;
constexpr int kSepSelectedCount = 202;
constexpr int kIncompatibleAndR = 400;
constexpr int kToggleCaretR = 401;
constexpr int kAddSeparatedGroup = 402;
constexpr int kNextPair = 110;
constexpr int kSepListLayout = 158;
constexpr int kSepHelp = 31179;
constexpr int kSepCellsFromChars = 8;
constexpr int kSepSpareChars = 9;
constexpr int kStrTooManyElements = 172;
constexpr int kStrMakeAllIncompatible = 5357;
constexpr int kStrFirstSeparatedQuestion = 5358;  // groups, then rooms and teachers
constexpr int kUndoSeparation = 92;
constexpr std::array<int, 3> kSeparatedKinds = {model::kGroups, model::kRooms, model::kTeachers};

// Only one such dialog can be open at a time, since the handlers share a single instance. The
// units must be filled in before creation, which builds the rows and the scroll range from them.
struct SepSelUni {
  int param = -1;
  std::vector<int> units;
  WindowHandle dialog = platform::kNoWindow;
  ColumnCursor columns{kSepCellsFromChars, 0, 1};
};
SepSelUni& Sep() {
  static SepSelUni state;
  return state;
}

WindowHandle SepList() { return platform::DialogItem(Sep().dialog, kSepList); }
// A row outside the list, such as the -1 of a missing caret, gives 0, which the drawing code
// treats as no unit.
int SepUnitOfRow(int row) { return row >= 0 && row < static_cast<int>(Sep().units.size()) ? Sep().units[static_cast<std::size_t>(row)] : 0; }

// The selected units that are valid, in list order.
std::vector<int> SelectedSepUnits() {
  std::vector<int> units;
  for (int row : platform::ListSelectedItems(SepList())) {
    const int unit = SepUnitOfRow(row);
    // Invalid units stay listed and selectable but are dropped here, so an edit may touch fewer
    // units than the selection count on screen.
    if (model::IsValidUnit(unit) && model::IsUnitInvalid(unit) == 0) units.push_back(unit);
  }
  return units;
}

// The snapshot must come first, so that undoing brings back the state without the links and the R
// marks.
void LinkIndependentUnits(const std::vector<int>& independent) {
  model::TakeUndoSnapshot(kUndoSeparation, 0);
  LinkMutually(independent);
  for (int unit : independent) SetUnitRMark(unit, 1);
  model::Model().modifiedFlags |= model::kDataEditFlags;
}

// ---- Shared with the commands.

// The selected valid units of different classes, two up to the days of the
// week, made incompatible and marked R (act 1) or only counted (act 0).
int CheckSelectedUnitsIncompatible(int act) {
  const std::vector<int> selected = SelectedSepUnits();
  const std::vector<int> independent = IndependentClasses(selected, model::DayCount());
  const int n = static_cast<int>(independent.size());
  if (n < 2 || n > model::DayCount()) return 0;
  // Act 0 ends here with no question and no change, which lets ShowSelectionState call this on
  // each selection change to enable or disable the button.
  if (act == 0) return 1;
  // Space for the links is secured before the question, so the user is not asked about something
  // that could not be stored. For n = 4 the table is asked to grow by 2 * 4 * 4 + 4 = 36.
  if (!RelationWordsFit(selected, n) || model::GrowTable(model::kUnitRelationTable, 2 * n * n + 4, 1) == nullptr) return 0;
  if (services::AskYesNoById(kStrMakeAllIncompatible, services::kStyleQuestion) != platform::kAnswerYes) return 0;
  LinkIndependentUnits(independent);
  return 1;
}

// Looks for groups, rooms and teachers that all the selected units have in common and that already
// have a separation, and asks about each one. The result is 0 to go on, also when nothing is
// found, and 1 when the user declines.
int ConfirmSeparatedElements() {
  const std::vector<int> selected = SelectedSepUnits();
  if (selected.empty()) return 0;
  // One byte per element number and one bit per kind, so group 5, room 5 and teacher 5 share a
  // byte without being confused. The bits start set because each unit can only take some away. The
  // teacher mask below reaches 511, so the size must be at least 512.
  std::vector<std::uint8_t> shared(static_cast<std::size_t>(model::kElementMaxima[model::kSubjects]), 0x0E);
  for (int unit : selected) {
    std::vector<std::uint8_t> here(shared.size(), 0);
    model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
      here[static_cast<std::size_t>(e.room & 0xFF)] |= 1 << model::kRooms;
      here[static_cast<std::size_t>(e.teacher & 0x1FF)] |= 1 << model::kTeachers;
      model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { here[static_cast<std::size_t>(g & 0xFF)] |= 1 << model::kGroups; });
    });
    // A bit survives only if every selected unit has that element. A teacher found in two units
    // out of three is cleared by the third.
    for (std::size_t i = 0; i < shared.size(); ++i) shared[i] &= here[i];
  }
  // The order of kSeparatedKinds must match the order of the question texts: 5358 for groups, 5359
  // for rooms and 5360 for teachers.
  for (std::size_t k = 0; k < kSeparatedKinds.size(); ++k) {
    const int kind = kSeparatedKinds[k];
    // Room 0 and teacher 0 stand for none.
    for (int element = kind == model::kGroups ? 0 : 1; element < model::ElementCountOfKind(kind); ++element) {
      if ((shared[static_cast<std::size_t>(element)] & (1 << kind)) == 0 || !HasSeparation(kind, element)) continue;
      char line[100] = {};
      model::DescribeElementLine(element, kind, line);
      const std::string text = platform::Utf8From1252(line) + " - " + SeparationFieldText(kind, element);
      const int id = kStrFirstSeparatedQuestion + static_cast<int>(k);
      // The first refusal ends the search, and the remaining elements are not asked about.
      if (services::AskYesNoWithLines(id, services::kStyleQuestion, 0, text) != platform::kAnswerYes) return 1;
    }
  }
  return 0;
}

// ---- The dialog.

void ShowSelectionState(WindowHandle dialog) {
  const int count = platform::ListSelectedCount(SepList());
  platform::SetItemText(dialog, kSepSelectedCount, "TS:" + std::to_string(count));
  // This button goes by the plain number of selected rows, while the next one also needs valid,
  // independent units within the limit. With several rows selected, one can therefore be enabled
  // and the other not.
  platform::EnableItem(dialog, kAddSeparatedGroup, count > 1);
  platform::EnableItem(dialog, kIncompatibleAndR, CheckSelectedUnitsIncompatible(0) == 1);
}

// Runs after a successful edit. The list is repainted as a whole because R marks, relation letters
// and columns may have changed on rows other than the caret's.
void ClearSepSelection(WindowHandle dialog) {
  for (int row = 0; row < platform::ListCount(SepList()); ++row) platform::SetListSelected(SepList(), row, false);
  ShowSelectionState(dialog);
  platform::InvalidateWindow(SepList());
}

void AddSeparatedGroupCommand(WindowHandle dialog) {
  if (model::ElementCountOfKind(model::kGroups) >= model::kElementMaxima[model::kGroups]) {
    services::ShowErrorById(kStrTooManyElements);
    return;
  }
  // The cheap test comes first, because ConfirmSeparatedElements may put questions on the screen.
  if (platform::ListSelectedCount(SepList()) <= 1 || ConfirmSeparatedElements() != 0) return;
  const std::string name = kSeparatedGroupPrefix + std::to_string(NextSeparatedGroupNumber());
  const int word = editors::ChooseNewGroupSeparation(dialog, name, 0);
  // The nested dialog has closed by now, so this one is made the active dialog again, whatever the
  // answer was.
  services::ShellState().activeDialog = dialog;
  if (word <= 0) return;
  // Taken only once a separation has been chosen, so that cancelling the question leaves no undo
  // step behind.
  model::TakeUndoSnapshot(kUndoSeparation, 0);
  const int group = AddSeparatedGroup(word);
  if (group < 0) return;
  // The selection is read again here and must still be intact, which is why it is cleared only
  // after this call.
  GiveGroupToUnits(group, SelectedSepUnits());
  model::Model().modifiedFlags |= model::kDataEditFlags;
  ClearSepSelection(dialog);
}

// A blank selected cell empties the text. A cell of negative kind, or a selected column that was
// not drawn, leaves the text as it stands. Any other cell is described with its separation, except
// subjects, which are shown without one.
void DescribeSelectedCell(WindowHandle dialog, const DrawnColumns& drawn) {
  if (drawn.selectedBlank || (drawn.selectedDrawn && drawn.selectedColumn.kind < 0)) {
    if (drawn.selectedBlank) platform::SetItemText(dialog, kSepCellText, "");
    return;
  }
  if (!drawn.selectedDrawn) return;
  const UnitColumn& c = drawn.selectedColumn;
  char text[256] = {};
  model::DescribeElement(c.element, c.kind, text);
  std::string shown = platform::Utf8From1252(text);
  if (c.kind != model::kSubjects) shown += " - " + SeparationFieldText(c.kind, c.element);
  platform::SetItemText(dialog, kSepCellText, shown);
}

void DrawSepLine(const platform::DrawItemInfo& item) {
  SepSelUni& s = Sep();
  const int unit = SepUnitOfRow(item.item);
  if (unit == 0 || item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const int cw = ui::ListCharWidth();
  services::SetSystemColours(canvas, ui::kStyleWindow);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  // The number takes five and a half character widths and the R mark ends at seven and a half.
  // With a width of 8 that is 44 and 60 pixels from the left edge.
  const platform::Rect number{item.rect.left, item.rect.top, item.rect.left + (11 * cw) / 2, item.rect.bottom};
  // Only the number carries the selection colours; the rest of the row keeps the window colours,
  // so that the cell under the column cursor can stand out.
  services::SetSystemColours(canvas, selected ? ui::kStyleHighlight : ui::kStyleWindow);
  canvas.FillRect(number, platform::SolidBrush(canvas.BackColour()));
  ui::DrawNumberLeft(canvas, number, static_cast<std::uint32_t>(unit));
  services::SetSystemColours(canvas, ui::kStyleWindow);
  if (IsUnitRMarked(unit) != 0) {
    platform::Rect mark{number.right, item.rect.top, item.rect.left + (15 * cw) / 2, item.rect.bottom};
    canvas.DrawText(mark, "R", ui::kRowTextFlags);
  }
  const int caret = platform::ListCaret(SepList());
  // The letter gives the relation to the caret row's unit and is empty on that row itself. It
  // changes on other rows whenever the caret moves, so a caret move has to repaint the whole list.
  const std::string relation = item.item != caret ? PairRelationLetter(unit, SepUnitOfRow(caret)) : "";
  const DrawnColumns drawn = DrawUnitColumns(canvas, item.rect, s.columns, UnitColumns(unit, relation), item.item == caret);
  // The cell text belongs to the caret row; without this test the last row painted would overwrite
  // it.
  if (item.item != caret) return;
  if (drawn.selectedBlank && s.columns.selected == ui::DialogListOffset().offset) return;
  DescribeSelectedCell(s.dialog, drawn);
}

// Serves as both mouse and key filter, and returns true when the message has been dealt with. A
// click on a column moves the caret and the column cursor without changing the selection; a click
// outside the columns goes on to the list, which handles it as usual.
bool SepSelUniListSubclassProc(const platform::Message& m) {
  SepSelUni& s = Sep();
  if (m.id == platform::Msg::LeftButtonDown) {
    const int row = platform::ListItemFromPoint(SepList(), m.point);
    const int column = ColumnAtX(s.columns, m.point.x);
    if (row < 0 || row >= platform::ListCount(SepList()) || column < 0) return false;
    platform::SetListCaret(SepList(), row);
    s.columns.selected = column;
    platform::InvalidateWindow(SepList());
    return true;
  }
  if (m.id != platform::Msg::KeyDown || (m.key != platform::key::kLeft && m.key != platform::key::kRight)) return false;
  StepColumn(s.columns, s.dialog, m.key == platform::key::kLeft ? -1 : 1);
  platform::InvalidateWindow(SepList());
  return true;
}

// A number outside the elements of its kind leaves the control's text as it was.
void ShowSepPair(WindowHandle dialog, int id, int kind, int element) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return;
  char line[100] = {};
  model::DescribeElementLine(element, kind, line);
  platform::SetItemText(dialog, id, platform::Utf8From1252(line));
}

std::intptr_t SepOnCreate(WindowHandle dialog) {
  SepSelUni& s = Sep();
  // Must be set before anything calls SepList(), which finds the list through this handle, and
  // before rows are added and painted.
  s.dialog = dialog;
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  for (int id : {kSepCellText, kGroupText, kSepTeacherText}) platform::SetControlFont(platform::DialogItem(dialog, id), services::ShellState().fonts.listFont);
  const WindowHandle list = SepList();
  platform::SetControlFont(list, services::ShellState().fonts.listFont);
  platform::SetListItemHeight(list, ui::ListRowHeight(kSepListLayout));
  // Rows must keep the order of s.units, because SepUnitOfRow uses the row as an index; sorting
  // the list would attach rows to the wrong units.
  for (int unit : s.units) platform::ListAddItem(list, std::to_string(unit), unit);
  MeasureColumns(s.columns, list, kSepSpareChars);
  s.columns.selected = 0;
  ui::DialogListOffset().maximum = WidestEntryWords(s.units);
  ui::ResetDialogScroll(dialog);
  // When even the widest unit needs no scrolling the maximum is 0 and the bar is disabled.
  platform::EnableItem(dialog, ui::kDialogScrollBar, ui::DialogListOffset().maximum > 0);
  if (s.param < 0) {
    platform::EnableItem(dialog, kNextPair, false);
  } else {
    // The low half is the group and the high half the teacher: 0x00030005 shows group 5 and
    // teacher 3. With a pair given, all rows start selected.
    ShowSepPair(dialog, kGroupText, model::kGroups, s.param & 0xFFFF);
    ShowSepPair(dialog, kSepTeacherText, model::kTeachers, (s.param >> 16) & 0xFFFF);
    for (int row = 0; row < platform::ListCount(list); ++row) platform::SetListSelected(list, row, true);
  }
  // The rows above were selected from code, so the count and the buttons are brought up to date by
  // hand.
  ShowSelectionState(dialog);
  platform::SetControlMouseFilter(list, SepSelUniListSubclassProc);
  platform::SetControlKeyFilter(list, [](platform::Message& m) { return SepSelUniListSubclassProc(m); });
  services::ShellState().helpContextId = kSepHelp;
  return 1;
}

void SepOnCommand(const platform::Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.commandId) {
    case kSepList:
      if (m.notifyCode != platform::notify::kListSelChange) return;
      ui::ShiftSelectRange(dialog, platform::ListCaret(SepList()), kSepList);
      ShowSelectionState(dialog);
      platform::InvalidateWindow(SepList());
      return;
    case kIncompatibleAndR:
      // The selection is cleared only when the links were made; after a refusal it stays, so the
      // user can adjust it.
      if (CheckSelectedUnitsIncompatible(1) == 1) ClearSepSelection(dialog);
      services::ShellState().activeDialog = dialog;
      return;
    case kToggleCaretR:
      // Acts on the unit of the caret row, whether or not that row is selected.
      SetUnitRMarkAsking(SepUnitOfRow(platform::ListCaret(SepList())), 2);
      services::ShellState().activeDialog = dialog;
      platform::InvalidateWindow(SepList());
      return;
    case kAddSeparatedGroup: AddSeparatedGroupCommand(dialog); return;
    case ui::kCmdTaller:
    case ui::kCmdLower: {
      const int top = platform::ListTopIndex(SepList());
      ui::HandleListLayoutCommand(dialog, m.commandId, kSepListLayout, true);
      platform::SetListItemHeight(SepList(), ui::ListRowHeight(kSepListLayout));
      // Puts the former first row back at the top once the row height has changed.
      if (top >= 0) platform::SetListTopIndex(SepList(), top);
      return;
    }
    case kNextPair: platform::EndDialog(dialog, 1); return;
    case 2: platform::EndDialog(dialog, -1); return;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return;
    default: return;
  }
}

std::intptr_t ElijaSepSelUniDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return SepOnCreate(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ui::ListRowHeight(kSepListLayout);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawSepLine(*m.drawItem);
      return 1;
    case platform::Msg::HScroll: ui::HandleDialogScroll(m.window, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command: SepOnCommand(m); return 1;
    default: return 0;
  }
}

}  // namespace

int OpenElijaSepSelUni(platform::WindowHandle owner, int param, const std::vector<std::uint8_t>& unitMarkMap) {
  SepSelUni& s = Sep();
  // Starts from a fresh record, so that no units, pair or column position remain from an earlier
  // opening.
  s = SepSelUni{};
  s.param = param;
  // The map is indexed by unit number and entry 0 is skipped: {0, 1, 0, 1} lists units 1 and 3. A
  // map shorter than the unit count simply lists fewer units.
  for (int unit = 1; unit <= model::UnitCount() && unit < static_cast<int>(unitMarkMap.size()); ++unit) {
    if (unitMarkMap[static_cast<std::size_t>(unit)] != 0) s.units.push_back(unit);
  }
  ui::ElementLists().context = {kSepListLayout, kSepList, 0};
  const int result = services::RunDialogInModalLevel("ELIJASEPSELUNI", owner, ElijaSepSelUniDlgProc, param);
  // A dialog that could not be opened gives the same -1 as leaving it.
  return result == 1 ? 1 : -1;
}

}  // namespace units
