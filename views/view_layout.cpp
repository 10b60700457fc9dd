/*
 * Turns the view font, the options and the client size into the character measures, table extent
 * and scroll ranges kept in View(), and writes the title and the zoom. Each step builds on the one
 * before: the font gives the character cell, the layout multiplies it into margins and edge, and
 * the scroll ranges divide the client size by it. Zoom counts in quarters, so 4 is 100%.
 */
#include "views/view_layout.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "views/string_ids.h"
#include "print/view_options.h"
#include "views/view_state.h"

namespace views {
namespace {

constexpr int kStrZoom = 746;
constexpr int kStrViewTitle = 747;
constexpr int kZoomPart = 1;

// The position is written back clamped, so that a table that has shrunk does not stay scrolled
// past its end.
void ApplyScroll(platform::ScrollBarKind bar, int maximum, int& position, int visible) {
  position = std::clamp(position, 0, maximum);
  platform::ScrollBarState s;
  s.minimum = 0;
  // A scroll bar with a page stops at its maximum less the page plus 1. With 30 as the last
  // position and 20 lines visible the range is 0 to 49, and 49 - 20 + 1 gives 30 again.
  s.maximum = maximum == 0 ? 0 : maximum + visible - 1;
  s.page = maximum == 0 ? 0 : visible;
  s.position = position;
  platform::SetScrollBar(View().list, bar, s);
}

}  // namespace

void MeasureViewFont() {
  TimetableViewState& v = View();
  platform::Canvas canvas = platform::QueryCanvas();
  canvas.SelectFont(services::ShellState().fonts.viewFont);
  const platform::TextMetrics m = canvas.Metrics();
  // The option counts tenths above 10: an extra of 2 on an average width of 8 gives 12 * 8 / 10 =
  // 9. At least 1, because SetViewScrollRanges divides by both measures.
  v.charWidth = std::max(1, (print::ViewWidth(print::kWidthExtra) + 10) * m.averageWidth / 10);
  v.lineHeight = std::max(1, (print::ViewWidth(print::kHeightExtra) + 10) * m.height / 10);
}

void ComputeViewLayout() {
  TimetableViewState& v = View();
  v.orientation = print::Option(print::kPrefPeriodsAcross) ? 1 : 0;
  v.leftMargin = 3 * v.charWidth;
  v.topMargin = v.lineHeight;
  const int columns = v.orientation == 0 ? v.daysShown : v.periodsShown;
  // Each column has one character more than its cell: 5 days of 14 give 15 * 5 + 15 = 90.
  v.tableChars = (print::ViewWidth(print::kWidthCell) + 1) * columns + 15;
  v.rightEdge = v.tableChars * v.charWidth;
  v.totalLines = 8 * (v.orientation == 0 ? v.periodsShown : v.daysShown);
}

void SetViewScrollRanges(int width, int height) {
  TimetableViewState& v = View();
  // A height of 600 with lines of 15 shows 40 lines at zoom 4 and 20 at zoom 8.
  v.visibleLines = std::max(1, height / v.lineHeight * 4 / v.zoom);
  v.visibleChars = std::max(1, width / v.charWidth * 4 / v.zoom);
  v.scrollYMax = std::max(0, v.totalLines - v.visibleLines);
  v.scrollXMax = std::max(0, v.tableChars - v.visibleChars);
  if (v.list == platform::kNoWindow) return;
  ApplyScroll(platform::ScrollBarKind::Vertical, v.scrollYMax, v.scrollY, v.visibleLines);
  ApplyScroll(platform::ScrollBarKind::Horizontal, v.scrollXMax, v.scrollX, v.visibleChars);
}

void SetViewTitle() {
  TimetableViewState& v = View();
  std::string title = services::LoadResString(kStrViewTitle) + " - ";
  if (IsFreeView(v)) {
    title += services::LoadResString(kStrFreeTitle + v.viewKind);
  } else {
    char text[128] = {};
    if (v.element < model::ElementCountOfKind(v.viewKind)) model::DescribeElement(v.element, v.viewKind, text);
    title += services::LoadResString(kStrKindName + v.viewKind) + ": " + platform::Utf8From1252(text);
  }
  platform::SetWindowTitle(v.frame, title);
}

void ShowViewZoom() {
  const TimetableViewState& v = View();
  if (v.statusBar == platform::kNoWindow) return;
  platform::SetStatusText(v.statusBar, kZoomPart, services::LoadResString(kStrZoom) + std::to_string(v.zoom * 25) + "%");
}

void StepViewZoom(int step) {
  TimetableViewState& v = View();
  // A step of 0 passes both limits and just applies the ranges again.
  if ((step > 0 && v.zoom >= kMaxZoom) || (step < 0 && v.zoom <= kMinZoom)) return;
  v.zoom += step;
  const platform::Rect client = platform::ClientRect(v.list);
  SetViewScrollRanges(client.Width(), client.Height());
  ShowViewZoom();
  platform::InvalidateWindow(v.list);
}

}  // namespace views
