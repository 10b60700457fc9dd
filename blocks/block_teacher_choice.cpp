/*
 * Lets the user pick a teacher for one block entry, or exchange its teacher with that of another
 * entry of the same subject. RunBlockTeacherChoice stores the request in a static record and runs
 * the dialog; selecting a teacher rebuilds the list of that teacher's classes, and selecting a
 * class shows its block and decides whether the exchange is possible. Entries are addressed by
 * byte offset in the block table, so rows stay usable only while that table keeps its layout. A
 * chosen teacher is only returned to the caller, whereas an exchange is written to the table here.
 * The negative end codes keep those outcomes apart from teacher numbers, which start at 0.
 */
#include "blocks/block_teacher_choice.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "blocks/block_choice_panel.h"
#include "print/subject_weighted_hours.h"
#include "blocks/teacher_count_rows.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/numbers.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/choice_rows.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/list_drawing.h"
#include "ui/element_row_texts.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"
#include "ui/teacher_questions.h"
#include "units/units.h"

namespace blocks {
namespace {

using platform::WindowHandle;

constexpr const char* kBlockTeacherTemplate = "ElijaProfBl";
constexpr int kTeacherRows = 200;
constexpr int kClassRows = 210;
constexpr int kRowNumber = 100;
constexpr int kDescription = 103;
constexpr int kBlocksTotal = 104;
constexpr int kListsTotal = 105;
constexpr int kTeacherCodeLabel = 110;
constexpr int kAllTotals = 111;
constexpr int kBlockPeriods = 118;
constexpr int kListPeriods = 119;
constexpr int kSearch = 999;
constexpr int kSwap = 998;
constexpr int kAccept = 1;
constexpr int kChoiceCancel = 2;
// Keys reach the dialog as command ids, so OnCommand handles them in the same switch as the
// buttons.
constexpr int kSearchKey = services::KeyCommand(platform::key::kF2);
constexpr int kNotesKey = services::KeyCommand(platform::key::kF12);
constexpr int kTeacherLayout = kTeacherCountsLayout;
constexpr int kCodeCharacters = 11;
constexpr int kClassCodeCharacters = 5;
constexpr int kBlockTeacherHelp = 31005;
constexpr int kActionSwapTeachers = 122;
constexpr int kStrFormat = 603;          // "Fto:"
constexpr int kStrTeacher = 668;         // "Prof:"
constexpr int kStrGroup = 669;           // "Grup:"
constexpr int kStrClassTotals = 592;     // "TU:"
// The low nine bits of the teacher word hold the teacher number, 0 to 511; the bits above them
// must survive a change of teacher.
constexpr int kSwapTeacherBits = 0x1FF;
// The top four bits of the entry's second word, cleared when the entry gets another teacher.
constexpr int kSwapSubjectMarks = 0xF000;
constexpr int kSwapFixedOrTutor = model::kEntryTeacherFixed | model::kEntryTutorClass;

// A class of the teacher under the cursor: from a block (entry offset in the
// block list) or only in the teacher class lists (block 0).
struct ClassRow {
  int subject = 0;
  int block = 0;
  // Byte offset from the start of the block table; stays -1 for a row that comes only from the
  // class lists.
  int entryOffset = -1;
  int firstGroup = -1;
};

// The classes are kept in the same order as the rows of the class list, so a list row is also the
// index into them.
struct BlockTeacherDialog {
  BlockTeacherChoice choice;
  std::vector<ClassRow> classes;
};

BlockTeacherDialog& D() {
  static BlockTeacherDialog dialog;
  return dialog;
}

// The range test comes first because the teacher is negative when no row is selected, and that
// must not index the mark array.
bool Choosable(int teacher) {
  return teacher >= 0 && teacher < model::kElementMarkArraySize && model::ElementMarkArray()[teacher] != 0;
}

int SelectedTeacherRow(WindowHandle dialog) { return platform::ListCurrent(platform::DialogItem(dialog, kTeacherRows)); }
int SelectedTeacher(WindowHandle dialog) { return TeacherAtRow(SelectedTeacherRow(dialog)); }
// The pointer refers into the vector, so it is valid only until ListTeacherClasses fills it again;
// null when no row is selected.
const ClassRow* SelectedClass(WindowHandle dialog) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, kClassRows));
  return row >= 0 && row < static_cast<int>(D().classes.size()) ? &D().classes[static_cast<std::size_t>(row)] : nullptr;
}

