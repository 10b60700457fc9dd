// The pieces that every assignment dialog uses alike: its size value and
// its place for the run, the requests for the blocks of an element, the
// teacher list and its search, the classes of a subject by group, and the
// rows of the block panel.
#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "blocks/assignment_dialog_state.h"
#include "blocks/block_choice_panel.h"
#include "blocks/entry_element_change.h"
#include "files/files.h"
#include "model/lists/block_column_fields.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/choice_rows.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/notes_editor.h"
#include "ui/text_search_dialog.h"

namespace blocks::assign {
namespace {

using platform::WindowHandle;

constexpr int kCodeCharacters = 11;
constexpr int kStatusTextMost = 256;
// Held in x to mean that no place is stored; y is then 0 and is not looked at.
constexpr int kNoPosition = INT_MAX;
// Greater than the order position of a group, so KeyedRows puts the classes without group after
// all the others.
constexpr int kNoGroupKey = INT_MAX;
// By dialog (AssignBy): the bits of its size value in the preference byte.
constexpr std::array<int, 3> kSizeShift = {2, 4, 0};
constexpr int kSizeBits = 0x03;
// The index of a letter here is the element kind it stands for, so the order must follow the kind
// numbers of the model.
constexpr const char* kKindLetters = "AGLP";
constexpr int kSearchKey = services::KeyCommand(platform::key::kF2);
constexpr int kNotesKey = services::KeyCommand(platform::key::kF12);
constexpr int kSaveUnderChosenName = 3;

std::size_t DialogIndex(AssignBy by) { return static_cast<std::size_t>(by); }

// The dialog's screen place for the run of the program, one per dialog.
platform::Point& StoredPosition(AssignBy by) {
  // Static, so a place outlives its dialog; it is not written to the preferences and starts unset
  // in each run.
  static std::array<platform::Point, 3> positions{{{kNoPosition, 0}, {kNoPosition, 0}, {kNoPosition, 0}}};
  return positions[DialogIndex(by)];
}

void SetSizeValue(AssignBy by, int size) {
  const int shift = kSizeShift[DialogIndex(by)];
  // Clears this dialog's two bits and keeps those of the other dialogs. With the byte at 0x15,
  // shift 4 and size 0, the mask removes 0x30 and 0x05 is stored. The size must fit in two bits,
  // or it would spill into a neighbour's.
  const int byte = services::pref::Byte(services::pref::kAssignmentDialogSizes) & ~(kSizeBits << shift);
  services::pref::SetByte(services::pref::kAssignmentDialogSizes, static_cast<std::uint8_t>(byte | (size << shift)));
}

// Keeps the top left corner alone; Place takes width and height from the new window.
void KeepPlace(WindowHandle dialog) {
  const platform::Rect r = platform::WindowRect(dialog);
  StoredPosition(Dialog().by) = {r.left, r.top};
}

bool GoToKeysHeld() { return platform::IsKeyHeld(platform::key::kControl) && platform::IsKeyHeld(platform::key::kShift); }

// The request is written before the dialog ends, so it is ready for whoever reads it after the
// closing.
void CloseForBlocks(WindowHandle dialog, int kind, int element, int block) {
  Request() = MakeGoToBlocksRequest(kind, element, block);
  CloseKeepingPlace(dialog, kAssignDialogClosed);
}

// The unsigned char parameter matters: tolower is undefined for the negative values a plain char
// can give for bytes above 127.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::uint32_t& Request() {
  static std::uint32_t request = 0;
  return request;
}

int SizeValue(AssignBy by) {
  const int shift = kSizeShift[DialogIndex(by)];
  return (services::pref::Byte(services::pref::kAssignmentDialogSizes) >> shift) & kSizeBits;
}

void Place(WindowHandle dialog) {
  const platform::Point stored = StoredPosition(Dialog().by);
  const platform::Rect r = platform::WindowRect(dialog);
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  if (stored.x != kNoPosition) {
    // The kept corner with the window's present width and height: the dialog is moved, not
    // resized.
    platform::MoveWindowTo(dialog, {stored.x, stored.y, stored.x + width, stored.y + height});
  } else if (Dialog().size == 0) {
    services::CentreDialog(dialog);
  } else {
    const platform::Rect main = platform::WindowRect(services::ShellState().mainWindow);
    // Two text rows below the top edge of the main window.
    const int top = main.top + 2 * ui::ElementLists().textHeight;
    platform::MoveWindowTo(dialog, {main.left, top, main.left + width, top + height});
  }
}

void ChangeSize(WindowHandle dialog, int size, int result) {
  // Asking for the size already in use leaves the dialog open and its stored place intact.
  if (Dialog().size == size) return;
  SetSizeValue(Dialog().by, size);
  // A corner kept for one layout is not reused for the other. For the same reason the dialog ends
  // through EndDialog directly: CloseKeepingPlace would store the place again.
  StoredPosition(Dialog().by) = {kNoPosition, 0};
  platform::EndDialog(dialog, result);
}

void CloseKeepingPlace(WindowHandle dialog, int result) {
  // The rectangle is read while the window still exists, so this goes before EndDialog.
  KeepPlace(dialog);
  platform::EndDialog(dialog, result);
}

void SendReturnToEnterKey(WindowHandle dialog) { platform::SetDefaultButtonId(dialog, kEnterKey); }

void UseStatusFont(WindowHandle dialog) {
  platform::SetControlFont(platform::DialogItem(dialog, kStatusLine), services::ShellState().fonts.boldFont);
}

WindowHandle Item(WindowHandle dialog, int id) { return platform::DialogItem(dialog, id); }
int Current(WindowHandle dialog, int id) { return platform::ListCurrent(Item(dialog, id)); }
void ShowRowNumber(WindowHandle dialog, int id, int number) { platform::SetItemText(dialog, id, std::to_string(number)); }

void SelectRow(WindowHandle dialog, int id, int row, int rows) {
  // A row at or past the end becomes row 0, for instance after the list has shrunk; a negative row
  // is passed on as it is.
  platform::SetListCurrent(Item(dialog, id), row < rows ? row : 0);
}

void SendSelectionChange(WindowHandle dialog, int id) {
  platform::Message change;
  change.id = platform::Msg::Command;
  change.commandId = id;
  change.notifyCode = platform::notify::kListSelChange;
  change.commandSource = platform::CommandSource::Control;
  platform::SendMsg(dialog, change);
}

void Focus(WindowHandle dialog, int listId, int kind) {
  Dialog().focusedList = listId;
  Dialog().focusedKind = kind;
  ui::ShowListCountCaptionFor(dialog, kind, false, kind);
}

std::string CodeAndLevel(int kind, int element) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return {};
  char text[16] = {};
  model::FormatCodeSpaceLevel(kind, element, text);
  std::string shown(text);
  // Cut before the conversion, while each character is one byte, so the limit counts characters
  // and cannot split a UTF-8 sequence.
  shown.resize(std::min<std::size_t>(shown.size(), kCodeCharacters));
  return platform::Utf8From1252(shown);
}

