// The rows of the assignment dialogs: the teacher list, the class lists in
// their four looks (normal, selected, done, done and selected), the history
// and the panel; the totals of a teacher; the search in the subject list.
#include <algorithm>
#include <string>
#include <vector>

#include "blocks/assignment_dialog_state.h"
#include "blocks/assignment_history.h"
#include "blocks/block_choice_panel.h"
#include "blocks/class_assignment.h"
#include "blocks/class_list_changes.h"
#include "blocks/class_teacher_window.h"
#include "print/subject_weighted_hours.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/shell_state.h"
#include "services/message_boxes.h"
#include "services/system_colours.h"
#include "ui/choice_rows.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/list_drawing.h"
#include "ui/owner_draw.h"
#include "ui/text_search_dialog.h"

namespace blocks::assign {
namespace {

using platform::Rect;

// Without the no-prefix flag an ampersand in a name would be taken as a shortcut mark instead of
// being drawn.
constexpr unsigned kRowText = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
constexpr int kStyleSelected = 1;
constexpr int kStyleDone = ui::kStyleGreyText;
constexpr int kStyleDoneSelected = 2;
constexpr std::size_t kCellCharacters = 5;
constexpr int kTotalsSeparatorBlanks = 1;
// Takes the block number out of a pair's class word by clearing the top bit of 16: 0x8005 gives
// block 5.
constexpr int kPairBlockBits = 0x7FFF;

// The kind whose list layout a list follows: 200 lists groups or classes
// by their groups in every dialog.
int ElementKindOfList(int id) {
  if (id == kTeacherList) return model::kTeachers;
  if (id == kList200) return model::kGroups;
  return model::kSubjects;
}

bool IsClassList(int id) {
  return id == kSubjectClasses || id == kTeacherClasses || id == ClassList();
}

// Counts bytes, which are characters in 1252 text. Cut before the conversion to UTF-8, where an
// accented letter takes two bytes and could be split.
std::string Cut(const std::string& text, std::size_t length) { return text.substr(0, std::min(text.size(), length)); }

void Text(platform::Canvas& canvas, Rect rect, const std::string& text1252) {
  canvas.DrawText(rect, platform::Utf8From1252(text1252), kRowText);
}

// Takes text that is already UTF-8, unlike Text; the callers pass digits and a dash, which are the
// same in both encodings.
void CentredText(platform::Canvas& canvas, Rect rect, const std::string& text) { canvas.DrawText(rect, text, kRowText | platform::kTextCentre); }

// The row's look: its style, and whether unselected cells take their
// elements' colours.
struct Look {
  int style = 0;
  bool elementColours = false;
};

// Done wins over the element colours: a done row is grey, or has its own style when selected. Of
// the rows not done, the unselected ones have style 0 and allow element colours, while a selected
// one keeps plain selection colours so that it stands out.
Look RowLook(const platform::DrawItemInfo& item, bool done) {
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  if (done) return {selected ? kStyleDoneSelected : kStyleDone, false};
  return {selected ? kStyleSelected : 0, !selected};
}

// One element's text in a cell, in its colours when the look asks.
void ElementCell(platform::Canvas& canvas, const Rect& cell, int kind, int element, const Look& look, const std::string& text) {
  services::SetSystemColours(canvas, look.style);
  // SetElementColours has to run before the brush is asked for, since the brush belongs to the
  // colours it has just set. A negative element, or one for which it returns a negative value,
  // leaves the cell on the row's background.
  if (look.elementColours && element >= 0 &&
      ui::SetElementColours(canvas, kind, model::OrderPositionOf(kind, element), ui::kViewDialogs) >= 0 && ui::HasCurrentColourBrush()) {
    canvas.FillRect(cell, ui::CurrentColourBrush());
  }
  Text(canvas, cell, text);
  // Puts the row's colours back, so that one element's colours do not leak into the next cell.
  services::SetSystemColours(canvas, look.style);
}

std::string Abbreviation(int kind, int element) { return Cut(ui::ElementAbbreviation(kind, element), kCellCharacters); }

// Has to run before any cell of the row: it fills the whole width, and would wipe out what was
// already drawn. The transparent mode lets later text keep the element colour painted under it.
void BeginRow(platform::Canvas& canvas, const Rect& rect, const Look& look) {
  canvas.SelectFont(services::ShellState().fonts.listFont);
  canvas.SetBackMode(platform::BackMode::Transparent);
  services::SetSystemColours(canvas, look.style);
  canvas.FillRect(rect, platform::SolidBrush(canvas.BackColour()));
}

// Up to `most` groups of the class in cells 5 w wide, cells 6 w apart (or
// ½ w after each other), from x; "Sin grupo" without group.
void GroupCells(platform::Canvas& canvas, const Rect& rect, int x, const std::vector<int>& groups, const Look& look, std::size_t most,
                int step) {
  const int cw = ui::ListCharWidth();
  if (groups.empty()) {
    Text(canvas, {x, rect.top, rect.right, rect.bottom}, services::LoadResString(ui::kStrNoGroup));
    return;
  }
  // With w = 8 and a step of 48, cells cover 0 to 40, 48 to 88 and 96 to 136 from x. Groups beyond
  // the limit are left out without a mark.
  for (std::size_t i = 0; i < std::min(most, groups.size()); ++i, x += step) {
    ElementCell(canvas, {x, rect.top, x + 5 * cw, rect.bottom}, model::kGroups, groups[i], look, Abbreviation(model::kGroups, groups[i]));
  }
}

// A class by its teacher or subject: a first cell of 10½ w with the
// element's abbreviation and, 5½ w on, its level; then up to `most` of its
// groups, each ½ w after the previous cell.
void ElementAndGroupsRow(platform::Canvas& canvas, const Rect& r, int kind, int element, const std::vector<int>& groups, const Look& look,
                         std::size_t most) {
  const int cw = ui::ListCharWidth();
  const ui::ElementRowParts parts = ui::ElementRowTexts(kind, element, false);
  // Multiplying before halving keeps the half character: with w = 7 the cell is 147 / 2 = 73 wide,
  // the level starts at 38 and the groups at 73 + 3 = 76.
  const Rect first{r.left, r.top, r.left + 21 * cw / 2, r.bottom};
  // The empty text makes this call paint just the background over the full cell; the abbreviation
  // and the level are then drawn on it as two separate texts.
  ElementCell(canvas, first, kind, element, look, "");
  Text(canvas, first, Cut(parts.first, kCellCharacters));
  Text(canvas, {r.left + 11 * cw / 2, r.top, first.right, r.bottom}, Cut(parts.level, kCellCharacters));
  // A limit of 0 skips the call altogether, because GroupCells would write the no-group text for
  // an empty list.
  if (most > 0) GroupCells(canvas, r, first.right + cw / 2, groups, look, most, 5 * cw + cw / 2);
}

// The row with the keyboard focus is framed.
void FocusFrame(platform::Canvas& canvas, const Rect& rect, unsigned state) {
  if ((state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(rect);
}

// While the history is shown, the other lists are drawn as done; the row painters ask this to
// choose their look.
bool ListDisabled(int id) { return Dialog().historyShown && id != kHistoryList; }

void DrawClassRow(const platform::DrawItemInfo& item) {
  BlockClass c;
  // The row's own text holds the class's offset. A row whose text is too short gives -1, and one
  // whose offset yields no class is left unpainted.
  if (item.canvas == nullptr || item.item < 0 || !ClassAt(ClassRowOffset(item.control, item.item), c)) return;
  platform::Canvas& canvas = *item.canvas;
  // The classes of one subject (500) or of the chosen teacher (600) look done
  // only while the history disables them; the class lists, once taught.
  const bool byElement = item.controlId == kSubjectClasses || item.controlId == kTeacherClasses;
  const Look look = RowLook(item, (!byElement && c.teacher != 0) || ListDisabled(item.controlId));
  BeginRow(canvas, item.rect, look);
  const int cw = ui::ListCharWidth();
  const Rect& r = item.rect;
  if (byElement) {
    // Each list shows the half its rows do not share: 500 the teacher, 600 the subject, both
    // followed by at most two groups.
    const bool byTeacher = item.controlId == kSubjectClasses;
    ElementAndGroupsRow(canvas, r, byTeacher ? model::kTeachers : model::kSubjects, byTeacher ? c.teacher : c.subject, c.groups, look, 2);
  } else if (Dialog().by == AssignBy::Group) {
    // When assigning by group the rows differ in subject, so that is drawn; otherwise the row is
    // identified by up to three of its groups.
    ElementCell(canvas, r, model::kSubjects, c.subject, look, "");
    ui::DrawElementText(canvas, r, model::kSubjects, model::OrderPositionOf(model::kSubjects, c.subject), ui::ListRowWord(model::kSubjects));
  } else {
    GroupCells(canvas, r, r.left, c.groups, look, 3, 6 * cw);
  }
  services::SetSystemColours(canvas, 0);
  FocusFrame(canvas, r, item.state);
}

// Goes through the classes of the blocks again for each row painted, stopping at the first match.
// Nothing is cached, so a repaint is enough to show a change of teacher.
bool SubjectHasClassWithoutTeacher(int subject) {
  for (const BlockClass& c : ClassesOfBlocks()) {
    if (c.subject == subject && c.teacher == 0) return true;
  }
  return false;
}

// Row `row` of the group list: the group at that display position, or the
// classes without group for the last row.
bool GroupHasClassWithoutTeacher(int row) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  // With 12 groups, rows 0 to 11 map to groups and row 12 gives -1, which below selects the
  // classes whose group list is empty.
  const int group = row < groups ? model::ElementAtOrderPosition(model::kGroups, row) : -1;
  for (const BlockClass& c : ClassesOfBlocks()) {
    if (c.teacher != 0) continue;
    if (group < 0 ? c.groups.empty() : std::find(c.groups.begin(), c.groups.end(), group) != c.groups.end()) return true;
  }
  return false;
}

void DrawChoiceListRow(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0) return;
  platform::Canvas& canvas = *item.canvas;
  const int kind = ElementKindOfList(item.controlId);
  if (kind == model::kGroups) {
    // A group with no classes at all also counts as done, as nothing in it lacks a teacher.
    const Look look = RowLook(item, !GroupHasClassWithoutTeacher(item.item) || ListDisabled(item.controlId));
    BeginRow(canvas, item.rect, look);
    // The row after the last group stands for no element, so it gets a fixed text and no colours.
    if (item.item < model::ElementCountOfKind(model::kGroups)) {
      ElementCell(canvas, item.rect, kind, model::ElementAtOrderPosition(kind, item.item), look, "");
      ui::DrawElementText(canvas, item.rect, kind, item.item, ui::ListRowWord(kind));
    } else {
      Text(canvas, item.rect, services::LoadResString(ui::kStrNoGroup));
    }
  } else {
    const auto& subjects = Dialog().subjects;
    // Subject rows index the dialog's own list, not the display order; a row past its end is
    // skipped.
    if (item.item >= static_cast<int>(subjects.size())) return;
    const int subject = subjects[static_cast<std::size_t>(item.item)];
    const Look look = RowLook(item, !SubjectHasClassWithoutTeacher(subject) || ListDisabled(item.controlId));
    BeginRow(canvas, item.rect, look);
    ElementCell(canvas, item.rect, kind, subject, look, "");
    ui::DrawElementText(canvas, item.rect, kind, model::OrderPositionOf(kind, subject), ui::ListRowWord(kind));
  }
  services::SetSystemColours(canvas, 0);
  FocusFrame(canvas, item.rect, item.state);
}

// The class-teacher dialog's 500 (the current subject's teachers) and 600
// (the current teacher's classes): a pair of the lists, with the first
// group of the block entry it is tied to. No done look.
void DrawPairRow(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0) return;
  const bool byTeacher = item.controlId == kSubjectClasses;
  // The pairs are fetched again for each row, so row numbers are valid only while the list control
  // was filled from the same query in the same order.
  const std::vector<ClassCell> pairs = byTeacher ? ClassesOfRow(kSubjectTeachersMode, ClassDialogSubject())
                                                 : ClassesOfRow(kTeacherClassesMode, Dialog().teacher);
  if (item.item >= static_cast<int>(pairs.size())) return;
  const ClassCell& pair = pairs[static_cast<std::size_t>(item.item)];
  // A pair stores just the element that varies, the teacher in 500 and the subject in 600; the
  // other half comes from the dialog's current choice.
  const int subject = byTeacher ? ClassDialogSubject() : pair.element;
  const int teacher = byTeacher ? pair.element : Dialog().teacher;
  const model::ConstWords entry = FindBlockEntry(pair.classWord & kPairBlockBits, subject, teacher);
  BlockClass c;
  // ClassAt expects an offset from the start of the block table, hence the subtraction. The null
  // test comes first, and when either step fails the pair counts as not tied to a block.
  const bool tied = entry != nullptr && ClassAt(static_cast<int>(entry - model::TableData(model::kBlockTable)), c);
  platform::Canvas& canvas = *item.canvas;
  const Look look = RowLook(item, false);
  BeginRow(canvas, item.rect, look);
  // A class of no block shows no group cell.
  ElementAndGroupsRow(canvas, item.rect, byTeacher ? model::kTeachers : model::kSubjects, pair.element, c.groups, look, tied ? 1 : 0);
  services::SetSystemColours(canvas, 0);
  FocusFrame(canvas, item.rect, item.state);
}

// The class-teacher dialog's subject list: done without pending classes;
// the total and the pending number in their columns when ticked.
void DrawClassSubjectRow(platform::WindowHandle dialog, const platform::DrawItemInfo& item) {
  const auto& subjects = Dialog().subjects;
  if (item.canvas == nullptr || item.item < 0 || item.item >= static_cast<int>(subjects.size())) return;
  const int subject = subjects[static_cast<std::size_t>(item.item)];
  const int pending = model::RemainingClassesOfSubject(subject);
  platform::Canvas& canvas = *item.canvas;
  // Zero or fewer remaining classes counts as done, so a negative remainder looks the same as
  // none.
  const Look look = RowLook(item, pending <= 0);
  BeginRow(canvas, item.rect, look);
  const Rect& r = item.rect;
  const int cw = ui::ListCharWidth();
  // The name gives up the width that ClassSubjectColumnsWidth reports, which has to match the
  // columns drawn below: 3 w for one number, or 3 + 1 + 3 = 7 w for both.
  const Rect name{r.left, r.top, r.right - ClassSubjectColumnsWidth(dialog), r.bottom};
  ElementCell(canvas, name, model::kSubjects, subject, look, "");
  ui::DrawElementText(canvas, name, model::kSubjects, model::OrderPositionOf(model::kSubjects, subject), ui::ListRowWord(model::kSubjects));
  int x = name.right;
  const bool total = platform::ItemCheck(dialog, kShowTotal) == platform::CheckState::Checked;
  if (total) {
    CentredText(canvas, {x, r.top, x + 3 * cw, r.bottom}, std::to_string(SubjectClassTotal(subject)));
    x += 3 * cw;
  }
  if (platform::ItemCheck(dialog, kShowPending) == platform::CheckState::Checked) {
    // The dash separates two numbers, so it appears only when the total stands before it.
    if (total) {
      CentredText(canvas, {x, r.top, x + cw, r.bottom}, "-");
      x += cw;
    }
    CentredText(canvas, {x, r.top, x + 3 * cw, r.bottom}, std::to_string(pending));
  }
  services::SetSystemColours(canvas, 0);
  FocusFrame(canvas, r, item.state);
}

void DrawHistoryRow(const platform::DrawItemInfo& item) {
  // Records may empty the history at this very call if the blocks have moved, so the row is
  // checked against the size afterwards.
  const auto& records = BlocksAssignmentHistory().Records();
  if (item.canvas == nullptr || item.item < 0 || item.item >= static_cast<int>(records.size())) return;
  const AssignmentRecord& r = records[static_cast<std::size_t>(item.item)];
  platform::Canvas& canvas = *item.canvas;
  const Look look = RowLook(item, false);
  BeginRow(canvas, item.rect, look);
  const int cw = ui::ListCharWidth();
  const Rect& rect = item.rect;
  // Two columns of 11 w with gaps of 2 w: the subject covers 0 to 11 w, the previous teacher 13 to
  // 24 w, and the block number starts at 26 w.
  const Rect subject{rect.left, rect.top, rect.left + 11 * cw, rect.bottom};
  const Rect teacher{subject.right + 2 * cw, rect.top, subject.right + 13 * cw, rect.bottom};
  ElementCell(canvas, subject, model::kSubjects, r.subject, look, ui::ElementAbbreviation(model::kSubjects, r.subject));
  ElementCell(canvas, teacher, model::kTeachers, r.previousTeacher, look, ui::ElementAbbreviation(model::kTeachers, r.previousTeacher));
  ui::DrawNumberLeft(canvas, {teacher.right + 2 * cw, rect.top, rect.right, rect.bottom}, static_cast<std::uint32_t>(r.block));
  services::SetSystemColours(canvas, 0);
  FocusFrame(canvas, rect, item.state);
}

}  // namespace

