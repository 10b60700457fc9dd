// The dialog "AnadeUnidadSimple" of the units window.
#include "units/dialogs/simple_unit_dialog.h"

#include <algorithm>
#include <string>
#include <utility>

#include "model/lists/unit_chain_members.h"
#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/dialog_keys.h"
#include "ui/element_list.h"
#include "ui/element_list_editing.h"
#include "ui/element_row_texts.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"
#include "ui/record_grid.h"
#include "units/links/unit_words.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr const char* kSimpleTemplate = "AnadeUnidadSimple";
constexpr const char* kLargerSimpleTemplate = "AnadeUnidadSimple1";
constexpr int kSimpleSubjects = 100;
constexpr int kSimpleGroups = 101;
constexpr int kSimpleTeachers = 103;
constexpr int kSimpleClassLine = 108;
constexpr int kSimpleTeacherShown = 109;
constexpr int kSimpleClassUnit = 120;
constexpr int kSimpleDescription = 123;
constexpr int kSimpleUnitLabel = 124;
constexpr int kSimpleClassList = 210;
constexpr int kSimpleDeleteClass = 402;
constexpr int kSimpleWithoutTeacher = 600;
constexpr int kSimpleWithTeacher = 601;
constexpr int kSimpleGroupTotal = 602;
constexpr int kSimpleSearch = 990;  // + the list's offset from 100
constexpr int kSimpleHint = 1102;
constexpr int kSimpleLeave = 2;
constexpr int kSimpleEnter = 1;
constexpr int kSimpleHelp = 31010;
constexpr int kSimpleLayoutByte = 399;
constexpr std::uint8_t kSimpleLayoutBit = 0x40;
constexpr int kSimpleListLayout = 144;  // + kind
constexpr int kSimpleLeft = -2;
constexpr int kSimpleGridEntryStart = 1;  // the grid's first cell is the placement
constexpr int kStrSimpleUnitCaption = 4306;         // "Unidad"
constexpr int kStrSimpleDeleteClass = 4392;     // "Suprimir unidad clase cursor"
constexpr const char* kSimpleNoTeacher = "S.PR.";

// One line of the class list. Its index in the classes vector is also its row in the list, so the
// two must be refilled together.
struct SimpleUnitClass {
  int unit = 0;
  int subject = 0;
  int firstGroup = -1;
  int firstCell = 0;  // the cell of its subject in the unit's grid
};

struct SimpleUnitDialog {
  // Position in the subject list, not a subject number; -1 selects nothing when the dialog opens.
  int subjectPosition = -1;
  int listKind = kRecordsOfUnits;  // the simple blocks (4) or units (6) added
  std::vector<SimpleUnitClass> classes;
  // Called only when blocks are listed. If it is empty, deleting a block does nothing.
  std::function<bool(int block)> deleteBlock;
};
// One shared state, which also survives the change of layout because it is reset only when
// RunSimpleUnitDialog ends.
SimpleUnitDialog& S() {
  static SimpleUnitDialog state;
  return state;
}

// The -1 for other controls also serves callers as the test for whether a control is one of the
// three element lists.
int SimpleKindOf(int control) {
  switch (control) {
    case kSimpleSubjects: return model::kSubjects;
    case kSimpleGroups: return model::kGroups;
    case kSimpleTeachers: return model::kTeachers;
    default: return -1;
  }
}

// Lists show elements in their sort order, so a row has to be turned into an element number before
// it is used. A row out of range, such as that of an empty selection, gives -1.
int SimpleElementAtRow(int kind, int row) {
  return row >= 0 && row < model::ElementCountOfKind(kind) ? model::ElementAtOrderPosition(kind, row) : -1;
}

int SimpleCurrentOf(WindowHandle dialog, int control) {
  return SimpleElementAtRow(SimpleKindOf(control), platform::ListCurrent(platform::DialogItem(dialog, control)));
}

// The group list allows several selections, so the caret tells which group the user touched last.
int SimpleCaretOf(WindowHandle dialog, int control) {
  return SimpleElementAtRow(SimpleKindOf(control), platform::ListCaret(platform::DialogItem(dialog, control)));
}