// The offset is in bytes, and the result points into the table itself, so writing through it
// changes the block.
model::Words BlockListWord(int offset) { return model::TableData(model::kBlockTable) + offset; }
// The current entry's first word (the room word, two words before the teacher's).
model::Words CurrentEntry() { return BlockListWord(D().choice.teacherWordOffset - 2 * model::kWordBytes); }

// The result has exactly the given length, padded with blanks or cut; an element outside its table
// gives blanks alone, which keeps the caption columns in place.
std::string CodeField(int kind, int element, std::size_t length) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return std::string(length, ' ');
  char text[16] = {};
  model::FormatCodeSpaceLevel(kind, element, text);
  std::string field(text);
  field.resize(length, ' ');
  return field;
}

std::string ChoiceCaptionTail() {
  const BlockTeacherChoice& c = D().choice;
  std::string tail = CodeField(model::kSubjects, c.subject, kCodeCharacters) + " ";
  char format[24] = {};
  const int length = model::FormatSubjectFormatText(model::ElementRecordAt(model::kSubjects, c.subject), format);
  // A negative length is taken as 0, since converting it to an unsigned size would read far past
  // the buffer.
  tail += services::LoadResString(kStrFormat) + std::string(format, static_cast<std::size_t>(std::max(length, 0))) + ". ";
  tail += services::LoadResString(kStrTeacher) + " " + CodeField(model::kTeachers, c.teacherWord & kSwapTeacherBits, kCodeCharacters) + ". ";
  if (c.firstGroup >= 0) tail += services::LoadResString(kStrGroup) + " " + CodeField(model::kGroups, c.firstGroup, kCodeCharacters) + ".";
  return tail;
}

std::string Pair(int a, int b) { return std::to_string(a) + "-" + std::to_string(b); }

// Keeps the classes in the display order of their subjects. The new row goes before the first one
// with a greater position, so equals keep their order of arrival: with positions 3, 5, 5, 8 a
// further 5 lands just before the 8. Since block classes are inserted first, they precede
// list-only classes of the same subject.
void InsertByPosition(const ClassRow& row) {
  std::vector<ClassRow>& classes = D().classes;
  const int position = model::OrderPositionOf(model::kSubjects, row.subject);
  auto at = std::find_if(classes.begin(), classes.end(),
                         [&](const ClassRow& c) { return model::OrderPositionOf(model::kSubjects, c.subject) > position; });
  classes.insert(at, row);
}

