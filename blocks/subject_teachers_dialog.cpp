/*
 * Runs the modal dialog in which classes of one subject are given to teachers or taken back.
 * RunSubjectTeachersDialog resets the shared SubjectDialogState, stores the subject and hands the
 * messages to Procedure, so every handler reads the subject from that state. A double click on the
 * first list adds an unassigned class. The delete button removes such a class, or unties one that
 * belongs to a block. After either change the subject-teacher index is rebuilt before the second
 * list is refilled, because rows of that list are looked up by position in what ClassesOfRow
 * returns. The block view is repainted from the class word, scroll position and highlight in the
 * state.
 */
#include "blocks/subject_teachers_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "blocks/class_list_changes.h"
#include "blocks/class_teacher_window.h"
#include "blocks/generated_units.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "model/records/element_texts.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/dialog_focus.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/hover_tip_texts.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"

namespace blocks {
// The dialog's own names, apart from those of the other dialogs of the
// folder that share its build batch.
namespace subject_dialog {

using platform::WindowHandle;

constexpr const char* kSubjectTeachersTemplate = "ELIJAPROASI";
constexpr int kAllTeachers = 200;
constexpr int kSubjectClasses = 210;
constexpr int kAllTeachersRow = 100;
constexpr int kClassRow = 108;
constexpr int kSubjectTotal = 109;
constexpr int kSubjectText = 110;
constexpr int kPending = 111;
constexpr int kBlockCells = 121;
constexpr int kBlockBar = 122;
constexpr int kStatusLine = 123;
constexpr int kDeleteClass = 211;
constexpr int kFinished = 2;
// OnCreate makes this the default button, so Return arrives as this command whichever list has the
// focus.
constexpr int kEnterKey = 1;
constexpr int kSearch = 999;
constexpr int kTeachersLayout = 37;
constexpr int kSubjectTeachersHelp = 31032;
constexpr int kSearchKey = services::KeyCommand(platform::key::kF2);
constexpr int kNotesKey = services::KeyCommand(platform::key::kF12);
constexpr int kStrSubjectTotal = 821;          // "T:"
constexpr int kStrTiedToBlock = 193;           // "Está asignada en un bloque.\n¿Quitar dicha asignación?"
constexpr int kStrGeneratedUnits = 332;
constexpr std::size_t kCaptionLimit = 200;
constexpr int kCodeLevelChars = 11;
// The low 15 bits of a class word are the block number: 0x8005 & 0x7FFF gives block 5. The whole
// word is kept in the state because DrawItem also tests kMarkedClass in it.
constexpr int kBlockBits = 0x7FFF;
constexpr int kTeachersWindowViewType = 5;
constexpr int kSubjectsWindowViewType = 6;
constexpr int kBlocksListKind = 4;

// Shared by all handlers while the dialog runs. A shownClassWord of 0 means that no class is shown
// and clicks on the block view are ignored. firstCell is the scroll position, highlighted is a
// cell index with -1 for none, and totalCells is set by ShowBlockCells for the scrolling to use.
struct SubjectDialogState {
  int subject = 0;
  int shownClassWord = 0;
  int firstCell = 0;
  int highlighted = -1;
  int totalCells = 0;
};
SubjectDialogState& SubjectDialog() {
  static SubjectDialogState state;
  return state;
}

// Asked for anew at each call, so the result follows the index after a rebuild. Its order must
// match the rows of the second list, see SelectedClass.
std::vector<ClassCell> SubjectClasses() { return ClassesOfRow(kSubjectTeachersMode, SubjectDialog().subject); }

// Classes of the subject still to be given. At 0 or below ChooseTeacher gives none and DrawItem
// greys the first list.
int Pending() { return model::RemainingClassesOfSubject(SubjectDialog().subject); }

void ShowStatus(WindowHandle dialog, int kind, int element) {
  // An element out of range clears the line, so the text of an earlier choice does not stay.
  platform::SetItemText(dialog, kStatusLine, element >= 0 && element < model::ElementCountOfKind(kind) ? ui::ElementDescription(kind, element) : "");
}

int CellsPerView(WindowHandle dialog) {
  const platform::Rect r = platform::ClientRect(platform::DialogItem(dialog, kBlockCells));
  return BlockCellsPerView(r.right - r.left);
}

// Recounts the cells of the shown block, then brings the scroll position, the bar and the view
// into line. It is called after any change of shownClassWord or firstCell that must show at once.
void ShowBlockCells(WindowHandle dialog) {
  SubjectDialogState& s = SubjectDialog();
  const BlockCells cells = CellsOfBlock(s.shownClassWord & kBlockBits, -1, -1, model::kTeachers);
  s.totalCells = static_cast<int>(cells.texts.size());
  const int range = std::max(s.totalCells - CellsPerView(dialog), 0);
  // With 14 cells and 10 per view the range is 4, so a firstCell of 6 becomes 4. This has to
  // precede the scroll bar call, which takes the corrected position.
  s.firstCell = std::clamp(s.firstCell, 0, range);
  const WindowHandle bar = platform::DialogItem(dialog, kBlockBar);
  platform::EnableItem(dialog, kBlockBar, range > 0);
  platform::SetScrollControl(bar, 0, range, 0, s.firstCell);
  platform::InvalidateWindow(platform::DialogItem(dialog, kBlockCells));
}

// Row number and delete button are reset with the refill, since they belonged to the old
// selection. ChooseClass sets them again.
void RefreshSubjectTeachers(WindowHandle dialog) {
  FillTeachersOfSubjectList(platform::DialogItem(dialog, kSubjectClasses), SubjectDialog().subject);
  platform::SetItemText(dialog, kPending, std::to_string(Pending()));
  platform::SetItemText(dialog, kClassRow, "");
  platform::EnableItem(dialog, kDeleteClass, false);
}

// The subject's teachers again after the first list was refilled (its names
// or abbreviations changed), the selected row kept.
void RefillSubjectTeachers(WindowHandle dialog) {
  const WindowHandle list = platform::DialogItem(dialog, kSubjectClasses);
  const int selected = platform::ListCurrent(list);
  FillTeachersOfSubjectList(list, SubjectDialog().subject);
  // The row is kept by number and not by class. A number beyond the end of a list that became
  // shorter is dropped.
  if (selected >= 0 && selected < platform::ListCount(list)) platform::SetListCurrent(list, selected);
}

// The index again after a change of the lists, in display order.
void RebuildIndex(WindowHandle dialog) {
  model::BuildSubjectTeacherIndex(1);
  RefreshSubjectTeachers(dialog);
}

// A single selection only shows the teacher's number and description; with `twice` it also gives
// the teacher one unassigned class. Row 0 is never given a class, which is why DrawItem always
// greys it.
void ChooseTeacher(WindowHandle dialog, bool twice) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, kAllTeachers));
  if (row < 0) return;
  platform::SetItemText(dialog, kAllTeachersRow, std::to_string(row + 1));
  const int teacher = model::ElementAtOrderPosition(model::kTeachers, row);
  ShowStatus(dialog, model::kTeachers, teacher);
  // Read before the insertion: the tests below and the final warning work with the count as it was
  // before this class was given.
  const int pending = Pending();
  if (!twice || row < 1 || pending <= 0) return;
  // When nothing was inserted the subject's class count must stay as it is, or it would no longer
  // agree with the lists.
  if (model::InsertTeacherClassPair(teacher, SubjectDialog().subject, model::kUnassignedClass) == 0) return;
  ChangeSubjectClassCount(SubjectDialog().subject, 1);
  RebuildIndex(dialog);
  // The last pending class has just been given, so the whole first list has to be repainted in
  // grey.
  if (pending == 1) platform::InvalidateWindow(platform::DialogItem(dialog, kAllTeachers));
  const WindowHandle work = services::ShellState().workWindow;
  if (work != platform::kNoWindow) platform::InvalidateWindow(work);
  WarnAfterGivingClass(teacher, SubjectDialog().subject, pending);
}

