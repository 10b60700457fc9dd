#pragma once
// What the assignment dialogs share between their procedures and their row
// painting: the dialog's kind and size, the chosen teacher, the list the
// layout commands act on, whether the history is shown, the subjects of the
// subject list, the control ids, and the pieces that work alike in every
// dialog of the family (size and place, the requests for the blocks of an
// element, the teacher list, the panel, the class rows by group).
#include <cstdint>
#include <string>
#include <vector>

#include "blocks/assignment_dialogs.h"
#include "blocks/class_assignment.h"
#include "platform/message.h"
#include "platform/types.h"
#include "services/key_hook.h"

namespace blocks::assign {

constexpr int kTeacherList = 400;
constexpr int kTeacherNumber = 401;
constexpr int kStatusLine = 402;
constexpr int kLabel98 = 98;
constexpr int kLabel99 = 99;
constexpr int kList100 = 100;
constexpr int kRow101 = 101;
constexpr int kLabel198 = 198;
constexpr int kLabel199 = 199;
constexpr int kList200 = 200;
constexpr int kRow201 = 201;
constexpr int kOrderLabel = 212;
constexpr int kOrderFinal = 213;
constexpr int kOrderData = 214;
constexpr int kSubjectLabel = 499;
constexpr int kSubjectClasses = 500;
constexpr int kSubjectRow = 501;
constexpr int kTeacherLabel = 599;
constexpr int kTeacherClasses = 600;
constexpr int kTeacherRow = 601;
constexpr int kTeacherTotals = 603;
constexpr int kHistoryHeader = 1990;
constexpr int kHistoryList = 1991;
constexpr int kHistoryButton = 1992;
constexpr int kStatusGoTo = 220;
constexpr int kSubjectSearch = 990;
constexpr int kTeacherSearch = 993;
constexpr int kSave = 979;
constexpr int kLarger = 980;
constexpr int kSmaller = 981;
constexpr int kClose = 2;
constexpr int kEnterKey = 1;
constexpr int kSizeKey = services::KeyCommand(platform::key::kF11);
// The class-teacher dialog's own.
constexpr int kRemaining = 99;
constexpr int kSubjectTotals = 104;
constexpr int kShowTotal = 105;
constexpr int kShowPending = 106;
constexpr int kSubjectCaption = 107;
constexpr int kDeleteClass = 211;
constexpr int kUntieClass = 212;

struct AssignDialog {
  AssignBy by = AssignBy::Group;
  int size = 0;  // 0 small, 1 large
  int teacher = -1;
  int focusedList = kList100;
  int focusedKind = 0;
  bool historyShown = false;
  std::vector<int> subjects;  // the subject list, by rows
};
AssignDialog& Dialog();

// The list of the classes a double click changes: 100 by groups, 200 by
// subjects and in the class-teacher dialog.
inline int ClassList() { return Dialog().by == AssignBy::Group ? kList100 : kList200; }

// ---- Shared pieces (assignment_dialog_shared.cpp).

// The request word of the last closing.
std::uint32_t& Request();
// The size value of the dialog (0 small, 1 large) in the preferences.
int SizeValue(AssignBy by);
// Places the dialog: where it last was in this run; else centred when
// small, at the main window's left edge when large.
void Place(platform::WindowHandle dialog);
// A size change: the value stored, the place forgotten, the dialog ended
// with the parameter of its reopening.
void ChangeSize(platform::WindowHandle dialog, int size, int result);
// Closing: the place kept for the run.
void CloseKeepingPlace(platform::WindowHandle dialog, int result);
// Return off a push button sends kEnterKey, not "Aceptar": the dialog acts
// on the focused list (its double click) and leaves "Aceptar" to its button.
void SendReturnToEnterKey(platform::WindowHandle dialog);
// The status line writes in the bold status font.
void UseStatusFont(platform::WindowHandle dialog);

platform::WindowHandle Item(platform::WindowHandle dialog, int id);
int Current(platform::WindowHandle dialog, int id);
void ShowRowNumber(platform::WindowHandle dialog, int id, int number);
void SelectRow(platform::WindowHandle dialog, int id, int row, int rows);
// A selection change of the list, as the user's would be.
void SendSelectionChange(platform::WindowHandle dialog, int id);
// The focused list and kind the layout commands act on, with its count.
void Focus(platform::WindowHandle dialog, int listId, int kind);

// Abbreviation and level, at most 11 characters (UTF-8).
std::string CodeAndLevel(int kind, int element);
std::string NoGroupText();
// The type-ahead letter of an element: its abbreviation's or name's first.
char LetterOf(int kind, int element, bool names);
char AbbreviationLetter(int kind, int element);
int FirstGroupOf(const BlockClass& c);

// With Control and Shift held: the dialog closes asking for the blocks of
// the element from the panel block. True when it closed.
bool RequestGoToBlocks(platform::WindowHandle dialog, int kind, int element);
// "Bloques cursor": the element the status line describes.
void RequestGoToStatusElement(platform::WindowHandle dialog);

// Rows keyed as they are inserted: a row goes before the first with a
// greater key, so equal keys keep the walk's order.
class KeyedRows {
 public:
  explicit KeyedRows(platform::WindowHandle list);
  int Add(int key, char letter, int offset);

 private:
  platform::WindowHandle list_;
  std::vector<int> keys_;
};

// The teachers from display position 1 on (row i: position i + 1).
void FillTeacherChoiceList(platform::WindowHandle dialog);
// Again, on the same row.
void RefillTeacherChoiceList(platform::WindowHandle dialog);
// "Prof" and F2: the next teacher whose record holds the searched text.
void SearchTeacher(platform::WindowHandle dialog);
// The classes of the subject into the list by their first group (those
// without group last); the first row, in list order, of a class without
// teacher, -1 when every class has one.
int FillClassesByGroup(platform::WindowHandle list, int subject);

// The commands every dialog of the family answers alike: "Bloques cursor",
// the searches, "Grabar", the notes and the help. True when it was one.
bool CommonCommand(platform::WindowHandle dialog, int id);

// A click on a panel row: its element may be asked for; a double click on
// a room row (and on a teacher row when teachers may change) offers
// another. The column kind that changed, -1 when nothing did.
int PanelRowCommand(platform::WindowHandle dialog, int visibleRow, bool doubleClick, bool teachersChange);

// A row of a class list: a letter for the type-ahead, then the offset of
// the class in the block list.
std::string ClassRowText(char letter, int offset);
int ClassRowOffset(platform::WindowHandle list, int row);

// "TU:" and the hours of the subjects of a teacher's classes.
std::string TeacherTotalsText(const std::vector<int>& subjects);
// "Asig": the next subject of 100 whose record holds the searched text.
void SearchSubjectList(platform::WindowHandle dialog);

// The owner-drawn rows of the dialog's lists and panel and the panel's
// scroll bar, the same in every assignment dialog: true when the message was
// one of them and is handled.
bool HandleAssignRowMessage(const platform::Message& m);

// The class-teacher dialog (class_teacher_dialog.cpp): its procedure, its
// current subject (kept for the run), and the width of the total and
// pending columns of its subject list.
std::intptr_t ClassTeacherProcedure(const platform::Message& m);
int& ClassDialogSubject();
int ClassSubjectColumnsWidth(platform::WindowHandle dialog);

}  // namespace blocks::assign
