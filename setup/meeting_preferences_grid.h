#pragma once
// The week grid of "ElijaReuPref" and "ElijaProfRec": the marks of the
// subject (or teacher) under review, the current cell, and the ways of
// filling cells with "N" or blank; a teacher's cells also take "?" and "!".
#include "platform/message.h"
#include "platform/types.h"

namespace setup {

struct SubjectGrid {
  int kind = 0;          // subjects, or teachers
  int element = -1;
  int day = 0;           // the current cell: day column,
  int row = 0;           // its row among the visible rows,
  int firstPeriod = 0;   // the first period shown,
  int visibleRows = 1;   // and how many periods show
  int charWidth = 1;     // geometry of list 621
  int left = 0;
  int top = 0;
  int cellWidth = 1;
  int rowHeight = 1;
};
SubjectGrid& ReviewGrid();

int CurrentPeriod();
// Sets a mark of the subject (a no-class cell only takes "N"), marks the
// data modified.
void SetSubjectGridCell(int day, int period, int mark);
// Every day over the periods first..last.
void FillPeriods(int first, int last, int mark);
// The current day over the half-day of the current period.
void FillCurrentColumn(int mark);
// A subject's blank becomes "N", anything else blank; a teacher's class
// cell goes round blank, "?", "!", "N".
void ToggleCurrentCell();

// Lays out the grid in list 621 and sets scroll bar 622.
void SetUpSubjectGrid(platform::WindowHandle dialog);
void DrawSubjectGrid(const platform::DrawItemInfo& item);
// Keys and clicks of the grid; true when handled.
bool SubjectGridInput(platform::WindowHandle dialog, const platform::Message& m);
void ScrollSubjectGrid(platform::WindowHandle dialog, const platform::Message& m);

// Cell values besides the preferences: a blank cell, and "No".
constexpr int kBlank = 0;
constexpr int kNo = 3;

}  // namespace setup