// Writes the row text that ClassRowOffset reads back: letter 'a' and offset 348 give "a348". Both
// functions must change together, and the letter must stay a single character.
std::string ClassRowText(char letter, int offset) { return std::string(1, letter) + std::to_string(offset); }

// Skips the letter and reads the number after it. Text of fewer than two characters gives -1; text
// without digits there gives 0, as atoi does.
int ClassRowOffset(platform::WindowHandle list, int row) {
  const std::string text = platform::ListItemText(list, row);
  return text.size() < 2 ? -1 : std::atoi(text.c_str() + 1);
}

std::string TeacherTotalsText(const std::vector<int>& subjects) {
  print::PeriodTotals totals;
  for (int s : subjects) totals.Add(s);
  // One blank on each side makes the separator " / ".
  const std::string blank(kTotalsSeparatorBlanks, ' ');
  return print::PeriodTotalsText(totals, blank + "/" + blank);
}

void SearchSubjectList(platform::WindowHandle dialog) {
  const auto& subjects = Dialog().subjects;
  const platform::WindowHandle list = platform::DialogItem(dialog, kList100);
  // With no current row the list reports a negative number, and the search then starts at row 0.
  const int start = std::max(platform::ListCurrent(list), 0);
  const int found = ui::FindInRows(dialog, model::kSubjects, start, static_cast<int>(subjects.size()), [&](int row) {
    const std::uint8_t* record = model::ElementRecordAt(model::kSubjects, subjects[static_cast<std::size_t>(row)]);
    // A view of a fixed number of bytes inside the element's record: nothing is copied and no
    // terminating zero is looked for.
    return std::string_view(reinterpret_cast<const char*>(record), ui::kSearchedRecordBytes);
  });
  // Set before the result is tested, so that this dialog is the active one again even when nothing
  // was found.
  services::ShellState().activeDialog = dialog;
  if (found < 0) return;
  platform::SetListCurrent(list, found);
  platform::FocusItem(dialog, kList100);
  // Selecting a row from code sends no selection change in Windows, so the dialog is sent the
  // command a click would produce; without it the lists that depend on the subject would keep
  // showing the earlier one.
  platform::Message change;
  change.id = platform::Msg::Command;
  change.commandId = kList100;
  change.notifyCode = platform::notify::kListSelChange;
  change.commandSource = platform::CommandSource::Control;
  platform::SendMsg(dialog, change);
}