// The classes of the teacher: those of the blocks, then those of the class
// lists that the blocks do not account for, with their totals.
void ListTeacherClasses(WindowHandle dialog, int teacher) {
  D().classes.clear();
  const WindowHandle list = platform::DialogItem(dialog, kClassRows);
  platform::ListReset(list);
  // No class is selected after the refill, so there is nothing to exchange with yet.
  platform::EnableItem(dialog, kSwap, false);
  const std::string totalsLabel = services::LoadResString(kStrClassTotals);
  // Teacher 0 stands for no teacher and has no classes to show, so the totals are blanked and just
  // the label remains.
  if (teacher <= 0) {
    platform::SetItemText(dialog, kBlockPeriods, "");
    platform::SetItemText(dialog, kListPeriods, "");
    platform::SetItemText(dialog, kAllTotals, totalsLabel);
    return;
  }
  // Counts the block classes of each subject so that the class list pass below can cancel them one
  // for one. If subject 7 occurs twice in blocks and three times in the class list, the first two
  // list entries take the count from 2 to 0 and are skipped, and the third becomes a row with
  // block 0.
  std::vector<int> fromBlocks(static_cast<std::size_t>(std::max(model::ElementCountOfKind(model::kSubjects), 0) + 1), 0);
  print::PeriodTotals totals;
  const auto& starts = model::OffsetTables().blockRecords;
  for (int b = 1; b <= model::BlockCount(); ++b) {
    const model::ConstWords header = model::BlockRecordAt(b);
    // The entries follow the one-word block header and run up to the end word; NextEntry is needed
    // because entries differ in length.
    for (model::ConstWords e = header + model::kWordBytes; model::WordAt(e, 0) != model::kEndWord; e = model::NextEntry(e)) {
      if (model::EntryTeacher(e) != teacher) continue;
      const int subject = model::EntrySubject(e);
      // The start of the block record plus the distance from its header gives the offset from the
      // start of the whole table, the form BlockListWord expects.
      InsertByPosition({subject, b, starts[static_cast<std::size_t>(b)] + static_cast<int>(e - header), BlockEntryFirstGroup(e)});
      if (static_cast<std::size_t>(subject) < fromBlocks.size()) ++fromBlocks[static_cast<std::size_t>(subject)];
      totals.Add(subject);
    }
  }
  // This copy must be taken before the class lists add to the totals, because the list part is
  // later found as the difference of the two.
  const print::PeriodTotals blockPart = totals;
  // Class list entries are two words long, with the subject in the first.
  for (model::ConstWords p = model::GetTeacherClassList(teacher); model::WordAt(p, 0) != model::kEndWord; p += 2 * model::kWordBytes) {
    const int subject = model::WordAt(p, 0);
    if (static_cast<std::size_t>(subject) < fromBlocks.size() && fromBlocks[static_cast<std::size_t>(subject)] > 0) {
      --fromBlocks[static_cast<std::size_t>(subject)];
      continue;
    }
    // A subject number beyond the subject table has no record to show, so it is neither listed nor
    // added up.
    if (subject >= model::ElementCountOfKind(model::kSubjects)) continue;
    InsertByPosition({subject, 0, -1, -1});
    totals.Add(subject);
  }
  // The list control is filled only now, when the order is final, so that its rows match the
  // vector.
  for (const ClassRow& c : D().classes) platform::ListAddItem(list, platform::Utf8From1252(ui::ElementAbbreviation(model::kSubjects, c.subject)));
  platform::SetItemText(dialog, kBlockPeriods, Pair(blockPart.periods[0], blockPart.periods[1]));
  // With 10-4 from the blocks and 14-5 overall, this shows 4-1.
  platform::SetItemText(dialog, kListPeriods, Pair(totals.periods[0] - blockPart.periods[0], totals.periods[1] - blockPart.periods[1]));
  platform::SetItemText(dialog, kAllTotals, print::PeriodTotalsText(totals, "/"));
}

void ShowTeacher(WindowHandle dialog) {
  const int row = SelectedTeacherRow(dialog);
  const int teacher = SelectedTeacher(dialog);
  // Without a valid row the panes keep what they show.
  if (teacher < 0) return;
  platform::SetItemText(dialog, kRowNumber, std::to_string(row + 1));
  platform::SetItemText(dialog, kDescription, platform::Utf8From1252(ui::ElementShortDescription(model::kTeachers, teacher)));
  platform::SetItemText(dialog, kTeacherCodeLabel, platform::Utf8From1252(CodeField(model::kTeachers, teacher, kCodeCharacters)));
  ListTeacherClasses(dialog, teacher);
  // The class list has just been refilled without a selection, so the block of the former class
  // must not stay on view.
  EmptyChoicePanel(dialog);
  platform::EnableItem(dialog, kAccept, Choosable(teacher));
}

