#pragma once
// What the assignment dialogs share between their procedure and their row
// painting: the dialog's kind and size, the chosen teacher, the list the
// layout commands act on, whether the history is shown, the subjects of the
// subject list, and the control ids.
#include <string>
#include <vector>

#include "blocks/assignment_dialogs.h"
#include "platform/message.h"
#include "platform/types.h"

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
// subjects.
inline int ClassList() { return Dialog().by == AssignBy::Group ? kList100 : kList200; }

// A row of a class list: a letter for the type-ahead, then the offset of
// the class in the block list.
std::string ClassRowText(char letter, int offset);
int ClassRowOffset(platform::WindowHandle list, int row);

// "TU:" and the hours of the subjects of a teacher's classes.
std::string TeacherTotalsText(const std::vector<int>& subjects);
// "Asig": the next subject of 100 whose record holds the searched text.
void SearchSubjectList(platform::WindowHandle dialog);

// Owner-drawn rows of the dialog's lists and panel.
void MeasureAssignRow(platform::MeasureItemInfo& measure);
void DrawAssignRow(platform::WindowHandle dialog, const platform::DrawItemInfo& item);

}  // namespace blocks::assign