std::vector<int> SimpleChosenGroups(WindowHandle dialog) {
  std::vector<int> groups;
  for (int row : platform::ListSelectedItems(platform::DialogItem(dialog, kSimpleGroups))) {
    const int group = SimpleElementAtRow(model::kGroups, row);
    if (group >= 0) groups.push_back(group);
  }
  return groups;
}

void SimpleDescribeIn(WindowHandle dialog, int kind, int element) {
  char text[200] = {};
  // A negative element leaves the text empty, which clears the description line.
  if (element >= 0) model::DescribeElementShort(element, kind, text);
  platform::SetItemText(dialog, kSimpleDescription, platform::Utf8From1252(text));
}

// The entries of the selected subject without and with teacher among the
// valid units, and the units that name the group at the caret.
void CountSubjectAndGroupClasses(WindowHandle dialog) {
  const int subject = SimpleCurrentOf(dialog, kSimpleSubjects);
  const int group = SimpleCaretOf(dialog, kSimpleGroups);
  int without = 0;
  int with = 0;
  int total = 0;
  // Units and blocks are numbered from 1.
  for (int unit = 1; unit <= RecordCountOf(S().listKind); ++unit) {
    if (!RecordCountsOf(S().listKind, unit)) continue;
    bool named = false;
    for (const EntryWords& e : ReadRecordWords(S().listKind, unit).entries) {
      // Only the low 12 bits hold the subject and the low 9 the teacher, with teacher 0 meaning
      // none. A subject word of 0x2005 therefore counts for subject 5. With no subject selected,
      // -1 matches no masked value and both counts stay 0.
      if ((e.subject & 0xFFF) == subject) ++((e.teacher & 0x1FF) == 0 ? without : with);
      const int times = static_cast<int>(std::count(e.groups.begin(), e.groups.end(), group));
      // A multiple group counts once for each time it is named, any other group once per unit.
      // Named in two entries of one unit, the first kind adds 2 and the second adds 1.
      total += model::IsMultipleGroup(group) != 0 ? times : 0;
      named = named || times > 0;
    }
    if (named && model::IsMultipleGroup(group) == 0) ++total;
  }
  platform::SetItemInt(dialog, kSimpleWithoutTeacher, without);
  platform::SetItemInt(dialog, kSimpleWithTeacher, with);
  platform::SetItemInt(dialog, kSimpleGroupTotal, total);
}

// The pointer leads into S().classes and is valid only until FillSimpleTeacherClasses clears that
// vector.
const SimpleUnitClass* SimpleClassAtCursor(WindowHandle dialog) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, kSimpleClassList));
  return row >= 0 && row < static_cast<int>(S().classes.size()) ? &S().classes[static_cast<std::size_t>(row)] : nullptr;
}

// Only a record that consists of this one class may go, since deleting takes the whole record. The
// low byte of its room word must also be 0. The first check guarantees exactly one entry, so
// front() has something to read.
bool SimpleRemovableClass(const SimpleUnitClass* c) {
  if (c == nullptr || !IsLoneSingleEntryRecord(S().listKind, c->unit)) return false;
  return (ReadRecordWords(S().listKind, c->unit).entries.front().room & 0xFF) == 0;
}

void UpdateSimpleUnitControls(WindowHandle dialog) {
  platform::EnableItem(dialog, kSimpleDeleteClass, SimpleRemovableClass(SimpleClassAtCursor(dialog)));
  const bool subject = SimpleCurrentOf(dialog, kSimpleSubjects) >= 0;
  // Adding a class needs a subject, so the teacher list and its search command stay disabled until
  // one is selected.
  platform::EnableItem(dialog, kSimpleTeachers, subject);
  platform::EnableItem(dialog, kSimpleSearch + 3, subject);
}

