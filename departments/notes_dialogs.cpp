// "Notas ordenadas por departamentos" (NotasReparto): every note of the
// departments of the department grid, department by department in grid
// order, to edit, add ("Elija el elemento de la nota", ElijaEleNota),
// delete, search and print; and the search of the notes from a grid row.
#include "departments/notes_dialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "departments/department_dialogs.h"
#include "departments/distribution_note_places.h"
#include "departments/distribution_notes_at_cursor.h"
#include "departments/distribution_parts.h"
#include "departments/distribution_prints.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/notes_editor.h"
#include "ui/text_search_dialog.h"

namespace departments {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Both dialogs give their list this id, so NotesList also finds the list of ElijaEleNota.
constexpr int kNotesList = 200;
constexpr int kNotesScroll = 224;
constexpr int kLinePosition = 100;
constexpr int kDepartmentStatic = 101;
constexpr int kElementStatic = 102;
constexpr int kNotesSubjectStatic = 103;
constexpr int kNoteEdit = 31;
constexpr int kSearchButton = 119;
constexpr int kAddButton = 120;
constexpr int kDeleteButton = 121;
constexpr int kDeleteAllButton = 123;
constexpr int kPrintButton = 124;
// In this dialog 2 stores the edit box and returns the current note; in ElijaEleNota the same
// number cancels.
constexpr int kAcceptButton = 2;
constexpr int kNotesHelpButton = 1161;
constexpr int kChoiceAccept = 110;
constexpr int kNotesLayout = 172;
constexpr int kNotesHelpTopic = 31160;
constexpr int kStrNoteNotFound = 258;        // "No se encuentra"
constexpr int kStrDeleteCursorNote = 4957;  // "¿Borrar la nota del cursor?"
constexpr int kChoiceColumnChars = 22;
// Must stay outside the range of the heading numbers: read as a heading it would mean department
// 999.
constexpr int kNoLine = -1000;
constexpr unsigned kLineText = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// There is a single instance, so only one notes dialog can be open at a time. Destroy sets it
// back, and a dialog of kNoWindow then tells NotesDialogList that the window is closed.
struct NotesDialogState {
  WindowHandle dialog = platform::kNoWindow;
  // Held as an ordinal and turned into an offset at each use; -1 when the box belongs to no note.
  int editOrdinal = -1;  // the note the edit box shows
};

NotesDialogState& NotesDialog() {
  static NotesDialogState state;
  return state;
}

// ChooseNewNotePlace sets the department before the dialog starts; OpenNoteChoice fills the places
// from it. The list lines carry indices into places, so the vector must not change while the list
// is shown.
struct NoteChoiceState {
  int department = 0;
  std::vector<NotePlace> places;
};

NoteChoiceState& NoteChoice() {
  static NoteChoiceState state;
  return state;
}

WindowHandle NotesList(WindowHandle dialog) { return platform::DialogItem(dialog, kNotesList); }

// Decodes the number kept with a line: 0 or more is a note ordinal, a negative one is the heading
// of department -number - 1 (-1 is department 0, -5 is department 4), and kNoLine means there is
// no such line.
int LineNumber(WindowHandle list, int line) {
  if (line < 0 || line >= platform::ListCount(list)) return kNoLine;
  return static_cast<int>(platform::ListItemData(list, line));
}

// Gives -1 on a heading and with no current line, so callers need a single test before they touch
// a note.
int CurrentNoteOffset(WindowHandle dialog) {
  const int number = LineNumber(NotesList(dialog), platform::ListCurrent(NotesList(dialog)));
  return number >= 0 ? model::NoteOffsetOfOrdinal(number) : -1;
}

std::string NumberedLabel(int department) {
  char text[160] = {};
  model::FormatNumberedLevelLabel(model::kTeachers, department, text);
  return text;
}

// Takes the kind first, while model::DescribeElementLine takes the element first; mind the order
// when changing a call.
std::string ElementLine(int kind, int element) {
  char text[200] = {};
  model::DescribeElementLine(element, kind, text);
  return text;
}

std::string SubjectLevelLabel(int level) {
  char text[96] = {};
  model::LevelLabelText(model::kSubjects, level, text);
  return text;
}

// The model's texts are in code page 1252 and the controls take UTF-8, so labels go through here.
void SetStatic(WindowHandle dialog, int id, const std::string& cp1252) { platform::SetItemText(dialog, id, platform::Utf8From1252(cp1252)); }

// ---- The list.

void FillNotesList(WindowHandle dialog, int select) {
  const WindowHandle list = NotesList(dialog);
  // Read before the reset, which empties the list and with it the scroll position.
  const int top = platform::ListTopIndex(list);
  platform::ListReset(list);
  int remembered = -1;
  // The walk passes a null place for the heading of a department and a real place for each
  // possible note under it. Headings are added even when no note follows, so a note can be added
  // to a department that has none.
  WalkDepartmentNotePlaces([&](int department, const NotePlace* place) {
    if (place == nullptr) {
      // The shift by one keeps the heading of department 0 (-1) apart from the note with ordinal
      // 0.
      platform::ListAddItem(list, "D" + std::to_string(department), -(department + 1));
      return true;
    }
    const int ordinal = model::FindNoteOrdinal(place->owner, place->item);
    // Places without a note get no line here; OpenNoteChoice offers exactly those for a new one.
    if (ordinal < 0) return true;
    const int line = platform::ListAddItem(list, "N" + std::to_string(ordinal), ordinal);
    if (ordinal == select) remembered = line;
    return true;
  });
  const int count = platform::ListCount(list);
  // Without a line to select, the old scroll position is kept as far as the new list allows: top
  // 12 with 5 lines left becomes 4. The count test is needed because std::clamp may not be called
  // with an upper bound of -1 below 0.
  if (remembered >= 0) platform::SetListCurrent(list, remembered);
  else if (count > 0) platform::SetListTopIndex(list, std::clamp(top, 0, count - 1));
  platform::RedrawList(list);
}

// The ordinal is dropped together with the text. StoreEditedNote takes an empty box as a deletion,
// so an emptied box must not stay tied to a note.
void ClearNoteDetails(WindowHandle dialog) {
  NotesDialog().editOrdinal = -1;
  for (int id : {kNoteEdit, kDepartmentStatic, kElementStatic, kNotesSubjectStatic}) platform::SetItemText(dialog, id, "");
}

void UpdateNotesButtons(WindowHandle dialog) {
  // Passes 0 and uses only the answer for the button; DeleteAllNotes makes the same call with 1 to
  // delete.
  platform::EnableItem(dialog, kDeleteAllButton, model::DeleteNotesOfDepartments(ChosenDepartments(), 0) == 1);
  // A heading is enough for adding, since AddNote can take the department from it; deleting needs
  // a real note.
  platform::EnableItem(dialog, kAddButton, platform::ListCurrent(NotesList(dialog)) >= 0);
  platform::EnableItem(dialog, kDeleteButton, CurrentNoteOffset(dialog) >= 0);
}

void ShowNoteDetails(WindowHandle dialog, int offset) {
  int teacher = 0;
  int item = 0;
  const int department = model::GetNoteOwner(offset, &teacher, &item);
  NotesDialog().editOrdinal = model::NoteOrdinalAtOffset(offset);
  std::string text = model::DecodeNote(offset, false);
  // AcceptNoteChoice creates a note as a single space. For such a text find_last_not_of gives
  // npos, npos + 1 wraps to 0, and the erase leaves the box empty.
  text.erase(text.find_last_not_of(' ') + 1);
  platform::SetItemText(dialog, kNoteEdit, NoteTextForBox(text));
  SetStatic(dialog, kDepartmentStatic, NumberedLabel(department));
  // The item number tells its kind by range: below kLevelNoteBase a subject, from there up to
  // kHeadingNote a subject level, from kHeadingNote on neither. A teacher, when present, takes the
  // element line before any of these.
  const bool subjectItem = item < model::kLevelNoteBase;
  std::string element;
  if (teacher != 0) element = ElementLine(model::kTeachers, teacher);
  else if (subjectItem) element = SubjectLevelLabel(model::GetSubjectLevel(item));
  else if (item < model::kHeadingNote) element = SubjectLevelLabel(item - model::kLevelNoteBase);
  SetStatic(dialog, kElementStatic, element);
  SetStatic(dialog, kNotesSubjectStatic, subjectItem ? ElementLine(model::kSubjects, item) : std::string());
}

// Brings the position, details and buttons in line with the current list line. Code that moves the
// selection itself, as the search and AddNote do, calls it afterwards.
void OnNotesSelection(WindowHandle dialog) {
  const WindowHandle list = NotesList(dialog);
  const int line = platform::ListCurrent(list);
  platform::SetItemText(dialog, kLinePosition, line >= 0 ? std::to_string(line + 1) : std::string());
  const int offset = CurrentNoteOffset(dialog);
  if (offset >= 0) ShowNoteDetails(dialog, offset);
  else ClearNoteDetails(dialog);
  UpdateNotesButtons(dialog);
}

// The lines hold ordinals, which no longer fit once a note is deleted, so the list is rebuilt
// instead of dropping one line. No line is selected afterwards.
void RefillNotes(WindowHandle dialog) {
  FillNotesList(dialog, -1);
  ClearNoteDetails(dialog);
  UpdateNotesButtons(dialog);
}

// The edit box left: its text becomes the note's (an empty text deletes it).
void StoreEditedNote(WindowHandle dialog) {
  // The target is the note loaded into the box, not the current list line, so the text reaches the
  // right note even if the selection has moved meanwhile.
  const int offset = model::NoteOffsetOfOrdinal(NotesDialog().editOrdinal);
  if (offset < 0) return;
  std::string text = NoteTextFromBox(platform::ItemText(dialog, kNoteEdit));
  text.resize(std::min<std::size_t>(text.size(), model::kMaxNoteText));
  if (text.empty()) {
    model::DeleteNoteAt(offset);
    RefillNotes(dialog);
    return;
  }
  // An unchanged text is not written back, since this runs each time the box loses the focus and
  // again on closing.
  if (text != model::DecodeNote(offset, false)) model::SetNoteTextAt(offset, text);
  platform::InvalidateWindow(NotesList(dialog));
}

// The lines are laid out in the window font's character widths: drawn in it.
void PrepareNotesCanvas(platform::Canvas& c) {
  // Both owner-drawn lists start from this state. Colour set 0 is the normal one, and 1 is used
  // for selected parts.
  c.SelectFont(services::ShellState().fonts.boldFont);
  c.SetBackMode(platform::BackMode::Transparent);
  services::SetSystemColours(c, 0);
}

// The label is split after 10 characters: the first part goes in a box 10 characters wide, the
// rest half a character further on. With a character width of 8, the box takes 80 pixels and the
// name starts at 84.
void DrawHeadingLine(platform::Canvas& c, const platform::Rect& rect, int department, bool selected) {
  const std::string label = NumberedLabel(department);
  const int cw = CharWidth();
  platform::Rect head{rect.left, rect.top, rect.left + 10 * cw, rect.bottom};
  c.SetBackColour(ui::ColourTableEntry(BackgroundTable(), DepartmentColourIndex(department)));
  // The whole row gets the department colour first; a selection then covers only the head, so the
  // department stays recognisable.
  c.FillRect(rect, platform::SolidBrush(c.BackColour()));
  if (selected) {
    services::SetSystemColours(c, 1);
    c.FillRect(head, platform::SolidBrush(c.BackColour()));
  } else {
    c.SetTextColour(kBlackText);
  }
  c.DrawText(head, platform::Utf8From1252(label.substr(0, std::min<std::size_t>(label.size(), 10))), kLineText);
  // The selected colours may have changed the text colour, and the name always stands on the
  // department colour.
  c.SetTextColour(kBlackText);
  platform::Rect name{head.right + cw / 2, rect.top, rect.right, rect.bottom};
  // The test also protects substr, which throws when the start lies beyond the end of a shorter
  // label.
  if (label.size() > 10) c.DrawText(name, platform::Utf8From1252(label.substr(10)), kLineText);
}

void DrawNotesListLine(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0) return;
  platform::Canvas& c = *item.canvas;
  PrepareNotesCanvas(c);
  c.FillRect(item.rect, platform::SolidBrush(c.BackColour()));
  // One pixel less at the bottom leaves a line of the background colour between rows.
  const platform::Rect row{item.rect.left, item.rect.top, item.rect.right, item.rect.bottom - 1};
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const int number = LineNumber(item.control, item.item);
  // kNoLine is negative too and must be excluded, or it would be drawn as a heading.
  if (number < 0 && number != kNoLine) {
    DrawHeadingLine(c, row, -number - 1, selected);
  } else if (number >= 0) {
    // Each step of the scroll control counts double in the start passed to DrawNoteLine: position
    // 3 gives 6.
    const int first = 2 * platform::ScrollControlPosition(platform::DialogItem(platform::ParentOf(item.control), kNotesScroll));
    DrawNoteLine(c, model::NoteOffsetOfOrdinal(number), row, selected, first);
  }
  services::SetSystemColours(c, 0);
  if ((item.state & platform::itemstate::kFocus) != 0) c.DrawFocusRect(item.rect);
}