// Pairs the selected row with the entry at the same position of SubjectClasses. Without a valid
// row it returns false and leaves `cell` untouched.
bool SelectedClass(WindowHandle dialog, ClassCell& cell) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, kSubjectClasses));
  const std::vector<ClassCell> classes = SubjectClasses();
  if (row < 0 || row >= static_cast<int>(classes.size())) return false;
  cell = classes[static_cast<std::size_t>(row)];
  return true;
}

void ChooseClass(WindowHandle dialog) {
  ClassCell cell;
  const bool chosen = SelectedClass(dialog, cell);
  platform::EnableItem(dialog, kDeleteClass, chosen);
  if (!chosen) return;
  platform::SetItemText(dialog, kClassRow, std::to_string(platform::ListCurrent(platform::DialogItem(dialog, kSubjectClasses)) + 1));
  ShowStatus(dialog, model::kTeachers, cell.element);
  SubjectDialogState& s = SubjectDialog();
  s.shownClassWord = cell.classWord;
  s.firstCell = 0;
  // Here subject and teacher are passed, so that cursorItem tells which cell of the block is this
  // teacher's. The other calls pass -1 for both and take the highlight from the state.
  const BlockCells cells = CellsOfBlock(cell.classWord & kBlockBits, s.subject, cell.element, model::kTeachers);
  s.highlighted = cells.cursorItem;
  // Scrolls just far enough to make the teacher's cell the last one visible: cell 12 with 10 cells
  // per view gives a first cell of 3, showing 3 to 12. Cell 4 would give -5, which becomes 0.
  if (cells.cursorItem >= 0) s.firstCell = std::max(cells.cursorItem + 1 - CellsPerView(dialog), 0);
  ShowBlockCells(dialog);
}

