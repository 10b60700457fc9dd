#include "blocks/assignment_dialogs.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "blocks/assignment_dialog_state.h"
#include "blocks/assignment_history.h"
#include "blocks/block_choice_panel.h"
#include "blocks/class_teacher_changes.h"
#include "blocks/window/blocks_window.h"
#include "editors/editors.h"
#include "model/lists/block_column_fields.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/dialog_focus.h"
#include "platform/window.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/choice_rows.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/hover_tip_texts.h"

namespace blocks {
namespace assign {
namespace {

using platform::WindowHandle;

constexpr int kGroupHelp = 31108;
constexpr int kSubjectHelp = 31109;
constexpr int kFinalOrderBit = 0x01;

int Position(int kind, int element) { return model::OrderPositionOf(kind, element); }

// The classes of the chosen teacher in 600 with their totals in 603.
void FillTeacherClasses(WindowHandle dialog) {
  KeyedRows rows(Item(dialog, kTeacherClasses));
  platform::SetItemText(dialog, kTeacherRow, "");
  std::vector<int> subjects;
  for (const BlockClass& c : ClassesOfBlocks()) {
    if (c.teacher != Dialog().teacher || c.teacher < 1) continue;
    rows.Add(Position(model::kSubjects, c.subject), AbbreviationLetter(model::kSubjects, c.subject), c.offset);
    subjects.push_back(c.subject);
  }
  platform::SetItemText(dialog, kTeacherTotals, TeacherTotalsText(subjects));
}

void ChooseTeacher(WindowHandle dialog) {
  const int row = Current(dialog, kTeacherList);
  if (row < 0) return;
  ShowRowNumber(dialog, kTeacherNumber, row + 2);
  Dialog().teacher = model::ElementAtOrderPosition(model::kTeachers, row + 1);
  platform::SetItemText(dialog, kStatusLine, ui::ElementDescription(model::kTeachers, Dialog().teacher));
  platform::SetItemText(dialog, kTeacherLabel, CodeAndLevel(model::kTeachers, Dialog().teacher));
  FillTeacherClasses(dialog);
  if (RequestGoToBlocks(dialog, model::kTeachers, Dialog().teacher)) return;
  EmptyChoicePanel(dialog);
}

// 500: every class of the subject, by teacher.
void FillSubjectClasses(WindowHandle dialog, int subject) {
  KeyedRows rows(Item(dialog, kSubjectClasses));
  platform::SetItemText(dialog, kSubjectRow, "");
  platform::SetItemText(dialog, kSubjectLabel, CodeAndLevel(model::kSubjects, subject));
  for (const BlockClass& c : ClassesOfBlocks()) {
    if (c.subject == subject) rows.Add(Position(model::kTeachers, c.teacher), AbbreviationLetter(model::kTeachers, c.teacher), c.offset);
  }
}

bool HasGroup(const BlockClass& c, int group) {
  return group < 0 ? c.groups.empty() : std::find(c.groups.begin(), c.groups.end(), group) != c.groups.end();
}

// "profesor-grupo": the classes of the group of the row of 200 (the last
// row: the classes without group) into 100, by subject.
void ChooseGroup(WindowHandle dialog) {
  const int row = Current(dialog, kList200);
  const int groups = model::ElementCountOfKind(model::kGroups);
  if (row < 0 || row > groups) return;
  const int group = row < groups ? model::ElementAtOrderPosition(model::kGroups, row) : -1;
  if (RequestGoToBlocks(dialog, model::kGroups, group < 0 ? groups : group)) return;
  ShowRowNumber(dialog, kRow201, row + 1);
  platform::SetItemText(dialog, kRow101, "");
  platform::SetItemText(dialog, kStatusLine, group < 0 ? NoGroupText() : ui::ElementDescription(model::kGroups, group));
  platform::SetItemText(dialog, kLabel99, group < 0 ? NoGroupText() : CodeAndLevel(model::kGroups, group));
  platform::SetItemText(dialog, kSubjectLabel, "");
  platform::SetItemText(dialog, kSubjectRow, "");
  platform::ListReset(Item(dialog, kSubjectClasses));
  EmptyChoicePanel(dialog);
  const bool names = ui::ListShowsNames(model::kSubjects);
  KeyedRows rows(Item(dialog, kList100));
  int top = -1;
  for (const BlockClass& c : ClassesOfBlocks()) {
    if (!HasGroup(c, group)) continue;
    const int at = rows.Add(Position(model::kSubjects, c.subject), LetterOf(model::kSubjects, c.subject, names), c.offset);
    if (top < 0 && c.teacher == 0) top = at;
  }
  if (top >= 0) platform::SetListTopIndex(Item(dialog, kList100), top);
}

// A class chosen in the class list: its block in the panel.
void ShowClass(WindowHandle dialog, int listId, int rowId) {
  const int row = Current(dialog, listId);
  if (row < 0) return;
  ShowRowNumber(dialog, rowId, row + 1);
  BlockClass c;
  if (!ClassAt(ClassRowOffset(Item(dialog, listId), row), c)) return;
  EmptyChoicePanel(dialog);
  if (Dialog().by == AssignBy::Group) {
    if (RequestGoToBlocks(dialog, model::kSubjects, c.subject)) return;
    platform::SetItemText(dialog, kStatusLine, ui::ElementDescription(model::kSubjects, c.subject));
    ShowBlockInChoicePanel(dialog, c.offset);
    FillSubjectClasses(dialog, c.subject);
    return;
  }
  ShowBlockInChoicePanel(dialog, c.offset);
  const int group = FirstGroupOf(c);
  platform::SetItemText(dialog, kStatusLine, group < 0 ? NoGroupText() : ui::ElementDescription(model::kGroups, group));
  RequestGoToBlocks(dialog, model::kGroups, group < 0 ? model::ElementCountOfKind(model::kGroups) : group);
}

// A class of 500 or 600: its block in the panel.
void ShowListedClass(WindowHandle dialog, int listId, int rowId) {
  const int row = Current(dialog, listId);
  if (row < 0) return;
  ShowRowNumber(dialog, rowId, row + 1);
  BlockClass c;
  if (!ClassAt(ClassRowOffset(Item(dialog, listId), row), c)) return;
  const bool byTeacher = listId == kSubjectClasses;
  platform::SetItemText(dialog, kStatusLine, byTeacher ? ui::ElementDescription(model::kTeachers, c.teacher)
                                                       : ui::ElementDescription(model::kSubjects, c.subject));
  ShowBlockInChoicePanel(dialog, c.offset);
}

// ---- The subject list of "profesor-asignatura".

bool FinalOrder() { return (services::pref::Byte(services::pref::kAssignSubjectOrder) & kFinalOrderBit) != 0; }

// The subjects the blocks hold, in display order; with "Final" first those
// with a class still without teacher.
void FillAssignSubjectList(WindowHandle dialog) {
  const int selected = Current(dialog, kList100);
  const int kept = selected >= 0 && selected < static_cast<int>(Dialog().subjects.size()) ? Dialog().subjects[static_cast<std::size_t>(selected)] : -1;
  const int count = model::ElementCountOfKind(model::kSubjects);
  std::vector<char> used(static_cast<std::size_t>(std::max(count, 0)), 0);
  std::vector<char> pending(used.size(), 0);
  for (const BlockClass& c : ClassesOfBlocks()) {
    if (c.subject >= count) continue;
    used[static_cast<std::size_t>(c.subject)] = 1;
    if (c.teacher == 0) pending[static_cast<std::size_t>(c.subject)] = 1;
  }
  std::vector<int>& subjects = Dialog().subjects;
  subjects.clear();
  for (int pass = FinalOrder() ? 0 : 1; pass < 2; ++pass) {
    for (int p = 0; p < count; ++p) {
      const int s = model::ElementAtOrderPosition(model::kSubjects, p);
      if (s < 0 || s >= count || used[static_cast<std::size_t>(s)] == 0) continue;
      if (FinalOrder() && (pending[static_cast<std::size_t>(s)] != 0) != (pass == 0)) continue;
      subjects.push_back(s);
    }
  }
  const WindowHandle list = Item(dialog, kList100);
  ui::SetElementListColumn(list, model::kSubjects, model::kSubjects);
  platform::ListReset(list);
  const bool names = ui::ListShowsNames(model::kSubjects);
  for (int s : subjects) platform::ListAddItem(list, std::string(1, LetterOf(model::kSubjects, s, names)));
  const auto again = std::find(subjects.begin(), subjects.end(), kept);
  if (again != subjects.end()) platform::SetListCurrent(list, static_cast<int>(again - subjects.begin()));
}

// "profesor-asignatura": the classes of the subject into 200 by groups and
// 500 by teacher.
void ChooseSubject(WindowHandle dialog) {
  const int row = Current(dialog, kList100);
  if (row < 0 || row >= static_cast<int>(Dialog().subjects.size())) return;
  const int subject = Dialog().subjects[static_cast<std::size_t>(row)];
  if (RequestGoToBlocks(dialog, model::kSubjects, subject)) return;
  ShowRowNumber(dialog, kRow101, row + 1);
  platform::SetItemText(dialog, kRow201, "");
  platform::SetItemText(dialog, kStatusLine, ui::ElementDescription(model::kSubjects, subject));
  platform::SetItemText(dialog, kLabel199, CodeAndLevel(model::kSubjects, subject));
  EmptyChoicePanel(dialog);
  FillSubjectClasses(dialog, subject);
  const int top = FillClassesByGroup(Item(dialog, kList200), subject);
  if (top >= 0) platform::SetListTopIndex(Item(dialog, kList200), top);
}

// ---- Changes.

void RepaintAfterChange(WindowHandle dialog) {
  for (int id : {kSubjectClasses, kList100, kList200}) platform::RedrawList(Item(dialog, id));
  ui::RepaintChoiceRows(dialog);
  const int row = Current(dialog, kTeacherClasses);
  FillTeacherClasses(dialog);
  if (row >= 0) platform::SetListCurrent(Item(dialog, kTeacherClasses), row);
  RepaintBlocksPane();
}

void ToggleChosenClass(WindowHandle dialog) {
  const int row = Current(dialog, ClassList());
  if (row < 0 || Dialog().teacher < 1 || Current(dialog, kTeacherList) < 0) return;
  const int offset = ClassRowOffset(Item(dialog, ClassList()), row);
  if (model::IsValidBlock(ChoicePanel().block) == 0) return;
  if (ToggleClassTeacher(offset, Dialog().teacher, BlocksAssignmentHistory()) == ClassChange::Done) RepaintAfterChange(dialog);
}

// ---- The history.

constexpr std::array<int, 6> kGroupHidden = {kLabel199, kList200, kRow201, kLabel98, kLabel99, kList100};
constexpr std::array<int, 5> kSubjectHidden = {kOrderLabel, kOrderFinal, kOrderData, kLabel99, kList100};
constexpr std::array<int, 5> kListsDisabled = {kList100, kList200, kTeacherList, kSubjectClasses, kTeacherClasses};

void ShowHistory(WindowHandle dialog, bool shown) {
  Dialog().historyShown = shown;
  platform::ShowItem(dialog, kHistoryHeader, shown);
  platform::ShowItem(dialog, kHistoryList, shown);
  for (int id : kListsDisabled) platform::EnableItem(dialog, id, !shown);
  if (Dialog().by == AssignBy::Group) {
    for (int id : kGroupHidden) platform::ShowItem(dialog, id, !shown);
  } else {
    for (int id : kSubjectHidden) platform::ShowItem(dialog, id, !shown);
  }
  platform::SetItemText(dialog, kRow101, "");
  const WindowHandle history = Item(dialog, kHistoryList);
  platform::ListReset(history);
  if (shown) {
    for (const AssignmentRecord& r : BlocksAssignmentHistory().Records()) {
      platform::ListAddItem(history, std::string(1, AbbreviationLetter(model::kSubjects, r.subject)));
    }
    return;
  }
  RepaintAfterChange(dialog);
}

void ChooseRecord(WindowHandle dialog, bool putBack) {
  const int row = Current(dialog, kHistoryList);
  if (row < 0) return;
  ShowRowNumber(dialog, kRow101, row + 1);
  const AssignmentRecord* record = BlocksAssignmentHistory().Usable(static_cast<std::size_t>(row));
  if (record == nullptr) return;
  ShowBlockInChoicePanel(dialog, record->offset);
  if (putBack && PutBackPreviousTeacher(BlocksAssignmentHistory(), static_cast<std::size_t>(row)) == ClassChange::Done) {
    ui::RepaintChoiceRows(dialog);
    platform::RedrawList(Item(dialog, kHistoryList));
    RepaintBlocksPane();
  }
}

// ---- The panel.

void PanelRow(WindowHandle dialog, int visibleRow, bool doubleClick) {
  const int changed = PanelRowCommand(dialog, visibleRow, doubleClick, true);
  if (changed < 0) return;
  for (int id : {kSubjectClasses, kTeacherClasses}) platform::RedrawList(Item(dialog, id));
  ui::RepaintChoiceRows(dialog);
  if (changed == model::kColumnTeacher) RepaintAfterChange(dialog);
}

// ---- Teacher list.

// Shift: a new teacher; Control: the teacher's data.
void EditTeacher(WindowHandle dialog) {
  const bool adding = platform::IsKeyHeld(platform::key::kShift);
  if (!adding && !platform::IsKeyHeld(platform::key::kControl)) return;
  const int result = editors::OpenElementDialog(dialog, model::kTeachers, Dialog().teacher, adding ? 0 : 1);
  services::ShellState().activeDialog = dialog;
  if (adding) {
    if (result <= 0) return;
    const WindowHandle list = Item(dialog, kTeacherList);
    const int last = model::ElementCountOfKind(model::kTeachers) - 1;
    platform::ListInsertItem(list, last - 1, std::string(1, AbbreviationLetter(model::kTeachers, last)));
    platform::SetListCurrent(list, last - 1);
  } else {
    RefillTeacherChoiceList(dialog);
  }
  ChooseTeacher(dialog);
}

// ---- Size, closing, layout commands.

void Resize(WindowHandle dialog, int size) {
  const int teacherRow = std::max(Current(dialog, kTeacherList), 0);
  const int otherRow = std::max(Current(dialog, Dialog().by == AssignBy::Group ? kList200 : kList100), 0);
  ChangeSize(dialog, size, teacherRow | (otherRow << 16));
}

void CloseDialog(WindowHandle dialog) {
  if (Dialog().historyShown) {
    ShowHistory(dialog, false);
    return;
  }
  CloseKeepingPlace(dialog, kAssignDialogClosed);
}

void RefillFocused(WindowHandle dialog) {
  const int listId = Dialog().focusedList;
  const WindowHandle list = Item(dialog, listId);
  const int row = platform::ListCurrent(list);
  if (listId == kTeacherList) {
    RefillTeacherChoiceList(dialog);
  } else if (listId == kList100 && Dialog().by == AssignBy::Subject) {
    FillAssignSubjectList(dialog);
  } else if (listId == kList100) {
    ChooseGroup(dialog);
    platform::SetListCurrent(list, row);
  }
}

void LayoutCommand(WindowHandle dialog, int id) {
  const int kind = Dialog().focusedKind;
  if (id == ui::kCmdToggleNames && (kind == model::kSubjects || kind == model::kTeachers)) {
    if (ui::ToggleListNames(dialog, id, kind) != 0) RefillFocused(dialog);
    return;
  }
  if (id == ui::kCmdToggleNames && Dialog().by == AssignBy::Subject) return;
  ui::HandleListLayoutCommandFor(dialog, id, kind, false, kind, Dialog().focusedList, 0);
}

// A selection change or double click on the class list: the class's block
// in the panel; a double click then puts the teacher in or takes it out.
void ClassListClicked(WindowHandle dialog, bool twice) {
  const int id = ClassList();
  ShowClass(dialog, id, id == kList100 ? kRow101 : kRow201);
  if (twice && platform::IsDialog(dialog)) ToggleChosenClass(dialog);
}

// Return on the class list is its double click; on "Aceptar" it closes;
// anywhere else it does nothing.
void EnterKey(WindowHandle dialog) {
  if (platform::ItemFocused(dialog, ClassList())) {
    ClassListClicked(dialog, true);
  } else if (platform::ItemFocused(dialog, kClose)) {
    CloseDialog(dialog);
  }
}

// ---- Opening.

std::intptr_t OnCreate(WindowHandle dialog, int parameter) {
  AssignDialog& d = Dialog();
  Place(dialog);
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = d.by == AssignBy::Group ? kGroupHelp : kSubjectHelp;
  Request() = 0;
  EmptyChoicePanel(dialog);
  UseStatusFont(dialog);
  platform::ShowItem(dialog, kHistoryHeader, false);
  platform::ShowItem(dialog, kHistoryList, false);
  const int low = parameter & 0xFFFF;
  const int high = (parameter >> 16) & 0xFFFF;
  if (d.by == AssignBy::Group) {
    const WindowHandle groups = Item(dialog, kList200);
    ui::SetElementListColumn(Item(dialog, kList100), model::kSubjects, model::kSubjects);
    ui::FillElementList(groups, model::kGroups, model::kGroups);
    platform::ListAddItem(groups, "S");
    SelectRow(dialog, kList200, high, platform::ListCount(groups));
    ChooseGroup(dialog);
    platform::FocusItem(dialog, kList200);
    Focus(dialog, kList200, model::kGroups);
  } else {
    FillAssignSubjectList(dialog);
    SelectRow(dialog, kList100, high, static_cast<int>(d.subjects.size()));
    ChooseSubject(dialog);
    platform::FocusItem(dialog, kList100);
    Focus(dialog, kList100, model::kSubjects);
  }
  FillTeacherChoiceList(dialog);
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  SelectRow(dialog, kTeacherList, low, teachers - 1);
  ChooseTeacher(dialog);
  platform::EnableItem(dialog, kLarger, d.size == 0);
  platform::EnableItem(dialog, kSmaller, d.size == 1);
  SendReturnToEnterKey(dialog);
  return 0;
}

// ---- Commands.

bool ListCommand(WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  const int code = m.notifyCode;
  const bool change = code == platform::notify::kListSelChange;
  const bool twice = code == platform::notify::kListDoubleClick;
  if (code == platform::notify::kListSetFocus) {
    if (id == kTeacherList) Focus(dialog, id, model::kTeachers);
    if (id == kList100) Focus(dialog, id, model::kSubjects);
    if (id == kList200) Focus(dialog, id, model::kGroups);
    return id == kTeacherList || id == kList100 || id == kList200;
  }
  const bool group = Dialog().by == AssignBy::Group;
  switch (id) {
    case kTeacherList:
      if (change) ChooseTeacher(dialog);
      if (twice) EditTeacher(dialog);
      return true;
    case kList100:
    case kList200:
      if (id == ClassList()) {
        if (change || twice) ClassListClicked(dialog, twice);
      } else if (change) {
        if (group) ChooseGroup(dialog);
        if (!group) ChooseSubject(dialog);
      }
      return true;
    case kSubjectClasses:
    case kTeacherClasses:
      if (change || twice) ShowListedClass(dialog, id, id == kSubjectClasses ? kSubjectRow : kTeacherRow);
      return true;
    case kHistoryList:
      if (change || twice) ChooseRecord(dialog, twice);
      return true;
    default: return false;
  }
}

void SetSubjectOrder(WindowHandle dialog, bool final) {
  const int byte = services::pref::Byte(services::pref::kAssignSubjectOrder);
  services::pref::SetByte(services::pref::kAssignSubjectOrder,
                          static_cast<std::uint8_t>(final ? byte | kFinalOrderBit : byte & ~kFinalOrderBit));
  FillAssignSubjectList(dialog);
}

std::intptr_t OnCommand(WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  if (id >= ui::kFirstChoiceRow && id < ui::kFirstChoiceRow + ui::CountChoiceRows(dialog)) {
    PanelRow(dialog, id - ui::kFirstChoiceRow, m.notifyCode == platform::notify::kStaticDoubleClicked);
    return 1;
  }
  if (m.commandSource == platform::CommandSource::Control && ListCommand(dialog, m)) return 1;
  if (CommonCommand(dialog, id)) return 1;
  switch (id) {
    case kEnterKey: EnterKey(dialog); break;
    case kClose: CloseDialog(dialog); break;
    case kHistoryButton: ShowHistory(dialog, !Dialog().historyShown); break;
    case kLarger: Resize(dialog, 1); break;
    case kSmaller: Resize(dialog, 0); break;
    case kSizeKey: Resize(dialog, platform::IsKeyHeld(platform::key::kControl) ? 0 : 1); break;
    case kOrderFinal: SetSubjectOrder(dialog, true); break;
    case kOrderData: SetSubjectOrder(dialog, false); break;
    default: LayoutCommand(dialog, id); break;
  }
  return 1;
}

std::intptr_t Procedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreate(m.window, static_cast<int>(m.createParam));
    case platform::Msg::Command: return OnCommand(m.window, m);
    default: return HandleAssignRowMessage(m) ? 1 : 0;
  }
}

}  // namespace