// The two entries with their teachers exchanged pass the block tests; both
// are put back.
bool ExchangeFits(model::Words current, int b0, model::Words other, int b1, int t0, int t1) {
  // Both words are saved whole, because the exchange below replaces their teacher bits.
  const int w0 = model::WordAt(current, 2);
  const int w1 = model::WordAt(other, 2);
  // Only the teacher bits change: 0x0405 with new teacher 9 becomes 0x0409. Both entries are
  // written before either test, since the two may lie in the same block and each test has to see
  // the finished exchange.
  model::SetWordAt(current, 2, (w0 & ~kSwapTeacherBits) | t1);
  model::SetWordAt(other, 2, (w1 & ~kSwapTeacherBits) | t0);
  const bool fits = model::TestBlockRecord(model::kTeachers, t1, b0) == 0 && model::TestBlockRecord(model::kTeachers, t0, b1) == 0;
  // The words go back before returning whatever the tests found, so a mere question leaves the
  // data unchanged.
  model::SetWordAt(current, 2, w0);
  model::SetWordAt(other, 2, w1);
  return fits;
}

// An exchange needs two different real teachers, a class that comes from a block, and the same
// subject on both sides; the cheap conditions are tested first, so the offset of a list-only row,
// -1, is never used.
bool SwapPossible(WindowHandle dialog, const ClassRow& row) {
  const BlockTeacherChoice& c = D().choice;
  const int t0 = c.teacherWord & kSwapTeacherBits;
  const int t1 = SelectedTeacher(dialog);
  if (SelectedTeacherRow(dialog) < 1 || row.block < 1 || t0 < 1 || t1 < 1 || t0 == t1 || row.subject != c.subject) return false;
  const model::Words other = BlockListWord(row.entryOffset);
  // The entry is read again to make sure it still holds the selected teacher.
  if (model::EntryTeacher(other) != t1) return false;
  return ExchangeFits(CurrentEntry(), c.block, other, row.block, t0, t1);
}

void ShowClass(WindowHandle dialog) {
  const ClassRow* row = SelectedClass(dialog);
  if (row == nullptr) return;
  if (row->block >= 1) {
    ShowBlockInChoicePanel(dialog, row->entryOffset);
  } else {
    EmptyChoicePanel(dialog);
  }
  platform::EnableItem(dialog, kSwap, SwapPossible(dialog, *row));
}

// The fixed or tutor teacher of either entry may go only after Yes.
bool ClearMarksConfirmed(model::ConstWords a, model::ConstWords b) {
  for (model::ConstWords e : {a, b}) {
    // Each marked entry asks its own question and the first refusal ends the loop; nothing has
    // been written by then.
    if ((model::WordAt(e, 1) & kSwapFixedOrTutor) != 0 && ui::AskClearFixedOrTutorTeacher(model::WordAt(e, 1)) != 0) return false;
  }
  return true;
}

// The marks of the old teacher are cleared before the room flag is set, so the flag holds whatever
// bit it uses. The teacher word keeps its bits above the number.
void GiveTeacher(model::Words entry, int teacher) {
  model::SetWordAt(entry, 1, (model::WordAt(entry, 1) & ~kSwapSubjectMarks) | model::kEntryRoomFixed);
  model::SetWordAt(entry, 2, (model::WordAt(entry, 2) & ~kSwapTeacherBits) | teacher);
}