std::string NoGroupText() { return services::LoadResString(ui::kStrNoGroup); }

char LetterOf(int kind, int element, bool names) {
  const ui::ElementRowParts parts = ui::ElementRowTexts(kind, element, names);
  // An element with empty text gives a space, so the row text still has a letter in front.
  return parts.first.empty() ? ' ' : parts.first.front();
}
char AbbreviationLetter(int kind, int element) { return LetterOf(kind, element, false); }
int FirstGroupOf(const BlockClass& c) { return c.groups.empty() ? -1 : c.groups.front(); }

// True means that the dialog has already been ended, so the caller must do nothing more with the
// click.
bool RequestGoToBlocks(WindowHandle dialog, int kind, int element) {
  if (!GoToKeysHeld()) return false;
  CloseForBlocks(dialog, kind, element, ChoicePanel().block);
  return true;
}

// Works back from the displayed text to the element: a kind letter, then a number counted from 1
// in display order. A text starting "G12" gives kind 1 and order position 11. Text that does not
// fit this form is ignored and the dialog stays open.
void RequestGoToStatusElement(WindowHandle dialog) {
  std::string text = platform::ItemText(dialog, kStatusLine);
  if (text.size() > kStatusTextMost) text.resize(kStatusTextMost);
  if (Lower(text) == Lower(NoGroupText())) {
    // The count of groups, one past the last real group, stands for "no group" in the request.
    CloseForBlocks(dialog, model::kGroups, model::ElementCountOfKind(model::kGroups), ChoicePanel().block);
    return;
  }
  if (text.size() <= 5) return;
  const char* letter = std::strchr(kKindLetters, text[0]);
  // strchr also finds the terminating zero of the letters, so a text starting with a zero byte
  // needs its own test.
  if (letter == nullptr || text[0] == '\0') return;
  const int kind = static_cast<int>(letter - kKindLetters);
  // The loop below reads at most seven digits, positions 1 to 7, so n stays under ten million and
  // cannot overflow.
  int n = 0;
  std::size_t i = 1;
  while (i < text.size() && i < 8 && std::isdigit(static_cast<unsigned char>(text[i])) != 0) n = n * 10 + (text[i++] - '0');
  // Rejects a letter with no digit after it, and the number 0, which would give position -1.
  if (i == 1 || n < 1) return;
  const int element = model::ElementAtOrderPosition(kind, n - 1);
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return;
  CloseForBlocks(dialog, kind, element, ChoicePanel().block);
}