AssignDialog& Dialog() {
  static AssignDialog dialog;
  return dialog;
}

}  // namespace assign

int RunAssignmentDialog(platform::WindowHandle owner, AssignBy by, int parameter) {
  assign::AssignDialog& d = assign::Dialog();
  d = assign::AssignDialog{};
  d.by = by;
  d.size = assign::SizeValue(by) == 1 ? 1 : 0;
  // By dialog (AssignBy), the templates of the small and the large layout.
  static constexpr std::array<std::array<const char*, 2>, 3> kTemplates = {{{"ELIJAPROGRUASI0", "ELIJAPROGRUASI1"},
                                                                           {"ELIJAPROASIGRU0", "ELIJAPROASIGRU1"},
                                                                           {"ELIJACLASEPRO0", "ELIJACLASEPRO1"}}};
  const char* name = kTemplates[static_cast<std::size_t>(by)][static_cast<std::size_t>(d.size)];
  const auto procedure = by == AssignBy::TeacherClasses ? assign::ClassTeacherProcedure : assign::Procedure;
  const ui::DialogListContext previous = ui::ElementLists().context;
  const int result = services::RunDialogInModalLevel(name, owner, procedure, parameter);
  ui::ElementLists().context = previous;
  d.subjects.clear();
  return result == platform::kDialogFailed ? kAssignDialogClosed : result;
}

GoToBlocks OpenAssignmentDialog(platform::WindowHandle owner, AssignBy by, int parameter) {
  for (;;) {
    const int result = RunAssignmentDialog(owner, by, parameter);
    if (result == kAssignDialogClosed) break;
    parameter = result;
  }
  return ReadGoToBlocksRequest(assign::Request());
}

std::uint32_t LastGoToBlocksRequest() { return assign::Request(); }

}  // namespace blocks
