#pragma once
// The rows of the owner-drawn lists of the code and course dialogs: the
// height of the element lists' rows, the normal or selected colours, texts
// placed at columns of average character widths, a focus frame.
#include <string>
#include <vector>

#include "platform/message.h"
#include "platform/types.h"

namespace interchange {

constexpr int kStrNoCourseItem = 629;  // "Sin curso", the last row of the course lists

struct CodeRowText {
  int column;        // in average character widths, already shifted
  std::string text;  // code page 1252
};

void MeasureCodeListRow(platform::MeasureItemInfo& item);
// Draws the row; `disabled` greys its text; an unselected row is filled in
// the colours of the kind `kindColours` (0 to 3) where those are enabled,
// or, with a `highlight` colour (0x00BBGGRR), black on that colour.
constexpr int kNoHighlight = -1;
void DrawCodeListRow(const platform::DrawItemInfo& item, const std::vector<CodeRowText>& texts, bool disabled = false,
                     int kindColours = -1, int highlight = kNoHighlight);
// The horizontal shift of a list's texts after a message of its scroll bar:
// line 1, page 10, the thumb's position; 0 to `longest` characters.
int ScrollCodeListText(platform::WindowHandle bar, const platform::Message& m, int offset, int longest = 40);
// The part of a field after the first `offset` characters, trailing blanks cut.
std::string ShiftedText(std::string_view field, int offset);

}  // namespace interchange
