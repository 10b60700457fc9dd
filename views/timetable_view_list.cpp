// The child of the timetable view ("ProgVistaHorLis"): paints the timetable
// at the zoom through the canvas's mapping, scrolls it by characters and
// lines, zooms on Ctrl+click and shows a cell's text on a right click.
#include <algorithm>

#include "platform/menu.h"
#include "platform/window.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "ui/cell_hover_text.h"
#include "ui/hover_tips.h"
#include "views/timetable_view_commands.h"
#include "views/view_layout.h"
#include "print/view_options.h"
#include "views/view_paint.h"
#include "views/view_state.h"
#include "views/view_window.h"
#include "model/model.h"

namespace views {
namespace {

using platform::Message;
using platform::Msg;

// Paints the timetable in the frame's child window and handles its scrolling and mouse. Scroll
// positions, zoom and hit results live in the shared TimetableViewState; input changes them and
// invalidates the window, and the next paint draws from them. The same painter serves the right
// click: with hitTest on, it reports the cell under a point through the state. Keys and wheel go
// to the frame, which calls back into ScrollView.
constexpr const char* kListClass = "ProgVistaHorLis";
constexpr int kViewCellTextWidth = 30;  // average characters

platform::Mapping ZoomMapping(const TimetableViewState& v, platform::Size client) {
  platform::Mapping m;
  m.windowExtent = {std::max(1, client.width), std::max(1, client.height)};
  // The zoom counts quarters, so 4 is natural size: a client width of 800 at zoom 6 maps to 1200,
  // one and a half times. The extents are at least 1 because a mapping cannot have a zero extent.
  m.viewportExtent = {std::max(1, client.width * v.zoom / 4), std::max(1, client.height * v.zoom / 4)};
  return m;
}

void Grey(platform::MenuHandle menu, int id, bool grey) {
  platform::EnableMenuItem(menu, platform::MenuItemRef::Id(id), grey ? platform::ItemEnable::Grey : platform::ItemEnable::Enabled);
}

// The menu states the view's state decides.
void UpdateMenuStates() {
  const TimetableViewState& v = View();
  const platform::MenuHandle menu = platform::WindowMenu(v.frame);
  if (menu == platform::kNoMenu) return;
  const bool free = IsFreeView(v);
  Grey(menu, kZoomIn, v.zoom >= kMaxZoom);
  Grey(menu, kZoomOut, v.zoom <= kMinZoom);
  for (int id : {kNext, kPrevious, kNextBar, kPreviousBar}) Grey(menu, id, free);
  Grey(menu, kNotes, free || v.viewOnly);
  // Scroll commands are enabled from the list's own state, so they are updated together with the
  // zoom and element items.
  services::EnableScrollCommands(menu, v.list);
  platform::RedrawMenuBar(v.frame);
}

void OnPaintViewList(const Message& m) {
  TimetableViewState& v = View();
  platform::PaintInfo info;
  {
    platform::Canvas canvas = platform::BeginPaint(m.window, info);
    const platform::Rect client = platform::ClientRect(m.window);
    canvas.SetMapping(ZoomMapping(v, {client.Width(), client.Height()}));
    canvas.SelectFont(services::ShellState().fonts.viewFont);
    // Set again at each paint, because the output options are shared with printing.
    print::SetViewOutputOptions();
    // The painter returns the lines it used, and five more are added to the scrollable length. The
    // ranges are set again just when this total changes, not at each paint.
    const int lines = PaintTimetableView(canvas) + 5;
    if (lines != v.totalLines) {
      v.totalLines = lines;
      SetViewScrollRanges(client.Width(), client.Height());
    }
  }
  platform::EndPaint(m.window, info);
  // Changes to the view end in a repaint, so updating the menu here keeps it in step with them.
  UpdateMenuStates();
}

// A right click: the painter looks for the coloured cell under the point,
// and the cell's text shows beside it.
void ShowViewCellText(const Message& m) {
  TimetableViewState& v = View();
  // Cleared first, so a hit from an earlier click cannot pass for this one when the painter finds
  // nothing.
  v.hitCell = -1;
  v.hitTest = true;
  // This undoes the zoom, since the query canvas below has no mapping: x 300 at zoom 6 becomes 200
  // in the painter's own coordinates.
  v.hitPoint = {m.point.x * 4 / v.zoom, m.point.y * 4 / v.zoom};
  {
    platform::Canvas canvas = platform::QueryCanvas();
    // The font must be the one used for painting, or the cells would be measured at other places
    // than those on screen.
    canvas.SelectFont(services::ShellState().fonts.viewFont);
    PaintTimetableView(canvas);
  }
  // Switched off before any return, so the next real paint does not run as a search.
  v.hitTest = false;
  if (v.hitCell < 0) return;
  const int periods = model::PeriodsPerDay();
  // The cell number is day times periods plus period: with 8 periods a day, cell 19 is day 2,
  // period 3, both counted from 0.
  ui::ShowTextTip(m.window, m.point, kViewCellTextWidth,
                  ui::BuildCellHoverText(v.hitCell / periods, v.hitCell % periods, v.hitTableIndex, v.hitColourIndex));
}

std::intptr_t ProgVistaHorLisWndProc(const Message& m) {
  switch (m.id) {
    case Msg::HScroll: ScrollView(platform::ScrollBarKind::Horizontal, m.scrollCode, m.scrollPosition); return 0;
    case Msg::VScroll: ScrollView(platform::ScrollBarKind::Vertical, m.scrollCode, m.scrollPosition); return 0;
    case Msg::Size: SetViewScrollRanges(m.size.width, m.size.height); return 0;
    case Msg::SetFocus:
      services::ShellState().viewFlags &= ~1;
      services::ShellState().helpContextId = kViewCommand;
      return 0;
    case Msg::KeyDown:
    case Msg::MouseWheel:
      // The list usually has the focus, so the keys arrive here, while the frame holds the code
      // that turns them into scrolling.
      return platform::SendMsg(View().frame, m);
    case Msg::LeftButtonDown:
      if (m.modifiers & platform::mod::kControl) StepViewZoom(1);
      return 0;
    case Msg::RightButtonDown:
      if (m.modifiers & platform::mod::kControl) {
        StepViewZoom(-1);
      } else {
        ShowViewCellText(m);
      }
      return 0;
    case Msg::RightButtonUp:
      // Not passed to the default procedure, which would answer the release of the right button
      // with a context menu message.
      return 0;
    case Msg::Paint: OnPaintViewList(m); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace

bool RegisterViewListClass() {
  platform::WindowClass list;
  list.name = kListClass;
  list.procedure = ProgVistaHorLisWndProc;
  return platform::WindowClassRegistered(list.name) || platform::RegisterWindowClass(list);
}

platform::WindowHandle CreateViewList(platform::WindowHandle frame, int id) {
  platform::WindowSpec spec;
  spec.className = kListClass;
  spec.style = platform::kStyleChild | platform::kStyleVisible | platform::kStyleBorder | platform::kStyleHScroll |
               platform::kStyleVScroll;
  spec.parent = frame;
  spec.id = id;
  return platform::CreateAppWindow(spec);
}

void ScrollView(platform::ScrollBarKind bar, platform::ScrollCode code, int position) {
  TimetableViewState& v = View();
  const bool vertical = bar == platform::ScrollBarKind::Vertical;
  // A reference to the stored position, so the assignment at the end moves the right direction
  // without a second test.
  int& at = vertical ? v.scrollY : v.scrollX;
  const int maximum = vertical ? v.scrollYMax : v.scrollXMax;
  const int page = vertical ? v.visibleLines : v.visibleChars;
  if (maximum <= 0) return;
  int next = at;
  switch (code) {
    case platform::ScrollCode::LineUp: next = at - 1; break;
    case platform::ScrollCode::LineDown: next = at + 1; break;
    case platform::ScrollCode::PageUp: next = at - page; break;
    case platform::ScrollCode::PageDown: next = at + page; break;
    case platform::ScrollCode::Top: next = 0; break;
    case platform::ScrollCode::Bottom: next = maximum; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: next = position; break;
    // Other codes, such as the end of a drag, leave the position alone.
    default: return;
  }
  // A page step may overshoot: at 95 of 100 with a page of 20, it stops at 100. If the position
  // does not change, as at either end, there is no repaint.
  next = std::clamp(next, 0, maximum);
  if (next == at) return;
  at = next;
  platform::SetScrollBarPosition(v.list, bar, at);
  platform::InvalidateWindow(v.list);
}

}  // namespace views