// A class tied to a block: the teacher leaves the block entry and the
// class stays the teacher's, of no block.
void UntieClass(WindowHandle dialog, const ClassCell& cell) {
  if (services::AskYesNoById(kStrTiedToBlock, services::kStyleQuestion) != platform::kAnswerYes) return;
  const int block = cell.classWord & kBlockBits;
  // The block number comes out of a class word, so it is checked against the existing blocks
  // before any entry is looked up.
  if (block < 1 || block > model::BlockCount()) return;
  BlockChangeScope scope;
  // Leave to change the block is asked before anything is touched. A refusal ends here with lists,
  // index and view as they were.
  if (!scope.Allow(block)) return;
  scope.Changed(block);
  const model::Words entry = FindBlockEntry(block, SubjectDialog().subject, cell.element);
  // A missing entry is no failure: the index and the list are still brought up to date. Only an
  // entry that could not be untied stops the rest.
  if (entry != nullptr && !UntieEntryTeacher(entry, block, false)) return;
  model::BuildSubjectTeacherIndex(1);
  model::UpdateEntryFlagBits(model::kBlockTable);
  RefreshSubjectTeachers(dialog);
  // The class shown is no longer of this block, so the view is emptied. The word 0 also makes
  // ClickBlockCell ignore clicks until another class is chosen.
  SubjectDialog().shownClassWord = 0;
  SubjectDialog().firstCell = 0;
  ShowBlockCells(dialog);
}

// The class word decides the way: kUnassignedClass is removed from the teacher's list at once, any
// other value goes through UntieClass, which asks first and keeps the class with the teacher.
void DeleteClass(WindowHandle dialog) {
  ClassCell cell;
  if (!SelectedClass(dialog, cell)) return;
  if (cell.classWord != model::kUnassignedClass) {
    UntieClass(dialog, cell);
    return;
  }
  if (model::RemoveUnassignedClassPair(cell.element, SubjectDialog().subject) == 0) return;
  ChangeSubjectClassCount(SubjectDialog().subject, -1);
  RebuildIndex(dialog);
  // Unlike in ChooseTeacher, the count is read after the change. A result of 1 means it was 0
  // before, so the greyed first list becomes usable again and needs repainting.
  if (Pending() == 1) platform::InvalidateWindow(platform::DialogItem(dialog, kAllTeachers));
  const WindowHandle work = services::ShellState().workWindow;
  if (work != platform::kNoWindow) platform::InvalidateWindow(work);
}

// A click on a cell of the block view highlights it: cells 6 characters
// wide from 2 characters in, on two lines of a line height plus 2.
void ClickBlockCell(WindowHandle dialog) {
  SubjectDialogState& s = SubjectDialog();
  if (s.shownClassWord == 0) return;
  const WindowHandle view = platform::DialogItem(dialog, kBlockCells);
  const platform::Point at = platform::ToClient(view, platform::MouseScreenPosition());
  const int w = ClassCharWidth();
  // The view has two lines, each holding half of the visible cells.
  const int perLine = CellsPerView(dialog) / 2;
  const int line = at.y / (ClassLineHeight() + 2);
  if (at.x < 2 * w || at.y < 0 || line > 1) return;
  const int column = (at.x - 2 * w) / (6 * w);
  if (column >= perLine) return;
  const int cell = s.firstCell + column + line * perLine;
  const BlockCells cells = CellsOfBlock(s.shownClassWord & kBlockBits, -1, -1, model::kTeachers);
  // The last page may have empty places after the final cell; a click there keeps the old
  // highlight.
  if (cell >= static_cast<int>(cells.texts.size())) return;
  s.highlighted = cell;
  const int kind = cells.kinds[static_cast<std::size_t>(cell)];
  // A cell with a negative kind stands for no element; it is highlighted, but the status line
  // keeps its text.
  if (kind >= 0) ShowStatus(dialog, kind, cells.elements[static_cast<std::size_t>(cell)]);
  platform::InvalidateWindow(view);
}