// ---- Commands.

void SearchNotesList(WindowHandle dialog) {
  const WindowHandle list = NotesList(dialog);
  services::EnterModalState();
  const int accepted = ui::RunSearchDialog(dialog, ui::SearchDialogParam(ui::kSearchTitlePlain, 0));
  services::LeaveModalState();
  // Set again once the search dialog has closed, also when it was cancelled, so it comes before
  // the test of the answer.
  services::ShellState().activeDialog = dialog;
  if (accepted != 1) return;
  const services::SearchPattern pattern = services::BuildSearchPattern();
  const bool upward = (services::SearchOptions() & services::kSearchUpward) != 0;
  const int count = platform::ListCount(list);
  int line = platform::ListCurrent(list);
  for (int step = 0; step < count; ++step) {
    line = upward ? (line <= 0 ? count - 1 : line - 1) : (line + 1) % count;
    const int number = LineNumber(list, line);
    // Headings have negative numbers and are passed over.
    if (number >= 0 && NoteTextMatches(model::NoteOffsetOfOrdinal(number), pattern)) {
      platform::SetListCurrent(list, line);
      OnNotesSelection(dialog);
      return;
    }
  }
  services::ShowErrorById(kStrNoteNotFound);
}

void AddNote(WindowHandle dialog) {
  const WindowHandle list = NotesList(dialog);
  const int number = LineNumber(list, platform::ListCurrent(list));
  if (number == kNoLine) return;
  // Works from a heading or from a note: number -3 is department 2, while a note gives the
  // department of its owner.
  const int department = number < 0 ? -number - 1 : model::GetNoteOwner(model::NoteOffsetOfOrdinal(number), nullptr, nullptr);
  if (department < 0) return;
  services::ShellState().activeDialog = platform::kNoWindow;
  const int offset = ChooseNewNotePlace(dialog, department);
  // Restored before the result is tested, so a cancelled choice leaves this dialog active as well.
  services::ShellState().activeDialog = dialog;
  if (offset < 0) return;
  // The order matters: the refill selects the new note, OnNotesSelection ties the edit box to it,
  // and only then does the box get the focus. If the box is left empty, StoreEditedNote deletes
  // the note again.
  FillNotesList(dialog, model::NoteOrdinalAtOffset(offset));
  OnNotesSelection(dialog);
  platform::SetItemText(dialog, kNoteEdit, "");
  platform::FocusItem(dialog, kNoteEdit);
}