// Carries out the exchange in a fixed order: snapshot, test, confirmation, tutor offers, then the
// writes. Each early return comes before GiveTeacher, so a refused exchange leaves both entries
// with their teachers and the dialog open.
void SwapTeachers(WindowHandle dialog) {
  const ClassRow* row = SelectedClass(dialog);
  const BlockTeacherChoice& c = D().choice;
  const int t0 = c.teacherWord & kSwapTeacherBits;
  const int t1 = SelectedTeacher(dialog);
  if (row == nullptr) return;
  // The snapshot has to precede the writes, or it would already hold the new teachers.
  model::TakeUndoSnapshot(kActionSwapTeachers, t0);
  if (!SwapPossible(dialog, *row)) return;
  const model::Words current = CurrentEntry();
  const model::Words other = BlockListWord(row->entryOffset);
  if (!ClearMarksConfirmed(current, other)) return;
  if (model::SubjectFlag10As40(c.subject) != 0) {
    // Each entry's group is handled separately, with the two teachers in opposite roles, because
    // the current entry goes from t0 to t1 and the other from t1 to t0.
    units::OfferTeacherAsTutor(c.subject, BlockEntryFirstGroup(current), t0, t1);
    units::OfferTeacherAsTutor(c.subject, BlockEntryFirstGroup(other), t1, t0);
  }
  GiveTeacher(current, t1);
  GiveTeacher(other, t0);
  model::MarkDataModified();
  platform::EndDialog(dialog, kBlockTeachersSwapped);
}

// Keeps the list cursor only for a real choice, so the next opening starts on that teacher's row.
void AcceptTeacher(WindowHandle dialog) {
  const int teacher = SelectedTeacher(dialog);
  if (!Choosable(teacher)) {
    platform::EndDialog(dialog, kBlockTeacherNotChosen);
    return;
  }
  model::SetListCursorOf(model::kTeachers, SelectedTeacherRow(dialog));
  platform::EndDialog(dialog, teacher);
}

// The classes of the subject that have a teacher: the total less the row
// of teacher 0, which stands for no teacher.
void AppendTaughtTotal(WindowHandle dialog, int id, const model::TeacherCounts& counts) {
  // With a total of 12 and 3 classes without teacher it appends 9. The number is added to the text
  // already in the control, so this may run only once per dialog.
  platform::SetItemText(dialog, id, platform::ItemText(dialog, id) + std::to_string(counts.back() - counts.front()));
}

std::intptr_t OnCreate(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kBlockTeacherHelp;
  const WindowHandle list = platform::DialogItem(dialog, kTeacherRows);
  platform::SetListItemHeight(list, ui::ListRowHeight(kTeacherLayout));
  // Row height is nine eighths of the text height, for example 18 for a text of 16.
  platform::SetListItemHeight(platform::DialogItem(dialog, kClassRows), ui::ElementLists().textHeight * 9 / 8);
  const int rows = ui::FillElementListWide(list, model::kTeachers, kTeacherLayout, TeacherCountsWidth());
  platform::EnableItem(dialog, kSwap, false);
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + platform::Utf8From1252(ChoiceCaptionTail()));
  AppendTaughtTotal(dialog, kBlocksTotal, D().choice.inBlocks);
  AppendTaughtTotal(dialog, kListsTotal, D().choice.inLists);
  EmptyChoicePanel(dialog);
  if (rows > 0) {
    // The stored cursor may lie past the end of the present list, so it is brought into 0 to rows
    // - 1.
    platform::SetListCurrent(list, std::clamp(model::ListCursorOf(model::kTeachers), 0, rows - 1));
    // Called directly so that the panes are filled before the user's first selection.
    ShowTeacher(dialog);
  } else {
    platform::EnableItem(dialog, kAccept, false);
  }
  platform::FocusItem(dialog, kTeacherRows);
  // Creation returns 0 because the focus has been set here and the default focus must not replace
  // it.
  return 0;
}