// One line per entry of the teacher in the valid units: the subject and the
// entry's first group.
void FillSimpleTeacherClasses(WindowHandle dialog, int teacher) {
  std::vector<SimpleUnitClass>& classes = S().classes;
  classes.clear();
  for (int unit = 1; unit <= RecordCountOf(S().listKind); ++unit) {
    if (!RecordCountsOf(S().listKind, unit)) continue;
    const UnitWords words = ReadRecordWords(S().listKind, unit);
    int cell = kSimpleGridEntryStart;
    for (std::size_t i = 0; i < words.entries.size(); ++i) {
      const int entryCell = cell;
      // Advanced before the teacher test, so that skipped entries still move the position. If the
      // first entry has 2 groups, it starts at cell 1 and the next at 1 + kEntryFixedWords + 2.
      cell += model::kEntryFixedWords + static_cast<int>(words.entries[i].groups.size());
      if ((words.entries[i].teacher & 0x1FF) != teacher) continue;
      int firstGroup = -1;
      // An entry without groups takes the first group of the nearest later entry that has one.
      // With groups {}, {} and {8, 9}, all three entries show 8. If none follows, -1 remains and
      // the line ends after the dash.
      for (std::size_t j = i; j < words.entries.size() && firstGroup < 0; ++j) {
        if (!words.entries[j].groups.empty()) firstGroup = words.entries[j].groups.front();
      }
      classes.push_back({unit, words.entries[i].subject & 0xFFF, firstGroup, entryCell});
    }
  }
  const WindowHandle list = platform::DialogItem(dialog, kSimpleClassList);
  platform::ListReset(list);
  for (const SimpleUnitClass& c : classes) {
    std::string line = ui::ElementAbbreviation(model::kSubjects, c.subject) + " - ";
    if (c.firstGroup >= 0) line += ui::ElementAbbreviation(model::kGroups, c.firstGroup);
    platform::ListAddItem(list, platform::Utf8From1252(line));
  }
  // The reset list no longer has the old cursor line, so the delete button must be judged again.
  UpdateSimpleUnitControls(dialog);
}

void OnSimpleTeacherSelected(WindowHandle dialog) {
  const int teacher = SimpleCurrentOf(dialog, kSimpleTeachers);
  if (teacher < 0) return;
  const ui::ElementRowParts parts = ui::ElementRowTexts(model::kTeachers, teacher, false);
  // Teacher 0 stands for no teacher and gets a fixed text. The class list then shows the entries
  // that have no teacher.
  platform::SetItemText(dialog, kSimpleTeacherShown, teacher == 0 ? std::string(kSimpleNoTeacher) : platform::Utf8From1252(parts.first + " " + parts.level));
  SimpleDescribeIn(dialog, model::kTeachers, teacher);
  FillSimpleTeacherClasses(dialog, teacher);
}

// The class's unit in the grid, scrolled to the class.
void ShowSimpleClassInGrid(WindowHandle dialog, const SimpleUnitClass& c) {
  ui::RecordGridState& grid = ui::RecordGrid();
  grid.recordShown = c.unit;
  grid.selectedCell = -1;
  const int cells = static_cast<int>(ui::RecordCells(RecordListAt(S().listKind, c.unit)).size());
  // Scrolls to the class but not past the end. With 30 cells, 12 of them visible, a class at cell
  // 25 gives 18; if all cells fit, the result is 0.
  grid.firstCell = std::clamp(c.firstCell, 0, std::max(cells - grid.visibleCells, 0));
  platform::InvalidateWindow(platform::DialogItem(dialog, ui::kRecordGridControl));
}

void OnSimpleClassSelected(WindowHandle dialog) {
  const SimpleUnitClass* c = SimpleClassAtCursor(dialog);
  if (c == nullptr) return;
  // The line number shown starts at 1, while the list's rows start at 0.
  platform::SetItemInt(dialog, kSimpleClassLine, platform::ListCurrent(platform::DialogItem(dialog, kSimpleClassList)) + 1);
  platform::SetItemInt(dialog, kSimpleClassUnit, c->unit);
  SimpleDescribeIn(dialog, model::kSubjects, c->subject);
  ShowSimpleClassInGrid(dialog, *c);
  UpdateSimpleUnitControls(dialog);
}