// Return on the list of all teachers is its double click; on "Aceptar" its
// button closes.
void EnterKey(WindowHandle dialog) {
  if (platform::ItemFocused(dialog, kAllTeachers)) ChooseTeacher(dialog, true);
}

// Prepares both lists, caption and fonts. The subject must already be in the state. The block view
// starts without a class, its bar disabled until ShowBlockCells finds more cells than fit.
std::intptr_t OnCreate(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kSubjectTeachersHelp;
  const int s = SubjectDialog().subject;
  ui::ShowListCountCaptionFor(dialog, kTeachersLayout, false, model::kTeachers);
  ui::SetElementListColumn(platform::DialogItem(dialog, kSubjectClasses), model::kTeachers, kTeachersLayout);
  platform::SetListItemHeight(platform::DialogItem(dialog, kSubjectClasses), ui::ListRowHeight(kTeachersLayout));
  platform::SetListItemHeight(platform::DialogItem(dialog, kAllTeachers), ui::ListRowHeight(kTeachersLayout));
  ui::FillElementList(platform::DialogItem(dialog, kAllTeachers), model::kTeachers, kTeachersLayout);
  const std::string caption = platform::DialogCaption(dialog);
  // The subject is added only when it exists and the caption is still shorter than the limit.
  if (s < model::ElementCountOfKind(model::kSubjects) && caption.size() < kCaptionLimit) {
    char code[32] = {};
    model::FormatCodeSpaceLevel(model::kSubjects, s, code);
    // The code is cut while still in code page 1252, where one byte is one character. Cutting
    // after the conversion could split a UTF-8 sequence.
    platform::SetDialogCaption(dialog, caption + platform::Utf8From1252(std::string(code).substr(0, kCodeLevelChars)));
    platform::SetItemText(dialog, kSubjectText, ui::ElementDescription(model::kSubjects, s));
    platform::SetItemText(dialog, kSubjectTotal, services::LoadResString(kStrSubjectTotal) + std::to_string(SubjectClassTotal(s)));
  }
  RefreshSubjectTeachers(dialog);
  SubjectDialog().shownClassWord = 0;
  platform::EnableItem(dialog, kBlockBar, false);
  platform::SetControlFont(platform::DialogItem(dialog, kStatusLine), services::ShellState().fonts.boldFont);
  platform::FocusItem(dialog, kAllTeachers);
  platform::SetDefaultButtonId(dialog, kEnterKey);
  return 0;
}

// Line and page steps move relative to the current cell, the thumb codes set the position
// outright. The result is limited to the range: with 14 cells and 10 per view, a page down from 0
// gives 5 and ends at 4.
void ScrollBlockCells(WindowHandle dialog, const platform::Message& m) {
  SubjectDialogState& s = SubjectDialog();
  int first = s.firstCell;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: --first; break;
    case platform::ScrollCode::LineDown: ++first; break;
    case platform::ScrollCode::PageUp: first -= 5; break;
    case platform::ScrollCode::PageDown: first += 5; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: first = m.scrollPosition; break;
    default: break;
  }
  first = std::clamp(first, 0, std::max(s.totalCells - CellsPerView(dialog), 0));
  // At either end of the range nothing moves, so no repaint is made.
  if (first == s.firstCell) return;
  s.firstCell = first;
  ShowBlockCells(dialog);
}