// The list is emptied so that its rows and keys_ start level; from then on key i belongs to row i,
// which holds while rows are inserted through Add alone.
KeyedRows::KeyedRows(WindowHandle list) : list_(list) { platform::ListReset(list); }

int KeyedRows::Add(int key, char letter, int offset) {
  // The upper bound puts an equal key after those already there. With keys 3, 5, 5, adding 5 gives
  // row 3, and adding 4 gives row 1.
  const auto at = std::upper_bound(keys_.begin(), keys_.end(), key);
  const int row = static_cast<int>(at - keys_.begin());
  keys_.insert(at, key);
  platform::ListInsertItem(list_, row, ClassRowText(letter, offset));
  return row;
}

void FillTeacherChoiceList(WindowHandle dialog) {
  const WindowHandle list = Item(dialog, kTeacherList);
  ui::SetElementListColumn(list, model::kTeachers, model::kTeachers);
  // The type-ahead letter comes from the name or the abbreviation, whichever the list shows.
  const bool names = ui::ListShowsNames(model::kTeachers);
  // Rows are appended without emptying the list first, so a refill must reset it. Position 0 is
  // left out, which puts position p in row p - 1.
  for (int p = 1; p < model::ElementCountOfKind(model::kTeachers); ++p) {
    platform::ListAddItem(list, std::string(1, LetterOf(model::kTeachers, model::ElementAtOrderPosition(model::kTeachers, p), names)));
  }
}

void RefillTeacherChoiceList(WindowHandle dialog) {
  const WindowHandle list = Item(dialog, kTeacherList);
  // The row is kept by its index, not by its teacher: after a change of order the same row may
  // show another one.
  const int row = platform::ListCurrent(list);
  platform::ListReset(list);
  FillTeacherChoiceList(dialog);
  platform::SetListCurrent(list, row);
}

