#pragma once
// The problem list of the unit-preference window: one row per element and
// problem of the element data check, its painting and the description of
// the row chosen.
#include <string>

#include "platform/message.h"
#include "platform/types.h"

namespace setup {

// A row of the problem list: the element and the problem's code, and for
// code 23 the value of the check.
struct ProblemRow {
  int element = -1;
  int code = 0;
  int value = 0;
};

// The row's text: a character of the element's code, its number from the
// second character, the code from the sixth, for code 23 the value from the
// ninth.
std::string ProblemRowText(int kind, const ProblemRow& row);
ProblemRow ParseProblemRow(const std::string& text);

// One row per problem of each element of the kind in display order; the
// number of rows.
int FillProblemList(platform::WindowHandle list, int kind, int options);

// The element's code, its level, the compared cells and its classes.
void DrawProblemRow(const platform::DrawItemInfo& item, int kind, int options);

// The element, ":" and the problem's text with its numbers.
std::string ProblemDescription(int kind, const ProblemRow& row, int options);

// Selection mark 0 on exactly the elements of the kind with a row.
void MarkListedElements(platform::WindowHandle list, int kind);

}  // namespace setup