void DeleteCurrentNote(WindowHandle dialog) {
  const int offset = CurrentNoteOffset(dialog);
  if (offset < 0) return;
  // The second button is the default, so a hasty Enter answers No.
  if (services::AskYesNoById(kStrDeleteCursorNote, services::kStyleQuestion | services::kStyleSecondDefault) != platform::kAnswerYes) {
    return;
  }
  model::DeleteNoteAt(offset);
  RefillNotes(dialog);
  // After the refill no note is current and the delete button is disabled, so the focus goes to
  // the list.
  platform::FocusItem(dialog, kNotesList);
}

void DeleteAllNotes(WindowHandle dialog) {
  // Any result other than 1 leaves the list and the modified mark as they are.
  if (model::DeleteNotesOfDepartments(ChosenDepartments(), 1) != 1) return;
  model::MarkDataModified();
  RefillNotes(dialog);
  platform::FocusItem(dialog, kNotesList);
}

void ChangeNotesRowHeight(WindowHandle dialog, int command) {
  const WindowHandle list = NotesList(dialog);
  // The layout command may scroll the list, so the top line is noted before and put back after it.
  const int top = platform::ListTopIndex(list);
  ui::HandleListLayoutCommandFor(dialog, command, kNotesLayout, false, model::kTeachers, kNotesList, 0);
  platform::SetListTopIndex(list, top);
}