namespace {

void MeasureAssignRow(platform::MeasureItemInfo& measure) {
  const int id = measure.controlId;
  if (id == kTeacherList || id == kList100 || id == kList200) {
    ui::MeasureListItem(measure, ElementKindOfList(id), 0);
    return;
  }
  // The remaining rows are a quarter taller than the text, rounded down: a text height of 13 gives
  // 65 / 4 = 16.
  measure.height = ui::ElementLists().textHeight * 5 / 4;
}

// Order matters here: the class-teacher dialog reuses the ids of 500, 600 and the subject list, so
// its tests must precede the general ones, which would accept the same ids and draw the rows from
// the wrong data.
void DrawAssignRow(platform::WindowHandle dialog, const platform::DrawItemInfo& item) {
  const int id = item.controlId;
  if (id == kTeacherList) {
    ui::DrawElementItem(item, static_cast<unsigned>(model::kTeachers) | ui::kRowSkipsFirst,
                        ListDisabled(id) ? ui::kStyleGreyText : ui::kColourBySelection, ui::kViewDialogs, ui::ListRowWord(model::kTeachers), 0);
  } else if (id == kHistoryList) {
    DrawHistoryRow(item);
  } else if (Dialog().by == AssignBy::TeacherClasses && (id == kSubjectClasses || id == kTeacherClasses)) {
    DrawPairRow(item);
  } else if (Dialog().by == AssignBy::TeacherClasses && id == kList100) {
    DrawClassSubjectRow(dialog, item);
  } else if (IsClassList(id)) {
    DrawClassRow(item);
  } else if (id == kList100 || id == kList200) {
    DrawChoiceListRow(item);
  } else if (item.canvas != nullptr && id >= ui::kFirstChoiceRow) {
    // Read before the row is drawn, so that whatever DrawChoiceRow does to the flag cannot alter
    // the test. The status line is written only if the flag was set and the call returns true.
    const bool pending = ChoicePanel().descriptionPending;
    if (DrawChoiceRow(dialog, *item.canvas, item.rect, id - ui::kFirstChoiceRow) && pending) {
      platform::SetItemText(dialog, kStatusLine, ChoicePanel().description);
    }
  }
}

}  // namespace

// Returns true for the messages it takes, even when the measure or draw data is null and nothing
// is done; false leaves the message to the caller.
bool HandleAssignRowMessage(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) MeasureAssignRow(*m.measureItem);
      return true;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawAssignRow(m.window, *m.drawItem);
      return true;
    case platform::Msg::VScroll: ScrollBlockChoicePanel(m.window, m.scrollCode, m.scrollPosition); return true;
    default: return false;
  }
}

}  // namespace blocks::assign