// Adds a record of one entry from the selected subject, teacher and groups; the groups may be
// none.
void AddSimpleForTeacher(WindowHandle dialog) {
  const int subject = SimpleCurrentOf(dialog, kSimpleSubjects);
  const int teacher = SimpleCurrentOf(dialog, kSimpleTeachers);
  if (subject < 0 || teacher < 0) return;
  // A record number of 0 means that nothing was added, and the dialog then closes.
  if (AddSimpleRecord(S().listKind, subject, teacher, SimpleChosenGroups(dialog)) == 0) {
    platform::EndDialog(dialog, kSimpleLeft);
    return;
  }
  // The new record belongs in this teacher's list and may change the totals, so both are worked
  // out again.
  FillSimpleTeacherClasses(dialog, teacher);
  CountSubjectAndGroupClasses(dialog);
}

void DeleteSimpleClassAtCursor(WindowHandle dialog) {
  const SimpleUnitClass* c = SimpleClassAtCursor(dialog);
  // Checked again here, so that the deletion does not depend on the button's state being up to
  // date.
  if (!SimpleRemovableClass(c)) return;
  // Blocks are deleted through the caller's function, units directly in the model. A missing
  // function counts as not deleted, and nothing is then marked as modified or refreshed.
  const bool deleted = S().listKind == kRecordsOfBlocks ? S().deleteBlock && S().deleteBlock(c->unit) : model::DeleteUnit(c->unit);
  if (!deleted) return;
  model::Model().modifiedFlags |= 0x3FB;
  // The grid must let go of the deleted record's number. No record has the number 0.
  ui::RecordGrid().recordShown = 0;
  platform::InvalidateWindow(platform::DialogItem(dialog, ui::kRecordGridControl));
  // From here on c must not be used, because refilling the list clears the vector it points into.
  FillSimpleTeacherClasses(dialog, SimpleCurrentOf(dialog, kSimpleTeachers));
  CountSubjectAndGroupClasses(dialog);
}

bool SimpleLargerLayout() { return services::pref::AnyBit(kSimpleLayoutByte, kSimpleLayoutBit); }

// "Tamaño (f11)": the other layout opens with the groups chosen (kept in
// the element mark array) and the subject.
void SwitchSimpleLayout(WindowHandle dialog) {
  std::uint8_t* marks = model::ElementMarkArray();
  // The marks are indexed by group number, not by row. Old ones are cleared first, otherwise
  // groups chosen earlier would come back selected.
  std::fill(marks, marks + model::ElementCountOfKind(model::kGroups), 0);
  for (int group : SimpleChosenGroups(dialog)) marks[group] = 1;
  S().subjectPosition = platform::ListCurrent(platform::DialogItem(dialog, kSimpleSubjects));
  // Toggled before reopening, because the Create handler reads this bit to decide how to place the
  // dialog.
  services::pref::ToggleBits(kSimpleLayoutByte, kSimpleLayoutBit);
  platform::ReopenInOtherLayout(dialog);
}

void SimpleLeave(WindowHandle dialog) {
  // Only the larger layout's position is remembered; the smaller one is centred each time it
  // opens.
  if (SimpleLargerLayout()) services::RememberDialogPosition(dialog);
  platform::EndDialog(dialog, kSimpleLeft);
}

// The height is set before the rows are added. Each kind has a layout of its own, numbered 144
// plus the kind.
void FillSimpleList(WindowHandle dialog, int control) {
  const int kind = SimpleKindOf(control);
  const WindowHandle list = platform::DialogItem(dialog, control);
  platform::SetListItemHeight(list, ui::ListRowHeight(kSimpleListLayout + kind));
  ui::FillElementList(list, kind, kSimpleListLayout + kind);
}

