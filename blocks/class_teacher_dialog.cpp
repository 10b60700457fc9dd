// The class-teacher dialog: a teacher chosen, a double click on a subject
// gives it one more class of the subject in its class list (a class of no
// block), and a double click on a class of the blocks, listed by its
// groups, puts the teacher in and ties one of its classes of the subject to
// the block, or takes out the teacher the class has. The teacher's classes
// and the subject's teachers are listed beside, and two buttons delete a
// class of no block or untie a class from its block.
#include <algorithm>
#include <string>
#include <vector>

#include "blocks/assignment_dialog_state.h"
#include "blocks/block_choice_panel.h"
#include "blocks/class_list_changes.h"
#include "blocks/class_teacher_window.h"
#include "blocks/generated_units.h"
#include "print/subject_weighted_hours.h"
#include "blocks/window/blocks_window.h"
#include "model/lists/block_column_fields.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/dialog_focus.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/choice_rows.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/hover_tip_texts.h"
#include "ui/list_drawing.h"
#include "units/units.h"

namespace blocks {
// The dialog's own names, apart from those of the other dialogs of the
// folder that share its build batch.
namespace class_dialog {
namespace {

using platform::WindowHandle;
using namespace assign;

constexpr int kClassTeacherHelp = 31012;
constexpr int kStrSubjects = 529;       // "Asignaturas"
constexpr int kStrTotal = 4121;         // "Total"
constexpr int kStrPending = 18620;      // "Pendientes"
constexpr int kStrTooManyClasses = 194;
constexpr int kStrTeacherInBlock = 184;
constexpr int kStrNotTaught = 417;
constexpr std::uint8_t kTeachersReorderBit = 0x04;
constexpr int kPairBlockBits = 0x7FFF;

AssignDialog& D() { return Dialog(); }

bool ValidTeacher(int teacher) { return teacher >= 1 && teacher < model::ElementCountOfKind(model::kTeachers); }
bool ValidSubject(int subject) { return subject >= 0 && subject < model::ElementCountOfKind(model::kSubjects); }
bool Ticked(WindowHandle dialog, int id) { return platform::ItemCheck(dialog, id) == platform::CheckState::Checked; }
int EntryOffset(model::ConstWords entry) { return static_cast<int>(entry - model::TableData(model::kBlockTable)); }

void Status(WindowHandle dialog, const std::string& utf8) { platform::SetItemText(dialog, kStatusLine, utf8); }

// The pair at the row of the current teacher's class list (600) or of the
// current subject's teachers (500); false past the list.
bool PairAt(int listId, int row, ClassCell& pair) {
  const std::vector<ClassCell> pairs = listId == kTeacherClasses ? ClassesOfRow(kTeacherClassesMode, D().teacher)
                                                                 : ClassesOfRow(kSubjectTeachersMode, ClassDialogSubject());
  if (row < 0 || row >= static_cast<int>(pairs.size())) return false;
  pair = pairs[static_cast<std::size_t>(row)];
  return true;
}

// The panel shows the entry of the block with the subject and the teacher,
// or nothing.
void ShowPairInPanel(WindowHandle dialog, int block, int subject, int teacher) {
  EmptyChoicePanel(dialog);
  const model::ConstWords entry = FindBlockEntry(block, subject, teacher);
  if (entry != nullptr) ShowBlockInChoicePanel(dialog, EntryOffset(entry));
}

void RepaintWorkWindow() {
  const WindowHandle work = services::ShellState().workWindow;
  if (work != platform::kNoWindow) platform::InvalidateWindow(work);
}

// ---- The lists.

// 600 and the totals of the current teacher, all its classes counted.
void FillTeacherClassesList(WindowHandle dialog) {
  const WindowHandle list = Item(dialog, kTeacherClasses);
  platform::ListReset(list);
  print::PeriodTotals totals;
  if (ValidTeacher(D().teacher)) {
    for (const ClassCell& pair : ClassesOfRow(kTeacherClassesMode, D().teacher)) {
      platform::ListAddItem(list, std::string(1, AbbreviationLetter(model::kSubjects, pair.element)));
      totals.Add(pair.element);
    }
  }
  platform::SetItemText(dialog, kTeacherTotals, print::PeriodTotalsText(totals, "/"));
  platform::EnableItem(dialog, kDeleteClass, false);
  platform::EnableItem(dialog, kUntieClass, false);
  if (totals.periods[0] + totals.periods[1] > model::CellsPerWeek()) services::ShowErrorById(kStrTooManyClasses);
  platform::SetItemText(dialog, kRemaining, std::to_string(model::TotalRemainingClasses()));
  platform::SetItemText(dialog, kTeacherRow, "");
}

void ShowClassTeacher(WindowHandle dialog) {
  const int teacher = D().teacher;
  if (!ValidTeacher(teacher)) return;
  platform::SetItemText(dialog, kTeacherLabel, CodeAndLevel(model::kTeachers, teacher));
  Status(dialog, platform::Utf8From1252(ui::ElementShortDescription(model::kTeachers, teacher)));
  FillTeacherClassesList(dialog);
}

// 500: the teachers of the current subject, one row per class.
void FillSubjectTeachersList(WindowHandle dialog) {
  const WindowHandle list = Item(dialog, kSubjectClasses);
  platform::ListReset(list);
  const int subject = ClassDialogSubject();
  if (!ValidSubject(subject)) return;
  platform::SetItemText(dialog, kSubjectLabel, CodeAndLevel(model::kSubjects, subject));
  platform::SetItemText(dialog, kSubjectRow, "");
  for (const ClassCell& pair : ClassesOfRow(kSubjectTeachersMode, subject)) {
    platform::ListAddItem(list, std::string(1, AbbreviationLetter(model::kTeachers, pair.element)));
  }
}

// 200: the classes of the current subject in the blocks, by their groups.
void FillSubjectClassesList(WindowHandle dialog) {
  const int subject = ClassDialogSubject();
  if (subject < 0) return;
  FillClassesByGroup(Item(dialog, kList200), subject);
  platform::SetItemText(dialog, kLabel199, CodeAndLevel(model::kSubjects, subject));
  platform::SetItemText(dialog, kRow201, "");
}

// 104: the subject's classes in the blocks and those still without teacher.
void ShowSubjectNumbers(WindowHandle dialog) {
  const int subject = ClassDialogSubject();
  if (!ValidSubject(subject)) return;
  platform::SetItemText(dialog, kSubjectTotals,
                        std::to_string(SubjectClassTotal(subject)) + "-" + std::to_string(model::RemainingClassesOfSubject(subject)));
}

void ShowSubjectTotals(WindowHandle dialog) {
  if (!ValidSubject(ClassDialogSubject())) return;
  Status(dialog, ui::ElementDescription(model::kSubjects, ClassDialogSubject()));
  ShowSubjectNumbers(dialog);
}

int UsedSubjectListIndex(int subject) {
  const std::vector<int>& subjects = D().subjects;
  return static_cast<int>(std::find(subjects.begin(), subjects.end(), subject) - subjects.begin());
}

// 100: the subjects reordered by the teachers' preference, the one that was
// selected selected again.
void RefillUsedSubjectList(WindowHandle dialog) {
  const int row = Current(dialog, kList100);
  std::vector<int>& subjects = D().subjects;
  const int kept = row >= 0 && row < static_cast<int>(subjects.size()) ? subjects[static_cast<std::size_t>(row)] : -1;
  ReorderSubjectsByRemaining(kTeacherClassesMode);
  subjects.clear();
  for (int position : ClassTeacherWindow().usedSubjects) subjects.push_back(model::ElementAtOrderPosition(model::kSubjects, position));
  const WindowHandle list = Item(dialog, kList100);
  platform::ListReset(list);
  const bool names = ui::ListShowsNames(model::kSubjects);
  for (int s : subjects) platform::ListAddItem(list, std::string(1, LetterOf(model::kSubjects, s, names)));
  const int again = UsedSubjectListIndex(kept);
  if (kept < 0 || again >= static_cast<int>(subjects.size())) return;
  platform::SetListCurrent(list, again);
  ShowRowNumber(dialog, kRow101, again + 1);
  Status(dialog, ui::ElementDescription(model::kSubjects, kept));
}

// "T" and "P": the columns of the total and of the pending classes.
void ShowSubjectListCaption(WindowHandle dialog) {
  const bool total = Ticked(dialog, kShowTotal);
  const bool pending = Ticked(dialog, kShowPending);
  std::string caption = services::LoadResString(kStrSubjects) + ": ";
  if (total) caption += services::LoadResString(kStrTotal);
  if (total && pending) caption += "-";
  if (pending) caption += services::LoadResString(kStrPending);
  platform::SetItemText(dialog, kSubjectCaption, caption);
}

void ShowSubjectColumns(WindowHandle dialog) {
  ShowSubjectListCaption(dialog);
  ui::SetElementListColumnWide(Item(dialog, kList100), model::kSubjects, ClassSubjectColumnsWidth(dialog));
  platform::RedrawList(Item(dialog, kList100));
}

// ---- Choices.

// A double click on a subject: the teacher gets one more class of it, of
// no block, while the subject has classes without teacher.
void GiveClass(WindowHandle dialog, int subject) {
  const int teacher = D().teacher;
  const int pending = model::RemainingClassesOfSubject(subject);
  if (!ValidTeacher(teacher) || pending <= 0) return;
  if (model::InsertTeacherClassPair(teacher, subject, model::kUnassignedClass) == 0) return;
  model::SortTeacherClassList(teacher, 1);
  ChangeSubjectClassCount(subject, 1);
  model::BuildSubjectTeacherIndex(1);
  ShowClassTeacher(dialog);
  ShowSubjectNumbers(dialog);
  platform::RedrawList(Item(dialog, kList100));
  RepaintWorkWindow();
  WarnAfterGivingClass(teacher, subject, pending);
}

void ChooseSubject(WindowHandle dialog, bool twice) {
  const int row = Current(dialog, kList100);
  if (row < 0 || row >= static_cast<int>(D().subjects.size())) return;
  ShowRowNumber(dialog, kRow101, row + 1);
  const int subject = D().subjects[static_cast<std::size_t>(row)];
  ClassDialogSubject() = subject;
  if (RequestGoToBlocks(dialog, model::kSubjects, subject)) return;
  EmptyChoicePanel(dialog);
  ShowSubjectTotals(dialog);
  FillSubjectClassesList(dialog);
  if (twice) GiveClass(dialog, subject);
  FillSubjectTeachersList(dialog);
}

void ChooseTeacher(WindowHandle dialog) {
  const int row = Current(dialog, kTeacherList);
  if (row < 0) return;
  ShowRowNumber(dialog, kTeacherNumber, row + 2);
  D().teacher = model::ElementAtOrderPosition(model::kTeachers, row + 1);
  if (RequestGoToBlocks(dialog, model::kTeachers, D().teacher)) return;
  ShowClassTeacher(dialog);
}

// The teacher into a class without one: one of its classes of the subject
// of no block is tied to the block, after one is given to it when it has
// none and the subject still has classes without teacher.
bool TieClass(const BlockClass& c, int teacher, BlockChangeScope& scope) {
  const model::Words entry = ClassWords(c.offset);
  if (!TeacherFitsClass(entry, c.block, teacher)) {
    services::ShowErrorById(kStrTeacherInBlock);
    return false;
  }
  if (model::FillTeacherClassPair(teacher | model::kMarkedClass, c.subject, c.block) == 0) {
    if (model::RemainingClassesOfSubject(c.subject) < 1) {
      services::ShowErrorById(kStrNotTaught);
      return false;
    }
    if (model::InsertTeacherClassPair(teacher, c.subject, model::kUnassignedClass) == 0) return false;
    model::SortTeacherClassList(teacher, 1);
    ChangeSubjectClassCount(c.subject, 1);
    model::BuildSubjectTeacherIndex(1);
    if (model::FillTeacherClassPair(teacher | model::kMarkedClass, c.subject, c.block) == 0) return false;
  }
  units::OfferTeacherAsTutor(c.subject, FirstGroupOf(c), 0, teacher);
  scope.Changed(c.block);
  model::SetEntryTeacher(entry + 2 * model::kWordBytes, teacher);
  model::MarkDataModified();
  model::BuildSubjectTeacherIndex(1);
  model::UpdateEntryFlagBits(model::kBlockTable);
  return true;
}

// A double click on a class of 200: the chosen teacher in, or the teacher
// it has out.
void ToggleClass(WindowHandle dialog, const BlockClass& c) {
  const int teacher = D().teacher;
  if (model::IsValidBlock(ChoicePanel().block) == 0 || !ValidTeacher(teacher)) return;
  BlockChangeScope scope;
  if (!scope.Allow(c.block)) return;
  if (c.teacher == 0) {
    if (!TieClass(c, teacher, scope)) return;
  } else {
    if (!UntieEntryTeacher(ClassWords(c.offset), c.block, true)) return;
    scope.Changed(c.block);
  }
  for (int id : {kList200, kList100}) platform::RedrawList(Item(dialog, id));
  FillTeacherClassesList(dialog);
  FillSubjectTeachersList(dialog);
  ShowSubjectNumbers(dialog);
  ui::RepaintChoiceRows(dialog);
  RepaintBlocksPane();
}

void ChooseClass(WindowHandle dialog, bool twice) {
  const int row = Current(dialog, kList200);
  if (row < 0) return;
  ShowRowNumber(dialog, kRow201, row + 1);
  BlockClass c;
  if (!ClassAt(ClassRowOffset(Item(dialog, kList200), row), c)) return;
  EmptyChoicePanel(dialog);
  ShowBlockInChoicePanel(dialog, c.offset);
  const int group = FirstGroupOf(c);
  Status(dialog, group < 0 ? NoGroupText() : ui::ElementDescription(model::kGroups, group));
  if (RequestGoToBlocks(dialog, model::kGroups, group < 0 ? model::ElementCountOfKind(model::kGroups) : group)) return;
  if (twice) ToggleClass(dialog, c);
}

// 500: a teacher of the subject; a double click makes it the chosen one.
void ChooseSubjectTeacher(WindowHandle dialog, bool twice) {
  const int row = Current(dialog, kSubjectClasses);
  if (row < 0) return;
  ShowRowNumber(dialog, kSubjectRow, row + 1);
  ClassCell pair;
  if (!PairAt(kSubjectClasses, row, pair)) return;
  ShowPairInPanel(dialog, pair.classWord & kPairBlockBits, ClassDialogSubject(), pair.element);
  Status(dialog, ui::ElementDescription(model::kTeachers, pair.element));
  const int position = model::OrderPositionOf(model::kTeachers, pair.element);
  if (!twice || position < 1) return;
  platform::SetListCurrent(Item(dialog, kTeacherList), position - 1);
  SendSelectionChange(dialog, kTeacherList);
}

// 600: a class of the teacher; a double click makes its subject the
// current one.
void ChooseTeacherClass(WindowHandle dialog, int row, const ClassCell& pair, bool twice) {
  const int subject = pair.element;
  const int block = pair.classWord & kPairBlockBits;
  ShowPairInPanel(dialog, block, subject, D().teacher);
  Status(dialog, ui::ElementDescription(model::kSubjects, subject));
  platform::EnableItem(dialog, kDeleteClass, block == 0);
  platform::EnableItem(dialog, kUntieClass, block != 0);
  const int at = UsedSubjectListIndex(subject);
  if (!twice || row < 0 || at >= static_cast<int>(D().subjects.size())) return;
  platform::SetListCurrent(Item(dialog, kList100), at);
  ShowRowNumber(dialog, kRow101, at + 1);
  ClassDialogSubject() = subject;
  ShowSubjectTotals(dialog);
  FillSubjectClassesList(dialog);
  FillSubjectTeachersList(dialog);
}

// "Quitar bloque": the teacher leaves the block entry of the class, which
// stays its class of no block. Nothing is asked or told about the units the
// block generated; the block is marked changed after them all the same.
void UntieTeacherClass(WindowHandle dialog, const ClassCell& pair) {
  const int block = pair.classWord & kPairBlockBits;
  const model::Words entry = block == 0 ? nullptr : FindBlockEntry(block, pair.element, D().teacher);
  if (entry == nullptr || !UntieEntryTeacher(entry, block, false)) return;
  model::MarkBlockChangedAfterGeneration(block);
  for (int id : {kTeacherClasses, kList200}) platform::RedrawList(Item(dialog, id));
  ui::RepaintChoiceRows(dialog);
  platform::EnableItem(dialog, kDeleteClass, true);
  platform::EnableItem(dialog, kUntieClass, false);
  RepaintBlocksPane();
}

// "Borrar clase": a class of no block of the subject leaves the teacher.
void DeleteTeacherClass(WindowHandle dialog, const ClassCell& pair) {
  const int subject = pair.element;
  if ((pair.classWord & kPairBlockBits) != 0 || model::RemoveUnassignedClassPair(D().teacher, subject) == 0) return;
  ChangeSubjectClassCount(subject, -1);
  FillTeacherClassesList(dialog);
  model::BuildSubjectTeacherIndex(1);
  FillSubjectTeachersList(dialog);
  ShowSubjectNumbers(dialog);
  platform::RedrawList(Item(dialog, kList100));
  RepaintWorkWindow();
}

// The class selected in 600 for its list, "Borrar clase" or "Quitar bloque".
void TeacherClassCommand(WindowHandle dialog, int id, bool twice) {
  const int row = Current(dialog, kTeacherClasses);
  ClassCell pair;
  if (row >= 0) ShowRowNumber(dialog, kTeacherRow, row + 1);
  if (row >= 0 && PairAt(kTeacherClasses, row, pair)) {
    if (id == kTeacherClasses) ChooseTeacherClass(dialog, row, pair, twice);
    if (id == kUntieClass) UntieTeacherClass(dialog, pair);
    if (id == kDeleteClass) DeleteTeacherClass(dialog, pair);
  }
  platform::FocusItem(dialog, kTeacherClasses);
}

// ---- Commands.

void SetReordering(WindowHandle dialog, bool on) {
  const std::uint8_t byte = services::pref::Byte(kClassListOrderPreference);
  services::pref::SetByte(kClassListOrderPreference,
                          static_cast<std::uint8_t>(on ? byte | kTeachersReorderBit : byte & ~kTeachersReorderBit));
  RefillUsedSubjectList(dialog);
}

void Resize(WindowHandle dialog, int size) { ChangeSize(dialog, size, std::max(Current(dialog, kTeacherList), 0) + 1); }

void LayoutCommand(WindowHandle dialog, int id) {
  const int kind = D().focusedKind;
  if (id == ui::kCmdToggleNames) {
    if (kind == model::kGroups || ui::ToggleListNames(dialog, id, kind) == 0) return;
    if (kind == model::kSubjects) RefillUsedSubjectList(dialog);
    if (kind == model::kTeachers) RefillTeacherChoiceList(dialog);
    return;
  }
  const int extra = D().focusedList == kList100 ? ClassSubjectColumnsWidth(dialog) : 0;
  ui::HandleListLayoutCommandFor(dialog, id, kind, false, kind, D().focusedList, extra);
}

// Enter: a double click on the focused list of subjects or classes.
void EnterKey(WindowHandle dialog) {
  if (platform::ItemFocused(dialog, kList100)) ChooseSubject(dialog, true);
  if (platform::ItemFocused(dialog, kList200)) ChooseClass(dialog, true);
  if (platform::ItemFocused(dialog, kSubjectClasses)) ChooseSubjectTeacher(dialog, true);
  if (platform::ItemFocused(dialog, kTeacherClasses)) TeacherClassCommand(dialog, kTeacherClasses, true);
}

bool ListCommand(WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  const int code = m.notifyCode;
  if (code == platform::notify::kListSetFocus) {
    if (id == kTeacherList) Focus(dialog, id, model::kTeachers);
    if (id == kList100) Focus(dialog, id, model::kSubjects);
    if (id == kList200) Focus(dialog, id, model::kGroups);
    return id == kTeacherList || id == kList100 || id == kList200;
  }
  const bool twice = code == platform::notify::kListDoubleClick;
  if (code != platform::notify::kListSelChange && !twice) return false;
  switch (id) {
    case kTeacherList:
      if (!twice) ChooseTeacher(dialog);
      return true;
    case kList100: ChooseSubject(dialog, twice); return true;
    case kList200: ChooseClass(dialog, twice); return true;
    case kSubjectClasses: ChooseSubjectTeacher(dialog, twice); return true;
    case kTeacherClasses: TeacherClassCommand(dialog, id, twice); return true;
    default: return false;
  }
}

std::intptr_t OnCommand(WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  if (id >= ui::kFirstChoiceRow && id < ui::kFirstChoiceRow + ui::CountChoiceRows(dialog)) {
    if (PanelRowCommand(dialog, id - ui::kFirstChoiceRow, m.notifyCode == platform::notify::kStaticDoubleClicked, false) >= 0) {
      ui::RepaintChoiceRows(dialog);
    }
    return 1;
  }
  if (m.commandSource == platform::CommandSource::Control && ListCommand(dialog, m)) return 1;
  if (CommonCommand(dialog, id)) return 1;
  switch (id) {
    case kEnterKey: EnterKey(dialog); break;
    case kClose: CloseKeepingPlace(dialog, kAssignDialogClosed); break;
    case kLarger: Resize(dialog, 1); break;
    case kSmaller: Resize(dialog, 0); break;
    case kSizeKey: Resize(dialog, platform::IsKeyHeld(platform::key::kControl) ? 0 : 1); break;
    case kOrderFinal: SetReordering(dialog, true); break;
    case kOrderData: SetReordering(dialog, false); break;
    case kShowTotal:
    case kShowPending: ShowSubjectColumns(dialog); break;
    case kDeleteClass:
    case kUntieClass: TeacherClassCommand(dialog, id, false); break;
    default: LayoutCommand(dialog, id); break;
  }
  return 1;
}

std::intptr_t OnCreate(WindowHandle dialog, int parameter) {
  Place(dialog);
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kClassTeacherHelp;
  Request() = 0;
  EmptyChoicePanel(dialog);
  UseStatusFont(dialog);
  ui::SetElementListColumn(Item(dialog, kList100), model::kSubjects, model::kSubjects);
  RefillUsedSubjectList(dialog);
  const int subjects = static_cast<int>(D().subjects.size());
  SelectRow(dialog, kList100, UsedSubjectListIndex(ClassDialogSubject()), subjects);
  ChooseSubject(dialog, false);
  platform::FocusItem(dialog, kList100);
  Focus(dialog, kList100, model::kSubjects);
  D().teacher = -1;
  FillTeacherChoiceList(dialog);
  const int position = parameter & 0xFFFF;
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  SelectRow(dialog, kTeacherList, position >= 1 ? position - 1 : 0, teachers - 1);
  ChooseTeacher(dialog);
  ShowSubjectListCaption(dialog);
  platform::EnableItem(dialog, kLarger, D().size == 0);
  platform::EnableItem(dialog, kSmaller, D().size == 1);
  SendReturnToEnterKey(dialog);
  return 0;
}

}  // namespace
}  // namespace class_dialog

namespace assign {

int& ClassDialogSubject() {
  static int subject = 0;
  return subject;
}

int ClassSubjectColumnsWidth(platform::WindowHandle dialog) {
  const int cw = ui::ListCharWidth();
  const bool total = platform::ItemCheck(dialog, kShowTotal) == platform::CheckState::Checked;
  const bool pending = platform::ItemCheck(dialog, kShowPending) == platform::CheckState::Checked;
  return (total ? 3 * cw : 0) + (pending ? (total ? 4 : 3) * cw : 0);
}

std::intptr_t ClassTeacherProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return class_dialog::OnCreate(m.window, static_cast<int>(m.createParam));
    case platform::Msg::Command: return class_dialog::OnCommand(m.window, m);
    default: return HandleAssignRowMessage(m) ? 1 : 0;
  }
}

}  // namespace assign

GoToBlocks OpenClassTeacherDialog(platform::WindowHandle owner, int teacher) {
  if (model::BuildTeacherClassLists() == 0) {
    model::ReleaseClassTeacherTables(0);
    return {};
  }
  // The subjects' order and the used-subject list the reordering works on.
  ClassTeacherWindowState& lists = ClassTeacherWindow();
  lists.positionBefore = SubjectDisplayPositions();
  lists.usedSubjects = BuildUsedSubjectList();
  model::SortAllTeacherClassLists(1);
  model::BuildSubjectTeacherIndex(1);
  const int position = teacher >= 1 && teacher < model::ElementCountOfKind(model::kTeachers) ? model::OrderPositionOf(model::kTeachers, teacher) : 0;
  const GoToBlocks go = OpenAssignmentDialog(owner, AssignBy::TeacherClasses, position);
  model::ReleaseClassTeacherTables(0);
  lists.positionBefore.clear();
  lists.usedSubjects.clear();
  return go;
}

}  // namespace blocks
