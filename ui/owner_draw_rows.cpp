// The painters of one row of an owner-drawn list: text rows and element rows,
// in system colours or in the colours of the element.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "model/model.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "services/message_boxes.h"
#include "ui/list_drawing.h"
#include "ui/owner_draw.h"
#include "services/shell_state.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "platform/window.h"

namespace ui {
namespace {

constexpr int kTextRowColumn = 5;   // characters of the first column of text rows

int HalfWidth() { return ElementLists().charWidth >> 1; }

// A kind outside 0 to 3 counts as empty, so its position 0 is already the extra row.
int ElementCount(int kind) {
  return kind >= 0 && kind <= 3 ? model::ElementCountOfKind(kind) : 0;
}

// Callers cut the text while it is still in code page 1252, where one byte is one character.
// Converting only here keeps a cut from falling inside a UTF-8 sequence.
void DrawCp1252(platform::Canvas& canvas, platform::Rect rect, std::string_view bytes) {
  canvas.DrawText(rect, platform::Utf8From1252(bytes), kRowTextFlags);
}

// What one row painter call was asked to do.
struct RowJob {
  // Held by reference, so a job must not outlive the painter call that made it.
  const platform::DrawItemInfo& item;
  platform::Rect rect;     // after the margins
  // Kinds 0 to 3 may have colours of their own; above 3 the row is painted in system colours.
  int kind;
  int position;            // display position (element rows) or item index
  int colourState;
  int viewType;
};

// Steps 3 to 5 shared by every row painter: colours, fill, then the text.
template <typename DrawText>
void PaintRow(RowJob& job, DrawText drawText) {
  platform::Canvas& canvas = *job.item.canvas;
  int state = job.colourState;
  if (state == kColourBySelection) state = (job.item.state & platform::itemstate::kSelected) != 0 ? 1 : 0;
  // Element colours are tried only for state 0 and kinds up to 3. A negative result falls back to
  // system colours, so a selected or greyed row never shows the colours of its element.
  if (state != 0 || job.kind > 3 || SetElementColours(canvas, job.kind, job.position, job.viewType) < 0) {
    services::SetSystemColours(canvas, state);
    canvas.FillRect(job.rect, platform::SolidBrush(platform::SystemColour(
                                  state == 1 ? platform::SysColour::Highlight : platform::SysColour::Window)));
  } else {
    canvas.FillRect(job.rect, CurrentColourBrush());
  }
  canvas.SetBackMode(platform::BackMode::Transparent);
  // Rows are measured in the list font (ElementLists), so they are painted in it.
  canvas.SelectFont(services::ShellState().fonts.listFont);
  drawText(canvas);
  // Puts back the opaque mode and the normal system colours, so that the next drawing on this
  // canvas doesn't inherit those of the row.
  canvas.SetBackMode(platform::BackMode::Opaque);
  services::SetSystemColours(canvas, 0);
}

// An action that only reports a focus change doesn't repaint the row, and a negative item index,
// as for an empty list, paints nothing.
bool WantsPaint(const platform::DrawItemInfo& item) {
  return item.item >= 0 &&
         (item.action & (platform::itemaction::kDrawEntire | platform::itemaction::kSelect)) != 0 &&
         item.canvas != nullptr;
}

void DrawFocus(const platform::DrawItemInfo& item, int rightEdge) {
  if ((item.action & platform::itemaction::kFocus) == 0) return;
  item.canvas->DrawFocusRect({item.rect.left, item.rect.top, rightEdge, item.rect.bottom});
}

// The two columns of an element row (or its extra row label) in a rectangle;
// limit is the right edge that neither column may pass.
void DrawElementColumns(platform::Canvas& canvas, const platform::Rect& rect, int limit, int kind, int position,
                        int rowWord, const std::string& extraLabel) {
  // DrawElementText arrives here without PaintRow, so the font has to be selected here as well.
  canvas.SelectFont(services::ShellState().fonts.listFont);
  // The position after the last element is the extra row, which has a label but no element to look
  // up.
  if (position >= ElementCount(kind)) {
    platform::Rect r = rect;
    canvas.DrawText(r, extraLabel, kRowTextFlags);
    return;
  }
  const ElementRowParts parts =
      ElementRowTexts(kind, model::ElementAtOrderPosition(kind, position), (rowWord & kNamesBit) != 0);
  // Without a level text the first text may use the whole rectangle.
  if (parts.level.find_first_not_of(' ') == std::string::npos) {
    DrawCp1252(canvas, rect, parts.first);
    return;
  }
  const int hw = HalfWidth();
  const int left = rect.left;
  const int right = rect.right;
  // Splits the width in units of half a character. With hw = 4 and left = 0, a right edge of 100
  // gives d = 56 and end = 48, and 200 gives d = 156 and end = 200 - 52 - 4 = 144. At 80, d = 36
  // is below 40, so the first column keeps 40 pixels unless limit is nearer.
  const int d = (right - 11 * hw) - left;
  int end;
  if (d < 10 * hw) {
    end = std::min(left + 10 * hw, limit);
  } else if (d > 11 * hw) {
    end = right - 12 * hw;
    if (d > 13 * hw) end = right - 13 * hw;
    if (d > 15 * hw) end -= hw;
  } else {
    end = right - 11 * hw;
  }
  DrawCp1252(canvas, {left, rect.top, end, rect.bottom}, parts.first);
  // The level is left out when less than half a character remains for it before limit.
  if (limit - (end + hw) >= hw) DrawCp1252(canvas, {end + hw, rect.top, limit, rect.bottom}, parts.level);
}

// With explicitPosition the caller picks the position: greying is skipped, the extra row takes the
// fixed label, and no focus rectangle is drawn if there is an extra width.
void PaintElementRow(const platform::DrawItemInfo& item, unsigned flags, int kind, int position, int colourState,
                     int viewType, int rowWord, int extraWidth, bool explicitPosition) {
  if (item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  platform::Rect r = item.rect;
  if (extraWidth > 0) {
    // Gives the strip of extraWidth pixels at the right the window colour; the row itself is then
    // painted in the narrowed rectangle.
    canvas.FillRect(item.rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
    r.right -= extraWidth;
  }
  if ((flags & kRowNoRightMargin) == 0) r.right -= HalfWidth();
  // A position equal to the count is let through as the extra row: with 12 elements, 0 to 11 are
  // elements, 12 is the extra row and 13 paints nothing.
  if (!WantsPaint(item) || position > ElementCount(kind)) return;
  int state = colourState;
  const bool listDisabled = !platform::WindowEnabled(item.control);
  // Grey replaces the caller's state, so such a row shows no selection colours either.
  if (!explicitPosition && listDisabled && (flags & kRowPaintDisabled) == 0) state = kStyleGreyText;
  // The extra row has no element and thus no mark, so the position is tested before the lookup.
  if (!explicitPosition && (flags & kRowGreyUnmarked) != 0 && position < ElementCount(kind)) {
    if ((ElementMark(model::ElementAtOrderPosition(kind, position)) & 3) == 0) state = kStyleGreyText;
  }
  const std::string extraLabel = explicitPosition ? services::LoadResString(kStrNoGroup)
                                                  : ExtraRowLabel(kind, ElementLists().context.listId);
  // With kRowNoRightMargin the fill reaches half a character further than this limit, but the two
  // columns still stop at it.
  const int limit = item.rect.right - HalfWidth() - extraWidth;
  RowJob job{item, r, kind, position, state, viewType};
  PaintRow(job, [&](platform::Canvas& c) { DrawElementColumns(c, r, limit, kind, position, rowWord, extraLabel); });
  if (!(explicitPosition && extraWidth > 0)) DrawFocus(item, item.rect.right);
}

}  // namespace

void DrawTextListItem(const platform::DrawItemInfo& item, unsigned flags, int colourState, int viewType) {
  if (item.canvas == nullptr) return;
  platform::Rect r = item.rect;
  if ((flags & kRowNoRightMargin) == 0) r.right -= HalfWidth();
  if (!WantsPaint(item)) return;
  // Back in code page 1252, the lengths and cuts below count characters.
  std::string text = platform::Cp1252FromUtf8(platform::ListItemText(item.control, item.item));
  int kind = static_cast<int>(flags & kRowKindMask);
  int position = item.item;
  // Rows of kind 4 end in five hidden characters, one for the kind and four for the position. The
  // text "Room 1210023" is shown as "Room 12" in the colours of kind 1, position 23. A first
  // character below '0', such as a blank, means no element.
  if (kind == 4 && text.size() > kTextRowColumn) {
    const std::string tail = text.substr(text.size() - 5);
    text.resize(text.size() - 5);
    kind = tail[0] - '0';
    if (kind < 0) kind = 4;
    position = std::atoi(tail.c_str() + 1);
  }
  int state = colourState;
  if (!platform::WindowEnabled(item.control)) state = kStyleGreyText;
  RowJob job{item, r, kind, position, state, viewType};
  PaintRow(job, [&](platform::Canvas& canvas) {
    const int length = static_cast<int>(text.size());
    if (length > kTextRowColumn && (flags & kRowOnePiece) == 0) {
      const int hw = HalfWidth();
      // The first five characters get their proportional share of the width plus half a character:
      // with 20 characters, hw = 4 and a width of 204, the split is at 200 * 5 / 20 + 4 = 54 from
      // the left.
      const int split = r.left + (r.right - r.left - hw) * kTextRowColumn / length + hw;
      DrawCp1252(canvas, {r.left, r.top, split, r.bottom}, text.substr(0, kTextRowColumn));
      DrawCp1252(canvas, {split, r.top, r.right, r.bottom}, text.substr(kTextRowColumn));
    } else {
      DrawCp1252(canvas, r, text);
    }
  });
  DrawFocus(item, item.rect.right);
}

void DrawListItem(const platform::DrawItemInfo& item, unsigned flags, int colourState) {
  DrawTextListItem(item, flags, colourState, kViewDialogs);
}

void DrawElementItem(const platform::DrawItemInfo& item, unsigned flags, int colourState, int viewType, int rowWord,
                     int extraWidth) {
  // This bit means kRowOnePiece for text rows but kRowSkipsFirst here, so the flags of the two row
  // types can't be exchanged.
  const int position = item.item + ((flags & kRowSkipsFirst) != 0 ? 1 : 0);
  PaintElementRow(item, flags, static_cast<int>(flags & 3), position, colourState, viewType, rowWord, extraWidth,
                  false);
}

// The item index no longer selects the element but must still not be negative, or nothing is
// painted.
void DrawElementItemRect(const platform::DrawItemInfo& item, unsigned flags, int position, int colourState,
                         int viewType, int rowWord, int extraWidth) {
  PaintElementRow(item, flags, static_cast<int>(flags & 3), position, colourState, viewType, rowWord, extraWidth,
                  true);
}

// Draws the text alone: colours, background and background mode are those the caller has set on
// the canvas.
void DrawElementText(platform::Canvas& canvas, const platform::Rect& rect, int kind, int position, int rowWord) {
  DrawElementColumns(canvas, rect, rect.right, kind, position, rowWord, ExtraRowLabel(kind, ElementLists().context.listId));
}

}  // namespace ui