std::intptr_t OnCreateSimpleUnit(WindowHandle dialog) {
  if (SimpleLargerLayout()) {
    services::PlaceDialogNearOwner(dialog);
  } else {
    services::CentreDialog(dialog);
  }
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kSimpleHelp;
  for (int control : {kSimpleSubjects, kSimpleGroups, kSimpleTeachers}) FillSimpleList(dialog, control);
  const WindowHandle groups = platform::DialogItem(dialog, kSimpleGroups);
  // Selects the groups marked in the element mark array. After a change of layout
  // SwitchSimpleLayout has set the marks; on the first opening they are what the array already
  // holds, so the caller has to leave it in a meaningful state.
  for (int row = 0; row < model::ElementCountOfKind(model::kGroups); ++row) {
    if (model::ElementMarkArray()[SimpleElementAtRow(model::kGroups, row)] != 0) platform::SetListSelected(groups, row, true);
  }
  if (S().subjectPosition >= 0) platform::SetListCurrent(platform::DialogItem(dialog, kSimpleSubjects), S().subjectPosition);
  platform::SetItemText(dialog, kSimpleUnitLabel, services::LoadResString(kStrSimpleUnitCaption));
  platform::SetItemText(dialog, kSimpleDeleteClass, services::LoadResString(kStrSimpleDeleteClass));
  ui::ShowAddEditHint(dialog, kSimpleHint);
  ui::ScrollDialogList(dialog);
  // Comes after the selections are restored, because the counts and the enabled controls depend on
  // them.
  CountSubjectAndGroupClasses(dialog);
  UpdateSimpleUnitControls(dialog);
  return 0;
}

void OnSimpleListCommand(WindowHandle dialog, int control, int notifyCode) {
  const int kind = SimpleKindOf(control);
  // Remembers the list last used, so that a layout command arriving later without a list of its
  // own can be applied to it.
  ui::ElementLists().context = {kSimpleListLayout + kind, control, kind};
  if (notifyCode == platform::notify::kListSelChange) {
    if (control == kSimpleTeachers) {
      OnSimpleTeacherSelected(dialog);
    } else {
      const int element = control == kSimpleGroups ? SimpleCaretOf(dialog, control) : SimpleCurrentOf(dialog, control);
      // Stores the position as the model's list cursor for this kind. Selecting a teacher takes
      // the other branch and leaves that cursor alone.
      if (element >= 0) model::SetListCursorOf(kind, model::OrderPositionOf(kind, element));
      SimpleDescribeIn(dialog, kind, element);
    }
    CountSubjectAndGroupClasses(dialog);
    UpdateSimpleUnitControls(dialog);
  }
  if (notifyCode != platform::notify::kListDoubleClick) return;
  // The shared add or edit action has the first say on a double click. Only when it declines does
  // a double click on a teacher add a class.
  if (ui::AddOrEditFromElementList(dialog, control, kind, kSimpleListLayout + kind, control == kSimpleGroups)) {
    CountSubjectAndGroupClasses(dialog);
  } else if (control == kSimpleTeachers) {
    AddSimpleForTeacher(dialog);
  }
}

std::intptr_t OnSimpleUnitCommand(WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  // The three element lists are taken out first, because what they do depends on the notification
  // code.
  if (SimpleKindOf(id) >= 0) {
    OnSimpleListCommand(dialog, id, m.notifyCode);
    return 1;
  }
  switch (id) {
    case ui::kRecordGridControl: ui::DialogGridClick(dialog); break;
    case kSimpleClassList:
      if (m.notifyCode == platform::notify::kListSelChange) OnSimpleClassSelected(dialog);
      break;
    case kSimpleEnter:
      // Enter adds a class only while the teacher list has the focus. Elsewhere it does nothing,
      // and it does not close the dialog.
      if (platform::WindowId(platform::FocusedWindow()) == kSimpleTeachers) AddSimpleForTeacher(dialog);
      break;
    case kSimpleDeleteClass: DeleteSimpleClassAtCursor(dialog); break;
    case kSimpleLeave: SimpleLeave(dialog); break;
    case kSimpleSearch: ui::SelectListItemByKey(dialog, kSimpleSubjects, model::kSubjects, false); break;
    case kSimpleSearch + 1: ui::SelectListItemByKey(dialog, kSimpleGroups, model::kGroups, true); break;
    // The search commands follow the list numbers: teachers are control 103, so their search is
    // 990 + 3 = 993.
    case kSimpleSearch + 3: ui::SelectListItemByKey(dialog, kSimpleTeachers, model::kTeachers, false); break;
    case ui::kLayoutKey: SwitchSimpleLayout(dialog); break;
    case ui::kNotesKey: ui::ToggleNotesEditor(); break;
    case services::kHelpCommand: services::ShowContextHelp(dialog); break;
    default: {
      const ui::DialogListContext& c = ui::ElementLists().context;
      // The context is shared by all element lists, so it is used only when it names one of this
      // dialog's three.
      if (SimpleKindOf(c.controlId) >= 0) ui::HandleListLayoutCommandFor(dialog, id, c.listId, c.controlId == kSimpleGroups, c.kind, c.controlId, 0);
      break;
    }
  }
  return 1;
}