void OpenNotesDialog(WindowHandle dialog) {
  // Comes first, so that NotesDialogList already finds the window while the rest is set up.
  NotesDialog() = {dialog, -1};
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kNotesHelpTopic;
  // The list and the edit box show the notes in the window font.
  for (int id : {kNotesList, kNoteEdit}) platform::SetControlFont(platform::DialogItem(dialog, id), services::ShellState().fonts.boldFont);
  // At least 1, so that a stored height of 0 cannot give rows without height; MeasureItem applies
  // the same floor.
  platform::SetListItemHeight(NotesList(dialog), std::max(ui::ListRowHeight(kNotesLayout), 1));
  FillNotesList(dialog, -1);
  // The same limit to which StoreEditedNote cuts the text.
  platform::SetEditLimit(platform::DialogItem(dialog, kNoteEdit), model::kMaxNoteText);
  platform::SetScrollControl(platform::DialogItem(dialog, kNotesScroll), 0, 100, 1, 0);
  UpdateNotesButtons(dialog);
}

bool OnNotesCommand(const Message& m) {
  const WindowHandle dialog = m.window;
  // Notifications of controls end here, including those not handled. Button clicks have notify
  // code 0 and key commands have no control, so both go on to the switch.
  if (m.control != platform::kNoWindow && m.notifyCode != 0) {
    if (m.commandId == kNotesList && m.notifyCode == platform::notify::kListSelChange) OnNotesSelection(dialog);
    if (m.commandId == kNoteEdit && m.notifyCode == platform::notify::kEditKillFocus) StoreEditedNote(dialog);
    return true;
  }
  switch (m.commandId) {
    case kSearchButton:
    case services::KeyCommand(platform::key::kF2): SearchNotesList(dialog); return true;
    case kAddButton: AddNote(dialog); return true;
    case kDeleteButton: DeleteCurrentNote(dialog); return true;
    case kDeleteAllButton: DeleteAllNotes(dialog); return true;
    case kPrintButton: PrintNotesListCommand(dialog); return true;
    case kNotesHelpButton: services::ShowContextHelp(dialog); return true;
    case services::KeyCommand(platform::key::kF12): ui::ToggleNotesEditor(); return true;
    case ui::kCmdTaller:
    case ui::kCmdLower: ChangeNotesRowHeight(dialog, m.commandId); return true;
    case kAcceptButton: {
      // Stored before the offset is read, because storing can change the table. If the box was
      // empty, the note is gone, no line is current and the result is -1. The call is needed here
      // since the focus may still be in the box.
      StoreEditedNote(dialog);
      const int offset = CurrentNoteOffset(dialog);
      platform::EndDialog(dialog, offset >= 0 ? PackedNoteKey(offset) : -1);
      return true;
    }
    default: return false;
  }
}

