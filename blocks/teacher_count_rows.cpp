/*
 * Draws the teacher rows shared by the dialogs that compare teachers of one subject, with two
 * counts at the right edge. TeacherCountsWidth reserves the space and DrawTeacherCountsRow fills
 * it, so the two must be changed together.
 */
#include "blocks/teacher_count_rows.h"

#include <algorithm>
#include <array>

#include "model/model.h"
#include "platform/canvas.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/element_list.h"
#include "ui/list_drawing.h"
#include "ui/owner_draw.h"

namespace blocks {
namespace {

// Two columns of 3.5 characters and the half-character margin take 7.5 of these 8.
constexpr int kCountsCharacters = 8;

void DrawCount(platform::Canvas& canvas, const platform::Rect& rect, int count, bool highlighted) {
  services::SetSystemColours(canvas, highlighted ? 1 : 0);
  canvas.FillRect(rect, platform::SolidBrush(canvas.BackColour()));
  canvas.SetBackMode(platform::BackMode::Transparent);
  // The number is drawn as unsigned; without the limit a count of -1 would appear as 4294967295.
  ui::DrawNumberCentred(canvas, rect, static_cast<std::uint32_t>(std::max(count, 0)));
}

}  // namespace

int TeacherCountsWidth() { return kCountsCharacters * ui::ListCharWidth(); }

// Rows follow the display order, not the element numbers.
int TeacherAtRow(int row) {
  return row >= 0 && row < model::ElementCountOfKind(model::kTeachers) ? model::ElementAtOrderPosition(model::kTeachers, row) : -1;
}

void DrawTeacherCountsRow(const platform::DrawItemInfo& item, int subject, int inBlocks, int inLists, bool choosable) {
  const int teacher = TeacherAtRow(item.item);
  ui::DrawElementItem(item, model::kTeachers, choosable ? ui::kColourBySelection : ui::kStyleGreyText, ui::kViewDialogs,
                      ui::ListRowWord(kTeacherCountsLayout), TeacherCountsWidth());
  if (item.canvas == nullptr || teacher < 0) return;
  platform::Canvas& canvas = *item.canvas;
  const bool ownDepartment = model::GetSubjectDepartment(subject) == model::GetTeacherLevel(teacher);
  // Two columns of 3.5 characters, half a character in from the right edge.
  const int column = 7 * ui::ListCharWidth() / 2;
  const int right = item.rect.right - ui::ListCharWidth() / 2;
  const std::array<int, 2> counts = {inBlocks, inLists};
  canvas.SelectFont(services::ShellState().fonts.listFont);
  for (int i = 0; i < 2; ++i) {
    // With characters 8 wide a column is 28, so the columns start 56 and 28 before `right`.
    const int left = right - (2 - i) * column;
    const int count = counts[static_cast<std::size_t>(i)];
    DrawCount(canvas, {left, item.rect.top, left + column, item.rect.bottom}, count, count != 0 || ownDepartment);
  }
  // The next drawing on this canvas must not inherit the highlight colours.
  services::SetSystemColours(canvas, 0);
}

}  // namespace blocks