void SearchTeacher(WindowHandle dialog) {
  const int row = Current(dialog, kTeacherList);
  // Turns the row into a display position: row 4 shows position 5. Without a current row the
  // search starts from 0.
  const int start = row >= 0 ? row + 1 : 0;
  int found = ui::FindInElementList(dialog, model::kTeachers, start);
  // A result of 0 starts the search again from the beginning, so it wraps round; a negative result
  // is not tried again.
  if (found == 0) found = ui::FindInElementList(dialog, model::kTeachers, 0);
  // Restored before the early return, so this dialog is the active one again even when nothing was
  // found.
  services::ShellState().activeDialog = dialog;
  if (found <= 0) return;
  // Where the other list is one of subjects, the teacher found takes the
  // keyboard; "profesor-grupo" leaves it where it was.
  if (Dialog().by != AssignBy::Group) platform::FocusItem(dialog, kTeacherList);
  // Back from position to row: position 7 is row 6. Setting the row is followed by the selection
  // message so that the dialog procedure reacts to the new teacher.
  platform::SetListCurrent(Item(dialog, kTeacherList), found - 1);
  SendSelectionChange(dialog, kTeacherList);
}

int FillClassesByGroup(WindowHandle list, int subject) {
  KeyedRows rows(list);
  std::vector<int> withoutTeacher;
  for (const BlockClass& c : ClassesOfBlocks()) {
    if (c.subject != subject) continue;
    const int group = FirstGroupOf(c);
    const int at = group < 0 ? rows.Add(kNoGroupKey, 'S', c.offset)
                             : rows.Add(model::OrderPositionOf(model::kGroups, group), AbbreviationLetter(model::kGroups, group), c.offset);
    // An insertion pushes down the rows at or after it, so the remembered rows move too: a class
    // without teacher in row 2 goes to 3 when a new one enters row 1. The new row is added after
    // this loop, so it is not shifted itself.
    for (int& r : withoutTeacher) r += r >= at ? 1 : 0;
    if (c.teacher == 0) withoutTeacher.push_back(at);
  }
  // Rows were remembered in the order of the walk, not of the list, hence the minimum.
  return withoutTeacher.empty() ? -1 : *std::min_element(withoutTeacher.begin(), withoutTeacher.end());
}

int PanelRowCommand(WindowHandle dialog, int visibleRow, bool doubleClick, bool teachersChange) {
  if (!ClickChoiceRow(dialog, visibleRow)) return -1;
  const BlockChoicePanel& p = ChoicePanel();
  const model::BlockColumnCell cell = model::BlockColumnField(p.block, p.highlightedRow, false);
  // Indexed by the column code, so the order must match the column constants; the test below turns
  // away codes beyond the teacher column before the array is read.
  const std::array<int, 4> kinds = {model::kSubjects, model::kGroups, model::kRooms, model::kTeachers};
  if (cell.code > model::kColumnTeacher) return -1;
  if (RequestGoToBlocks(dialog, kinds[static_cast<std::size_t>(cell.code)], cell.value)) return -1;
  const bool changeable = cell.code == model::kColumnRoom || (teachersChange && cell.code == model::kColumnTeacher);
  // A single click ends here, having moved the highlight; so does a double click while the history
  // is shown.
  if (!doubleClick || Dialog().historyShown || !changeable) return -1;
  const int result = ChangeBlockEntryElement(dialog, p.block, cell.word, cell.code);
  services::ShellState().activeDialog = dialog;
  return result < 0 ? -1 : cell.code;
}

// False leaves the command to the procedure of the particular dialog.
bool CommonCommand(WindowHandle dialog, int id) {
  switch (id) {
    case kStatusGoTo: RequestGoToStatusElement(dialog); return true;
    case kTeacherSearch: SearchTeacher(dialog); return true;
    case kSubjectSearch: SearchSubjectList(dialog); return true;
    case kSearchKey:
      // F2 searches the subjects unless the teacher list has the keyboard; by groups it goes to
      // the teachers wherever the focus is.
      if (Dialog().by != AssignBy::Group && platform::FocusedWindow() != Item(dialog, kTeacherList)) {
        SearchSubjectList(dialog);
      } else {
        SearchTeacher(dialog);
      }
      return true;
    case kSave:
      files::ChooseDataFile(dialog, files::kKindTimetable, kSaveUnderChosenName);
      services::ShellState().activeDialog = dialog;
      return true;
    case kNotesKey: ui::ToggleNotesEditor(); return true;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return true;
    default: return false;
  }
}

}  // namespace blocks::assign