std::intptr_t NotasRepartoDlgProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: OpenNotesDialog(m.window); return 1;
    case Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = std::max(ui::ListRowHeight(kNotesLayout), 1);
      return 1;
    case Msg::DrawItem:
      if (m.drawItem != nullptr) DrawNotesListLine(*m.drawItem);
      return 1;
    case Msg::HScroll: ScrollNoteLines(m); return 1;
    case Msg::Command: return OnNotesCommand(m) ? 1 : 0;
    // Clears the window handle, after which NotesDialogList returns kNoWindow.
    case Msg::Destroy: NotesDialog() = {}; return 0;
    default: return 0;
  }
}

// ---- ElijaEleNota.

void DrawChoiceLine(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0) return;
  const NoteChoiceState& s = NoteChoice();
  // The cast turns a negative value into a huge one, so the single comparison with the size
  // catches both ends.
  const auto index = static_cast<std::size_t>(platform::ListItemData(item.control, item.item));
  if (index >= s.places.size()) return;
  const NotePlace& place = s.places[index];
  platform::Canvas& c = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const int cw = CharWidth();
  PrepareNotesCanvas(c);
  c.FillRect(item.rect, platform::SolidBrush(c.BackColour()));
  platform::Rect head{item.rect.left, item.rect.top, item.rect.left + 10 * cw, item.rect.bottom - 1};
  // Only the head changes colour with the selection here; the key columns get the flag passed on.
  if (selected) {
    services::SetSystemColours(c, 1);
  } else {
    c.SetTextColour(kBlackText);
    c.SetBackColour(ui::ColourTableEntry(BackgroundTable(), DepartmentColourIndex(s.department)));
  }
  c.FillRect(head, platform::SolidBrush(c.BackColour()));
  const std::string label = NumberedLabel(s.department);
  c.DrawText(head, platform::Utf8From1252(label.substr(0, std::min<std::size_t>(label.size(), 10))), kLineText);
  // A heading note belongs to the department as a whole, so there is no teacher or item to show
  // beside the label.
  if (place.item != model::kHeadingNote) {
    DrawNoteKeyColumns(c, s.department, model::OwnerTeacher(place.owner), place.item,
                       {head.right + cw / 2, head.top, item.rect.right, head.bottom}, selected);
  }
  services::SetSystemColours(c, 0);
  if ((item.state & platform::itemstate::kFocus) != 0) c.DrawFocusRect(item.rect);
}