std::intptr_t OnCommand(WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  // The rows of the block panel use a run of ids whose length depends on the panel, so they are
  // tested as a range before the switch.
  if (id >= ui::kFirstChoiceRow && id < ui::kFirstChoiceRow + ui::CountChoiceRows(dialog)) {
    if (m.notifyCode == platform::notify::kStaticClicked) ClickChoiceRow(dialog, id - ui::kFirstChoiceRow);
    return 1;
  }
  switch (id) {
    case kTeacherRows:
      if (m.notifyCode == platform::notify::kListSelChange) ShowTeacher(dialog);
      // AcceptTeacher closes the dialog even for a teacher that cannot be chosen, so the test here
      // keeps a double click on such a row from ending it.
      if (m.notifyCode == platform::notify::kListDoubleClick && Choosable(SelectedTeacher(dialog))) AcceptTeacher(dialog);
      break;
    case kClassRows:
      if (m.notifyCode == platform::notify::kListSelChange) ShowClass(dialog);
      break;
    case kAccept: AcceptTeacher(dialog); break;
    case kChoiceCancel: platform::EndDialog(dialog, kBlockTeacherNotChosen); break;
    case kSwap: SwapTeachers(dialog); break;
    case kSearch:
    case kSearchKey:
      // A search moves the selection from code, so the panes are brought up to date explicitly
      // afterwards.
      ui::SelectListItemByKey(dialog, kTeacherRows, model::kTeachers, false);
      ShowTeacher(dialog);
      break;
    case kNotesKey: ui::ToggleNotesEditor(); break;
    case services::kHelpCommand: services::ShowContextHelp(dialog); break;
    default: ui::HandleListLayoutCommandFor(dialog, id, kTeacherLayout, false, model::kTeachers, kTeacherRows, TeacherCountsWidth()); break;
  }
  return 1;
}

void DrawTeacherRow(const platform::DrawItemInfo& item) {
  const int teacher = TeacherAtRow(item.item);
  // The teacher indexes both count arrays below, so a row without a teacher or one past the class
  // lists is not drawn.
  if (teacher < 0 || teacher >= model::kTeacherClassListCount) return;
  const BlockTeacherChoice& c = D().choice;
  DrawTeacherCountsRow(item, c.subject, c.inBlocks[static_cast<std::size_t>(teacher)], c.inLists[static_cast<std::size_t>(teacher)],
                       Choosable(teacher));
}

void ClassText(platform::Canvas& canvas, platform::Rect rect, const std::string& text1252) {
  constexpr unsigned kFlags = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
  canvas.DrawText(rect, platform::Utf8From1252(text1252), kFlags);
}

std::string Cut(const std::string& text, std::size_t length) { return text.substr(0, std::min(text.size(), length)); }

// "B-" or "C-", the subject's code and level in its colours, and for a block
// class its first group at the right.
void DrawClassRow(WindowHandle dialog, const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0 || item.item >= static_cast<int>(D().classes.size())) return;
  const ClassRow& c = D().classes[static_cast<std::size_t>(item.item)];
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const int cw = ui::ListCharWidth();
  canvas.SelectFont(services::ShellState().fonts.listFont);
  // The whole row is painted in system colours first; the subject's own colours then cover just
  // its cell.
  services::SetSystemColours(canvas, selected ? 1 : 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  canvas.SetBackMode(platform::BackMode::Transparent);
  ClassText(canvas, {item.rect.left, item.rect.top, item.rect.left + 2 * cw, item.rect.bottom}, c.block >= 1 ? "B-" : "C-");
  // The cell starts after the two-character prefix and holds two fields of five characters, so it
  // spans columns 2 to 12; with characters 8 wide that is 16 to 96 from the left edge.
  const platform::Rect subject{item.rect.left + 2 * cw, item.rect.top, item.rect.left + (2 + 2 * kClassCodeCharacters) * cw, item.rect.bottom};
  // A selected row skips the subject colours so that the highlight stays visible.
  if (!selected && ui::SetElementColours(canvas, model::kSubjects, model::OrderPositionOf(model::kSubjects, c.subject), ui::kViewDialogs) >= 0 &&
      ui::HasCurrentColourBrush()) {
    canvas.FillRect(subject, ui::CurrentColourBrush());
  }
  const ui::ElementRowParts parts = ui::ElementRowTexts(model::kSubjects, c.subject, false);
  ClassText(canvas, {subject.left, subject.top, subject.left + kClassCodeCharacters * cw, subject.bottom}, Cut(parts.first, kClassCodeCharacters));
  ClassText(canvas, {subject.left + kClassCodeCharacters * cw, subject.top, subject.right, subject.bottom}, Cut(parts.level, kClassCodeCharacters));
  // SetElementColours may have changed the canvas colours, so they are set again before the group
  // is drawn.
  services::SetSystemColours(canvas, selected ? 1 : 0);
  if (c.block >= 1 && c.firstGroup >= 0 && c.firstGroup < model::ElementCountOfKind(model::kGroups)) {
    ClassText(canvas, {subject.right, item.rect.top, item.rect.right, item.rect.bottom}, ui::ElementAbbreviation(model::kGroups, c.firstGroup));
  }
  services::SetSystemColours(canvas, 0);
  // Drawing the selected row also updates the description and the exchange button, so both follow
  // the selection whenever this row is repainted. SwapPossible writes to the entries for its test
  // but restores them before returning.
  if (selected) {
    platform::SetItemText(dialog, kDescription, platform::Utf8From1252(ui::ElementShortDescription(model::kSubjects, c.subject)));
    platform::EnableItem(dialog, kSwap, SwapPossible(dialog, c));
  }
}

