// The floating row of a level or type drag: the dragged row's text in the
// highlight colours; it hands the focus back to its list.
#include "data/level_drag_row.h"

#include <map>

#include "platform/canvas.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/shell_state.h"

namespace data {
namespace {

constexpr const char* kRowClass = "ProgDatCasNivTip";
constexpr int kRowId = 1000;

// The text each floating row shows; empty while no row is dragged.
std::map<platform::WindowHandle, std::string>& RowTexts() {
  // Shared by all floating rows and keyed by window, since the window procedure has only the
  // handle to find its text by.
  static std::map<platform::WindowHandle, std::string> texts;
  return texts;
}

void PaintDragRow(platform::WindowHandle window) {
  platform::PaintInfo info;
  // BeginPaint and EndPaint run even when there is no text to draw, so that the pending paint
  // request is still answered.
  platform::Canvas dc = platform::BeginPaint(window, info);
  const auto it = RowTexts().find(window);
  if (it != RowTexts().end() && !it->second.empty()) {
    const platform::Font previous = dc.SelectFont(services::ShellState().fonts.listFont);
    // Filling the whole client area covers the text painted before; ShowDragRow invalidates
    // without asking for an erase.
    dc.FillRect(platform::ClientRect(window), platform::SolidBrush(platform::SystemColour(platform::SysColour::Highlight)));
    dc.SetTextColour(platform::SystemColour(platform::SysColour::HighlightText));
    dc.SetBackMode(platform::BackMode::Transparent);
    dc.TextOut(0, 0, platform::Utf8From1252(it->second));
    dc.SelectFont(previous);
  }
  platform::EndPaint(window, info);
}

std::intptr_t ProgDatCasNivTipWndProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::SetFocus: platform::GiveFocus(platform::ParentOf(m.window)); return 0;
    case platform::Msg::Paint: PaintDragRow(m.window); return 0;
    // Dropping the entry keeps a later window that gets the same handle from showing old text.
    case platform::Msg::Destroy: RowTexts().erase(m.window); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

bool RegisterDragRowClass() {
  // Lets CreateDragRow be called again, as each opening of the move dialog does, without
  // registering the class twice.
  if (platform::WindowClassRegistered(kRowClass)) return true;
  platform::WindowClass c;
  c.name = kRowClass;
  c.procedure = ProgDatCasNivTipWndProc;
  return platform::RegisterWindowClass(c);
}

}  // namespace

platform::WindowHandle CreateDragRow(platform::WindowHandle list) {
  if (!RegisterDragRowClass()) return platform::kNoWindow;
  platform::WindowSpec spec;
  spec.className = kRowClass;
  spec.style = platform::kStyleChild;
  spec.parent = list;
  spec.id = kRowId;
  // A placeholder size; ShowDragRow sets the real rectangle, in the list's client coordinates
  // because the row is its child.
  spec.rect = {0, 0, 1, 1};
  return platform::CreateAppWindow(spec);
}

void ShowDragRow(platform::WindowHandle row, const platform::Rect& rect, const std::string& text) {
  if (row == platform::kNoWindow) return;
  // The text is stored before the invalidation, because PaintDragRow reads it from the map. The
  // window must still exist, or this adds an entry that no Destroy message removes.
  RowTexts()[row] = text;
  platform::MoveWindowTo(row, rect);
  platform::ShowWindowAs(row, platform::ShowMode::ShowNoActivate);
  platform::InvalidateWindow(row, false);
}

void HideDragRow(platform::WindowHandle row) {
  if (row == platform::kNoWindow) return;
  // With the text emptied, a paint that still arrives draws nothing.
  RowTexts()[row].clear();
  platform::ShowWindowAs(row, platform::ShowMode::Hide);
}

}  // namespace data