std::intptr_t OnCommand(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kAllTeachers:
      if (m.notifyCode == platform::notify::kListSelChange) ChooseTeacher(dialog, false);
      if (m.notifyCode == platform::notify::kListDoubleClick) ChooseTeacher(dialog, true);
      break;
    case kSubjectClasses:
      if (m.notifyCode == platform::notify::kListSelChange) ChooseClass(dialog);
      break;
    case kBlockCells:
      if (m.notifyCode == platform::notify::kStaticClicked) ClickBlockCell(dialog);
      break;
    case kEnterKey: EnterKey(dialog); break;
    case kDeleteClass: DeleteClass(dialog); break;
    case kFinished:
      // The view is cleared before the dialog ends, so nothing painted or clicked afterwards
      // refers to the old block.
      SubjectDialog().shownClassWord = 0;
      SubjectDialog().firstCell = 0;
      platform::EndDialog(dialog, 0);
      break;
    case kSearch:
    case kSearchKey: ui::SelectListItemByKey(dialog, kAllTeachers, model::kTeachers, false); break;
    case kNotesKey: ui::ToggleNotesEditor(); break;
    case services::kHelpCommand: services::ShowContextHelp(dialog); break;
    default:
      // Layout commands are meant for the first list. Only a refill or a switch of names also
      // changes what the second list shows, so only these refill it.
      if (ui::HandleListLayoutCommand(dialog, m.commandId, kTeachersLayout, false) != 0 &&
          (m.commandId == ui::kCmdRefillList || m.commandId == ui::kCmdToggleNames)) {
        RefillSubjectTeachers(dialog);
      }
      break;
  }
  return 1;
}

// The colours of the block's elements: those of the class-teacher window's
// view while it lists the teachers, else those of the subjects' view.
int BlockCellsViewType() {
  const ClassTeacherWindowState& w = ClassTeacherWindow();
  return w.window != platform::kNoWindow && w.mode == kTeacherClassesMode ? kTeachersWindowViewType : kSubjectsWindowViewType;
}

// Paints the three owner-drawn controls. It only reads the state, as it can be called at any
// repaint.
void DrawItem(WindowHandle dialog, const platform::DrawItemInfo& item) {
  const int rowWord = ui::ListRowWord(kTeachersLayout);
  if (item.controlId == kAllTeachers) {
    const bool greyed = item.item == 0 || Pending() <= 0;
    ui::DrawElementItem(item, model::kTeachers, greyed ? ui::kStyleGreyText : ui::kColourBySelection, ui::kViewDialogs, rowWord, 0);
  } else if (item.controlId == kSubjectClasses) {
    const std::string text = platform::ListItemText(platform::DialogItem(dialog, kSubjectClasses), item.item);
    // The number of the teacher follows the first character of the row's text: "x12" gives 12. A
    // text of one character or none gives 0.
    const int position = text.size() > 1 ? std::atoi(text.c_str() + 1) : 0;
    ui::DrawElementItemRect(item, model::kTeachers, position, ui::kColourBySelection, ui::kViewDialogs, rowWord, 0);
  } else if (item.controlId == kBlockCells && item.canvas != nullptr) {
    const SubjectDialogState& s = SubjectDialog();
    BlockCells cells = CellsOfBlock(s.shownClassWord & kBlockBits, -1, -1, model::kTeachers);
    // The cells were fetched without a cursor, so the highlight is put in from the state. It
    // thereby survives repaints and scrolling.
    cells.cursorItem = s.highlighted;
    DrawBlockCells(*item.canvas, item.rect, cells, s.firstCell, BlockCellsPerView(item.rect.right - item.rect.left),
                   (s.shownClassWord & model::kMarkedClass) != 0, BlockCellsViewType());
  }
}

std::intptr_t Procedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreate(m.window);
    // Needs nothing but the layout constant, so it does not depend on OnCreate having run.
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) ui::MeasureListItem(*m.measureItem, kTeachersLayout, 0);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawItem(m.window, *m.drawItem);
      return 1;
    case platform::Msg::VScroll: ScrollBlockCells(m.window, m); return 1;
    case platform::Msg::Command: return OnCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace subject_dialog

void RunSubjectTeachersDialog(platform::WindowHandle owner, int subject) {
  using namespace subject_dialog;
  // A fresh state drops block, highlight and scroll position of an earlier run. The subject has to
  // be set before the dialog starts, because OnCreate reads it.
  SubjectDialog() = SubjectDialogState();
  SubjectDialog().subject = subject;
  // The list context is global to the element lists. It is saved and put back so that a dialog or
  // window underneath finds its own again.
  const ui::DialogListContext previous = ui::ElementLists().context;
  ui::ElementLists().context = {kTeachersLayout, kAllTeachers, model::kTeachers};
  model::Model().currentListKind = kBlocksListKind;  // the classes are those of the blocks
  services::RunDialogInModalLevel(kSubjectTeachersTemplate, owner, Procedure);
  ui::ElementLists().context = previous;
}

}  // namespace blocks