std::intptr_t SimpleUnitProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateSimpleUnit(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr && SimpleKindOf(m.measureItem->controlId) >= 0) {
        ui::MeasureListItem(*m.measureItem, kSimpleListLayout + SimpleKindOf(m.measureItem->controlId), 0);
      }
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->controlId == ui::kRecordGridControl) {
        // The grid paints whatever record number was stored last, so changing the record takes
        // only a new number and an invalidated control.
        const int unit = ui::RecordGrid().recordShown;
        ui::PaintDialogGrid(m.window, *m.drawItem, RecordListAt(S().listKind, unit));
      } else if (m.drawItem != nullptr && SimpleKindOf(m.drawItem->controlId) >= 0) {
        const int kind = SimpleKindOf(m.drawItem->controlId);
        ui::DrawElementItem(*m.drawItem, static_cast<unsigned>(kind), ui::kColourBySelection, ui::kViewDialogs,
                            ui::ListRowWord(kSimpleListLayout + kind), 0);
      }
      return 1;
    case platform::Msg::VScroll: ui::ScrollDialogGrid(m.window, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command: return OnSimpleUnitCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace

// Appends a record with a single entry and returns the result of the append, which
// AddSimpleForTeacher reads as 0 for failure.
int AddSimpleRecord(int listKind, int subject, int teacher, const std::vector<int>& groups) {
  constexpr int kTaughtSubject = 0x2000;  // a block's subject word: its teacher was given
  // Only a block with a teacher gets the extra bit: subject 5 becomes 0x2005. Code that reads the
  // word back has to mask it with 0xFFF to get the subject.
  const int word = listKind == kRecordsOfBlocks && teacher != 0 ? subject | kTaughtSubject : subject;
  return AppendRecordOf(listKind, {EntryWords{0, word, teacher, groups}});
}

// A unit that stands alone: valid, without relations, the only one in its chain and with one
// entry. Validity is tested first, so that the later reads do not touch an invalid unit.
bool IsLoneSingleEntryUnit(int unit) {
  return model::IsValidUnit(unit) && model::RelationWords(unit).empty() && model::CountChainUnits(unit) == 1 &&
         ReadUnitWords(unit).entries.size() == 1;
}

bool IsLoneSingleEntryRecord(int listKind, int number) {
  if (listKind == kRecordsOfBlocks) {
    // For a block, having no second records takes the place of the tests on relations and chain.
    return model::IsValidBlock(number) && model::GetBlockSecondRecordCount(number) == 0 && ReadBlockWords(number).entries.size() == 1;
  }
  return IsLoneSingleEntryUnit(number);
}

int RunSimpleUnitDialog(WindowHandle owner, int subjectPosition, int listKind, std::function<bool(int block)> deleteBlock) {
  // Set before the dialog runs, because its Create handler and the counts read the list kind and
  // the subject position.
  S() = SimpleUnitDialog{subjectPosition, listKind, {}, std::move(deleteBlock)};
  // The list context is shared with other dialogs, so the caller's is put back once this one has
  // closed.
  const ui::DialogListContext previous = ui::ElementLists().context;
  const int result = services::RunDialogInModalLevel(SimpleLargerLayout() ? kLargerSimpleTemplate : kSimpleTemplate, owner,
                                                     SimpleUnitProcedure);
  ui::ElementLists().context = previous;
  // Also releases the caller's delete function, which may refer to things that do not outlive the
  // call.
  S() = SimpleUnitDialog{};
  return result == platform::kDialogFailed ? kSimpleLeft : result;
}

}  // namespace units