void DrawItem(WindowHandle dialog, const platform::DrawItemInfo& item) {
  if (item.controlId == kTeacherRows) {
    DrawTeacherRow(item);
  } else if (item.controlId == kClassRows) {
    // The panel rows are tested last, because their lower bound alone would also accept any higher
    // control id.
    DrawClassRow(dialog, item);
  } else if (item.canvas != nullptr && item.controlId >= ui::kFirstChoiceRow) {
    DrawChoiceRow(dialog, *item.canvas, item.rect, item.controlId - ui::kFirstChoiceRow);
  }
}

std::intptr_t Procedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreate(m.window);
    case platform::Msg::MeasureItem:
      // Only the teacher list is measured here; the class list gets its row height in OnCreate.
      if (m.measureItem != nullptr && m.measureItem->controlId == kTeacherRows) ui::MeasureListItem(*m.measureItem, kTeacherLayout, TeacherCountsWidth());
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawItem(m.window, *m.drawItem);
      return 1;
    case platform::Msg::VScroll: ScrollBlockChoicePanel(m.window, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command: return OnCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace

// An entry without groups of its own takes those of a later entry, which is where
// FirstEntryWithGroups leads. The cast only satisfies that function's parameter, as nothing is
// written here. The read is bounded by the table end, and an end word gives -1.
int BlockEntryFirstGroup(model::ConstWords entry) {
  const model::ConstWords groups = model::FirstEntryWithGroups(const_cast<model::Words>(entry));
  const int word = model::BoundedWord(groups, model::ListTableEnd(groups));
  return word == model::kEndWord ? -1 : word;
}

int RunBlockTeacherChoice(platform::WindowHandle owner, const BlockTeacherChoice& choice) {
  // The request must be stored before the dialog runs, since its creation already reads the
  // subject, the teacher and the counts.
  D().choice = choice;
  const ui::DialogListContext previous = ui::ElementLists().context;
  // The element list settings are shared with other lists, so the context and the extra teacher
  // width are saved, set for this dialog and put back after it on each outcome.
  ui::ElementLists().context = {kTeacherLayout, kTeacherRows, model::kTeachers};
  const int kept = ui::ElementLists().extraWidth[model::kTeachers];
  ui::ElementLists().extraWidth[model::kTeachers] = TeacherCountsWidth();
  int result = services::RunDialogInModalLevel(kBlockTeacherTemplate, owner, Procedure);
  ui::ElementLists().extraWidth[model::kTeachers] = kept;
  ui::ElementLists().context = previous;
  D().classes.clear();
  // A dialog that could not be run counts as no choice, so the caller has just one negative code
  // to treat as nothing done.
  return result == platform::kDialogFailed ? kBlockTeacherNotChosen : result;
}

}  // namespace blocks