void OpenNoteChoice(WindowHandle dialog) {
  services::CentreDialog(dialog);
  NoteChoiceState& s = NoteChoice();
  s.places.clear();
  WalkDepartmentNotePlaces([&s](int department, const NotePlace* place) {
    // Keeps the places of the chosen department that have no note yet, so that a second note
    // cannot be created for the same key.
    if (place != nullptr && department == s.department && model::FindNote(place->owner, place->item) < 0) s.places.push_back(*place);
    return true;
  });
  const WindowHandle list = NotesList(dialog);
  platform::SetListColumnWidth(list, kChoiceColumnChars * CharWidth());
  for (std::size_t i = 0; i < s.places.size(); ++i) platform::ListAddItem(list, "E" + std::to_string(i), static_cast<std::intptr_t>(i));
}

void AcceptNoteChoice(WindowHandle dialog) {
  const WindowHandle list = NotesList(dialog);
  const int line = platform::ListCurrent(list);
  // With no current line, 0 stands in so that the list is not asked for line -1; the test below
  // rejects that case before the index is used.
  const auto index = static_cast<std::size_t>(line < 0 ? 0 : platform::ListItemData(list, line));
  const NoteChoiceState& s = NoteChoice();
  if (line < 0 || index >= s.places.size()) {
    platform::EndDialog(dialog, -1);
    return;
  }
  const NotePlace& place = s.places[index];
  // The new note takes the place of the table's end byte.
  const int end = model::NoteTableLength() - 1;
  // The old end is read before the append, which lengthens the table: with a length of 120 the new
  // note starts at 119. That offset is the dialog result, which AddNote turns into an ordinal.
  platform::EndDialog(dialog, model::AppendNote(place.owner, place.item, " ") ? end : -1);
}

std::intptr_t ElijaEleNotaDlgProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: OpenNoteChoice(m.window); return 1;
    case Msg::MeasureItem:
      // A quarter more than the character height: 16 gives 20.
      if (m.measureItem != nullptr) m.measureItem->height = 5 * CharHeight() / 4;
      return 1;
    case Msg::DrawItem:
      if (m.drawItem != nullptr) DrawChoiceLine(*m.drawItem);
      return 1;
    case Msg::Command:
      // Either button id accepts. Other commands, such as notifications of the list, are swallowed
      // without effect.
      if (m.commandId == 1 || m.commandId == kChoiceAccept) AcceptNoteChoice(m.window);
      else if (m.commandId == 2) platform::EndDialog(m.window, -1);
      return 1;
    default: return 0;
  }
}

}  // namespace

// Packs a note's key into one number that does not depend on its offset: teacher in the low bits,
// department from kOwnerDepartmentShift up, item from bit 16. Item 3 alone adds 196608. Teacher
// and department together must stay below bit 16 or they would run into the item. Gives -1 when
// the note has no department.
int PackedNoteKey(int offset) {
  int teacher = 0;
  int item = 0;
  const int department = model::GetNoteOwner(offset, &teacher, &item);
  if (department < 0) return -1;
  return (teacher | department << model::kOwnerDepartmentShift) | item << 16;
}

WindowHandle NotesDialogList() { return NotesDialog().dialog == platform::kNoWindow ? platform::kNoWindow : NotesList(NotesDialog().dialog); }

int NotesLineNumber(int line) { return LineNumber(NotesDialogList(), line); }

// Returns the packed key of the note current on closing. -1 covers both no current note and a
// dialog that failed to open, so callers cannot tell them apart.
int RunNotesDialog() {
  const int result = services::RunDialogInModalLevel("NotasReparto", DistributionWindow().window, NotasRepartoDlgProc);
  return result == platform::kDialogFailed ? -1 : result;
}

int ChooseNewNotePlace(WindowHandle owner, int department) {
  // Must be set before the dialog runs, because OpenNoteChoice filters the places by it.
  NoteChoice().department = department;
  const int result = services::RunDialogInModalLevel("ElijaEleNota", owner, ElijaEleNotaDlgProc);
  return result == platform::kDialogFailed ? -1 : result;
}

// Shared by the search in the dialog and the one from the grid, so both compare the same decoded
// text.
bool NoteTextMatches(int offset, const services::SearchPattern& pattern) {
  return services::SearchFindsIn(pattern, model::DecodeNote(offset, false));
}

int SearchNotesInGrid() {
  const int grid = GetFocusedGrid();
  // Only these two grids can be searched; from elsewhere the result is -1 without a message or a
  // search dialog.
  if (grid != kGrid26 && grid != kGrid32) return -1;
  const WindowHandle list = DistributionWindow().grids[grid];
  services::EnterModalState();
  const int accepted = ui::RunSearchDialog(DistributionWindow().window, ui::SearchDialogParam(ui::kSearchTitlePlain, 0));
  services::LeaveModalState();
  if (accepted != 1) return -1;
  const services::SearchPattern pattern = services::BuildSearchPattern();
  const bool upward = (services::SearchOptions() & services::kSearchUpward) != 0;
  const int count = platform::ListCount(list);
  int row = platform::ListCurrent(list);
  // The same wrapping order as in SearchNotesList, with the current row last.
  for (int step = 0; step < count; ++step) {
    row = upward ? (row <= 0 ? count - 1 : row - 1) : (row + 1) % count;
    // One row can stand for several places. The first one with a matching note wins, and its key
    // is returned without moving the grid's cursor.
    for (const NotePlace& place : NotePlacesOfRow(RowKeyAt(list, row), true)) {
      const int note = model::FindNote(place.owner, place.item);
      if (note >= 0 && NoteTextMatches(note, pattern)) return PackedNoteKey(note);
    }
  }
  services::ShowErrorById(kStrNoteNotFound);
  return -1;
}

}  // namespace departments
